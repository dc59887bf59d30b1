// The main window without its toolkit: every handler and timer of the main form working on the
// program state and the presentation model. The Qt layer and the headless front end drive it.
#pragma once

#include <functional>
#include <string>

#include "display/alarm_window.h"
#include "display/beeper.h"
#include "display/flow_diagram.h"
#include "display/module_views.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "display/ups_events.h"
#include "shell/control_commands.h"
#include "texts/shell_texts.h"
#include "link/app_state.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "platform/serial_port.h"
#include "records/hislog_page.h"
#include "records/scode_page.h"
#include "settings/calibration.h"
#include "settings/settings_audit.h"
#include "settings/settings_layout.h"
#include "settings/settings_write.h"

namespace vixa {

class ProgramForm;
// The ComboBoxUpsType item of the UPS type code in data register 78 (1..9), -1 for another code.
int TypeItemForCode(int code);

class MainForm : public LinkHooks {
 public:
  // `port` is the monitoring port (ComPort1); the form does not own it.
  explicit MainForm(SerialPort* port);
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  AppState& State() { return s_; }
  const AppState& State() const { return s_; }
  UiModel& Ui() { return s_.ui; }
  MonitorLink& Link() { return link_; }
  const MonitorLink& Link() const { return link_; }

  // Creates the controls and applies the texts of the current language (form creation).
  void Create();

  // ---- timers ----
  void Timer1Timer() { link_.Timer1Timer(); }
  void TimerGetComPortTimer() { link_.TimerGetComPortTimer(); }
  // The 100 ms power-flow animation: decides the frame and sets the state pictures. True when a
  // new frame was made (none while an automatic UPS type is pending).
  bool TimerflowTimer();
  const FlowDiagram& Flow() const { return flow_; }
  // The 1 s alarm check: warns of each newly raised selected event once and sounds the alarm
  // level on `beeper` while ComboBoxBeeperOnOff stands on "on".
  void TimerBeeperTimer();
  // The speaker the alarm check sounds (not owned); null: no tone device, nothing is queued.
  TbtBeeper* beeper = nullptr;
  int AlarmLevel() const { return alarms_.AlarmLevel(); }
  // Events warned of since the last call, oldest first. Each raise is warned of once; the front
  // end shows them without holding up the timers.
  std::vector<RaisedEvent> TakeRaisedEvents();
  // Called at once for every raised event (after it is queued for TakeRaisedEvents).
  std::function<void(const RaisedEvent&)> onEventRaised;
  // The alarm window: every raised event listed until the user acknowledges it.
  AlarmWindow& Alarms() { return alarmWindow_; }

  // ---- user events ----
  void ButtonConnectClick() { link_.ButtonConnectClick(); }
  void TreeView1Change(int page);
  // Called by TreeView1Change once the page is shown, for the page rules that need the settings
  // file (the shell fills the UPS event check boxes of the service settings page).
  std::function<void(int page)> onPageEntered;
  // Called at the end of the service page init (every FormStrInit), for the sub-pages whose
  // settings live in the settings file (the shell's PC shutdown page).
  std::function<void()> onServicePageInit;
  void ButtonModIDSetClick() { modules_.ButtonModIDSetClick(); }
  // The module command lists: a chosen item becomes the list's text (the command takes the
  // texts), and the actions follow the chosen module.
  void ComboBoxModIDChange() {
    if (Covered(ctl::PanelCtrlCmd)) return;
    TakeChosenItem(ctl::ComboBoxModID);
    modules_.ComboBoxModIDChange();
  }
  void ComboBoxModActionChange() {
    if (Covered(ctl::PanelCtrlCmd)) return;
    TakeChosenItem(ctl::ComboBoxModAction);
  }
  // Alarm settings page: tick or untick every UPS event box (nothing is saved).
  void ButtonSelAllClick() { SetAllUpsEvents(true); }
  void ButtonClrAllClick() { SetAllUpsEvents(false); }
  // Loads the saved event selection and speaker switch into the alarm settings page; the shell
  // sets it (the settings file is its own). Run by the service page's text-init step and on
  // entering that page.
  std::function<void()> onAlarmSettingsLoad;
  // The command buttons of the remote control page, by control name.
  CtrlClickEnd ControlCommandClick(std::string_view button) {
    if (Covered(ctl::PanelCtrlCmd)) return CtrlClickEnd::Covered;
    return CtrlCmdClick(s_, link_, button);
  }
  // Whether the access panel `panel` covers its page. While it does, the page's handlers do
  // nothing: they change no control and send nothing.
  bool Covered(std::string_view panel) const { return s_.ui.Get(panel).visible; }
  // The Set buttons of the five settings pages.
  SetClickEnd ButtonRateSettingSendClick() { return SetClick(SetPage::Rated); }
  SetClickEnd ButtonSeverSendClick() { return SetClick(SetPage::System); }
  SetClickEnd ButtonBattSetSendClick() { return SetClick(SetPage::Battery); }
  SetClickEnd ButtonCfgCodeSetClick() { return SetClick(SetPage::UserConfig); }
  SetClickEnd ButtonDryContactSetClick() { return SetClick(SetPage::DryContact); }
  // The user picked lead-acid or lithium: the battery lists follow the type.
  void ComboBoxBattTypeChange() { BattTypeChange(s_.ui, SettingsCtx()); }
  // The message a Set click of `page` would refuse with, empty when it would send; nothing is
  // sent or changed.
  std::string SetRefusal(SetPage page) const { return SetClickRefusal(page, s_, SettingsCtx()); }
  // What the settings pages know of the program and the unit now (type, language, PC clock).
  SettingsContext SettingsPagesContext() const { return SettingsCtx(); }
  // A calibration row's button with the text of its measured edit (the row is found by the
  // register, the button's tag).
  CalibClickEnd CalibrationButtonClick(int reg, std::string_view text) {
    if (Covered(ctl::PanelModVoltAdj)) return CalibClickEnd::Covered;
    return vixa::CalibrationClick(s_, link_, reg, text);
  }
  // A calibration row's button as the page makes it: the text of the row's measured edit.
  CalibClickEnd CalibButtonClick(std::string_view button);
  // The calibration page's current values and condition labels, and its layout mode (2 until
  // the page texts are first initialised).
  const CalibView& Calibration() const { return calib_; }
  int CalibLayoutNow() const { return calibLayout_; }
  // Where each write batch is recorded ("SettingsAudit.csv" beside the settings file); empty
  // keeps no record.
  std::string settingsAuditPath;
  // Time, port, address and type for a line of the audit record.
  AuditContext CurrentAuditContext() const;
  // Called after each write batch has been read back and reported.
  std::function<void(const WriteBatchResult&)> onWriteBatchEnded;

