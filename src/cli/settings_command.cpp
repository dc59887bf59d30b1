#include "cli/settings_command.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/settings_set.h"
#include "cli/text_table.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_audit.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"
#include "settings/settings_write.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "shell/password_store.h"
#include "shell/settings_access.h"
#include "texts/branding.h"
#include "texts/local_text.h"
#include "texts/settings_texts.h"
#include "texts/shell_texts.h"

namespace vixa::cli {

namespace {

// ---- JSON ----

void JsonString(std::ostream& out, std::string_view text) {
  out << '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out << "\\\""; break;
      case '\\': out << "\\\\"; break;
      case '\n': out << "\\n"; break;
      case '\r': out << "\\r"; break;
      case '\t': out << "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out << buf;
        } else {
          out << ch;  // UTF-8 passes as it is
        }
    }
  }
  out << '"';
}

void JsonControl(std::ostream& out, std::string_view name, const Control& c) {
  JsonString(out, name);
  out << ":{\"Caption\":";
  JsonString(out, c.caption);
  out << ",\"Visible\":" << (c.visible ? "true" : "false")
      << ",\"Enabled\":" << (c.enabled ? "true" : "false")
      << ",\"Checked\":" << (c.checked ? "true" : "false") << ",\"Items\":[";
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    if (i) out << ',';
    JsonString(out, c.items[i]);
  }
  out << "],\"ItemIndex\":" << c.itemIndex << '}';
}

// ---- text ----

// Sub-page titles that no other table holds.
constexpr LocalText kRatedTitle{"额定设置", "Rated Settings", "額定設置"};
constexpr LocalText kInfoTitle{"UPS信息", "UPS Information", "UPS資訊"};
constexpr LocalText kSystemTitle{"系统设置", "System Settings", "系統設置"};
constexpr LocalText kBatteryTitle{"电池设置", "Battery Settings", "電池設置"};
constexpr LocalText kUserCfgTitle{"用户配置", "User Configuration", "用戶配置"};
constexpr LocalText kDryTitle{"干接点", "Dry Contacts", "乾接點"};

struct SubPage {
  std::string_view page;  // as the settings map names it
  const LocalText* title;
  bool placed;  // rows stacked by the layout
  RowGroup group;
};

const SubPage kSubPages[] = {
    {ctl::TabSheet9, &kRatedTitle, true, RowGroup::Rated},
    {ctl::TabSheetSysCode5, &kInfoTitle, false, RowGroup::Rated},
    {ctl::TabSheet15, &kSystemTitle, true, RowGroup::System},
    {ctl::TabSheet16, &kBatteryTitle, true, RowGroup::Battery},
    {ctl::TabSheet17, &kUserCfgTitle, true, RowGroup::UserConfig},
    {ctl::TabSheet24, &kDryTitle, false, RowGroup::Rated},
};

struct TextRow {
  std::string caption, current, entry;
};

// The text an entry shows: the selected item of a list, the date of the clock pickers, the
// text of an edit.
std::string EntryText(const UiModel& ui, const SettingRow& row) {
  if (row.shown == Shown::Clock) return ui.Get(ctl::DateTimePickerDataNew).caption;
  const Control& c = ui.Get(row.control);
  if (c.items.empty()) return c.caption;
  return c.itemIndex >= 0 && c.itemIndex < static_cast<int>(c.items.size())
             ? c.items[static_cast<std::size_t>(c.itemIndex)]
             : std::string();
}

// The shown check boxes of a code register, one row each: "[x]" for a set bit.
void AppendBoxes(const UiModel& ui, const BitBoxes& boxes, std::vector<TextRow>& rows) {
  for (std::string_view name : boxes) {
    const Control& c = ui.Get(name);
    if (c.visible) rows.push_back({"  " + c.caption, "", c.checked ? "[x]" : "[ ]"});
  }
}

void WriteSection(std::string_view title, const std::vector<TextRow>& rows, std::ostream& out) {
  out << '[' << title << "]\n";
  int w0 = 0, w1 = 0;
  for (const TextRow& r : rows) {
    w0 = std::max(w0, DisplayWidth(r.caption));
    w1 = std::max(w1, DisplayWidth(r.current));
  }
  for (const TextRow& r : rows) {
    std::string line = "  ";
    AppendPadded(line, r.caption, w0);
    line += "  ";
    AppendPadded(line, r.current, w1);
    line += "  ";
    line += r.entry;
    WriteLine(out, line);
  }
}

