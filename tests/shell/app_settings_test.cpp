// The settings file "VIXA.ini": every key's default, round trips through the file with the
// names and value forms older versions of the tool read, the new password settings, and the
// start-up language rule.
#include "shell/app_settings.h"

#include <gtest/gtest.h>

#include "platform/locale.h"
#include "shell/password_store.h"
#include "shell/settings_dir.h"
#include "shell/startup_language.h"

namespace vixa {
namespace {

using testing::SettingsDirTest;

constexpr int kShippedCustomer = 4;

class AppSettingsTest : public SettingsDirTest {};

TEST_F(AppSettingsTest, SettingsFileLivesBesideTheExecutable) {
  // SettingsFilePathBeside keeps the directory of the executable path and replaces the file name
  // with VIXA.ini. A bare name has no directory, so the result is the bare file name, which
  // resolves against the working directory.
  EXPECT_EQ(SettingsFilePathBeside("/opt/upsvixa/bin/upsvixa"), "/opt/upsvixa/bin/VIXA.ini");
  EXPECT_EQ(SettingsFilePathBeside("upsvixa"), "VIXA.ini");
}

// Every getter must answer without a file. The check at the end shows that none of the reads above
// created one.
TEST_F(AppSettingsTest, MissingFileGivesEveryDefault) {
  const AppSettings s(iniPath_, kShippedCustomer);
  EXPECT_FALSE(s.FileExists());
  EXPECT_EQ(s.Language(), "XXX");
  EXPECT_FALSE(s.HasExitToPallet());
  // With the key absent, HasExitToPallet is false while ExitToPallet still reads true. Callers use
  // the Has flag, not the value, to tell whether the choice was ever stored.
  EXPECT_TRUE(s.ExitToPallet());
  EXPECT_EQ(s.BeepOnOff(), 1);
  // Every UPS event key defaults to enabled and every shut flag to off. The key streamed on
  // failure names the entry that broke.
  for (auto key : kUpsEventKeys) EXPECT_TRUE(s.UpsEventEnabled(key)) << key;
  for (auto key : kShutFlagKeys) EXPECT_FALSE(s.ShutFlag(key)) << key;
  EXPECT_EQ(s.RunExProcedureAddr(), "");
  // Each delay key has its own default, so a lookup must go by key: utility fail gives 10, battery
  // voltage low gives 1, and the rest of these give 5.
  EXPECT_EQ(s.ShutDelay("SEUtilityFailShutDelay"), 10);
  EXPECT_EQ(s.ShutDelay("SEUtilityFailUpsShutDelay"), 5);
  EXPECT_EQ(s.ShutDelay("SEBattVoltLowShutDelay"), 1);
  EXPECT_EQ(s.ShutDelay("SEBattVoltLowUpsShutDelay"), 5);
  EXPECT_EQ(s.ShutDelay("SEMaxRunTime"), 5);
  EXPECT_EQ(s.ProgramBaudIndex(), 9);
  EXPECT_EQ(s.ProgramEraseIndex(), 0);
  EXPECT_EQ(s.ProgramDspTypeIndex(), 0);
  // With no file, both password getters return the built-in clear values. StoredUserPassword hands
  // back its argument when nothing is stored.
  EXPECT_EQ(s.UniversalServicePassword(), "51739264805");
  EXPECT_EQ(s.DefaultUserPassword(), "70418362");
  EXPECT_EQ(s.StoredUserPassword("fallback"), "fallback");
  EXPECT_FALSE(s.FileExists());  // reading never creates the file
}

TEST_F(AppSettingsTest, DefaultUserPasswordFollowsTheBrandingVariant) {
  // Indexed by customer: customers 0 and 3 have their own default user password, and 1, 2 and 4
  // share the same one.
  const char* expected[] = {"kvxr", "70418362", "70418362", "Rb4kd9Wm", "70418362"};
  for (int customer = 0; customer < 5; ++customer) {
    EXPECT_EQ(AppSettings(iniPath_, customer).DefaultUserPassword(), expected[customer]);
  }
}

// One object writes and a fresh one reads, so every value must reach the file and not just memory.
// Alternating values by index (i % 2) give neighbouring keys opposite values, so two keys sharing
// one entry would fail.
TEST_F(AppSettingsTest, EveryKeyRoundTripsThroughTheFile) {
  {
    AppSettings s(iniPath_, kShippedCustomer);
    ASSERT_TRUE(s.SetLanguage("CHT"));
    ASSERT_TRUE(s.SetStoredUserPassword("0A1B2C"));
    ASSERT_TRUE(s.SetExitToPallet(false));
    ASSERT_TRUE(s.SetBeepOnOff(0));
    for (std::size_t i = 0; i < kUpsEventKeys.size(); ++i) {
      ASSERT_TRUE(s.SetUpsEventEnabled(kUpsEventKeys[i], i % 2 == 1));
    }
    for (std::size_t i = 0; i < kShutFlagKeys.size(); ++i) {
      ASSERT_TRUE(s.SetShutFlag(kShutFlagKeys[i], i % 2 == 0));
    }
    // Non-ASCII text and a space followed by an argument must come back unchanged as one value.
    ASSERT_TRUE(s.SetRunExProcedureAddr("/home/用户/save all.sh --now"));
    for (std::size_t i = 0; i < kShutDelayKeys.size(); ++i) {
      // 100 + i gives every delay key a distinct value, so a key that wrote into another key's
      // entry would show.
      ASSERT_TRUE(s.SetShutDelay(kShutDelayKeys[i].key, 100 + static_cast<int>(i)));
    }
    ASSERT_TRUE(s.SetProgramBaudIndex(3));
    ASSERT_TRUE(s.SetProgramEraseIndex(1));
    ASSERT_TRUE(s.SetProgramDspTypeIndex(5));
  }
  const AppSettings s(iniPath_, kShippedCustomer);
  EXPECT_EQ(s.Language(), "CHT");
  EXPECT_EQ(s.StoredUserPassword(""), "0A1B2C");
  // Once written, the Has flag turns true even though the stored value is false.
  EXPECT_TRUE(s.HasExitToPallet());
  EXPECT_FALSE(s.ExitToPallet());
  EXPECT_EQ(s.BeepOnOff(), 0);
  for (std::size_t i = 0; i < kUpsEventKeys.size(); ++i) {
    EXPECT_EQ(s.UpsEventEnabled(kUpsEventKeys[i]), i % 2 == 1) << kUpsEventKeys[i];
  }
  for (std::size_t i = 0; i < kShutFlagKeys.size(); ++i) {
    EXPECT_EQ(s.ShutFlag(kShutFlagKeys[i]), i % 2 == 0) << kShutFlagKeys[i];
  }
  EXPECT_EQ(s.RunExProcedureAddr(), "/home/用户/save all.sh --now");
  for (std::size_t i = 0; i < kShutDelayKeys.size(); ++i) {
    EXPECT_EQ(s.ShutDelay(kShutDelayKeys[i].key), 100 + static_cast<int>(i));
  }
  EXPECT_EQ(s.ProgramBaudIndex(), 3);
  EXPECT_EQ(s.ProgramEraseIndex(), 1);
  EXPECT_EQ(s.ProgramDspTypeIndex(), 5);
}

// The file is compared byte for byte. Lines end in CRLF, a blank line follows each section, and
// only keys that were set appear, so there is no [Beeper] section. The address set last still
// lands inside [ShutEvents], after SEMaxRunTime.
TEST_F(AppSettingsTest, FileUsesTheNamesAndFormsOlderVersionsRead) {
  AppSettings s(iniPath_, kShippedCustomer);
  ASSERT_TRUE(s.SetLanguage("EN"));
  ASSERT_TRUE(s.SetExitToPallet(true));
  ASSERT_TRUE(s.SetUpsEventEnabled("CheckBoxBattEOD", false));
  ASSERT_TRUE(s.SetShutDelay("SEMaxRunTime", 12));
  ASSERT_TRUE(s.SetProgramBaudIndex(7));
  // The expected bytes for this text are the same four bytes the older-file test below reads back
  // as this text, not its UTF-8 form.
  ASSERT_TRUE(s.SetRunExProcedureAddr("保存"));
  EXPECT_EQ(IniBytes(),
            "[LanguageSet]\r\nLanguage=EN\r\n\r\n"
            "[Window]\r\nExitToPallet=1\r\n\r\n"
            "[UPSEvents]\r\nCheckBoxBattEOD=0\r\n\r\n"
            "[ShutEvents]\r\nSEMaxRunTime=12\r\nEditRunExProcedureAddr=\xB1\xA3\xB4\xE6\r\n\r\n"
            "[Program Config]\r\nComboBoxBaud=7\r\n");
}

TEST_F(AppSettingsTest, ReadsAFileWrittenByAnOlderVersion) {
  // No blank lines between sections, and the user password sits in [mm] under key m. The reader
  // must accept this layout as well as the one it writes.
  PutIni(
      "[LanguageSet]\r\nLanguage=CN\r\n"
      "[mm]\r\nm=005EE569E8\r\n"
      "[Window]\r\nExitToPallet=0\r\n"
      "[Beeper]\r\nBeepOnOff=0\r\n"
      "[UPSEvents]\r\nCheckBoxEPO=0\r\nCheckBoxRecFail=1\r\n"
      "[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\n"
      "EditRunExProcedureAddr=C:\\\xB1\xA3\xB4\xE6.bat\r\nSEBattVoltLowShutDelay=3\r\n"
      "[Program Config]\r\nComboBoxDspType=2\r\n");
  const AppSettings s(iniPath_, kShippedCustomer);
  EXPECT_EQ(s.Language(), "CN");
  // StoredUserPassword returns the stored text as it stands; no decoding happens on this path.
  EXPECT_EQ(s.StoredUserPassword(""), "005EE569E8");
  EXPECT_FALSE(s.ExitToPallet());
  EXPECT_EQ(s.BeepOnOff(), 0);
  EXPECT_FALSE(s.UpsEventEnabled("CheckBoxEPO"));
  EXPECT_TRUE(s.UpsEventEnabled("CheckBoxRecFail"));
  // A key missing from a section that is present still takes its default.
  EXPECT_TRUE(s.UpsEventEnabled("CheckBoxGenIp"));  // absent: default
  EXPECT_TRUE(s.ShutFlag("CheckBoxShutdownEnable"));
  EXPECT_EQ(s.RunExProcedureAddr(), "C:\\保存.bat");
  EXPECT_EQ(s.ShutDelay("SEBattVoltLowShutDelay"), 3);
  // SEMaxRunTime and ComboBoxBaud are absent from the file, so they keep their defaults of 5 and
  // 9.
  EXPECT_EQ(s.ShutDelay("SEMaxRunTime"), 5);
  EXPECT_EQ(s.ProgramDspTypeIndex(), 2);
  EXPECT_EQ(s.ProgramBaudIndex(), 9);
}

TEST_F(AppSettingsTest, DamagedValuesFallBackToTheirDefaults) {
  // Three kinds of damage: text where a number belongs, the raw bytes 0xFF 0xFF, and a line with
  // no '='. Each one falls back to the default and raises no error.
  PutIni("[Beeper]\r\nBeepOnOff=loud\r\n[Window]\r\nExitToPallet\r\n"
         "[Program Config]\r\nComboBoxBaud=\xFF\xFF\r\n");
  const AppSettings s(iniPath_, kShippedCustomer);
  EXPECT_EQ(s.BeepOnOff(), 1);
  EXPECT_FALSE(s.HasExitToPallet());  // a line without '=' is no key
  EXPECT_TRUE(s.ExitToPallet());
  EXPECT_EQ(s.ProgramBaudIndex(), 9);
}

// The setters store hashes, and each Matches call checks the typed text against that hash. So a
// case change or one missing character fails.
TEST_F(AppSettingsTest, PasswordSettingsAreStoredHashedAndChecked) {
  AppSettings s(iniPath_, kShippedCustomer);
  ASSERT_TRUE(s.SetUniversalServicePassword("Service-2024"));
  ASSERT_TRUE(s.SetDefaultUserPassword("新密码1"));
  ASSERT_TRUE(s.SetPageAccessCode(CodedPage::Calibration, "CalB2"));
  EXPECT_TRUE(s.ServicePasswordMatches("Service-2024"));
  EXPECT_TRUE(s.DefaultUserPasswordMatches("新密码1"));
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::Calibration, "CalB2"));
  // The old values, the defaults and near misses no longer open anything.
  for (const char* wrong : {"51739264805", "70418362", "service-2024", "Service-202", ""}) {
    EXPECT_FALSE(s.ServicePasswordMatches(wrong)) << wrong;
    EXPECT_FALSE(s.DefaultUserPasswordMatches(wrong)) << wrong;
  }
  // Only the Calibration code was stored, so its default stops working while RatedSettings still
  // opens with its own default.
  EXPECT_FALSE(s.PageAccessCodeMatches(CodedPage::Calibration, kCalibrationPageCodeDefault));
  // The codes not stored keep their defaults.
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::RatedSettings, kRatedPageCodeDefault));
  // Only hashes in the file: nothing to read back in clear.
  const std::string bytes = IniBytes();
  EXPECT_NE(bytes.find("[Passwords]"), std::string::npos);
  EXPECT_EQ(bytes.find("Service-2024"), std::string::npos);
  // The stored entry starts with the argon2id prefix and PlainTextOf finds no clear text in it.
  // For a hashed entry the clear getter returns empty.
  const std::string service = s.File().ReadString("Passwords", "ServicePassword", "");
  EXPECT_EQ(service.rfind("$argon2id$", 0), 0u) << service;
  EXPECT_EQ(PlainTextOf(service), std::nullopt);
  EXPECT_EQ(s.UniversalServicePassword(), "");
  // Refused: an empty password and one the file cannot hold.
  EXPECT_FALSE(s.SetUniversalServicePassword(""));
  EXPECT_FALSE(s.SetDefaultUserPassword("\xF0\x9F\x98\x80"));
  EXPECT_TRUE(s.ServicePasswordMatches("Service-2024"));
}

