// Text tables: every entry exists in every language and can be written in GBK, traditional
// Chinese reads as traditional, texts a page shows together can be told apart, the numbers,
// units and colons of a text agree across languages, and tables whose order carries meaning
// keep it. Selection by language and index, and the branding variants, are checked as
// behaviour.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/event_texts.h"
#include "texts/hint_texts.h"
#include "texts/link_texts.h"
#include "texts/measure_texts.h"
#include "texts/module_texts.h"
#include "texts/shell_texts.h"
#include "texts/status_texts.h"
#include "texts/text_layouts.h"

namespace vixa {
namespace {

// Each loop below visits these three languages, and each LocalText is indexed by them.
constexpr int kLangs[] = {kLangCn, kLangEn, kLangCht};

// ---- helpers -------------------------------------------------------------------------------

bool IsValidUtf8(std::string_view s) {
  // Walks one sequence at a time. The lead byte gives the count of continuation bytes (0 to 3) and
  // the payload bits. The decoded code point must not be overlong, must not exceed U+10FFFF and
  // must not be a surrogate.
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // Lead bytes 0x80 to 0xBF (a stray continuation) and 0xF8 to 0xFF begin no valid sequence.
      return false;
    }
    // The last continuation byte sits at i + extra, so it must be below size. For "\xE7\x94",
    // extra is 2 at i 0, and 0 + 2 >= 2 rejects it.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six payload bits, so a three-byte sequence yields 4 + 6 + 6 =
      // 16 bits.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // kMin holds the smallest code point each length may encode. 0xC0 0x80 decodes to 0 with extra
    // 1, and 0 < 0x80 marks it overlong.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// UTF-8 to GBK (code page 936) through the C library; nullopt when a character has no GBK code.
std::optional<std::string> ToGbk(std::string_view utf8) {
  // A fresh descriptor is opened per call. If the C library cannot convert to GBK, the helper
  // returns nullopt, so the GBK tests fail rather than pass.
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(utf8);
  // Every character takes at least as many bytes in UTF-8 as in GBK, so twice the input plus slack
  // cannot run out.
  std::string out(in.size() * 2 + 4, '\0');
  char* inp = in.data();
  std::size_t inLeft = in.size();
  char* outp = out.data();
  std::size_t outLeft = out.size();
  // A single call converts the whole input. It returns (size_t)-1 on a character GBK cannot hold
  // or on a cut sequence.
  const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  // inLeft != 0 also rejects input left unconverted without an error return.
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  // out.size() - outLeft is the count of bytes written; the unused tail is dropped.
  out.resize(out.size() - outLeft);
  return out;
}

// Every table entry, with a name for failure messages.
struct NamedText {
  // Table name and index, such as "PageNames[3]", streamed into failure messages.
  std::string where;
  const LocalText* text;
  bool chtKeepsSimplified = false;  // variants whose traditional text is the simplified one
};

// Appends one entry per table row, pointing into the table rather than copying the text.
void AddBlock(std::vector<NamedText>& all, const std::string& name,
              std::span<const LocalText> table, bool chtKeepsSimplified = false) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    all.push_back({name + "[" + std::to_string(i) + "]", &table[i], chtKeepsSimplified});
  }
}

