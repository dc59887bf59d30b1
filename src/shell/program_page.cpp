/*
 * Holds the programming page's state without any toolkit. ProgramTextInit loads the three combo
 * choices from the settings file and decides whether the panel can be unlocked and whether the
 * update sheet shows. The combo handlers write each new choice both to the programmer and to the
 * settings file. The password handler can only ever hide the panel.
 */
#include "shell/program_page.h"

namespace vixa {

namespace {
// An index outside 0..count-1 gives the fallback; for two items, both -1 and 2 do.
int ItemOr(int stored, int count, int fallback) {
  return stored >= 0 && stored < count ? stored : fallback;
}
}  // namespace

void ProgramPage::ProgramTextInit(int titleIndex, int upsType) {
  // Only the panel's enabled flag changes here; panelVisible_ stays true until a password is
  // accepted.
  panelEnabled_ = titleIndex != 2;
  prog_.baudItem = ItemOr(settings_.ProgramBaudIndex(), static_cast<int>(kProgramBaudRates.size()),
                          kProgramBaudDefault);
  prog_.eraseItem = ItemOr(settings_.ProgramEraseIndex(), 2, kProgramEraseDefault);
  prog_.dspType = ItemOr(settings_.ProgramDspTypeIndex(), static_cast<int>(kDspTypeNames.size()),
                         kProgramDspTypeDefault);
  upgradeVisible_ = upsType >= 0 && upsType <= 2;
}

void ProgramPage::ButtonProgramPwdOKClick(std::string_view entry) {
  if (!panelEnabled_) return;
  if (passwords_.Accepts(entry)) panelVisible_ = false;
}

void ProgramPage::ComboBoxBaudChange(int item) {
  prog_.baudItem = item;
  settings_.SetProgramBaudIndex(item);
}

void ProgramPage::ComboBoxEraseChange(int item) {
  prog_.eraseItem = item;
  settings_.SetProgramEraseIndex(item);
}

void ProgramPage::ComboBoxDspTypeChange(int item) {
  prog_.dspType = item;
  settings_.SetProgramDspTypeIndex(item);
}

}  // namespace vixa