// Files of older versions hold the scrambled form: it still opens, and the next store of that
// password replaces it with a hash.
TEST_F(AppSettingsTest, ScrambledPasswordSettingsStillCheckAndAreHashedWhenStoredAgain) {
  // StoredFormOf returns an optional that is dereferenced here. The two entries are built with
  // different second arguments, and both must still be checked correctly.
  PutIni("[Passwords]\r\nServicePassword=" + *StoredFormOf("Old-Service", 0x5A) +
         "\r\nRatedPageCode=" + *StoredFormOf("OldRate", 0x11) + "\r\n");
  AppSettings s(iniPath_, kShippedCustomer);
  EXPECT_TRUE(s.ServicePasswordMatches("Old-Service"));
  EXPECT_FALSE(s.ServicePasswordMatches("51739264805"));
  EXPECT_TRUE(s.PageAccessCodeMatches(CodedPage::RatedSettings, "OldRate"));
  // For an entry in the scrambled form, the clear getter returns the clear text, unlike a hashed
  // entry.
  EXPECT_EQ(s.UniversalServicePassword(), "Old-Service");

  // Storing the same password again rewrites only this entry, now as a hash. The other entry is
  // left untouched.
  ASSERT_TRUE(s.SetUniversalServicePassword("Old-Service"));
  const std::string service = s.File().ReadString("Passwords", "ServicePassword", "");
  EXPECT_EQ(service.rfind("$argon2id$", 0), 0u) << service;
  EXPECT_TRUE(s.ServicePasswordMatches("Old-Service"));
  // The code not stored again keeps its scrambled form.
  EXPECT_EQ(PlainTextOf(s.File().ReadString("Passwords", "RatedPageCode", "")), "OldRate");
}