// The every-entry tests below cover exactly what is gathered here. A table not added to this list
// is checked by none of them.
std::vector<NamedText> AllTexts() {
  std::vector<NamedText> all;
  AddBlock(all, "PageNames", PageNames);
  AddBlock(all, "MeasureRowLabels.bypass", MeasureRowLabels.bypass);
  AddBlock(all, "MeasureRowLabels.mains", MeasureRowLabels.mains);
  AddBlock(all, "MeasureRowLabels.output", MeasureRowLabels.output);
  AddBlock(all, "MeasureRowLabels.battery", MeasureRowLabels.battery);
  AddBlock(all, "UnitStsLabels", UnitStsLabels);
  // Each status row is added as its own block, so a failure names row and slot, for example
  // "UnitStsTexts[1][2]".
  for (std::size_t r = 0; r < UnitStsTexts.size(); ++r) {
    AddBlock(all, "UnitStsTexts[" + std::to_string(r) + "]", UnitStsTexts[r]);
  }
  AddBlock(all, "ModuleFlagNames", ModuleFlagNames);
  AddBlock(all, "ModuleNames", ModuleNames);
  AddBlock(all, "ModDataItemNames", ModDataItemNames);
  AddBlock(all, "ModActionNames", ModActionNames);
  all.push_back({"AllModulesText", &AllModulesText});
  for (std::size_t p = 0; p < TwoStateCaptions.size(); ++p) {
    // Of the two-state pairs, only the maintenance-code button is exempt from the
    // traditional-writing check.
    const bool keeps = p == static_cast<std::size_t>(TwoState::SCodeButton);
    const std::string name = "TwoStateCaptions[" + std::to_string(p) + "]";
    all.push_back({name + ".idle", &TwoStateCaptions[p].idle, keeps});
    all.push_back({name + ".active", &TwoStateCaptions[p].active, keeps});
  }
  AddBlock(all, "HintText", HintText);
  all.push_back({"DeepDischargeHintType8", &DeepDischargeHintType8});
  all.push_back({"SelectUpsTypeText", &SelectUpsTypeText});
  AddBlock(all, "ShellMessages", ShellMessages);
  all.push_back({"SaveAsTitle", &SaveAsTitle});
  all.push_back({"OpenTitle", &OpenTitle});
  all.push_back({"HelpCaption", &HelpCaption});
  all.push_back({"MakerContactLine", &MakerContactLine});
  AddBlock(all, "HelpNotes", HelpNotes);
  // Control texts are named by their control rather than by an index.
  for (const ControlText& c : AboutInfoTexts) all.push_back({std::string(c.control), &c.text});
  for (const ControlText& c : TrayMenuTexts) all.push_back({std::string(c.control), &c.text});
  all.push_back({"SettingsButtonHint", &SettingsButtonHint});
  all.push_back({"PasswordDialogCaption", &PasswordDialogCaption});
  for (const ControlText& c : PasswordDialogTexts) {
    all.push_back({std::string(c.control), &c.text});
  }
  AddBlock(all, "PasswordEntryLabels", PasswordEntryLabels);
  // Titles are exempt from the traditional-writing check as a whole block.
  AddBlock(all, "TitleTexts", TitleTexts, /*chtKeepsSimplified=*/true);
  all.push_back({"AlarmWindowTitleText", &AlarmWindowTitleText});
  AddBlock(all, "AlarmColumnTexts", AlarmColumnTexts);
  all.push_back({"AlarmAckText", &AlarmAckText});
  return all;
}

// Characters that exist only in simplified writing; their traditional forms differ.
constexpr std::string_view kSimplifiedOnly[] = {
    "电", "压", "数", "输", "态", "块", "检", "测", "设", "码", "录", "历", "线", "变", "关",
    "开", "动", "单", "时", "间", "发", "风", "读", "写", "误", "错", "请", "选", "载", "护",
    "维", "统", "级", "标", "识", "启", "据", "无", "过", "这", "为", "从", "华", "换", "继"};

// A plain substring search is enough because each listed character is a complete UTF-8 sequence,
// and such a sequence cannot match inside another character.
bool HasSimplifiedOnly(std::string_view s) {
  for (std::string_view ch : kSimplifiedOnly) {
    if (s.find(ch) != std::string_view::npos) return true;
  }
  return false;
}

// ---- every entry ---------------------------------------------------------------------------

TEST(TextTables, EveryEntryHasTextInEveryLanguage) {
  // An empty text fails with the entry's name and language.
  for (const NamedText& n : AllTexts()) {
    for (int lang : kLangs) {
      EXPECT_FALSE((*n.text)[lang].empty()) << n.where << " language " << lang;
    }
  }
}

TEST(TextTables, EveryTextIsUtf8AndConvertsToGbk) {
  for (const NamedText& n : AllTexts()) {
    for (int lang : kLangs) {
      const std::string_view s = (*n.text)[lang];
      EXPECT_TRUE(IsValidUtf8(s)) << n.where << " language " << lang;
      EXPECT_TRUE(ToGbk(s).has_value()) << n.where << " language " << lang << ": " << s;
    }
    // English text must also be pure 7-bit, beyond being convertible.
    EXPECT_TRUE(IsAscii(n.text->en)) << n.where << ": " << n.text->en;
  }
  // The language labels are not LocalText entries, so they are checked here separately.
  for (std::string_view label : kLanguageLabels) {
    EXPECT_TRUE(ToGbk(label).has_value()) << label;
  }
}