std::vector<TextRow> PageRows(const UiModel& ui, const SubPage& sub, int upsType) {
  struct Ordered {
    int order;
    const SettingRow* row;
  };
  std::vector<Ordered> shown;
  std::vector<PlacedRow> placed;
  if (sub.placed) placed = PlaceRows(sub.group, upsType);
  int index = 0;
  for (const SettingRow& row : SettingRows) {
    ++index;
    if (row.page != sub.page) continue;
    if (!ui.Get(row.label).visible) continue;
    if (row.shown != Shown::Clock && !ui.Get(row.control).visible) continue;
    int order = 1000 + index;  // rows outside the stacked ones keep the form's order
    for (const PlacedRow& p : placed) {
      if (p.control == row.control) order = p.slot;
    }
    shown.push_back({order, &row});
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Ordered& a, const Ordered& b) { return a.order < b.order; });
  std::vector<TextRow> rows;
  for (const Ordered& o : shown) {
    const SettingRow& row = *o.row;
    const std::string current = row.current.empty() ? "" : ui.Get(row.current).caption;
    if (row.shown == Shown::Bits) {
      rows.push_back({ui.Get(row.label).caption, current, ""});
      if (row.reg == 369) AppendBoxes(ui, CfgCodeBoxes, rows);
      continue;
    }
    rows.push_back({ui.Get(row.label).caption, current, EntryText(ui, row)});
  }
  return rows;
}

// A Set button of the settings pages: its click and the access panel covering its page.
struct SetButton {
  std::string_view name;
  SetClickEnd (MainForm::*click)();
  SetPage page;
  AccessPanel panel;
};

const SetButton kSetButtons[] = {
    {ctl::ButtonRateSettingSend, &MainForm::ButtonRateSettingSendClick, SetPage::Rated,
     AccessPanel::RatedSettings},
    {ctl::ButtonSeverSend, &MainForm::ButtonSeverSendClick, SetPage::System,
     AccessPanel::UserService},
    {ctl::ButtonBattSetSend, &MainForm::ButtonBattSetSendClick, SetPage::Battery,
     AccessPanel::UserService},
    {ctl::ButtonCfgCodeSet, &MainForm::ButtonCfgCodeSetClick, SetPage::UserConfig,
     AccessPanel::UserService},
    {ctl::ButtonDryContactSet, &MainForm::ButtonDryContactSetClick, SetPage::DryContact,
     AccessPanel::UserService},
};

const SetButton* FindSetButton(std::string_view name) {
  for (const SetButton& b : kSetButtons)
    if (b.name == name) return &b;
  return nullptr;
}

// Whether the access code opens the panel of every page in `buttons`, as the page's panel
// decides with the passwords of the settings file.
bool AccessCodeOpensAll(const std::string& code, const std::vector<std::string_view>& buttons,
                        const std::string& settingsFile, int customerIndex) {
  AppSettings settings(settingsFile, customerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  const bool fixedCodes = UsesFixedAccessCodes(customerIndex);
  // Each panel is asked once: a check against a stored hash is slow on purpose.
  std::vector<AccessPanel> opened;
  for (std::string_view name : buttons) {
    const SetButton* b = FindSetButton(name);
    if (b == nullptr) return false;
    if (std::find(opened.begin(), opened.end(), b->panel) != opened.end()) continue;
    if (!AccessCodeOpens(b->panel, code, fixedCodes, passwords, settings,
                         CodedPage::RatedSettings))
      return false;
    opened.push_back(b->panel);
  }
  return true;
}

// Applies the requested values, clicks the Set buttons of the pages touched in page order and
// waits for each batch and its read back. kExitOk when every register took its value, 3 when
// one did not (listed on `err`), kExitUsage when a value, the access code or a check of a
// button refused, kExitFailed for a lost link or a time-out.
int WriteRequestedSettings(MainForm& form, MonitorIo& io, const MonitorOptions& o,
                           std::ostream& err) {
  AppState& s = form.State();
  const AppliedValues applied =
      ApplySetRequests(s.ui, s.img.SettingImage, form.SettingsPagesContext(), o.sets);
  if (!applied.error.empty()) {
    err << applied.error << '\n';
    return kExitUsage;
  }
  if (!AccessCodeOpensAll(o.password, applied.setButtons, o.settingsFile, s.CustomerIndex)) {
    err << "wrong password: the settings pages stay closed\n";
    return kExitUsage;
  }
  // Every page's checks pass before the first write, so a refused value sends nothing at all.
  for (std::string_view name : applied.setButtons) {
    const std::string refusal = form.SetRefusal(FindSetButton(name)->page);
    if (!refusal.empty()) {
      err << refusal << '\n';
      return kExitUsage;
    }
  }
  for (const std::string& note : applied.notes) err << note << '\n';
  form.settingsAuditPath = AuditPathBeside(o.settingsFile);
  bool anyFailed = false;
  bool first = true;
  for (std::string_view name : applied.setButtons) {
    const SetButton* button = FindSetButton(name);
    // The read that ends a batch shows the UPS's values on every page again: the values asked
    // for go back into the entries before the next page's click.
    if (!first) ApplySetRequests(s.ui, s.img.SettingImage, form.SettingsPagesContext(), o.sets);
    first = false;
    // Messages of earlier steps are not this click's.
    for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
    const int done = form.Link().WriteLists().BatchesDone();
    const SetClickEnd end = (form.*(button->click))();
    if (end == SetClickEnd::Refused) {
      for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
      return kExitUsage;
    }
    if (end != SetClickEnd::Started) {
      err << name << ": "
          << (end == SetClickEnd::Busy ? "the port is busy" : "the port is closed")
          << ", nothing sent\n";
      return kExitFailed;
    }
    const int lineFailures = form.Link().LineFailures();
    const int rc = AwaitWriteBatch(form, io, done, o.timeoutSeconds, std::string(name), err);
    anyFailed = anyFailed || rc == kExitNotTaken;
    if (rc == kExitFailed) return anyFailed ? kExitNotTaken : kExitFailed;
    // A lost line or a spent time-out leaves nothing for the next pages.
    const bool lineLost = form.Link().LineFailures() != lineFailures || !s.PortOpen();
    const bool timedOut = io.deadlineMs >= 0 && io.clock.NowMs() >= io.deadlineMs;
    if ((lineLost || timedOut) && name != applied.setButtons.back()) {
      err << "nothing sent for the pages after " << name << ": "
          << (lineLost ? "link lost" : "the time-out has passed") << '\n';
      return anyFailed ? kExitNotTaken : kExitFailed;
    }
  }
  return anyFailed ? kExitNotTaken : kExitOk;
}

}  // namespace