TEST_F(AppSettingsTest, DamagedPasswordSettingsGiveTheBuiltInDefaults) {
  // Each value goes into both keys, and none is a form the reader accepts. Customer 0 is used, so
  // the expected user default is "kvxr".
  const char* damaged[] = {"51739264805", "XYZ", "0", "AB", "00G1", ""};
  for (const char* value : damaged) {
    PutIni(std::string("[Passwords]\r\nServicePassword=") + value +
           "\r\nDefaultUserPassword=" + value + "\r\n");
    const AppSettings s(iniPath_, 0);
    EXPECT_EQ(s.UniversalServicePassword(), "51739264805") << value;
    EXPECT_EQ(s.DefaultUserPassword(), "kvxr") << value;
    EXPECT_TRUE(s.ServicePasswordMatches("51739264805")) << value;
    EXPECT_TRUE(s.DefaultUserPasswordMatches("kvxr")) << value;
  }
}

// One row: the stored code and system locale go in; the expected code, language index and locale
// come out.
struct LanguageCase {
  const char* stored;
  int systemLocale;
  const char* code;
  int languageIndex;
  int locale;
};

TEST(StartupLanguageTest, StoredLanguageElseSystemLocale) {
  // The rows show the rule. A known stored code wins, matched without case (cht gives CHT). Any
  // other non-empty code, even CHS or DE, gives EN. "XXX" defers to the system locale, where only
  // 2052 gives CN. An empty stored value gives EN whatever the locale.
  const LanguageCase cases[] = {
      {"CN", 1033, "CN", 0, 2052},   {"EN", 2052, "EN", 1, 1033},  {"CHT", 1033, "CHT", 2, 1028},
      {"DE", 2052, "EN", 1, 1033},   {"cht", 1033, "CHT", 2, 1028}, {"CHS", 2052, "EN", 1, 1033},
      {"XXX", 2052, "CN", 0, 2052},  {"XXX", 1033, "EN", 1, 1033},  {"XXX", 1028, "EN", 1, 1033},
      {"XXX", 0, "EN", 1, 1033},     {"", 2052, "EN", 1, 1033},     {"", 1031, "EN", 1, 1033},
  };
  for (const auto& c : cases) {
    const StartupLanguage lang = ChooseStartupLanguage(c.stored, c.systemLocale);
    EXPECT_EQ(lang.code, c.code) << c.stored << "/" << c.systemLocale;
    EXPECT_EQ(lang.languageIndex, c.languageIndex) << c.stored << "/" << c.systemLocale;
    EXPECT_EQ(lang.locale, c.locale) << c.stored << "/" << c.systemLocale;
  }
}

