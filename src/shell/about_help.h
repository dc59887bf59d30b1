// Texts of the help page (TabSheet18) and the about page (TabSheet19).
#pragma once

#include "link/app_state.h"

namespace vixa {

// About page: the title (Label11) and version (Label12) of the branding variant, and the maker's
// information block (Label69, ImageCoInf, Label71, Label49), shown for TitleIndex 0 only. Run by
// FormStrInit.
void AboutStrInit(AppState& s);

// Help page: the caption Label35 over the nine numbered notes of the read-only Memo1, in the
// current language. The maker's contact line Label69 is the one of the about page.
void HelpStrInit(AppState& s);

}  // namespace vixa