TEST(TextTables, GbkHelperRejectsWhatGbkCannotHold) {
  // The check above is only worth something if the converter refuses characters outside GBK.
  EXPECT_FALSE(ToGbk("\xF0\x9F\x98\x80").has_value());  // an emoji
  EXPECT_FALSE(IsValidUtf8("\xE7\x94"));                // cut multi-byte sequence
  const auto gbk = ToGbk("电");
  ASSERT_TRUE(gbk.has_value());
  // Comparing the bytes, not only has_value, shows the helper really produces GBK rather than
  // passing the text through.
  EXPECT_EQ(*gbk, "\xB5\xE7");
}

TEST(TextTables, TraditionalVariantsUseTraditionalCharacters) {
  for (const NamedText& n : AllTexts()) {
    if (n.chtKeepsSimplified) continue;
    EXPECT_FALSE(HasSimplifiedOnly(n.text->cht)) << n.where << ": " << n.text->cht;
    // A simplified text that holds simplified-only characters cannot serve as the traditional one
    // too, so equal cn and cht here means an untranslated entry.
    if (HasSimplifiedOnly(n.text->cn)) {
      EXPECT_NE(n.text->cn, n.text->cht) << n.where;
    }
  }
}

TEST(TextTables, DocumentedSimplifiedTraditionalVariants) {
  // The maintenance-code button and the titles keep simplified characters in the traditional
  // variant; the history button does not.
  EXPECT_EQ(TwoStateCaption(TwoState::SCodeButton).idle.cht, "下载");
  EXPECT_EQ(TwoStateCaption(TwoState::HislogButton).idle.cht, "下載");
  EXPECT_EQ(TitleTexts[1].cht, "UPS电源监控");
}

// ---- shared helpers for exact comparisons -------------------------------------------------

struct Exact {
  const char* what;
  std::string_view actual;
  std::string_view expected;
};

// Runs every case and keeps going after a failure; `what` labels each failure.
void ExpectAll(std::span<const Exact> cases) {
  for (const Exact& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// ---- status texts --------------------------------------------------------------------------

TEST(TextTables, UnusedSlotsHoldASingleSpaceInEveryLanguage) {
  // A slot is unused when its English text is a single space. Such a slot must then be a single
  // space in every language, and no other language may leave a blank where English shows a state.
  for (std::size_t r = 0; r < UnitStsTexts.size(); ++r) {
    for (int s = 0; s < kSlotsPerRow; ++s) {
      const bool unused = SlotText(UnitStsTexts, kLangEn, static_cast<int>(r), s) == " ";
      for (int lang : kLangs) {
        EXPECT_EQ(SlotText(UnitStsTexts, lang, static_cast<int>(r), s) == " ", unused)
            << "row " << r << " slot " << s << " language " << lang;
      }
    }
    // Slot 4 is never shown; slots 0 and 1 always mean something.
    EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, static_cast<int>(r), 4), " ") << r;
    EXPECT_NE(SlotText(UnitStsTexts, kLangEn, static_cast<int>(r), 0), " ") << r;
    EXPECT_NE(SlotText(UnitStsTexts, kLangEn, static_cast<int>(r), 1), " ") << r;
  }
  // Row 0 leaves slot 3 blank, while row 1 fills it.
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 0, 3), " ");   // supply source has three states
  EXPECT_NE(SlotText(UnitStsTexts, kLangEn, 1, 3), " ");   // battery state has four
}

// ---- texts shown side by side must be told apart ------------------------------------------

