/*
 * Fills the captions of the about and help pages in the current language from the branding and
 * shell text tables, overwriting whatever an earlier call set.
 */
#include "shell/about_help.h"

#include <string>

#include "model/controls/help_about_controls.h"
#include "texts/branding.h"
#include "texts/shell_texts.h"

namespace vixa {

void AboutStrInit(AppState& s) {
  const int lang = s.LanguageIndex;
  const bool maker = ShowsMakerBranding(s.TitleIndex);
  // The four maker controls share one visibility flag, but Label69 still gets its caption below
  // even while hidden.
  for (const char* name : {ctl::Label69, ctl::ImageCoInf, ctl::Label71, ctl::Label49}) {
    s.ui[name].visible = maker;
  }
  s.ui[ctl::Label69].caption = MakerContactLine.Str(lang);
  for (const auto& t : AboutInfoTexts) s.ui[t.control].caption = t.text.Str(lang);
  s.ui[ctl::Label11].caption = std::string(TitleText(s.TitleIndex, lang));
  s.ui[ctl::Label12].caption = std::string(VersionText(s.CustomerIndex));
}

void HelpStrInit(AppState& s) {
  const int lang = s.LanguageIndex;
  s.ui[ctl::Label35].caption = HelpCaption.Str(lang);
  auto& memo = s.ui[ctl::Memo1];
  // Cleared first so that a second call replaces the notes instead of appending another set.
  memo.items.clear();
  for (const auto& note : HelpNotes) memo.items.push_back(note.Str(lang));
}

}  // namespace vixa
