/*
 * Parses and runs the `command` subcommand, driving a MainForm the way a user drives the remote
 * control page. ParseCommandOptions keeps its own options (the name, --module, --action,
 * --password, --list, --yes) and passes every other option pair to ParseLinkOptions. RunCommand
 * checks the name and the confirmation rule before opening anything. It then connects, waits for
 * one counted acquisition cycle, checks the access code, picks the module and action in the page's
 * lists, and clicks or toggles. Finally it waits for the control command's completion count to
 * rise, reports the register, value and echo, and appends an audit record beside the settings
 * file.
 */
#include "cli/control_command.h"

#include <algorithm>
#include <cstdlib>

#include "model/controls/control_controls.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "shell/control_commands.h"
#include "shell/main_form.h"
#include "shell/password_store.h"
#include "shell/settings_access.h"
#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/module_texts.h"

namespace vixa::cli {

namespace {

// The action index whose name in any language is `text`; -1 when none.
int ActionIndex(const std::string& text) {
  // Tries every action in each of the three languages, so "--action" accepts a name in any of
  // them; the first action in index order whose name matches wins.
  for (int i = 0; i < kModActionCount; ++i)
    for (int lang : {kLangCn, kLangEn, kLangCht})
      if (ModActionNames[static_cast<std::size_t>(i)][lang] == text) return i;
  return -1;
}

// Accepts "all", or a whole decimal number from 1 to 30 with nothing after it: "7" passes, "7x"
// fails because `end` stops at 'x', and "0" and "31" fail the range. For empty text `end` points
// at the terminator, so only the emptiness check rejects it.
bool ModuleNumber(const std::string& text) {
  if (text == "all") return true;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && n >= 1 && n <= 30;
}

// The two toggles of the page with the state to send named: on sends 0x00FF, off sends 0,
// whatever the caption shows.
struct NamedToggle {
  // The name typed on the command line and printed by --list.
  const char* name;
  // The page control the toggle clicks; both names of one toggle share it.
  const char* button;
  // Chooses the caption pair that ListCommands and RunCommand print for the sent state.
  TwoState which;
  bool on;
};
// MuteOn and MuteOff both resolve to SpeedButtonMuteOn, and the bypass pair to SpeedButtonTxByp;
// only `on` tells them apart.
constexpr NamedToggle kNamedToggles[] = {
    {"MuteOn", ctl::SpeedButtonMuteOn, TwoState::Mute, true},
    {"MuteOff", ctl::SpeedButtonMuteOn, TwoState::Mute, false},
    {"ManualBypassOn", ctl::SpeedButtonTxByp, TwoState::ManualBypass, true},
    {"ManualBypassOff", ctl::SpeedButtonTxByp, TwoState::ManualBypass, false},
};

// Exact, case-sensitive match against the four names; null for any other name, including a plain
// control name.
const NamedToggle* FindNamedToggle(const std::string& name) {
  for (const NamedToggle& t : kNamedToggles)
    if (name == t.name) return &t;
  return nullptr;
}

// The page's button behind a command name.
const CtrlButton* ButtonOfCommand(const std::string& name) {
  // A toggle name is first turned into its button's control name; any other name is looked up as a
  // control name itself.
  const NamedToggle* toggle = FindNamedToggle(name);
  return FindCtrlButton(toggle != nullptr ? toggle->button : name);
}

// {"1", "2", "All"} gives "1, 2, All"; an empty list gives empty text, which is why the module
// message prints "none" itself.
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

// Index of the first exact match, or -1 when the text is not among the items.
int IndexOfItem(const std::vector<std::string>& items, const std::string& text) {
  const auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Picks the module and the action in the page's two lists, as a user picks them: only what the
// lists offer (the present modules, "all" with two or more; the actions for that module).
bool PickModuleCommand(MainForm& form, const CommandOptions& o, std::ostream& err) {
  AppState& s = form.State();
  const int lang = s.LanguageIndex;
  const Control& ids = s.ui.Get(ctl::ComboBoxModID);
  const bool all = o.module == "all";
  // A number is passed through strtol and back to text, so "07" matches the list item "7"; "all"
  // is matched against the all-modules text in the page language.
  const int m =
      IndexOfItem(ids.items, all ? AllModulesText.Str(lang)
                                 : std::to_string(std::strtol(o.module.c_str(), nullptr, 10)));
  if (m < 0) {
    err << "--module " << o.module << ": "
        << (all ? "all needs two or more modules present" : "no such module present")
        << " (the page offers: " << (ids.items.empty() ? "none" : Joined(ids.items))
        << "), nothing sent\n";
    return false;
  }
  // Setting the index and then calling the change handler mirrors a user's pick; the action list
  // is read only after the handler, because it belongs to the chosen module.
  s.ui[ctl::ComboBoxModID].itemIndex = m;
  form.ComboBoxModIDChange();
  const Control& actions = s.ui.Get(ctl::ComboBoxModAction);
  // The caller has already checked that ActionIndex is not negative. Looking up the action's name
  // in the page language lets an action typed in another language still match the list.
  const int a = IndexOfItem(
      actions.items, ModActionNames[static_cast<std::size_t>(ActionIndex(o.action))].Str(lang));
  if (a < 0) {
    err << "--action " << o.action << ": not offered for module " << o.module
        << " (the page offers: " << Joined(actions.items) << "), nothing sent\n";
    return false;
  }
  s.ui[ctl::ComboBoxModAction].itemIndex = a;
  form.ComboBoxModActionChange();
  return true;
}

// "/opt/vixa/VIXA.ini" gives "/opt/vixa/" followed by kSettingsAuditFileName. A name without a
// slash gives the bare audit file name, and an empty settings file gives empty text, meaning no
// audit.
std::string AuditPathBeside(const std::string& settingsFile) {
  if (settingsFile.empty()) return {};
  const std::size_t slash = settingsFile.rfind('/');
  return (slash == std::string::npos ? std::string() : settingsFile.substr(0, slash + 1)) +
         kSettingsAuditFileName;
}

}  // namespace

// One pass over the arguments: --list and --yes are flags, a word without "--" is the NAME, and
// every other option takes the next argument as its value. Options not handled here are collected
// in pairs and checked later by ParseLinkOptions.
std::optional<CommandOptions> ParseCommandOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
  CommandOptions c;
  std::vector<std::string> link;
  bool passwordGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--list") {
      c.list = true;
      continue;
    }
    if (a == "--yes") {
      c.yes = true;
      continue;
    }
    // Any word without a leading "--" counts as the NAME, so a value must directly follow its
    // option; a second bare word is an error.
    if (!a.starts_with("--")) {
      if (!c.name.empty()) {
        error = "command takes one NAME";
        return std::nullopt;
      }
      c.name = a;
      continue;
    }
    // An option given as the last argument has no value.
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--module") {
      c.module = v;
    } else if (a == "--action") {
      c.action = v;
    } else if (a == "--password") {
      if (!TakePasswordOption(v, c.monitor.password, error)) return std::nullopt;
      passwordGiven = true;
    } else if (a == "--cycles" || a == "--format") {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      link.push_back(a);
      link.push_back(v);
    }
  }
  if (c.list) {
    // `link` holds option/value pairs, so a size of 2 with "--lang" first means exactly one
    // "--lang VALUE" and nothing else.
    if (!c.name.empty() || c.yes || !(link.empty() || (link.size() == 2 && link[0] == "--lang"))) {
      error = "--list takes only --lang";
      return std::nullopt;
    }
    // The placeholder port lets the list pass ParseLinkOptions without a real device.
    link.insert(link.end(), {"--port", "-"});  // no port is opened for the list
  }
  const auto parsed = ParseLinkOptions("command", link, error);
  if (!parsed) return std::nullopt;
  // The parsed link options arrive without the password taken above, so the password is kept
  // across the copy.
  const std::string password = c.monitor.password;
  c.monitor = parsed->monitor;
  c.monitor.password = password;
  // The list needs no name, module, action or access code.
  if (c.list) return c;
  const CtrlButton* button = ButtonOfCommand(c.name);
  if (c.name.empty() || button == nullptr) {
    error = c.name.empty() ? "command needs NAME (see --list)" : "unknown command: " + c.name;
    return std::nullopt;
  }
  const bool moduleCmd = button->kind == CmdKind::Module;
  if (moduleCmd && (c.module.empty() || c.action.empty())) {
    error = c.name + " needs --module N|all and --action TEXT";
    return std::nullopt;
  }
  // Only the module command uses --module and --action; any other button given either is refused.
  if (!moduleCmd && (!c.module.empty() || !c.action.empty())) {
    error = "--module and --action belong to ButtonModOnOffDone";
    return std::nullopt;
  }
  if (moduleCmd && !ModuleNumber(c.module)) {
    error = "--module must be 1..30 or all";
    return std::nullopt;
  }
  if (moduleCmd && ActionIndex(c.action) < 0) {
    error = "--action: no such action \"" + c.action + "\"";
    return std::nullopt;
  }
  // The environment is consulted only when --password was absent, so a given --password always
  // wins.
  if (!passwordGiven && !PasswordFromEnvironment("command", c.monitor.password, error))
    return std::nullopt;
  return c;
}

