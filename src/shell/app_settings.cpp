/*
 * Gives AppSettings typed access to one IniFile: each getter reads a section and key with its
 * default, and each setter writes it and reports whether the write succeeded. Passwords and page
 * codes share three private helpers. ReadPassword returns clear text only where it can be
 * recovered, PasswordMatches compares an entry with the stored form or, when none is usable, with
 * the default, and WritePassword stores a hashed form through WriteSecret. KeyOf maps each
 * CodedPage to its key and default, so the three page-code calls reuse those helpers.
 */
#include "shell/app_settings.h"

#include <filesystem>

#include "platform/password_hash.h"
#include "texts/branding.h"
#include "shell/password_store.h"

namespace vixa {

// Uses the parent of the executable path, so "a/b/tool.exe" gives "a/b/VIXA.ini"; a bare
// "tool.exe" has an empty parent and gives just "VIXA.ini".
std::string SettingsFilePathBeside(std::string_view executablePath) {
  const std::filesystem::path exe{std::string(executablePath)};
  return (exe.parent_path() / std::string(kSettingsFileName)).string();
}

AppSettings::AppSettings(std::string path, int customerIndex)
    : file_(std::move(path)), customerIndex_(customerIndex) {}

std::string AppSettings::Language() const {
  return file_.ReadString(ini::kLanguageSection, ini::kLanguageKey, ini::kLanguageNotSet);
}

bool AppSettings::SetLanguage(std::string_view code) {
  return file_.WriteString(ini::kLanguageSection, ini::kLanguageKey, code);
}

std::string AppSettings::StoredUserPassword(std::string_view defaultStored) const {
  return file_.ReadString(ini::kUserPasswordSection, ini::kUserPasswordKey, defaultStored);
}

bool AppSettings::SetStoredUserPassword(std::string_view stored) {
  return file_.WriteSecret(ini::kUserPasswordSection, ini::kUserPasswordKey, stored);
}

// Needed because ExitToPallet returns the default true when the key is absent, so it cannot tell
// "absent" from a stored 1.
bool AppSettings::HasExitToPallet() const {
  return file_.ValueExists(ini::kWindowSection, ini::kExitToPalletKey);
}

bool AppSettings::ExitToPallet() const {
  return file_.ReadBool(ini::kWindowSection, ini::kExitToPalletKey, kExitToPalletDefault);
}

bool AppSettings::SetExitToPallet(bool on) {
  return file_.WriteBool(ini::kWindowSection, ini::kExitToPalletKey, on);
}

int AppSettings::BeepOnOff() const {
  return file_.ReadInteger(ini::kBeeperSection, ini::kBeepOnOffKey, kBeepOnOffDefault);
}

bool AppSettings::SetBeepOnOff(int itemIndex) {
  return file_.WriteInteger(ini::kBeeperSection, ini::kBeepOnOffKey, itemIndex);
}

bool AppSettings::UpsEventEnabled(std::string_view checkBox) const {
  return file_.ReadBool(ini::kUpsEventsSection, checkBox, kUpsEventDefault);
}

bool AppSettings::SetUpsEventEnabled(std::string_view checkBox, bool on) {
  return file_.WriteBool(ini::kUpsEventsSection, checkBox, on);
}

bool AppSettings::ShutFlag(std::string_view checkBox) const {
  return file_.ReadBool(ini::kShutEventsSection, checkBox, kShutFlagDefault);
}

bool AppSettings::SetShutFlag(std::string_view checkBox, bool on) {
  return file_.WriteBool(ini::kShutEventsSection, checkBox, on);
}

std::string AppSettings::RunExProcedureAddr() const {
  return file_.ReadString(ini::kShutEventsSection, ini::kRunExProcedureAddrKey, "");
}

bool AppSettings::SetRunExProcedureAddr(std::string_view commandLine) {
  return file_.WriteString(ini::kShutEventsSection, ini::kRunExProcedureAddrKey, commandLine);
}

// The default comes from kShutDelayKeys. A key not in that table returns 0 without reading the
// file, so SetShutDelay can write a key that ShutDelay never reads back.
int AppSettings::ShutDelay(std::string_view key) const {
  for (const auto& k : kShutDelayKeys) {
    if (k.key == key) return file_.ReadInteger(ini::kShutEventsSection, key, k.defaultValue);
  }
  return 0;
}

bool AppSettings::SetShutDelay(std::string_view key, int value) {
  return file_.WriteInteger(ini::kShutEventsSection, key, value);
}

int AppSettings::ProgramBaudIndex() const {
  return file_.ReadInteger(ini::kProgramConfigSection, ini::kProgramBaudKey, kProgramBaudDefault);
}

bool AppSettings::SetProgramBaudIndex(int itemIndex) {
  return file_.WriteInteger(ini::kProgramConfigSection, ini::kProgramBaudKey, itemIndex);
}

int AppSettings::ProgramEraseIndex() const {
  return file_.ReadInteger(ini::kProgramConfigSection, ini::kProgramEraseKey,
                           kProgramEraseDefault);
}

bool AppSettings::SetProgramEraseIndex(int itemIndex) {
  return file_.WriteInteger(ini::kProgramConfigSection, ini::kProgramEraseKey, itemIndex);
}

int AppSettings::ProgramDspTypeIndex() const {
  return file_.ReadInteger(ini::kProgramConfigSection, ini::kProgramDspTypeKey,
                           kProgramDspTypeDefault);
}

bool AppSettings::SetProgramDspTypeIndex(int itemIndex) {
  return file_.WriteInteger(ini::kProgramConfigSection, ini::kProgramDspTypeKey, itemIndex);
}

// The hash test comes first, so a hashed value yields an empty text rather than the default; a
// value that PlainTextOf cannot turn into clear text, an absent key included, yields defaultPlain.
std::string AppSettings::ReadPassword(std::string_view key, std::string_view defaultPlain) const {
  const std::string stored = file_.ReadString(ini::kPasswordsSection, key, "");
  if (platform::IsPasswordHash(stored)) return "";
  if (const auto plain = PlainTextOf(stored)) return *plain;
  return std::string(defaultPlain);
}

bool AppSettings::PasswordMatches(std::string_view key, std::string_view defaultPlain,
                                  std::string_view entry) const {
  // Rejected before the file is read, so an empty entry fails even when the stored form or the
  // default could match it.
  if (entry.empty()) return false;
  const std::string stored = file_.ReadString(ini::kPasswordsSection, key, "");
  // Once a usable stored form exists, the default no longer opens the prompt; the default is
  // compared in clear only when the stored form is absent or unusable.
  if (IsUsableStoredForm(stored)) return StoredFormMatches(stored, entry);
  return entry == defaultPlain;
}

bool AppSettings::WritePassword(std::string_view key, std::string_view plain) {
  // If hashing fails, nothing is written and the call returns false through the short-circuit.
  const auto stored = HashedFormOf(plain);
  return stored && file_.WriteSecret(ini::kPasswordsSection, key, *stored);
}

std::string AppSettings::UniversalServicePassword() const {
  return ReadPassword(ini::kServicePasswordKey, kUniversalServicePasswordDefault);
}

bool AppSettings::ServicePasswordMatches(std::string_view entry) const {
  return PasswordMatches(ini::kServicePasswordKey, kUniversalServicePasswordDefault, entry);
}

bool AppSettings::SetUniversalServicePassword(std::string_view plain) {
  return WritePassword(ini::kServicePasswordKey, plain);
}

std::string AppSettings::DefaultUserPassword() const {
  // The vixa:: qualifier reaches the free function, because the member of the same name would
  // otherwise hide it.
  return ReadPassword(ini::kDefaultUserPasswordKey, vixa::DefaultUserPassword(customerIndex_));
}

bool AppSettings::DefaultUserPasswordMatches(std::string_view entry) const {
  return PasswordMatches(ini::kDefaultUserPasswordKey, vixa::DefaultUserPassword(customerIndex_),
                         entry);
}

bool AppSettings::SetDefaultUserPassword(std::string_view plain) {
  return WritePassword(ini::kDefaultUserPasswordKey, plain);
}

namespace {

struct PageCodeKey {
  std::string_view key;
  std::string_view defaultCode;
};

// RemoteControl breaks to the final return, and so does any value outside the three enumerators,
// which therefore gets the remote-control key.
PageCodeKey KeyOf(CodedPage page) {
  switch (page) {
    case CodedPage::RatedSettings:
      return {ini::kRatedPageCodeKey, kRatedPageCodeDefault};
    case CodedPage::Calibration:
      return {ini::kCalibrationPageCodeKey, kCalibrationPageCodeDefault};
    case CodedPage::RemoteControl:
      break;
  }
  return {ini::kRemoteControlPageCodeKey, kRemoteControlPageCodeDefault};
}

}  // namespace

std::string AppSettings::PageAccessCode(CodedPage page) const {
  const PageCodeKey k = KeyOf(page);
  return ReadPassword(k.key, k.defaultCode);
}

bool AppSettings::PageAccessCodeMatches(CodedPage page, std::string_view entry) const {
  const PageCodeKey k = KeyOf(page);
  return PasswordMatches(k.key, k.defaultCode, entry);
}

bool AppSettings::SetPageAccessCode(CodedPage page, std::string_view plain) {
  return WritePassword(KeyOf(page).key, plain);
}

}  // namespace vixa
