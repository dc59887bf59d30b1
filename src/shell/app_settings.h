// Typed access to the program's settings file "VIXA.ini" beside the executable.
//
// Sections and keys (defaults apply while a key is absent; each change is on disk at once):
//
//   [LanguageSet]    Language                 "CN", "EN" or "CHT"          "XXX" (not set)
//   [mm]             m                        user password, stored form   default user password
//   [Window]         ExitToPallet             close hides to the tray      1
//   [Beeper]         BeepOnOff                item of ComboBoxBeeperOnOff  1
//   [UPSEvents]      CheckBoxBattNotConn …    one per UPS event check box  1
//                    (kUpsEventKeys, 31 keys)
//   [ShutEvents]     CheckBoxShutdownEnable … PC shutdown switches         0
//                    (kShutFlagKeys, 6 keys)
//                    EditRunExProcedureAddr   program run before shutdown  empty
//                    SEUtilityFailShutDelay   10, SEUtilityFailUpsShutDelay 5,
//                    SEBattVoltLowShutDelay   1,  SEBattVoltLowUpsShutDelay 5,
//                    SEMaxRunTime             5   (kShutDelayKeys)
//   [Program Config] ComboBoxBaud 9, ComboBoxErase 0, ComboBoxDspType 0   (item indexes)
//   [Passwords]      ServicePassword          the universal service password, stored form;
//                                             default "51739264805"
//                    DefaultUserPassword      the user password used while [mm] m is absent
//                                             or damaged, stored form; default by branding
//                                             ("70418362" for the shipped variant)
//                    RatedPageCode            access codes of the variant with fixed page
//                    CalibrationPageCode      codes (rated settings, calibration, remote
//                    RemoteControlPageCode    control), stored form; defaults "Xm27pRk4",
//                                             "Lw93tHq6", "Tz58cNv2"
//
// "Stored form" is a salted slow hash (password_store.h), so no password sits in the file in
// clear and none can be read back. Files of older versions hold the scrambled hexadecimal form
// instead, with a fixed key that does not follow ServicePassword; it is still checked, and is
// replaced by a hash when that password is stored again. A file holding any of these is kept
// readable by its owner alone.
//
// Booleans are written 1/0, integers in decimal, the file is GBK with CR LF line ends, as older
// versions of the tool wrote it. Item indexes are returned as stored: callers check them against
// their lists.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/controls/settings_controls.h"
#include "platform/ini_file.h"

namespace vixa {

inline constexpr std::string_view kSettingsFileName = "VIXA.ini";

// "VIXA.ini" in the directory of the executable at `executablePath`.
std::string SettingsFilePathBeside(std::string_view executablePath);

namespace ini {
inline constexpr std::string_view kLanguageSection = "LanguageSet";
inline constexpr std::string_view kLanguageKey = "Language";
inline constexpr std::string_view kLanguageNotSet = "XXX";
inline constexpr std::string_view kUserPasswordSection = "mm";
inline constexpr std::string_view kUserPasswordKey = "m";
inline constexpr std::string_view kWindowSection = "Window";
inline constexpr std::string_view kExitToPalletKey = "ExitToPallet";
inline constexpr std::string_view kBeeperSection = "Beeper";
inline constexpr std::string_view kBeepOnOffKey = "BeepOnOff";
inline constexpr std::string_view kUpsEventsSection = "UPSEvents";
inline constexpr std::string_view kShutEventsSection = "ShutEvents";
inline constexpr std::string_view kRunExProcedureAddrKey = "EditRunExProcedureAddr";
inline constexpr std::string_view kProgramConfigSection = "Program Config";
inline constexpr std::string_view kProgramBaudKey = "ComboBoxBaud";
inline constexpr std::string_view kProgramEraseKey = "ComboBoxErase";
inline constexpr std::string_view kProgramDspTypeKey = "ComboBoxDspType";
inline constexpr std::string_view kPasswordsSection = "Passwords";
inline constexpr std::string_view kServicePasswordKey = "ServicePassword";
inline constexpr std::string_view kDefaultUserPasswordKey = "DefaultUserPassword";
inline constexpr std::string_view kRatedPageCodeKey = "RatedPageCode";
inline constexpr std::string_view kCalibrationPageCodeKey = "CalibrationPageCode";
inline constexpr std::string_view kRemoteControlPageCodeKey = "RemoteControlPageCode";
}  // namespace ini

// Section UPSEvents: one key per check box of GroupBoxUpsEvent, in the box's order.
inline constexpr std::array<std::string_view, 31> kUpsEventKeys = {
    ctl::CheckBoxBattNotConn,    ctl::CheckBoxMaintCBClosed,   ctl::CheckBoxEPO,
    ctl::CheckBoxManTranByp,     ctl::CheckBoxBypFail,         ctl::CheckBoxBypSeqErr,
    ctl::CheckBoxBypOvLoadTout,  ctl::CheckBoxBypFreqOvTrack,  ctl::CheckBoxExceedTxTimeLmt,
    ctl::CheckBoxBypOvLoad,      ctl::CheckBoxOpShorted,       ctl::CheckBoxUtilityAbnormal,
    ctl::CheckBoxOnUpsInhibited, ctl::CheckBoxBattEOD,         ctl::CheckBoxBypVoltAbnormal,
    ctl::CheckBoxGenIp,          ctl::CheckBoxIpNeutralLost,   ctl::CheckBoxBypFanFail,
    ctl::CheckBoxLostRedundant,  ctl::CheckBoxEODSysInhibited, ctl::CheckBoxRecFail,
    ctl::CheckBoxInvFail,        ctl::CheckBoxRecOvTemp,       ctl::CheckBoxUnitFanFail,
    ctl::CheckBoxOpOvLoad,       ctl::CheckBoxOvLoadTout,      ctl::CheckBoxInvOvTemp,
    ctl::CheckBoxInvProtect,     ctl::CheckBoxBattVoltLow,     ctl::CheckBoxBattReverse,
    ctl::CheckBoxManualShutdown};

// Section ShutEvents: the check boxes of the PC shutdown settings (default false).
inline constexpr std::array<std::string_view, 6> kShutFlagKeys = {
    "CheckBoxShutdownEnable",          "CheckBoxSaveFile",
    "CheckBoxRunExProcedure",          "CheckBoxShowSaveFile",
    "CheckBoxUtilityFailUpsShutDelay", "CheckBoxBattVoltLowUpsShutDelay"};

struct IntKey {
  std::string_view key;
  int defaultValue;
};
// Section ShutEvents: the delays and the longest run time of the user program.
inline constexpr std::array<IntKey, 5> kShutDelayKeys = {{
    {"SEUtilityFailShutDelay", 10},
    {"SEUtilityFailUpsShutDelay", 5},
    {"SEBattVoltLowShutDelay", 1},
    {"SEBattVoltLowUpsShutDelay", 5},
    {"SEMaxRunTime", 5},
}};

inline constexpr bool kExitToPalletDefault = true;
inline constexpr int kBeepOnOffDefault = 1;
inline constexpr bool kUpsEventDefault = true;
inline constexpr bool kShutFlagDefault = false;
inline constexpr int kProgramBaudDefault = 9;
inline constexpr int kProgramEraseDefault = 0;
inline constexpr int kProgramDspTypeDefault = 0;
inline constexpr std::string_view kUniversalServicePasswordDefault = "51739264805";

// The service pages whose access panels take a page code of their own in the variant with fixed
// access codes (UsesFixedAccessCodes).
enum class CodedPage { RatedSettings, Calibration, RemoteControl };
// Defaults of the page codes, as that variant has always shipped them.
inline constexpr std::string_view kRatedPageCodeDefault = "Xm27pRk4";
inline constexpr std::string_view kCalibrationPageCodeDefault = "Lw93tHq6";
inline constexpr std::string_view kRemoteControlPageCodeDefault = "Tz58cNv2";

// Setters return true when the value is on disk.
class AppSettings {
 public:
  // `customerIndex` is the branding variant whose default user password applies.
  AppSettings(std::string path, int customerIndex);

