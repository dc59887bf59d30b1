// `settings --set NAME=VALUE`: puts requested values into the new-value controls of the settings
// pages the way a user would enter them (an edit's key filters and length limit, the clamp on
// leaving it, an item picked from a list, a box ticked or not, the clock pickers), and tells
// which Set buttons, in page order, have to be clicked for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/images.h"
#include "model/ui_model.h"
#include "settings/settings_layout.h"

namespace vixa::cli {

struct SetRequest {
  std::string name;
  std::string value;
};
// "NAME=VALUE"; nullopt without "=" or with an empty name.
std::optional<SetRequest> ParseSetArgument(std::string_view arg);

struct AppliedValues {
  std::string error;  // empty when every value was taken; else why nothing may be sent
  // Lines worth telling the user (an entry changed on leaving it).
  std::vector<std::string> notes;
  // The Set buttons of the pages touched, in page order.
  std::vector<std::string_view> setButtons;
};

// Applies the requests in order, except that a battery type goes first: picking it runs the
// type's change handler (the battery count, charge limit and cell voltage lists follow it, as
// in the window), so the other battery entries of the same call take the new type's items. `ctx`
// is what the settings pages know of the unit (its type). A control that is not a new-value entry
// of the settings pages, one that is hidden or disabled (or on a hidden page), an item that is not
// in a list, a value a key filter or length limit would change, a check-box value other than 1 or 0
// and a malformed date (yyyy-MM-dd) or time (hh:mm:ss) stop the application with `error` set.
AppliedValues ApplySetRequests(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx,
                               const std::vector<SetRequest>& requests);

}  // namespace vixa::cli
