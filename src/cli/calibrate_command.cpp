#include "cli/calibrate_command.h"

#include <string>
#include <vector>

#include "cli/settings_command.h"
#include "settings/calibration.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "shell/password_store.h"
#include "shell/settings_access.h"
#include "texts/branding.h"
#include "texts/hint_texts.h"

namespace vixa::cli {

namespace {

// Whether the access code opens the calibration page's panel: the rule of the settings panels,
// with the calibration page's own code in the variant with fixed codes. The variant whose title
// locks the page takes no code at all.
bool CalibrationPageOpens(const std::string& code, const std::string& settingsFile,
                          int customerIndex, int titleIndex) {
  if (titleIndex == 2) return false;
  AppSettings settings(settingsFile, customerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  const bool fixedCodes = UsesFixedAccessCodes(customerIndex);
  return AccessCodeOpens(AccessPanel::RatedSettings, code, fixedCodes, passwords, settings,
                         CodedPage::Calibration);
}

}  // namespace

int RunCalibrate(const MonitorOptions& o, MonitorIo io, std::ostream& out, std::ostream& err) {
  // The entries and values are judged before the port is opened: a refusal sends nothing.
  std::vector<const CalibRow*> rows;
  const int lang0 = o.language >= 0 ? o.language : kLangEn;
  for (const SetRequest& r : o.sets) {
    const CalibRow* row = CalibRowByEdit(r.name);
    if (row == nullptr) {
      err << r.name << ": not a measured-value entry of the calibration page\n";
      return kExitUsage;
    }
    // The value is typed into the entry as a user would; an entry that would not hold it as
    // given (a character its filter drops, more than its length) refuses it.
    if (CalibTypeInto(row->reg, r.value) != r.value) {
      err << r.name << "=" << r.value << ": the entry does not take this as typed (at most "
          << kCalibEntryMaxLength << " characters: digits, one decimal separator"
          << (CalibRangeOf(row->reg).isSigned ? ", a sign" : "") << ")\n";
      return kExitUsage;
    }
    const std::string refusal = CalibRefusal(row->reg, r.value, lang0);
    if (!refusal.empty()) {
      err << r.name << "=" << r.value << ": " << refusal << '\n';
      return kExitUsage;
    }
    // The page takes a reference of 0 without sending it; here that would be a call that says
    // it wrote and did not.
    if (!BuildCalibWrite(row->reg, r.value).entry) {
      err << r.name << "=" << r.value << ": a reference of 0 is never sent\n";
      return kExitUsage;
    }
    rows.push_back(row);
  }

  MainForm form(&io.port);
  AppState& s = form.State();
  const int connected = ConnectForm(form, o, io, err);
  if (connected != kExitOk) return connected;
  // The buttons follow the live data: wait for a cycle of the settled type and a settings read.
  bool cycled = false, read = false;
  form.onCycleEnded = [&] { cycled = !form.Link().AutoDetectPending(); };
  form.onSettingsShown = [&] { read = read || !form.Link().AutoDetectPending(); };
  if (!RunTicks(
          form, io, o.timeoutSeconds, [&] { return cycled && read; }, err)) {
    err << "no acquisition cycle" << WaitEndText(form) << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }
  if (!CalibrationPageOpens(o.password, o.settingsFile, s.CustomerIndex, s.TitleIndex)) {
    err << "wrong password: the calibration page stays closed\n";
    return kExitUsage;
  }
  // A row whose button the page has disabled (no unit granted, no supply, not this type) is
  // refused before anything is sent.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Control* button = form.Ui().Find(rows[i]->button);
    if (button != nullptr && !button->enabled) {
      err << o.sets[i].name << ": " << HintText[kHintConditionsNotOk].Str(s.LanguageIndex) << '\n';
      return kExitUsage;
    }
  }
  form.settingsAuditPath = AuditPathBeside(o.settingsFile);
  bool anyUnechoed = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SetRequest& r = o.sets[i];
    for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
    const int done = form.Link().WriteLists().BatchesDone();
    // Between writes the closing settings read may still hold the port.
    if (!RunTicks(
            form, io, o.timeoutSeconds, [&] { return !form.Link().WriteLists().Active(); }, err)) {
      return kExitFailed;
    }
    const CalibClickEnd end = form.CalibrationButtonClick(rows[i]->reg, r.value);
    if (end == CalibClickEnd::Refused) {
      for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
      return kExitUsage;
    }
    if (end != CalibClickEnd::Started) {
      err << r.name << ": "
          << (end == CalibClickEnd::Busy ? "the port is busy" : "the port is closed")
          << ", nothing sent\n";
      return kExitFailed;
    }
    if (!RunTicks(
            form, io, o.timeoutSeconds,
            [&] { return form.Link().WriteLists().BatchesDone() > done; }, err)) {
      err << r.name << ": the write and its read back did not end"
          << WaitEndText(form) << '\n';
      return kExitFailed;
    }
    const WriteBatchResult& batch = form.Link().WriteLists().LastBatch();
    const bool echoed =
        !batch.entries.empty() && batch.entries.front().result == WriteResult::Written;
    const unsigned word = batch.entries.empty() ? 0u : batch.entries.front().requested;
    if (echoed) {
      out << r.name << " register " << rows[i]->reg << " value " << word << " echoed\n";
    } else {
      anyUnechoed = true;
      err << r.name << " register " << rows[i]->reg << " value " << word << " not echoed\n";
    }
  }
  out.flush();
  return anyUnechoed ? kExitNotTaken : kExitOk;
}

}  // namespace vixa::cli