  platform::IniFile& File() { return file_; }
  const platform::IniFile& File() const { return file_; }
  bool FileExists() const { return file_.Exists(); }
  int CustomerIndex() const { return customerIndex_; }

  // LanguageSet/Language; kLanguageNotSet while absent.
  std::string Language() const;
  bool SetLanguage(std::string_view code);

  // mm/m as stored (the scrambled form); `defaultStored` while absent.
  std::string StoredUserPassword(std::string_view defaultStored) const;
  bool SetStoredUserPassword(std::string_view stored);

  // Window/ExitToPallet.
  bool HasExitToPallet() const;
  bool ExitToPallet() const;
  bool SetExitToPallet(bool on);

  // Beeper/BeepOnOff.
  int BeepOnOff() const;
  bool SetBeepOnOff(int itemIndex);

  // UPSEvents/<check box name>.
  bool UpsEventEnabled(std::string_view checkBox) const;
  bool SetUpsEventEnabled(std::string_view checkBox, bool on);

  // ShutEvents: switches, the program to run and the delays (unknown delay keys read 0).
  bool ShutFlag(std::string_view checkBox) const;
  bool SetShutFlag(std::string_view checkBox, bool on);
  std::string RunExProcedureAddr() const;
  bool SetRunExProcedureAddr(std::string_view commandLine);
  int ShutDelay(std::string_view key) const;
  bool SetShutDelay(std::string_view key, int value);

  // Program Config: item indexes of the programming page's combo boxes.
  int ProgramBaudIndex() const;
  bool SetProgramBaudIndex(int itemIndex);
  int ProgramEraseIndex() const;
  bool SetProgramEraseIndex(int itemIndex);
  int ProgramDspTypeIndex() const;
  bool SetProgramDspTypeIndex(int itemIndex);

  // The passwords below are checked with the …Matches calls (an empty entry never matches). The
  // getters give the value in clear where it can be known (the default, or the older scrambled
  // form) and an empty text when only its hash is stored.
  //
  // Passwords/ServicePassword: accepted by every service password prompt. A damaged or empty
  // stored value gives the default.
  std::string UniversalServicePassword() const;
  bool ServicePasswordMatches(std::string_view entry) const;
  bool SetUniversalServicePassword(std::string_view plain);
  // Passwords/DefaultUserPassword: the user password while none is stored. A damaged or empty
  // stored value gives the branding's default.
  std::string DefaultUserPassword() const;
  bool DefaultUserPasswordMatches(std::string_view entry) const;
  bool SetDefaultUserPassword(std::string_view plain);
  // Passwords/RatedPageCode, CalibrationPageCode, RemoteControlPageCode: the access code of the
  // page in the variant with fixed access codes. A damaged or empty stored value gives the
  // default.
  std::string PageAccessCode(CodedPage page) const;
  bool PageAccessCodeMatches(CodedPage page, std::string_view entry) const;
  bool SetPageAccessCode(CodedPage page, std::string_view plain);

 private:
  std::string ReadPassword(std::string_view key, std::string_view defaultPlain) const;
  bool PasswordMatches(std::string_view key, std::string_view defaultPlain,
                       std::string_view entry) const;
  bool WritePassword(std::string_view key, std::string_view plain);

  platform::IniFile file_;
  int customerIndex_;
};

}  // namespace vixa
