/*
 * Connects the programming page to the main window's model. The form owns the programming link
 * comm1_, the ProgramPage with its DspProgrammer, and the LogoSession. Each user event, timer tick
 * or pump call goes to one of them and then to Refresh, which copies the page state into the
 * UiModel and turns queued messages into message boxes. User handlers return at once while the
 * password panel covers the page; only the password OK handler works then, because it is the one
 * that can remove the panel. The constructor's callback passes Comm1's received bytes to the
 * programmer when PumpComm1 delivers them.
 */
#include "shell/program_form.h"

#include "model/controls/comm_bar_controls.h"
#include "model/controls/program_controls.h"
#include "shell/main_form.h"
#include "texts/program_texts.h"
#include "texts/access_texts.h"

namespace vixa {

namespace {
// The box kind follows the message's warning flag; Refresh uses the same flag to pick the Alarm
// caption.
MessageKind KindOf(const ProgMessage& m) {
  return m.warning ? MessageKind::Warning : MessageKind::Information;
}
}  // namespace

// Members are built in declaration order, comm1_ before page_, so the link exists when the page's
// programmer is built on it. The page takes its language from the form's state at this point.
ProgramForm::ProgramForm(MainForm& form, AppSettings& settings, const PasswordStore& passwords,
                         SerialPort& comPort2)
    : form_(form),
      page_(comm1_, settings, passwords, form.State().LanguageIndex),
      logo_(form.Link(), comPort2) {
  // Hands each received block to the programmer's dialogue; `this` is captured, so the form must
  // outlive the link's deliveries.
  comm1_.OnReceiveData = [this](const std::uint8_t* b, std::uint16_t n) {
    page_.Prog().Comm1ReceiveData(b, n);
  };
  // The panel is in the model from the start, so that the window lays it over both sheets
  // before anything else on the page changes.
  form_.State().ui[ctl::PanelProgramPwd].visible = page_.PanelProgramPwdVisible();
  TextInit();
}

// The destructor body runs before any member is destroyed, so page_ and logo_ still exist while
// Comm1 is closed.
ProgramForm::~ProgramForm() { comm1_.CloseLink(); }

// ProgramTextInit must run first: it loads baudItem, eraseItem and dspType from the settings, and
// the combo box indexes below are copied from them.
void ProgramForm::TextInit() {
  AppState& s = form_.State();
  UiModel& ui = s.ui;
  const int lang = s.LanguageIndex;
  page_.ProgramTextInit(s.TitleIndex, s.UpsType);
  page_.Prog().SetLanguage(lang);
  auto& dsp = ui[ctl::ComboBoxDspType];
  dsp.items.assign(kDspTypeNames.begin(), kDspTypeNames.end());
  dsp.itemIndex = page_.Prog().dspType;
  auto& baud = ui[ctl::ComboBoxBaud];
  baud.items.clear();
  for (int r : kProgramBaudRates) baud.items.push_back(std::to_string(r));
  baud.itemIndex = page_.Prog().baudItem;
  auto& erase = ui[ctl::ComboBoxErase];
  erase.items = {EraseOptionTexts[0].Str(lang), EraseOptionTexts[1].Str(lang)};
  erase.itemIndex = page_.Prog().eraseItem;
  auto& osc = ui[ctl::ComboBox7];
  osc.items = {"10MHz", "20MHz", "30MHz"};
  // A negative index means no oscillator clock is chosen yet; 1 selects the middle entry.
  if (osc.itemIndex < 0) osc.itemIndex = 1;
  for (int i = 0; i < 8; ++i) {
    // Only empty key and ID edits get the FFFF default, so calling TextInit again keeps what the
    // user has typed.
    if (ui[ctl::kKeyEdits[i]].caption.empty()) ui[ctl::kKeyEdits[i]].caption = "FFFF";
    if (ui[ctl::kIdEdits[i]].caption.empty()) ui[ctl::kIdEdits[i]].caption = "FFFF";
  }
  for (const ProgramPageCaption& c : ProgramPageCaptions) ui[c.control].caption = c.text.Str(lang);
  // Pushes the programmer's state into the freshly captioned controls.
  Refresh();
}

void ProgramForm::Refresh() {
  AppState& s = form_.State();
  UiModel& ui = s.ui;
  DspProgrammer& p = page_.Prog();
  // Only what changed is written, so the window repaints only that.
  auto setItems = [&](const char* name, const std::vector<std::string>& v) {
    if (ui.Get(name).items != v) ui[name].items = v;
  };
  auto setCaption = [&](const char* name, const std::string& v) {
    if (ui.Get(name).caption != v) ui[name].caption = v;
  };
  auto setPosition = [&](const char* name, int v) {
    if (ui.Get(name).position != v) ui[name].position = v;
  };
  auto setEnabled = [&](const char* name, bool v) {
    if (ui.Get(name).enabled != v) ui[name].enabled = v;
  };
  auto setVisible = [&](const char* name, bool v) {
    if (ui.Get(name).visible != v) ui[name].visible = v;
  };
  // Each of these is compared with the model first, so a Refresh with nothing changed writes
  // nothing.
  setItems(ctl::MemoRec, p.MemoRec());
  setCaption(ctl::EditFilePath, p.EditFilePath());
  setPosition(ctl::ProgressBarProgram, p.Progress());
  setEnabled(ctl::ButtonProgram, p.ButtonProgramEnabled());
  setEnabled(ctl::ButtonProgramReset, p.ButtonProgramResetEnabled());
  setEnabled(ctl::ComboBoxErase, page_.ComboBoxEraseEnabled());
  setVisible(ctl::PanelProgramPwd, page_.PanelProgramPwdVisible());
  setEnabled(ctl::PanelProgramPwd, page_.PanelProgramPwdEnabled());
  setEnabled(ctl::EditProgramPwd, page_.PanelProgramPwdEnabled());
  setEnabled(ctl::ButtonProgramPwdOK, page_.PanelProgramPwdEnabled());
  setVisible(ctl::TabSheetUpgrade, page_.UpgradeSheetVisible());
  setPosition(ctl::AdvProgressUpLogo, logo_.Progress());
  setEnabled(ctl::ButtonUpLogo, logo_.ButtonUpLogoEnabled());
  // The port list refresh pauses while a run holds the programming port.
  if (!p.TimerGetComPortOn()) {
    s.TimerGetComPortEnabled = false;
  } else if (wasRunning_) {
    s.TimerGetComPortEnabled = !form_.Link().Conn().Connected();
  }
  // wasRunning_ remembers that a run held the port on this call. On the first Refresh after the
  // run ends, the port list timer comes back on only if the monitoring link is not connected.
  // Later Refreshes leave the switch alone.
  wasRunning_ = !p.TimerGetComPortOn();
  // Warning boxes carry the "Alarm" caption; the information box the window's title.
  for (const ProgMessage& m : p.TakeMessages())
    ui.ShowMessage(m.text, KindOf(m),
                   m.warning ? ProgramAlarmCaption.Str(s.LanguageIndex) : std::string());
  // Logo messages use the default box kind and caption.
  for (const std::string& m : logo_.TakeMessages()) ui.ShowMessage(m);
}

void ProgramForm::ButtonBrowseDone(const std::string& path) {
  // Ignored while the password panel covers the page, like every other user handler below.
  if (Covered()) return;
  page_.Prog().SelectFile(path);
  Refresh();
}

void ProgramForm::ButtonProgramClick() {
  if (Covered()) return;
  AppState& s = form_.State();
  UiModel& ui = s.ui;
  DspProgrammer& p = page_.Prog();
  // The port list takes a typed path as well as a listed port, as the link's port list does.
  const std::string typed = ui[ctl::ComboBoxProgram].caption;
  // A typed caption wins; the selected list entry is used only when nothing is typed.
  p.port = typed.empty() ? ui[ctl::ComboBoxProgram].SelectedText() : typed;
  // The programmer learns here whether the monitoring link is connected; the click itself decides
  // what that means.
  p.monitorConnected = form_.Link().Conn().Connected();
  for (int i = 0; i < 8; ++i) {
    // The eight key and ID edits are passed as the text the user typed, with no check at this
    // point.
    p.keys[static_cast<std::size_t>(i)] = ui[ctl::kKeyEdits[i]].caption;
    p.ids[static_cast<std::size_t>(i)] = ui[ctl::kIdEdits[i]].caption;
  }
  // With the monitoring link connected the message is shown and the window stays as it is.
  p.ButtonProgramClick();
  Refresh();
}

void ProgramForm::ButtonProgramResetClick() {
  if (Covered()) return;
  page_.Prog().ButtonProgramResetClick();
  Refresh();
}

void ProgramForm::ButtonProgramPwdOKClick() {
  AppState& s = form_.State();
  // There is no Covered check because this handler is what hides the panel. It still does nothing
  // once the panel is hidden, or while the title variant keeps it disabled.
  if (!page_.PanelProgramPwdVisible() || !page_.PanelProgramPwdEnabled()) return;
  auto& edit = s.ui[ctl::EditProgramPwd];
  page_.ButtonProgramPwdOKClick(edit.caption);
  // Taken or not, no password stays in the model; a wrong one is said so.
  edit.caption.clear();
  // If the panel is still visible after the page handled the entry, the entry was refused.
  if (page_.PanelProgramPwdVisible()) s.ui.ShowMessage(AccessCodeWrong.Str(s.LanguageIndex));
  Refresh();
}

void ProgramForm::ComboBoxBaudChange() {
  if (Covered()) return;
  // Reads the index the window has just set; the page also writes it to the settings file.
  page_.ComboBoxBaudChange(form_.State().ui[ctl::ComboBoxBaud].itemIndex);
  Refresh();
}

void ProgramForm::ComboBoxEraseChange() {
  if (Covered()) return;
  page_.ComboBoxEraseChange(form_.State().ui[ctl::ComboBoxErase].itemIndex);
  Refresh();
}

void ProgramForm::ComboBoxDspTypeChange() {
  if (Covered()) return;
  page_.ComboBoxDspTypeChange(form_.State().ui[ctl::ComboBoxDspType].itemIndex);
  Refresh();
}

void ProgramForm::ButtonChosLogoDone(const std::string& path) {
  if (Covered()) return;
  form_.State().ui[ctl::EditChoseLogo].caption = path;
  Refresh();
}

void ProgramForm::ButtonUpLogoClick() {
  if (Covered()) return;
  logo_.ButtonUpLogoClick(form_.State().ui[ctl::EditChoseLogo].caption);
  Refresh();
}

// Timers do not check Covered; they only step the dialogue that is already running.
void ProgramForm::TimerProgramTimer() {
  page_.Prog().TimerProgramTimer();
  Refresh();
}

void ProgramForm::TimerProgCntTimer() {
  page_.Prog().TimerProgCntTimer();
  Refresh();
}

void ProgramForm::TimerUpgradeTimer() {
  logo_.TimerUpgradeTimer();
  Refresh();
}

// Refreshes only when at least one notification was delivered, so idle pumping leaves the model
// and the message queue alone.
std::size_t ProgramForm::PumpComm1() {
  const std::size_t n = comm1_.Pump();
  if (n > 0) Refresh();
  return n;
}

}  // namespace vixa