// The text as the user tells it apart: without the blanks that only pad or align it.
std::string Squeezed(std::string_view s) {
  // Only ASCII spaces are removed. "关        于" squeezes to its two characters, so padding cannot
  // make two texts look distinct.
  std::string out;
  for (char c : s) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// A list of texts that one page shows together (combo items, column titles, row labels, the
// navigation nodes): each must be distinct in every language.
struct ShownTogether {
  std::string what;
  std::vector<const LocalText*> texts;
};

// Pointers into the table, for lists that mix tables and single texts.
std::vector<const LocalText*> Pointers(std::span<const LocalText> table) {
  std::vector<const LocalText*> out;
  for (const LocalText& t : table) out.push_back(&t);
  return out;
}

// Lists whose entries one page shows together. A list added here is checked for distinct texts by
// the test below.
std::vector<ShownTogether> ListsShownTogether() {
  std::vector<ShownTogether> lists = {
      {"PageNames (navigation)", Pointers(PageNames)},
      {"bypass grid rows", Pointers(MeasureRowLabels.bypass)},
      {"mains grid rows", Pointers(MeasureRowLabels.mains)},
      {"output grid rows", Pointers(MeasureRowLabels.output)},
      {"battery grid rows", Pointers(MeasureRowLabels.battery)},
      {"status grid labels", Pointers(UnitStsLabels)},
      {"module grid flag rows", Pointers(ModuleFlagNames)},
      {"module grid columns", Pointers(ModuleNames)},
      {"module action combo", Pointers(ModActionNames)},
      {"shell messages", Pointers(ShellMessages)},
      {"help notes", Pointers(HelpNotes)},
      {"password entries", Pointers(PasswordEntryLabels)},
  };
  // The module data grid lists every item that is not reserved.
  ShownTogether data{"module data grid items", {}};
  // Reserved items are hidden on the grid, so their repeated "Reserved" text is left out of the
  // check.
  for (const LocalText& t : ModDataItemNames) {
    if (t.en != "Reserved") data.texts.push_back(&t);
  }
  lists.push_back(data);
  ShownTogether tray{"tray menu", {}};
  for (const ControlText& c : TrayMenuTexts) tray.texts.push_back(&c.text);
  lists.push_back(tray);
  // Each status word's value texts tell its states apart (unused slots hold a blank).
  for (std::size_t r = 0; r < UnitStsTexts.size(); ++r) {
    ShownTogether states{"status word " + std::to_string(r) + " states", {}};
    for (const LocalText& t : UnitStsTexts[r]) {
      // Unused slots all hold " " and would compare equal, so they are skipped.
      if (t.en != " ") states.texts.push_back(&t);
    }
    lists.push_back(states);
  }
  return lists;
}

// Every pair in each list and language is compared on squeezed text, so texts that differ only in
// padding count as the same.
TEST(TextTables, TextsShownTogetherAreDistinctInEveryLanguage) {
  for (const ShownTogether& list : ListsShownTogether()) {
    for (int lang : kLangs) {
      for (std::size_t i = 0; i < list.texts.size(); ++i) {
        for (std::size_t j = i + 1; j < list.texts.size(); ++j) {
          EXPECT_NE(Squeezed((*list.texts[i])[lang]), Squeezed((*list.texts[j])[lang]))
              << list.what << ": entries " << i << " and " << j << " language " << lang;
        }
      }
    }
  }
}

// PairText indexes 0 and 1 are the idle and active captions, which must differ in every language.
TEST(TextTables, TwoStateCaptionsShowTwoDifferentStates) {
  for (std::size_t p = 0; p < TwoStateCaptions.size(); ++p) {
    for (int lang : kLangs) {
      EXPECT_NE(PairText(TwoStateCaptions[p], lang, 0), PairText(TwoStateCaptions[p], lang, 1))
          << "pair " << p << " language " << lang;
    }
  }
}

// These plain lists are compared exactly, without squeezing. Each item must be non-empty and
// differ from every other item in its list.
TEST(TextTables, PlainItemListsAreDistinct) {
  struct List {
    std::string what;
    std::vector<std::string_view> items;
  };
  std::vector<List> lists = {
      {"framing combo", {kProtoItems.begin(), kProtoItems.end()}},
      {"baud combo", {kBaudItems.begin(), kBaudItems.end()}},
      {"language labels", {kLanguageLabels.begin(), kLanguageLabels.end()}},
  };
  // Each customer variant gets its own list of type names.
  for (int c = 0; c < kCustomerCount; ++c) {
    lists.push_back({"UPS type combo of variant " + std::to_string(c),
                     {TypeNames(c).begin(), TypeNames(c).end()}});
  }
  for (const List& list : lists) {
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      EXPECT_FALSE(list.items[i].empty()) << list.what << " item " << i;
      for (std::size_t j = i + 1; j < list.items.size(); ++j) {
        EXPECT_NE(list.items[i], list.items[j]) << list.what << ": items " << i << ", " << j;
      }
    }
  }
}

// No digit may appear in the "all modules" text in any language.
TEST(TextTables, TheAllModulesItemCannotBeTakenForAModuleNumber) {
  for (int lang : kLangs) {
    const std::string_view all = AllModulesText[lang];
    EXPECT_EQ(all.find_first_of("0123456789"), std::string_view::npos) << lang;
  }
}