int AwaitWriteBatch(MainForm& form, MonitorIo& io, int batchesBefore, double timeoutSeconds,
                    const std::string& label, std::ostream& err) {
  const AppState& s = form.State();
  const bool ended = RunTicks(
      form, io, timeoutSeconds,
      [&] { return form.Link().WriteLists().BatchesDone() > batchesBefore; }, err);
  // Given up waiting: the batch is completed as it stands, so the audit holds every register
  // that may have changed.
  const bool abandoned = !ended && form.Link().AbandonWriteBatch();
  const WriteBatchResult* batch = ended || abandoned ? &form.Link().WriteLists().LastBatch()
                                                     : nullptr;
  if (!ended) {
    err << (label.empty() ? "" : label + ": ") << "the write and its read back did not end"
        << WaitEndText(form);
    std::string unverified;
    if (batch != nullptr) {
      for (const WriteOutcome& f : batch->entries) {
        if (f.result != WriteResult::EchoedNotVerified && f.result != WriteResult::NoEcho)
          continue;
        unverified += (unverified.empty() ? "" : ", ") + std::string("register ") +
                      std::to_string(f.reg) + " (" + RegisterCaption(s.ui, f.reg) + ")";
      }
    }
    if (!unverified.empty()) err << "; writes not verified: " << unverified;
    err << '\n';
  }
  if (batch == nullptr) return kExitFailed;
  const std::vector<WriteOutcome> failed = batch->Failed();
  for (const WriteOutcome& f : failed) {
    err << "register " << f.reg << ": requested " << f.requested << ", read back ";
    if (f.readBackKnown) {
      err << f.readBack;
    } else {
      err << "unknown";
    }
    err << " (" << WriteResultName(f.result) << ")\n";
  }
  if (!failed.empty()) return kExitNotTaken;
  return ended ? kExitOk : kExitFailed;
}

bool AccessCodeOpensSettingsPages(const std::string& code, const std::string& settingsFile,
                                  int customerIndex) {
  std::vector<std::string_view> all;
  for (const SetButton& b : kSetButtons) all.push_back(b.name);
  return AccessCodeOpensAll(code, all, settingsFile, customerIndex);
}

std::string AuditPathBeside(const std::string& settingsFile) {
  if (settingsFile.empty()) return {};
  const std::size_t slash = settingsFile.rfind('/');
  return (slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1)) +
         kSettingsAuditFileName;
}