  // ---- port notifications ----
  // Takes in what the monitoring port delivered and raises the received-characters and LF
  // notifications. The front end calls it when the port's descriptor is readable; a result with
  // `failed` set tells it the device is gone, so it stops watching the descriptor until the port
  // is reopened.
  PortEvents PumpComPort1() { return link_.PumpComPort1(); }
  // One tick as every front end runs it: the port's notifications, then Timer1.
  PortEvents PumpAndTick() { return link_.PumpAndTick(); }

  // Called after every acquisition cycle whose values the displays took (not the cycle that
  // resolved an automatic UPS type, which re-initialises the window and clears the images).
  std::function<void()> onCycleEnded;
  // Called after every settings display (the end of every settings read).
  std::function<void()> onSettingsShown;
  // Current date-time in seconds since the epoch, the X value of the chart points (the system
  // clock unless a test sets another).
  std::function<double()> nowSeconds;

  // ---- LinkHooks ----
  void FormStrInit() override;
  void DataFlash() override;
  void CycleEnded() override;
  void StsFlash() override;
  // Fills the settings pages from SettingImage, then lays out the measurement grids again for
  // the system codes just read and redraws the measurement pages.
  void SettingDisplay() override;
  // Reports the settings a batch did not take and appends the batch to the audit record.
  void WriteBatchEnded(const WriteBatchResult& result) override;
  void ModDataFlash() override { modules_.ModDataFlash(); }
  // The calibration page's current values follow each acquisition cycle.
  void ModVoltAdjDisplay() override {
    vixa::ModVoltAdjDisplay(s_.img, s_.UpsType, s_.LanguageIndex, calib_);
    CalibPageShow(s_.ui, calib_);
  }
  void CabVoltAdjDisplay() override {
    vixa::CabVoltAdjDisplay(s_.img, s_.UpsType, s_.LanguageIndex, calib_);
    CalibPageShow(s_.ui, calib_);
  }
  void ModuleRowsRecount() override { modules_.ModuleRowsRecount(); }

  ModuleViews& Modules() { return modules_; }

  // The programming page, when the shell has created it (null in a form without the shell).
  ProgramForm* programForm = nullptr;
  // ---- record pages ----
  HislogPage& Hislog() { return hislog_; }
  void ButtonDownloadClick() { hislog_.ButtonDownloadClick(); }
  void OneHislogDeal(const std::uint8_t* record8) override { hislog_.OneHislogDeal(record8); }
  SCodePage& SCode() { return scode_; }
  void ButtonSCodeDownloadClick() { scode_.ButtonSCodeDownloadClick(); }
  void OneSCodeDeal(const std::uint8_t* record72) override { scode_.OneSCodeDeal(record72); }

 private:
  void CustomerStrInit();
  void TakeChosenItem(std::string_view list);
  void SetAllUpsEvents(bool on);
  void AlarmPageTextInit();
  SetClickEnd SetClick(SetPage page);
  // Before the values are drawn: resolves a pending automatic UPS type from data register 78.
  // Returns false when the refresh must stop (unknown code: the connection was ended).
  bool ResolveAutoType();
  void PageNamesInit();
  // The twelve pages' text-init steps, in their fixed order.
  void PageTextInit();
  // Text-init hooks of the pages whose texts other parts of the program set; each page fills
  // its own (the measurement pages' step is MeasureGridStrInit).
  void HomePageTextInit();          // home page and power-flow diagram
  void UnitStatusPageTextInit();    // whole-unit status grid
  void ModulePagesTextInit();       // unit status and module data
  void HislogPageTextInit();        // history grid headers
  void RateSettingPageTextInit();   // system-code bit captions and capacity labels
  void SCodePageTextInit();         // maintenance-code page tab
  void ServSettingPageTextInit();   // user settings page texts and settings loads
  void DetectAdjustPageTextInit();  // calibration page
  void ControlCmdPageTextInit();    // module command group of the remote control page
  void FwProgramPageTextInit();     // programming page
  void AboutPageTextInit();         // about page
  // What the settings pages need: type, language, branding and the PC's clock.
  SettingsContext SettingsCtx() const;
  // Settings scroll boxes to the top, their panels at 0, 0.
  void SettingsScrollReset();

  AppState s_;
  MonitorLink link_;
  ModuleViews modules_{s_, link_};
  FlowDiagram flow_;
  UpsAlarms alarms_;
  std::vector<RaisedEvent> raised_;
  AlarmWindow alarmWindow_{s_.ui};
  HislogPage hislog_{s_, link_};
  SCodePage scode_{s_, link_};
  bool typeResolvedThisCycle_ = false;
  CalibView calib_;
  int calibLayout_ = 2;
};

}  // namespace vixa