// ---- the same facts in every language ------------------------------------------------------

// The numbers a text carries ("0.1", "60000", "485"), in order.
std::vector<std::string> NumbersIn(std::string_view s) {
  // Collects maximal digit runs, letting a '.' join a run only when a digit follows it. "Range
  // 0.1-5.0" yields "0.1" and "5.0", since '-' splits them, and a trailing '.' is left out.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    // Bytes of Chinese text are never within '0' to '9', whether char is signed or unsigned, so
    // they are skipped like any other non-digit.
    if (s[i] < '0' || s[i] > '9') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') ||
                            (s[j] == '.' && j + 1 < s.size() && s[j + 1] >= '0' &&
                             s[j + 1] <= '9'))) {
      ++j;
    }
    out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Numbers are compared as ordered strings, so "5" against "5.0", or a swapped order, counts as a
// mismatch.
TEST(TextTables, NumbersAgreeAcrossLanguages) {
  // Ranges, units and counts in hints and labels are facts: a translation that drops or changes
  // one tells the user something else.
  EXPECT_EQ(NumbersIn("Range 0.1-5.0, uint Hz/s"), (std::vector<std::string>{"0.1", "5.0"}));
  // The full-width stop is not '.', so only "7" is taken.
  EXPECT_EQ(NumbersIn("单元7。"), (std::vector<std::string>{"7"}));
  for (const NamedText& n : AllTexts()) {
    const auto en = NumbersIn(n.text->en);
    EXPECT_EQ(NumbersIn(n.text->cn), en) << n.where << ": " << n.text->cn << " / " << n.text->en;
    EXPECT_EQ(NumbersIn(n.text->cht), en) << n.where << ": " << n.text->cht << " / " << n.text->en;
  }
}

// The unit a label ends with, "(V)" → "V"; empty when there is none.
std::string_view UnitOf(std::string_view en) {
  // Takes the text between the last '(' and a final ')'. For "(V)", open is 0 and the length is 3
  // - 0 - 2 = 1, giving "V". A label not ending in ')' has no unit.
  if (en.empty() || en.back() != ')') return {};
  const std::size_t open = en.rfind('(');
  if (open == std::string_view::npos) return {};
  return en.substr(open + 1, en.size() - open - 2);
}

TEST(TextTables, UnitsOfLabelsAgreeAcrossLanguages) {
  std::vector<NamedText> labels;
  AddBlock(labels, "MeasureRowLabels.bypass", MeasureRowLabels.bypass);
  AddBlock(labels, "MeasureRowLabels.mains", MeasureRowLabels.mains);
  AddBlock(labels, "MeasureRowLabels.output", MeasureRowLabels.output);
  AddBlock(labels, "MeasureRowLabels.battery", MeasureRowLabels.battery);
  AddBlock(labels, "ModDataItemNames", ModDataItemNames);
  int withUnit = 0;
  for (const NamedText& n : labels) {
    std::string unit(UnitOf(n.text->en));
    if (unit.empty() || unit == "hour") continue;  // hours are written out in Chinese
    if (unit == "oC") unit = "℃";                  // Chinese labels use the degree sign
    ++withUnit;
    for (int lang : {kLangCn, kLangCht}) {
      const std::string_view s = (*n.text)[lang];
      // A Chinese label may keep "oC" instead of the degree sign; either form passes.
      const bool found = s.find(unit) != std::string_view::npos ||
                         (unit == "℃" && s.find("oC") != std::string_view::npos);
      EXPECT_TRUE(found) << n.where << " language " << lang << ": " << s << " lacks " << unit;
    }
  }
  EXPECT_GT(withUnit, 40);  // the check ran over the labels, not over nothing
}

TEST(TextTables, TextsThatIntroduceAValueDoSoInEveryLanguage) {
  // A text ending in a colon is followed by a value on screen ("Current unit ID:" 3).
  for (const NamedText& n : AllTexts()) {
    // Only entries whose English text ends in ':' are checked. Chinese may close with an ASCII or
    // a full-width colon.
    if (n.text->en.empty() || n.text->en.back() != ':') continue;
    for (int lang : {kLangCn, kLangCht}) {
      const std::string_view s = (*n.text)[lang];
      const bool colon = s.ends_with(":") || s.ends_with("：");
      EXPECT_TRUE(colon) << n.where << " language " << lang << ": " << s;
    }
  }
}