TEST_F(AppSettingsTest, StartupLanguageFromAMissingFileFollowsTheSystemLocale) {
  const AppSettings s(iniPath_, kShippedCustomer);
  // A missing file reads as "XXX", so the system locale decides. The zh_TW locale does not give
  // CN.
  EXPECT_EQ(ChooseStartupLanguage(s.Language(), platform::LocaleIdFromName("zh_CN.UTF-8")).code,
            "CN");
  EXPECT_EQ(ChooseStartupLanguage(s.Language(), platform::LocaleIdFromName("zh_TW.UTF-8")).code,
            "EN");
}

TEST(StartupLanguageTest, CodesOfLanguageIndexesRoundTrip) {
  // Indexes 0 to 2 survive LanguageCode followed by LanguageOfCode. An index outside that range
  // gives EN.
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(LanguageOfCode(LanguageCode(index)).languageIndex, index);
  }
  EXPECT_EQ(LanguageCode(7), "EN");
}

TEST(StartupLanguageTest, LanguageFilesAreNamedAfterTheExecutable) {
  // Two candidates in order: a three-letter extension, then a two-letter one. A ".exe" extension
  // is replaced, and a name without one gets the extension appended. Locale 0 gives no candidates.
  EXPECT_EQ(LanguageFileCandidates("C:/vixa/VIXA.exe", 2052),
            (std::vector<std::string>{"C:/vixa/VIXA.CHS", "C:/vixa/VIXA.CH"}));
  EXPECT_EQ(LanguageFileCandidates("/opt/vixa/upsvixa", 1033),
            (std::vector<std::string>{"/opt/vixa/upsvixa.ENU", "/opt/vixa/upsvixa.EN"}));
  EXPECT_EQ(LanguageFileCandidates("/opt/vixa/upsvixa", 1028),
            (std::vector<std::string>{"/opt/vixa/upsvixa.CHT", "/opt/vixa/upsvixa.CH"}));
  EXPECT_TRUE(LanguageFileCandidates("/opt/vixa/upsvixa", 0).empty());
}

}  // namespace
}  // namespace vixa