int ListCommands(const CommandOptions& o, std::ostream& out) {
  // A language of -1 (none chosen) lists in English.
  const int lang = o.monitor.language >= 0 ? o.monitor.language : kLangEn;
  for (const CtrlButton& b : CtrlButtons()) out << b.button << '\t' << b.caption[lang] << '\n';
  for (const NamedToggle& t : kNamedToggles)
    out << t.name << '\t' << TwoStateText(t.which, lang, t.on ? 0 : 1) << '\n';
  return kExitOk;
}

int RunCommand(const CommandOptions& o, MonitorIo io, std::ostream& out, std::ostream& err,
               std::istream* terminal) {
  // The name, module and action are checked again, so options that did not come through
  // ParseCommandOptions still end with exit 2 before anything is opened.
  const NamedToggle* toggle = FindNamedToggle(o.name);
  const CtrlButton* button = ButtonOfCommand(o.name);
  if (button == nullptr) {
    err << "unknown command: " << o.name << '\n';
    return kExitUsage;
  }
  const bool module = button->kind == CmdKind::Module;
  if (module && (!ModuleNumber(o.module) || ActionIndex(o.action) < 0)) {
    err << o.name << " needs --module 1..30|all and --action with a module action name\n";
    return kExitUsage;
  }
  // Nobody to ask: refused before anything is opened.
  const bool asks = CtrlCmdNeedsConfirm(button->button, module ? ActionIndex(o.action) : -1);
  if (asks && !o.yes && terminal == nullptr) {
    err << o.name << (module ? " " + o.action : std::string())
        << " cannot be taken back and is confirmed first; there is no terminal to ask on, so "
           "give --yes to send it. Nothing sent\n";
    return kExitUsage;
  }
  MainForm form(&io.port);
  AppState& s = form.State();
  // A failed connect returns ConnectForm's own exit code unchanged.
  const int connected = ConnectForm(form, o.monitor, io, err);
  if (connected != kExitOk) return connected;

  int cycles = 0;
  form.onCycleEnded = [&] {
    // A cycle counts only while the link is up and no automatic detection is pending, so the wait
    // ends on the first cycle completed after detection.
    if (s.link.LinkOk && !form.Link().AutoDetectPending()) ++cycles;
  };
  // The predicate ends the wait at the first counted cycle. A false result means no such cycle
  // came within the time-out, and the link's diagnostic reason is added when it has one.
  if (!RunTicks(form, io, o.monitor.timeoutSeconds, [&] { return cycles > 0; }, err)) {
    err << "no acquisition cycle" << WaitEndText(form) << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }

  // The page's access panel, with the passwords of the settings file.
  AppSettings settings(o.monitor.settingsFile, s.CustomerIndex);
  // The stored passwords are loaded the same way as at start-up, then the code is checked against
  // the remote control panel, using the fixed codes when the customer index calls for them.
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  const bool fixedCodes = UsesFixedAccessCodes(s.CustomerIndex);
  if (!AccessCodeOpens(AccessPanel::RemoteControl, o.monitor.password, fixedCodes, passwords,
                       settings, CodedPage::RemoteControl)) {
    err << "wrong password: the remote control page stays closed\n";
    return kExitUsage;
  }

  const int lang = s.LanguageIndex;
  // A button the page keeps disabled (the clear buttons of UPS type 8) cannot be clicked.
  if (!s.ui.Get(button->button).enabled || (module && !s.ui.Get(ctl::GroupBoxModOnOff).visible)) {
    err << o.name << ": the button is disabled for this UPS, nothing sent\n";
    return kExitNotTaken;
  }
  if (module && !PickModuleCommand(form, o, err)) return kExitUsage;
  // With --yes no question is asked. Otherwise a question is asked only when
  // CtrlCmdConfirmQuestion returns text, and any answer other than "y", "Y" or "yes", including
  // end of input, declines with exit 2.
  if (!o.yes) {
    const CtrlCmdQuestion q = CtrlCmdConfirmQuestion(s, button->button);
    if (!q.text.empty()) {
      err << q.text << " [y/N] ";
      err.flush();
      std::string answer;
      if (terminal == nullptr || !std::getline(*terminal, answer) ||
          (answer != "y" && answer != "Y" && answer != "yes")) {
        err << "declined; nothing sent\n";
        return kExitUsage;
      }
    }
  }
  // Pending messages are dropped, so that a NoModule end prints only the messages of this click.
  form.Ui().TakeMessages();
  // The wait below needs the completion count to rise above this snapshot, so a step completed
  // before the click cannot end it.
  const int before = form.Link().CtrlCmd().Completed();
  CtrlClickEnd end;
  // A named toggle sends its fixed state whatever the caption shows.
  if (toggle != nullptr) {
    end = CtrlCmdToggleTo(s, form.Link(), button->button, toggle->on);
  } else if (button->kind == CmdKind::BypassToggle) {
    // The caption may not have been refreshed from the status yet: the UPS's own state decides.
    end = CtrlCmdToggleTo(s, form.Link(), button->button, !ManualBypassShown(s.img.StatusImage));
  } else {
    end = form.ControlCommandClick(button->button);
  }
  switch (end) {
    case CtrlClickEnd::Sent:
      break;
    case CtrlClickEnd::BatteryNotReady:
      err << o.name << ": the battery is not ready, nothing sent\n";
      return kExitNotTaken;
    case CtrlClickEnd::CaptionUnknown:
      err << o.name << ": the bypass caption shows neither state, nothing sent\n";
      return kExitNotTaken;
    case CtrlClickEnd::NoModule:
      for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
      return kExitUsage;
    case CtrlClickEnd::PortClosed:
      err << o.name << ": the port is closed, nothing sent\n";
      return kExitFailed;
    case CtrlClickEnd::UnknownButton:
      err << "unknown command: " << o.name << '\n';
      return kExitUsage;
    case CtrlClickEnd::Covered:  // no access panel lies over the command line's pages
      err << o.name << ": the remote control page is locked, nothing sent\n";
      return kExitFailed;
  }
  // Register and value are read right after the click, which set them, and before the reply wait.
  const std::uint16_t reg = form.Link().CtrlCmd().CtrlCmdRegister();
  const std::uint16_t value = form.Link().CtrlCmd().CtrlCmdValue();
  if (!RunTicks(form, io, o.monitor.timeoutSeconds,
                [&] { return form.Link().CtrlCmd().Completed() > before; }, err)) {
    err << o.name << ": the reply step did not run"
        << WaitEndText(form) << '\n';
    return kExitFailed;
  }
  const bool echoed = form.Link().CtrlCmd().LastEchoed();
  const std::string audit = AuditPathBeside(o.monitor.settingsFile);
  // A failed audit write only adds a warning; the exit code still follows the echo.
  if (!audit.empty() &&
      !AppendCommandAudit(audit, form.CurrentAuditContext(), reg, o.name, value, echoed))
    err << "the audit record " << audit << " could not be written\n";
  out << o.name << ": register " << reg << " value " << value;
  // A toggle says which of its two states was sent.
  if (button->kind == CmdKind::MuteToggle || button->kind == CmdKind::BypassToggle) {
    const TwoState which =
        button->kind == CmdKind::MuteToggle ? TwoState::Mute : TwoState::ManualBypass;
    // A non-zero value maps to text index 0, the on state: 0x00FF prints the on caption and 0
    // prints off.
    out << " (" << TwoStateText(which, lang, value != 0 ? 0 : 1) << ')';
  }
  out << ' ' << (echoed ? "echoed" : "sent") << '\n';
  // Without an echo, the line printed above says "sent" and the exit code is 3.
  if (!echoed) {
    err << o.name << ": no echo from the UPS\n";
    return kExitNotTaken;
  }
  return kExitOk;
}

}  // namespace vixa::cli