// ---- tables whose place carries meaning ----------------------------------------------------

// Replaces the phase letter that follows `marker` ("Phase " in English, nothing before "相" in
// Chinese) so that the three phases of one quantity compare equal.
std::string WithoutPhase(std::string_view s, int lang) {
  // Only the first occurrence is changed. In English it is the byte after "Phase "; in Chinese it
  // is the byte before "相". For "A相电压", "相" is at index 1 and index 0 becomes '*'. A "相" at index
  // 0 leaves the text unchanged.
  std::string out(s);
  if (lang == kLangEn) {
    const std::size_t at = out.find("Phase ");
    // at + 6 < size guards a text that ends in "Phase ".
    if (at != std::string::npos && at + 6 < out.size()) out[at + 6] = '*';
  } else {
    const std::size_t at = out.find("相");
    if (at != std::string::npos && at > 0) out[at - 1] = '*';
  }
  return out;
}

// Reads the same byte that WithoutPhase replaces, or '\0' when the text names no phase.
char PhaseLetter(std::string_view s, int lang) {
  if (lang == kLangEn) {
    const std::size_t at = s.find("Phase ");
    return at != std::string_view::npos && at + 6 < s.size() ? s[at + 6] : '\0';
  }
  const std::size_t at = s.find("相");
  return at != std::string_view::npos && at > 0 ? s[at - 1] : '\0';
}

TEST(TextTables, ModuleDataPhasesComeInOrderedTriples) {
  // Items of the three phases stand together in the order A, B, C, in every language: an item
  // left out or doubled moves every item after it onto the wrong register.
  int triples = 0;
  // A triple starts at each item whose English phase letter is 'A'.
  for (std::size_t i = 0; i < ModDataItemNames.size(); ++i) {
    if (PhaseLetter(ModDataItemNames[i].en, kLangEn) != 'A') continue;
    ++triples;
    // ASSERT ends the test here, so items i + 1 and i + 2 are never read past the end of the
    // table.
    ASSERT_LT(i + 2, ModDataItemNames.size()) << i;
    for (int lang : kLangs) {
      const std::string base = WithoutPhase(ModDataItemNames[i][lang], lang);
      for (std::size_t k = 0; k < 3; ++k) {
        const std::string_view s = ModDataItemNames[i + k][lang];
        // 'A' + k gives 'A', 'B', 'C' for k from 0 to 2. Messages number items from 1, hence i + k
        // + 1.
        EXPECT_EQ(PhaseLetter(s, lang), static_cast<char>('A' + k))
            << "item " << i + k + 1 << " language " << lang << ": " << s;
        EXPECT_EQ(WithoutPhase(s, lang), base) << "item " << i + k + 1 << " language " << lang;
      }
    }
  }
  // Requiring at least 20 triples shows the loop did not pass over nothing.
  EXPECT_GE(triples, 20);
}

TEST(TextTables, ReservedItemsAreReservedInEveryLanguage) {
  // A reserved item is hidden in every language at once, so its texts agree on being reserved.
  const std::string_view reservedCn = ModDataItemNames[64].cn;  // item 65, reserved
  const std::string_view reservedCht = ModDataItemNames[64].cht;
  ASSERT_EQ(ModDataItemNames[64].en, "Reserved");
  for (std::size_t i = 0; i < ModDataItemNames.size(); ++i) {
    const bool reserved = ModDataItemNames[i].en == "Reserved";
    // The check runs both ways: every reserved item must use exactly the reference text, and no
    // other item may use it.
    EXPECT_EQ(ModDataItemNames[i].cn == reservedCn, reserved) << "item " << i + 1;
    EXPECT_EQ(ModDataItemNames[i].cht == reservedCht, reserved) << "item " << i + 1;
  }
}

TEST(TextTables, ModuleNamesCarryTheirModuleNumber) {
  // Names are numbered from 1 while BlockText takes a 0-based index, hence m - 1. Each name must
  // carry exactly one number, equal to m.
  for (int m = 1; m <= kModuleNameCount; ++m) {
    for (int lang : kLangs) {
      const auto numbers = NumbersIn(BlockText(ModuleNames, lang, m - 1));
      EXPECT_EQ(numbers, std::vector<std::string>{std::to_string(m)}) << m << " " << lang;
    }
  }
}

