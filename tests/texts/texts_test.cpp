// Text tables: every entry exists in every language, the counts are those the pages expect, the
// fixed texts are exact, traditional Chinese reads as traditional, and every text can be written
// in GBK.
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
#include "texts/hint_texts.h"
#include "texts/link_texts.h"
#include "texts/measure_texts.h"
#include "texts/module_texts.h"
#include "texts/shell_texts.h"
#include "texts/status_texts.h"
#include "texts/text_layouts.h"

namespace vixa {
namespace {

constexpr int kLangs[] = {kLangCn, kLangEn, kLangCht};

// ---- helpers -------------------------------------------------------------------------------

bool IsValidUtf8(std::string_view s) {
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
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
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
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* inp = in.data();
  std::size_t inLeft = in.size();
  char* outp = out.data();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

// Every table entry, with a name for failure messages.
struct NamedText {
  std::string where;
  const LocalText* text;
  bool chtKeepsSimplified = false;  // variants whose traditional text is the simplified one
};

void AddBlock(std::vector<NamedText>& all, const std::string& name,
              std::span<const LocalText> table, bool chtKeepsSimplified = false) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    all.push_back({name + "[" + std::to_string(i) + "]", &table[i], chtKeepsSimplified});
  }
}

std::vector<NamedText> AllTexts() {
  std::vector<NamedText> all;
  AddBlock(all, "PageNames", PageNames);
  AddBlock(all, "MeasureRowLabels.bypass", MeasureRowLabels.bypass);
  AddBlock(all, "MeasureRowLabels.mains", MeasureRowLabels.mains);
  AddBlock(all, "MeasureRowLabels.output", MeasureRowLabels.output);
  AddBlock(all, "MeasureRowLabels.battery", MeasureRowLabels.battery);
  AddBlock(all, "UnitStsLabels", UnitStsLabels);
  for (std::size_t r = 0; r < UnitStsTexts.size(); ++r) {
    AddBlock(all, "UnitStsTexts[" + std::to_string(r) + "]", UnitStsTexts[r]);
  }
  AddBlock(all, "ModuleFlagNames", ModuleFlagNames);
  AddBlock(all, "ModuleNames", ModuleNames);
  AddBlock(all, "ModDataItemNames", ModDataItemNames);
  AddBlock(all, "ModActionNames", ModActionNames);
  all.push_back({"AllModulesText", &AllModulesText});
  for (std::size_t p = 0; p < TwoStateCaptions.size(); ++p) {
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
  for (const ControlText& c : AboutInfoTexts) all.push_back({std::string(c.control), &c.text});
  for (const ControlText& c : TrayMenuTexts) all.push_back({std::string(c.control), &c.text});
  all.push_back({"SettingsButtonHint", &SettingsButtonHint});
  all.push_back({"PasswordDialogCaption", &PasswordDialogCaption});
  for (const ControlText& c : PasswordDialogTexts) {
    all.push_back({std::string(c.control), &c.text});
  }
  AddBlock(all, "PasswordEntryLabels", PasswordEntryLabels);
  AddBlock(all, "TitleTexts", TitleTexts, /*chtKeepsSimplified=*/true);
  return all;
}

// Characters that exist only in simplified writing; their traditional forms differ.
constexpr std::string_view kSimplifiedOnly[] = {
    "电", "压", "数", "输", "态", "块", "检", "测", "设", "码", "录", "历", "线", "变", "关",
    "开", "动", "单", "时", "间", "发", "风", "读", "写", "误", "错", "请", "选", "载", "护",
    "维", "统", "级", "标", "识", "启", "据", "无", "过", "这", "为", "从", "华", "换", "继"};

bool HasSimplifiedOnly(std::string_view s) {
  for (std::string_view ch : kSimplifiedOnly) {
    if (s.find(ch) != std::string_view::npos) return true;
  }
  return false;
}

// ---- every entry ---------------------------------------------------------------------------

TEST(TextTables, EveryEntryHasTextInEveryLanguage) {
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
    EXPECT_TRUE(IsAscii(n.text->en)) << n.where << ": " << n.text->en;
  }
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
  EXPECT_EQ(*gbk, "\xB5\xE7");
}

TEST(TextTables, TraditionalVariantsUseTraditionalCharacters) {
  for (const NamedText& n : AllTexts()) {
    if (n.chtKeepsSimplified) continue;
    EXPECT_FALSE(HasSimplifiedOnly(n.text->cht)) << n.where << ": " << n.text->cht;
    if (HasSimplifiedOnly(n.text->cn)) {
      EXPECT_NE(n.text->cn, n.text->cht) << n.where;
    }
  }
}

TEST(TextTables, TraditionalSpotChecks) {
  struct Case {
    std::string_view cn, cht;
  };
  const Case cases[] = {
      {PageNames[1].cn, "旁路數據"},
      {PageNames[0].cn, "首        頁"},
      {MeasureRowLabels.bypass[0].cn, "電壓V"},
      {ModuleNames[6].cn, "單元7"},
      {TwoStateCaption(TwoState::Connect).active.cn, "斷開"},
      {TwoStateCaption(TwoState::ManualBypass).idle.cn, "手動切旁路"},
      {TwoStateCaption(TwoState::ManualBypass).active.cn, "取消手動旁路"},
      {HintText[kHintWrongAddress].cn, "錯誤位址"},
      {SelectUpsTypeText.cn, "請選擇機型！"},
  };
  const std::string_view actual[] = {
      PageNames[1].cht,
      PageNames[0].cht,
      MeasureRowLabels.bypass[0].cht,
      ModuleNames[6].cht,
      TwoStateCaption(TwoState::Connect).active.cht,
      TwoStateCaption(TwoState::ManualBypass).idle.cht,
      TwoStateCaption(TwoState::ManualBypass).active.cht,
      HintText[kHintWrongAddress].cht,
      SelectUpsTypeText.cht,
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(actual[i], cases[i].cht) << i;
    EXPECT_NE(cases[i].cn, cases[i].cht) << i;
  }
}

TEST(TextTables, DocumentedSimplifiedTraditionalVariants) {
  // The maintenance-code button and the titles keep simplified characters in the traditional
  // variant; the history button does not.
  EXPECT_EQ(TwoStateCaption(TwoState::SCodeButton).idle.cht, "下载");
  EXPECT_EQ(TwoStateCaption(TwoState::HislogButton).idle.cht, "下載");
  EXPECT_EQ(TitleTexts[1].cht, "UPS电源监控");
}

// ---- counts --------------------------------------------------------------------------------

TEST(TextTables, CountsMatchWhatThePagesExpect) {
  struct Case {
    const char* name;
    std::size_t actual, expected;
  };
  const Case cases[] = {
      {"PageNames", PageNames.size(), 16},
      {"bypass rows", MeasureRowLabels.bypass.size(), 4},
      {"mains rows", MeasureRowLabels.mains.size(), 4},
      {"output rows", MeasureRowLabels.output.size(), 8},
      {"battery rows", MeasureRowLabels.battery.size(), 6},
      {"phase header", kPhaseHeader.size(), 3},
      {"UnitStsLabels", UnitStsLabels.size(), 23},
      {"UnitStsTexts", UnitStsTexts.size(), 23},
      {"UnitStsRegisters", kUnitStsRegisters.size(), 23},
      {"ModuleFlagNames", ModuleFlagNames.size(), 33},
      {"ModuleNames", ModuleNames.size(), 30},
      {"ModDataItemNames", ModDataItemNames.size(), 152},
      {"ModActionNames", ModActionNames.size(), 10},
      {"TwoStateCaptions", TwoStateCaptions.size(), 8},
      {"HintText", HintText.size(), 35},
      {"ShellMessages", ShellMessages.size(), 11},
      {"HelpNotes", HelpNotes.size(), 9},
      {"TypeNameLists", TypeNameLists.size(), 5},
      {"DefaultUserPasswords", DefaultUserPasswords.size(), 5},
      {"VersionTexts", VersionTexts.size(), 5},
      {"TitleTexts", TitleTexts.size(), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_EQ(kUnitStsRowsPerColumn[0] + kUnitStsRowsPerColumn[1] + kUnitStsRowsPerColumn[2],
            kUnitStsCount);
  for (const TypeNameList& list : TypeNameLists) EXPECT_EQ(list.size(), 10u);
}

// ---- exact texts ---------------------------------------------------------------------------

struct Exact {
  const char* what;
  std::string_view actual;
  std::string_view expected;
};

void ExpectAll(std::span<const Exact> cases) {
  for (const Exact& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(TextTables, PageNamesAreExact) {
  const char* en[] = {"Home",        "BypassData",  "MainIpData", "OutputData",
                      "BatteryData", "CabStatus",   "UnitStatus", "HisLogDown",
                      "SCodeDown",   "RateSetting", "ServSetting", "DetectAdjust",
                      "ControlCmd",  "FwProgram",   "Help",        "About"};
  for (int i = 0; i < kPageCount; ++i) EXPECT_EQ(BlockText(PageNames, kLangEn, i), en[i]) << i;
  // Two-character Chinese names are padded with eight spaces.
  EXPECT_EQ(BlockText(PageNames, kLangCn, 0), "首        页");
  EXPECT_EQ(BlockText(PageNames, kLangCn, 7), "记录下载");
}

TEST(TextTables, MeasureAndStatusTextsAreExact) {
  const Exact cases[] = {
      {"bypass 0", BlockText(MeasureRowLabels.bypass, kLangEn, 0), "Volt(V)"},
      {"bypass 0 cn", BlockText(MeasureRowLabels.bypass, kLangCn, 0), "电压V"},
      {"mains 2 cn", BlockText(MeasureRowLabels.mains, kLangCn, 2), "频率Hz"},
      {"mains 3 cn", BlockText(MeasureRowLabels.mains, kLangCn, 3), "功率因数"},
      {"output 4", BlockText(MeasureRowLabels.output, kLangEn, 4), "Power S(kVA)"},
      {"output 6", BlockText(MeasureRowLabels.output, kLangEn, 6), "Power Q(kVar)"},
      {"output 7", BlockText(MeasureRowLabels.output, kLangEn, 7), "Load(%)"},
      {"battery 3", BlockText(MeasureRowLabels.battery, kLangEn, 3), "RmdTime(min)"},
      {"battery 5", BlockText(MeasureRowLabels.battery, kLangEn, 5), "EnvTemp.(oC)"},
      {"sts label 0", BlockText(UnitStsLabels, kLangEn, 0), "SupplySrc"},
      {"sts label 7", BlockText(UnitStsLabels, kLangEn, 7), "BattEOD"},
      {"sts label 8", BlockText(UnitStsLabels, kLangEn, 8), "BypOvLd"},
      {"sts label 16", BlockText(UnitStsLabels, kLangEn, 16), "BypVoltFail"},
      {"sts label 22", BlockText(UnitStsLabels, kLangEn, 22), "BypFanFail"},
      {"supply 0 cn", SlotText(UnitStsTexts, kLangCn, 0, 0), "均不供电"},
      {"supply 1", SlotText(UnitStsTexts, kLangEn, 0, 1), "By UPS"},
      {"supply 2", SlotText(UnitStsTexts, kLangEn, 0, 2), "Bypass"},
      {"batt 3", SlotText(UnitStsTexts, kLangEn, 1, 3), "Discharge"},
      {"epo 0", SlotText(UnitStsTexts, kLangEn, 2, 0), "Not EPO"},
      {"test 3", SlotText(UnitStsTexts, kLangEn, 17, 3), "testing"},
      {"maint 3", SlotText(UnitStsTexts, kLangEn, 18, 3), "maintaining"},
      {"cb 0", SlotText(UnitStsTexts, kLangEn, 19, 0), "Open"},
      {"cb 1", SlotText(UnitStsTexts, kLangEn, 19, 1), "Close"},
      {"fan 1", SlotText(UnitStsTexts, kLangEn, 22, 1), "Yes"},
  };
  ExpectAll(cases);
}

TEST(TextTables, UnusedSlotsHoldASingleSpaceInEveryLanguage) {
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
  EXPECT_EQ(SlotText(UnitStsTexts, kLangEn, 0, 3), " ");   // supply source has three states
  EXPECT_NE(SlotText(UnitStsTexts, kLangEn, 1, 3), " ");   // battery state has four
}

TEST(TextTables, ModuleTextsAreExact) {
  const Exact cases[] = {
      {"flag 0", BlockText(ModuleFlagNames, kLangEn, 0), "Rectifier Fail"},
      {"flag 8", BlockText(ModuleFlagNames, kLangEn, 8), "Manual Shutdown"},
      {"flag 9", BlockText(ModuleFlagNames, kLangEn, 9), "Battery or Charger Fail"},
      {"flag 17", BlockText(ModuleFlagNames, kLangEn, 17), "Outlet Temp. Error"},
      {"flag 26", BlockText(ModuleFlagNames, kLangEn, 26), "No Inlet Temp. Sensor"},
      {"flag 32", BlockText(ModuleFlagNames, kLangEn, 32), "Mod ID Duplicate"},
      {"action 0", BlockText(ModActionNames, kLangEn, 0), "Rectifier OFF"},
      {"action 3", BlockText(ModActionNames, kLangEn, 3), "Invertor ON"},
      {"action 4", BlockText(ModActionNames, kLangEn, kFirstAllModulesAction),
       "Reset Fan Running Timer"},
      {"action 9", BlockText(ModActionNames, kLangEn, 9), "Reset All History Data"},
      {"all", AllModulesText.en, "All"},
      {"all cn", AllModulesText.cn, "全部"},
  };
  ExpectAll(cases);
  for (int m = 1; m <= 30; ++m) {
    EXPECT_EQ(BlockText(ModuleNames, kLangEn, m - 1), "U_" + std::to_string(m));
    EXPECT_EQ(BlockText(ModuleNames, kLangCn, m - 1), "单元" + std::to_string(m));
  }
}

TEST(TextTables, ModuleDataItemNamesStandAtTheirItemNumbers) {
  auto item = [](int i) { return BlockText(ModDataItemNames, kLangEn, i - 1); };
  const Exact cases[] = {
      {"1", item(1), "Main Input Voltage Phase A(V)"},
      {"3", item(3), "Main Input Voltage Phase C(V)"},
      {"5", item(5), "Main Input Current Phase B(A)"},
      {"7", item(7), "Main Input Frequency Phase A(Hz)"},
      {"12", item(12), "Input PF Phase C"},
      {"13", item(13), "Postive DC Bus Voltage(V)"},
      {"22", item(22), "Negative Discharge Current(A)"},
      {"25", item(25), "Inverter Voltage Phase C(V)"},
      {"34", item(34), "Output PF Phase C"},
      {"41", item(41), "Output Apparent Power Phase A(kVA)"},
      {"52", item(52), "Output Load Percentage Phase C(%)"},
      {"73", item(73), "Fan Running Time (hour)"},
      {"74", item(74), "DC Bus Capacitor Running Time (hour)"},
      {"77", item(77), "Forbid Rectifier Power On  Sign Integration"},
      {"78", item(78), "Utility Power  And Battery Sign Integration"},
      {"84", item(84), "Inverter DSP Output"},
      {"85", item(85), "Allow Inverter  On Sign Integration "},
      {"91", item(91), "Inverter  DATA CAN"},
      {"93", item(93), "Read Rectifier Variate "},
      {"96", item(96), "Write Inverter Variate "},
      {"97", item(97), "Inlet Temperature(oC)"},
      {"104", item(104), "Inverter IGBT Temperature Phase C(oC)"},
      {"145", item(145), "Rectifier Identifer"},
      {"152", item(152), "Inverter Second Version Number"},
      {"65", item(65), "Reserved"},
      {"89", item(89), "Reserved"},
      {"144", item(144), "Reserved"},
  };
  ExpectAll(cases);
  // Items 53 to 64 are the parallel-system values, not reserved.
  for (int i = 53; i <= 64; ++i) EXPECT_NE(item(i), "Reserved") << i;
}

TEST(TextTables, TwoStateCaptionsAreExact) {
  struct Case {
    TwoState which;
    std::string_view idle, active;
  };
  const Case cases[] = {
      {TwoState::Connect, "Connect", "Disconnect"},
      {TwoState::LinkStatus, "UPS Connected", "UPS not Connected"},
      {TwoState::HislogButton, "Download", "Cancel"},
      {TwoState::HislogNotice,
       "Downloading history from the UPS, the UPS data will not update, and may take a few "
       "minutes, please be patient...",
       "Download history from the UPS has been completed!"},
      {TwoState::SCodeButton, "Download", "Cancel"},
      {TwoState::SCodeNotice,
       "Downloading SCode from the UPS, the UPS data will not update, and may take a few "
       "minutes, please be patient...",
       "Download SCode from the UPS has been completed!"},
      {TwoState::Mute, "Mute", "ESC Mute"},
      {TwoState::ManualBypass, "Manual Transfer to Bypass", "Esc Manual Bypass"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwoStateText(c.which, kLangEn, 0), c.idle);
    EXPECT_EQ(TwoStateText(c.which, kLangEn, 1), c.active);
  }
  const Exact chinese[] = {
      {"connect", TwoStateText(TwoState::Connect, kLangCn, 0), "连接"},
      {"disconnect", TwoStateText(TwoState::Connect, kLangCn, 1), "断开"},
      {"linked", TwoStateText(TwoState::LinkStatus, kLangCn, 0), "UPS已连接"},
      {"not linked", TwoStateText(TwoState::LinkStatus, kLangCn, 1), "UPS未连接"},
      {"download", TwoStateText(TwoState::HislogButton, kLangCn, 0), "下载"},
      {"cancel", TwoStateText(TwoState::HislogButton, kLangCn, 1), "取消"},
      {"mute", TwoStateText(TwoState::Mute, kLangCn, 0), "告警消音"},
      {"mute cht", TwoStateText(TwoState::Mute, kLangCht, 1), "取消消音"},
      {"bypass", TwoStateText(TwoState::ManualBypass, kLangCn, 0), "手动切旁路"},
      {"esc bypass", TwoStateText(TwoState::ManualBypass, kLangCn, 1), "取消手动旁路"},
  };
  ExpectAll(chinese);
}

TEST(TextTables, HintsAndMessagesAreExact) {
  const Exact cases[] = {
      {"hint 0", HintText[kHintConditionsNotOk].en, "Conditions not OK!"},
      {"hint 0 cn", HintText[kHintConditionsNotOk].cn, "校正条件不足，无法校正!"},
      {"hint 1", HintText[kHintCurrentUnitId].en, "Current unit ID:"},
      {"hint 4", HintText[4].en, "Range 0.1-5.0, uint Hz/s"},
      {"hint 5 cn", HintText[5].cn, "当前值范围 0.0-5.0，单位mV/℃"},
      {"hint 9", HintText[kHintWrongAddress].en, "Wrong address!"},
      {"hint 9 cn", HintText[kHintWrongAddress].cn, "错误地址"},
      {"hint 10", HintText[kHintPortUnavailable].en,
       "Serial port does not exist or has been occupied by other applications!"},
      {"hint 10 cn", HintText[kHintPortUnavailable].cn, "串口不存在或被其它应用程序占用!"},
      {"hint 10 cht", HintText[kHintPortUnavailable].cht, "串口不存在或被其他應用程式佔用!"},
      {"hint 11", HintText[kHintNoData].en, "No data or wrong data!"},
      {"hint 12", HintText[kHintCheckValue].en, "Check the value, please!"},
      {"hint 18 cht", HintText[kHintSelectTargetFile].cht, "請選擇燒錄檔！"},
      {"hint 24", HintText[24].en, "Rang 1000 ~ 60000, unit Hours"},
      {"hint 29", HintText[kHintTestModeTime].en, "Time, 9 Minute"},
      {"hint 31 cht", HintText[31].cht, "當前值範圍 0 ~ 60，單位: 秒"},
      {"hint 34", HintText[34].en, "Range 30 ~ 3000, unit Day."},
      {"deep discharge", DeepDischargeHintType8.en, "Range 10 ~ 60, unit Min."},
      {"deep discharge cht", DeepDischargeHintType8.cht, "範圍 10 ~ 60，單位:分鐘"},
      {"wrong address", WrongAddressText().en, "Wrong address!"},
      {"port", PortUnavailableText().cn, "串口不存在或被其它应用程序占用!"},
      {"select type", SelectUpsTypeText.en, "Select UPS type please!"},
      {"select type cn", SelectUpsTypeText.cn, "请选择机型！"},
      {"type error", kUpsTypeErrorText, "upsType Error!"},
      {"logo file", ShellMessages[kMsgChooseLogoFile].en, "Please chose logo file"},
      {"logo file cn", ShellMessages[kMsgChooseLogoFile].cn, "请选择Logo文件"},
      {"port", ShellMessages[kMsgConnectSerialPort].en, "Please connect serial port"},
      {"port cn", ShellMessages[kMsgConnectSerialPort].cn, "串口未连接"},
      {"dsp", ShellMessages[kMsgUnidentifiedDsp].en, "Unidentified DSP"},
      {"handshake", ShellMessages[kMsgLogoHandshakeFail].en,
       "Handshake fail, please check if UPS has EPO!"},
      {"comm", ShellMessages[kMsgLogoCommFail].en, "Up logo communication fail"},
      {"fail", ShellMessages[kMsgLogoFail].en, "Up logo fail"},
      {"done", ShellMessages[kMsgLogoDone].en, "Upgrade logo ok, please restart UPS"},
      {"done cn", ShellMessages[kMsgLogoDone].cn, "Logo升级成功，请重启UPS"},
      {"old pw", ShellMessages[kMsgOldPasswordError].en, "The old password error!"},
      {"old pw cn", ShellMessages[kMsgOldPasswordError].cn, "旧密码错误"},
      {"new pw", ShellMessages[kMsgCheckNewPassword].en, "Please check the new password!"},
      {"set ok", ShellMessages[kMsgSetOk].en, "Set Ok!"},
      {"set ok cn", ShellMessages[kMsgSetOk].cn, "设置成功"},
      {"tray", ShellMessages[kMsgMinimizeToTray].en, "Minimize the window to tray?"},
      {"tray cn", ShellMessages[kMsgMinimizeToTray].cn, "窗口关闭时是否最小化到托盘?"},
      {"save as", SaveAsTitle.en, "Save as"},
      {"save as cn", SaveAsTitle.cn, "保存为"},
      {"open", OpenTitle.en, "Open"},
      {"open cn", OpenTitle.cn, "打开"},
      {"help caption", HelpCaption.cn, "软件使用说明"},
      {"tray menu", TrayMenuTexts[0].text.cn, "软件设置"},
      {"exit", TrayMenuTexts[1].text.cn, "退出"},
      {"pw caption", PasswordDialogCaption.cn, "设置"},
      {"pw old", PasswordEntryLabels[0].cn, "请输入旧密码"},
      {"pw confirm", PasswordEntryLabels[2].cn, "请确认新密码"},
  };
  ExpectAll(cases);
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
  EXPECT_EQ(BlockItems(PageNames, kLangCn)[15], "关        于");
}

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
  const Branding start;
  EXPECT_EQ(start.customerIndex, 4);
  EXPECT_EQ(start.titleIndex, 1);
  // An index outside its range selects the start-up variant.
  EXPECT_EQ(&TypeNames(5), &TypeNames(4));
  EXPECT_EQ(&TypeNames(-1), &TypeNames(4));
  EXPECT_EQ(VersionText(9), "Version 1.90.06_QTR_EN50171");
  EXPECT_EQ(DefaultUserPassword(-3), "70418362");
  EXPECT_EQ(TitleText(3, kLangEn), "UPS POWER VIXA");
  EXPECT_FALSE(ShowsMakerBranding(7));
}

TEST(Branding, BehaviourSwitches) {
  struct Case {
    const char* what;
    bool actual, expected;
  };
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
