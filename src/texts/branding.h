// Branding variants. CustomerIndex selects the UPS type names, the default user password and the
// version text; TitleIndex selects the title, the maker pictures and a few page rules. Both are
// fixed when the program starts.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

inline constexpr int kCustomerCount = 5;
inline constexpr int kTitleCount = 3;
inline constexpr int kStartCustomerIndex = 4;
inline constexpr int kStartTitleIndex = 1;

struct Branding {
  int customerIndex = kStartCustomerIndex;  // CustomerIndex, 0..4
  int titleIndex = kStartTitleIndex;        // TitleIndex, 0..2
};

// Items of ComboBoxUpsType: item 0 "Auto", item k names UpsType k - 1. The position, not the
// name, defines the type.
inline constexpr int kTypeNameCount = 10;
using TypeNameList = std::array<std::string_view, kTypeNameCount>;
extern const std::array<TypeNameList, kCustomerCount> TypeNameLists;

// Default of the stored user password, per customer variant.
extern const std::array<std::string_view, kCustomerCount> DefaultUserPasswords;
// Version text of the about page, per customer variant.
extern const std::array<std::string_view, kCustomerCount> VersionTexts;
// Application and main-window title, per title variant.
extern const std::array<LocalText, kTitleCount> TitleTexts;

// Selection by index; an index outside its range selects the start-up variant.
const TypeNameList& TypeNames(int customer);
std::string_view DefaultUserPassword(int customer);
std::string_view VersionText(int customer);
std::string_view TitleText(int titleIndex, int lang);

// Behaviour switches of the variants.
// Customer 3: the service password panels of remote control and calibration take fixed access
// codes instead of the user password.
bool UsesFixedAccessCodes(int customer);
// Customer 4: UpsType 6 offers the four-entry system-mode list.
bool HasFourEntrySystemModeList(int customer, int upsType);
// Title 0: maker banner, flags, language labels and the about page's maker block are shown and
// the customer logo is hidden; other titles the reverse.
bool ShowsMakerBranding(int titleIndex);
// Title 2: the service password fields of the calibration and programming pages are disabled.
bool ServicePasswordFieldsDisabled(int titleIndex);
// Title 2: the second system-code page is hidden for UpsType 4.
bool HidesSecondSystemCodePage(int titleIndex, int upsType);
// Title 0: the second maintenance-code page is shown, except for UpsType 8.
bool ShowsSecondMaintenanceCodePage(int titleIndex, int upsType);

}  // namespace vixa