TEST(TextTables, ChinesePageNamesLineUp) {
  // Two-character names are spread over the width of the four-character ones.
  for (int lang : {kLangCn, kLangCht}) {
    for (int i = 0; i < kPageCount; ++i) {
      const std::string_view name = BlockText(PageNames, lang, i);
      // Squeezed text of six bytes means a two-character name. It must be 14 bytes with eight
      // spaces from byte 3, that is one character, eight spaces, then the other.
      if (Squeezed(name).size() != 6) continue;  // two characters of three bytes
      EXPECT_EQ(name.size(), 6u + 8u) << i << " " << lang << ": '" << name << "'";
      EXPECT_EQ(name.find("        "), 3u) << i << " " << lang << ": '" << name << "'";
    }
  }
}

TEST(TextTables, StatusGridRowsAndRegistersAgree) {
  // The three grid columns' row counts must add up to the number of status rows.
  EXPECT_EQ(kUnitStsRowsPerColumn[0] + kUnitStsRowsPerColumn[1] + kUnitStsRowsPerColumn[2],
            kUnitStsCount);
  // Each row shows its own status word.
  for (std::size_t i = 0; i < kUnitStsRegisters.size(); ++i) {
    // Pairwise comparison, so no two rows read the same register.
    for (std::size_t j = i + 1; j < kUnitStsRegisters.size(); ++j) {
      EXPECT_NE(kUnitStsRegisters[i], kUnitStsRegisters[j]) << i << ", " << j;
    }
  }
}

// ---- layouts -------------------------------------------------------------------------------

TEST(TextLayouts, BlockPairAndSlotSelectByLanguageAndIndex) {
  EXPECT_EQ(BlockText(PageNames, kLangCn, 1), PageNames[1].cn);
  EXPECT_EQ(BlockText(PageNames, kLangEn, 1), "BypassData");
  EXPECT_EQ(BlockText(PageNames, kLangCht, 1), PageNames[1].cht);
  EXPECT_EQ(PairText(TwoStateCaption(TwoState::Connect), kLangEn, 0), "Connect");
  EXPECT_EQ(PairText(TwoStateCaption(TwoState::Connect), kLangEn, 1), "Disconnect");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 1, 2), "Boost");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangCn, 1, 2), UnitStsTexts[1][2].cn);

  const std::vector<std::string> items = BlockItems(ModActionNames, kLangEn);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front(), "Rectifier OFF");
  EXPECT_EQ(items.back(), "Reset All History Data");
  // Index 15 is the last page name, since index 16 reads as empty below.
  EXPECT_EQ(BlockItems(PageNames, kLangCn)[15], "关        于");
}

// An index below 0 or past the end, on either axis, returns "" rather than failing.
TEST(TextLayouts, IndexesOutsideATableReadAsEmpty) {
  EXPECT_EQ(BlockText(PageNames, kLangEn, -1), "");
  EXPECT_EQ(BlockText(PageNames, kLangEn, 16), "");
  EXPECT_EQ(PairText(TwoStateCaption(TwoState::Mute), kLangEn, 2), "");
  EXPECT_EQ(PairText(TwoStateCaption(TwoState::Mute), kLangEn, -1), "");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 23, 0), "");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, -1, 0), "");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 0, 5), "");
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 0, -1), "");
}

// ---- branding ------------------------------------------------------------------------------

TEST(Branding, TypeNameListsStartWithAutoAndFollowTheCustomer) {
  for (int c = 0; c < kCustomerCount; ++c) EXPECT_EQ(TypeNames(c)[0], "Auto") << c;
  // Labels read "c<customer> <index>".
  const Exact cases[] = {
      {"c0 1", TypeNames(0)[1], "ModelA(10-600kVA)"},
      {"c0 9", TypeNames(0)[9], "ModelJ(1-3kVA)"},
      {"c1 6", TypeNames(1)[6], "3/1 ModelF(10-20kVA)"},
      {"c2 7", TypeNames(2)[7], "31/1 ModelG(6-20kVA)"},
      {"c3 8", TypeNames(3)[8], "1/1 ModelH(6-20kVA)"},
      {"c4 1", TypeNames(4)[1], "KOLT900"},
      {"c4 4", TypeNames(4)[4], "3/3X(10-40kVA)"},
      {"c4 6", TypeNames(4)[6], "WJ120-31 10/20kVA"},
      {"c4 7", TypeNames(4)[7], "DQF-5/8.3kVA"},
      {"c4 9", TypeNames(4)[9], "WJ120-1/3kVA"},
  };
  ExpectAll(cases);
}