void WriteSettingsJson(const MainForm& form, std::ostream& out) {
  const AppState& s = form.State();
  out << "{\"UpsType\":" << s.UpsType << ",\"SettingImage\":[";
  const auto& words = s.img.SettingImage.Words();
  for (std::size_t i = 0; i < words.size(); ++i) out << (i ? "," : "") << words[i];
  out << "],\"Controls\":{";
  bool first = true;
  auto control = [&](std::string_view name) {
    if (!first) out << ',';
    first = false;
    JsonControl(out, name, s.ui.Get(name));
  };
  for (const ControlDecl& d : ctl::kSettingsPagesControls) control(d.name);
  control(ctl::GroupBoxSCode);
  for (int t = 0; t < kSCodeBoxCount; ++t) control(SCodeBoxName(t));
  out << "}}\n";
}

void WriteSettingsText(const MainForm& form, std::ostream& out) {
  const AppState& s = form.State();
  const UiModel& ui = s.ui;
  const int lang = s.LanguageIndex;
  bool firstSection = true;
  auto section = [&](std::string_view title, const std::vector<TextRow>& rows) {
    if (rows.empty()) return;
    if (!firstSection) out << '\n';
    firstSection = false;
    WriteSection(title, rows, out);
  };
  // Rated settings, the two system-code pages and the UPS information.
  section(kSubPages[0].title->Str(lang), PageRows(ui, kSubPages[0], s.UpsType));
  struct CodePage {
    const char* sheet;
    const char* value;
    const BitBoxes* boxes;
  };
  const CodePage codes[] = {{ctl::TabSheetSysCode1, ctl::Editsyscode1, &SysCode1Boxes},
                            {ctl::TabSheetSysCode4, ctl::Editsyscode4, &SysCode2Boxes}};
  for (const CodePage& c : codes) {
    if (!ui.Get(c.sheet).visible) continue;
    const LocalText* title = FindSettingRowCaption(c.sheet);
    const std::string name = title ? title->Str(lang) : std::string(c.sheet);
    std::vector<TextRow> rows = {{name, ui.Get(c.value).caption, ""}};
    AppendBoxes(ui, *c.boxes, rows);
    section(name, rows);
  }
  for (std::size_t k = 1; k < std::size(kSubPages); ++k) {
    const SubPage& sub = kSubPages[k];
    if (sub.page != ctl::TabSheet9 && !ui.Get(sub.page).visible) continue;
    section(sub.title->Str(lang), PageRows(ui, sub, s.UpsType));
  }
  // The maintenance-code trigger bits: one row per register, its value and the bits whose
  // boxes are ticked.
  std::vector<TextRow> scode;
  for (int reg = 0; reg < kSCodeBoxCount / 16; ++reg) {
    std::string bits;
    bool any = false;
    for (int bit = 0; bit < 16; ++bit) {
      const Control& c = ui.Get(SCodeBoxName(reg * 16 + bit));
      if (!c.visible) continue;
      any = true;
      if (c.checked) bits += (bits.empty() ? "" : " ") + std::to_string(bit);
    }
    if (!any) continue;
    const int r = 361 + reg;
    scode.push_back({std::to_string(r), std::to_string(s.img.SettingImage[r]), bits});
  }
  section(PageNames[8].Str(lang), scode);
}

int RunSettings(const MonitorOptions& o, MonitorIo io, std::ostream& out, std::ostream& err) {
  MainForm form(&io.port);
  AppState& s = form.State();
  const int connected = ConnectForm(form, o, io, err);
  if (connected != kExitOk) return connected;

  // A read counts once the type is settled (after detection with --type auto) and every block
  // was taken; a read with given-up blocks is asked for again.
  bool read = false;
  int partial = 0;
  form.onSettingsShown = [&] {
    if (!s.PortOpen() || form.Link().AutoDetectPending()) return;
    if (form.Link().SettingsRead().BlocksTaken() == 3) {
      read = true;
    } else {
      ++partial;
      form.Link().RequestSettingsRead();
    }
  };
  if (!RunTicks(form, io, o.timeoutSeconds, [&] { return read; }, err)) {
    err << "no complete settings read" << WaitEndText(form);
    if (partial > 0) err << " (" << partial << " read(s) had blocks without a valid reply)";
    err << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }
  int rc = kExitOk;
  if (!o.sets.empty()) {
    rc = WriteRequestedSettings(form, io, o, err);
    if (rc != kExitOk && rc != kExitNotTaken) return rc;
  }
  if (o.format == OutputFormat::Json) {
    WriteSettingsJson(form, out);
  } else {
    WriteSettingsText(form, out);
  }
  out.flush();
  return rc;
}

}  // namespace vixa::cli