TEST(Branding, PasswordsVersionsAndTitles) {
  const Exact cases[] = {
      {"pw 0", DefaultUserPassword(0), "kvxr"},
      {"pw 1", DefaultUserPassword(1), "70418362"},
      {"pw 2", DefaultUserPassword(2), "70418362"},
      {"pw 3", DefaultUserPassword(3), "Rb4kd9Wm"},
      {"pw 4", DefaultUserPassword(4), "70418362"},
      {"ver 0", VersionText(0), "Version 1.90_E"},
      {"ver 1", VersionText(1), "Version 1.90_EC"},
      {"ver 2", VersionText(2), "Version 1.90_C"},
      {"ver 3", VersionText(3), "Version 1.90_SEC"},
      {"ver 4", VersionText(4), "Version 1.90.06_QTR_EN50171"},
      {"title 0 cn", TitleText(0, kLangCn), "Corrand电源监控"},
      {"title 0 en", TitleText(0, kLangEn), "CORRAND POWER VIXA"},
      {"title 0 cht", TitleText(0, kLangCht), "Corrand电源监控"},
      {"title 1 cn", TitleText(1, kLangCn), "UPS电源监控"},
      {"title 1 en", TitleText(1, kLangEn), "UPS POWER VIXA"},
      {"title 2 en", TitleText(2, kLangEn), "UPS POWER VIXA"},
      {"title 2 cht", TitleText(2, kLangCht), "UPS电源监控"},
  };
  ExpectAll(cases);
}

TEST(Branding, StartValuesAndOutOfRangeIndexes) {
  // The default-constructed Branding starts at customer 4 and title 1.
  const Branding start;
  EXPECT_EQ(start.customerIndex, 4);
  EXPECT_EQ(start.titleIndex, 1);
  // An index outside its range selects the start-up variant.
  EXPECT_EQ(&TypeNames(5), &TypeNames(4));
  EXPECT_EQ(&TypeNames(-1), &TypeNames(4));
  EXPECT_EQ(VersionText(9), "Version 1.90.06_QTR_EN50171");
  EXPECT_EQ(DefaultUserPassword(-3), "70418362");
  // Title 3 is out of range and reads as title 1's text.
  EXPECT_EQ(TitleText(3, kLangEn), "UPS POWER VIXA");
  EXPECT_FALSE(ShowsMakerBranding(7));
}

TEST(Branding, BehaviourSwitches) {
  struct Case {
    const char* what;
    bool actual, expected;
  };
  // Cases sit at the boundaries of each switch. For example, the second maintenance-code page
  // shows for title 0 with the second argument at 7 but not at 8, and never for titles 1 or 2.
  const Case cases[] = {
      {"fixed codes c3", UsesFixedAccessCodes(3), true},
      {"fixed codes c4", UsesFixedAccessCodes(4), false},
      {"fixed codes c0", UsesFixedAccessCodes(0), false},
      {"modes c4 t6", HasFourEntrySystemModeList(4, 6), true},
      {"modes c4 t5", HasFourEntrySystemModeList(4, 5), false},
      {"modes c3 t6", HasFourEntrySystemModeList(3, 6), false},
      {"maker t0", ShowsMakerBranding(0), true},
      {"maker t1", ShowsMakerBranding(1), false},
      {"maker t2", ShowsMakerBranding(2), false},
      {"pw fields t2", ServicePasswordFieldsDisabled(2), true},
      {"pw fields t1", ServicePasswordFieldsDisabled(1), false},
      {"pw fields t0", ServicePasswordFieldsDisabled(0), false},
      {"syscode t2 u4", HidesSecondSystemCodePage(2, 4), true},
      {"syscode t2 u3", HidesSecondSystemCodePage(2, 3), false},
      {"syscode t1 u4", HidesSecondSystemCodePage(1, 4), false},
      {"scode t0 u0", ShowsSecondMaintenanceCodePage(0, 0), true},
      {"scode t0 u7", ShowsSecondMaintenanceCodePage(0, 7), true},
      {"scode t0 u8", ShowsSecondMaintenanceCodePage(0, 8), false},
      {"scode t1 u0", ShowsSecondMaintenanceCodePage(1, 0), false},
      {"scode t2 u0", ShowsSecondMaintenanceCodePage(2, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
}  // namespace vixa
