#include "shell/main_form.h"

#include <chrono>
#include <ctime>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "display/status_views.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "shell/program_form.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "platform/serial_port.h"
#include "settings/setting_display.h"
#include "settings/settings_audit.h"
#include "settings/settings_layout.h"
#include "shell/about_help.h"
#include "texts/branding.h"
#include "texts/event_texts.h"
#include "texts/link_texts.h"
#include "texts/shell_texts.h"
#include "texts/snapshot_texts.h"
#include "texts/text_layouts.h"

namespace vixa {

MainForm::MainForm(SerialPort* port) : link_(s_) {
  s_.ComPort1 = port;
  s_.hooks = this;
  s_.nowText = platform::LocalNowText;  // the user's locale; the window puts in its own
  // No page is covered until the shell lays its access panels over them (SettingsAccess); a form
  // driven without the shell, as the command line drives it, checks its access codes itself.
  for (const char* panel : {ctl::PanelPassword, ctl::Panelpassword2, ctl::PanelCtrlCmd,
                            ctl::PanelModVoltAdj, ctl::PanelSCodePWD})
    s_.ui[panel].visible = false;
  nowSeconds = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

MainForm::~MainForm() = default;

void MainForm::Create() {
  link_.InitControls();
  s_.ui[ctl::PageControl1].itemIndex = 0;
  FormStrInit();
  DataFlash();  // the measurement pages show their zeros and placeholders from the start
  StsFlash();
  ModDataFlash();
  link_.StsBarDeal();
  link_.StsConnectDeal();
  link_.ControlStateRefresh(link_.Sched().CommState());
}

void MainForm::TreeView1Change(int page) {
  if (page < 0 || page >= kPageCount) return;
  s_.ui[ctl::PageControl1].itemIndex = page;
  // Maintenance codes, rated settings and service settings: read the settings again once the
  // scheduler is idle (a running write list reads them back itself and drops the request).
  if (page == 8 || page == 9 || page == 10) {
    link_.RequestSettingsRead();
    link_.ControlStateRefresh(link_.Sched().CommState());
  }
  if (page == 6) modules_.ModuleStsFlash();  // unit status page
  if (onPageEntered) onPageEntered(page);
}

void MainForm::TakeChosenItem(std::string_view list) {
  const Control& c = s_.ui.Get(list);
  if (c.itemIndex < 0 || c.itemIndex >= static_cast<int>(c.items.size())) return;
  const std::string chosen = c.items[static_cast<std::size_t>(c.itemIndex)];
  if (c.caption != chosen) s_.ui[list].caption = chosen;
}

void MainForm::PageNamesInit() {
  auto& tree = s_.ui[ctl::TreeView1];
  tree.items = BlockItems(PageNames, s_.LanguageIndex);
  if (tree.itemIndex < 0) tree.itemIndex = 0;
}

void MainForm::CustomerStrInit() {
  const std::string title(TitleText(s_.TitleIndex, s_.LanguageIndex));
  s_.ui[ctl::MainForm].caption = title;
  const bool maker = s_.TitleIndex == 0;
  for (const char* name :
       {ctl::Image8, ctl::Image1, ctl::ImageEnglandFlag, ctl::LabelChinese, ctl::LabelEnglish}) {
    s_.ui[name].visible = maker;
  }
  s_.ui[ctl::ImageCustomerLogo].visible = !maker;
  auto& combo = s_.ui[ctl::ComboBoxUpsType];
  const int keep = combo.itemIndex;
  const TypeNameList& names = TypeNames(s_.CustomerIndex);
  combo.items.assign(names.begin(), names.end());
  combo.itemIndex = keep;
}

void MainForm::FormStrInit() {
  // Title and branding.
  s_.ui[ctl::Application].caption = std::string(TitleText(s_.TitleIndex, s_.LanguageIndex));
  CustomerStrInit();
  PageNamesInit();
  // Every page's texts.
  PageTextInit();
  link_.ResetPollingState();
  // Battery-connected word set so the battery texts show values until the first status reply,
  // and its previous copy too, so that no battery warning comes before real data does.
  s_.img.StatusImage[kBattConnectedRegister] = 1;
  s_.img.PrevStatus[kBattConnectedRegister] = 1;
  SettingsScrollReset();
}

void MainForm::PageTextInit() {
  HomePageTextInit();          // home and power-flow page
  MeasureGridStrInit(s_);      // bypass, mains, output and battery pages
  UnitStatusPageTextInit();    // whole-unit status
  ModulePagesTextInit();       // unit status and module data
  HislogPageTextInit();        // history download
  RateSettingPageTextInit();   // rated settings
  SCodePageTextInit();         // maintenance codes
  ServSettingPageTextInit();   // service settings
  DetectAdjustPageTextInit();  // detection and calibration
  ControlCmdPageTextInit();    // remote control
  FwProgramPageTextInit();     // firmware programming
  AboutPageTextInit();         // about
}

void MainForm::HomePageTextInit() {
  // The single-unit diagram shows its own bars and blocks instead of the cabinet's.
  const bool single = DiagramOfType(s_.UpsType) == FlowDiagramKind::SingleUnit;
  for (const char* name : {ctl::Shape1, ctl::ShapeByp1, ctl::ShapeByp2, ctl::PanelBypass,
                           ctl::PanelRec, ctl::PanelInv, ctl::PanelBatt}) {
    s_.ui[name].visible = single;
  }
  for (const char* name : {ctl::Shape4, ctl::Shape5, ctl::Shape11, ctl::Shape9, ctl::Shape25,
                           ctl::Panel2, ctl::Panel4, ctl::Panel8, ctl::GroupBox6}) {
    s_.ui[name].visible = !single;
  }
  s_.ui[ctl::PanelRec].caption = "REC";
  s_.ui[ctl::PanelInv].caption = "INV";
  s_.ui[ctl::GroupBox5].caption =
      (single ? HomeMainsGroupSingle : HomeMainsGroupCabinet).Str(s_.LanguageIndex);
}

bool MainForm::TimerflowTimer() {
  if (!flow_.TimerflowTimer(s_, link_.AutoDetectPending())) return false;
  // The state pictures, written only when they change so the window repaints nothing else.
  const FlowPictures& p = flow_.Frame().pictures;
  const bool cabinet = flow_.Frame().diagram == FlowDiagramKind::Cabinet;
  auto show = [this](const char* shown, const char* hidden, bool first) {
    if (s_.ui.Get(shown).visible != first) s_.ui[shown].visible = first;
    if (s_.ui.Get(hidden).visible != !first) s_.ui[hidden].visible = !first;
  };
  if (cabinet) {
    show(ctl::ImageMaintCbClose, ctl::ImageMaintCbOpen, p.maintCbClosed);
    show(ctl::ImageBypScrClose, ctl::ImageBypScrOpen, p.bypScrClosed);
  } else {
    show(ctl::ImageBattDisConn, ctl::ImageBattConned, p.battDisconnected);
    show(ctl::ImageBypFail, ctl::ImageBypassOK, p.bypFail);
  }
  return true;
}

void MainForm::TimerBeeperTimer() {
  const bool speakerOn = s_.ui.Get(ctl::ComboBoxBeeperOnOff).itemIndex == 1;
  const std::vector<RaisedEvent> raised = alarms_.TimerBeeperTimer(s_, speakerOn, beeper);
  for (const RaisedEvent& e : raised) {
    raised_.push_back(e);
    if (onEventRaised) onEventRaised(raised_.back());
  }
  alarmWindow_.Raise(raised, nowSeconds ? nowSeconds() : 0.0);
}

std::vector<RaisedEvent> MainForm::TakeRaisedEvents() {
  std::vector<RaisedEvent> out;
  out.swap(raised_);
  return out;
}

void MainForm::SetAllUpsEvents(bool on) {
  if (Covered(ctl::Panelpassword2)) return;  // the alarm settings lie on the service page
  for (const UpsEventDef& d : kUpsEventTable) s_.ui[d.checkBox].checked = on;
}

void MainForm::AlarmPageTextInit() {
  const int lang = s_.LanguageIndex;
  s_.ui[ctl::TabSheetUpsEvent].caption = UpsEventTabText.Str(lang);
  s_.ui[ctl::GroupBoxUpsEvent].caption = UpsEventGroupText.Str(lang);
  s_.ui[ctl::LabelBeeperOnOff].caption = BeeperLabelText.Str(lang);
  auto& combo = s_.ui[ctl::ComboBoxBeeperOnOff];
  const int keep = combo.itemIndex;
  combo.items = {BeeperOnOffItems[0].Str(lang), BeeperOnOffItems[1].Str(lang)};
  combo.itemIndex = keep;
  s_.ui[ctl::ButtonSelAll].caption = SelectAllText.Str(lang);
  s_.ui[ctl::ButtonClrAll].caption = ClearAllText.Str(lang);
  s_.ui[ctl::ButtonOK].caption = EventOkText.Str(lang);
  alarmWindow_.TextInit(s_.UpsType, lang);
  for (std::size_t i = 0; i < kUpsEventTable.size(); ++i) {
    s_.ui[kUpsEventTable[i].checkBox].caption = UpsEventNames[i].Str(lang);
  }
  if (onAlarmSettingsLoad) onAlarmSettingsLoad();
}
void MainForm::UnitStatusPageTextInit() { UnitStsGridStrInit(s_); }
void MainForm::ModulePagesTextInit() { modules_.ModulePageStrInit(); }
void MainForm::HislogPageTextInit() { hislog_.HislogTextInit(); }
void MainForm::RateSettingPageTextInit() {
  RatedPageInit(s_.ui, s_.img.SettingImage, SettingsCtx());
}
void MainForm::SCodePageTextInit() { scode_.SCodeTextInit(); }
void MainForm::ServSettingPageTextInit() {
  ServicePageInit(s_.ui, SettingsCtx());
  // ButtonSaveSet has no action of its own (the Set button writes the page): it stays hidden
  // whatever the type's layout, and ControlStateRefresh touches only its enabled state.
  if (s_.ui.Get(ctl::ButtonSaveSet).visible) s_.ui[ctl::ButtonSaveSet].visible = false;
  // The field-data buttons of the system sub-page.
  const int lang = s_.LanguageIndex;
  s_.ui[ctl::ButtonSaveCurData].caption = SaveCurDataCaption.Str(lang);
  s_.ui[ctl::ButtonSaveCurData].hint = SaveCurDataHint.Str(lang);
  s_.ui[ctl::ButtonResumeCurData].caption = ResumeCurDataCaption.Str(lang);
  s_.ui[ctl::ButtonResumeCurData].hint = ResumeCurDataHint.Str(lang);
  AlarmPageTextInit();
  if (onServicePageInit) onServicePageInit();
}
// The calibration layout follows the type and system code 1.
void MainForm::DetectAdjustPageTextInit() {
  calibLayout_ = CalibLayout(s_.UpsType, s_.img.SettingImage[329]);
  CalibPageTextInit(s_.ui, s_.UpsType, calibLayout_, s_.LanguageIndex, s_.TitleIndex);
}

CalibClickEnd MainForm::CalibButtonClick(std::string_view button) {
  if (Covered(ctl::PanelModVoltAdj)) return CalibClickEnd::Covered;
  const CalibRow* row = CalibRowByButton(button);
  if (row == nullptr) return CalibClickEnd::UnknownRow;
  const std::string text = s_.ui.Get(row->measuredEdit).caption;
  return vixa::CalibrationClick(s_, link_, row->reg, text);
}
void MainForm::ControlCmdPageTextInit() { ControlPageTextInit(s_); }
// Filled by the programming page.
// The programming page's texts, choices and the update sheet for the UPS type (ProgramTextInit).
void MainForm::FwProgramPageTextInit() {
  if (programForm != nullptr) programForm->TextInit();
}
void MainForm::AboutPageTextInit() { AboutStrInit(s_); }

SettingsContext MainForm::SettingsCtx() const {
  SettingsContext ctx;
  ctx.upsType = s_.UpsType;
  ctx.language = s_.LanguageIndex;
  ctx.customerIndex = s_.CustomerIndex;
  ctx.titleIndex = s_.TitleIndex;
  const std::time_t now = static_cast<std::time_t>(nowSeconds ? nowSeconds() : 0.0);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) {
    ctx.pcNow = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour,        local.tm_min,     local.tm_sec, true};
  }
  return ctx;
}

// The end of every settings read: the pages show the image, then everything laid out by the
// system codes is laid out again, because a changed phase bit moves the measurement rows.
void MainForm::SettingDisplay() {
  vixa::SettingDisplay(s_.ui, s_.img.SettingImage, SettingsCtx());
  // Bit 1 of system code 1 decides the calibration rows as well.
  calibLayout_ = CalibLayout(s_.UpsType, s_.img.SettingImage[329]);
  CalibPageLayout(s_.ui, calibLayout_, s_.LanguageIndex);
  MeasureGridStrInit(s_);
  MeasureFlash(s_, nowSeconds ? nowSeconds() : 0.0);
  if (onSettingsShown) onSettingsShown();
}

SetClickEnd MainForm::SetClick(SetPage page) {
  // The rated page lies under PanelPassword, the other four under Panelpassword2.
  if (Covered(page == SetPage::Rated ? ctl::PanelPassword : ctl::Panelpassword2))
    return SetClickEnd::Covered;
  return vixa::SetClick(page, s_, link_, SettingsCtx());
}

void MainForm::WriteBatchEnded(const WriteBatchResult& result) {
  const std::string message = NotTakenMessage(s_.ui, result, s_.LanguageIndex);
  if (!message.empty()) s_.ui.ShowMessage(message);
  if (!settingsAuditPath.empty()) {
    AppendSettingsAudit(settingsAuditPath, CurrentAuditContext(), result, s_.ui);
  }
  if (onWriteBatchEnded) onWriteBatchEnded(result);
}

AuditContext MainForm::CurrentAuditContext() const {
  AuditContext ctx;
  ctx.time = PickerText(SettingsCtx().pcNow);
  ctx.port = link_.Conn().Settings().portName;
  ctx.address = link_.Conn().Settings().SlaveAddress;
  ctx.upsType = s_.UpsType;
  return ctx;
}

void MainForm::SettingsScrollReset() {
  for (const char* box : {ctl::ScrollBox1, ctl::ScrollBox2, ctl::ScrollBox3})
    s_.ui[box].position = 0;
  for (const char* panel : {ctl::GroupBoxSeverSet, ctl::GroupBoxBattSet, ctl::Panel1}) {
    s_.ui[panel].position = 0;
  }
}

// ComboBoxUpsType item for each type code 1..9 of data register 78.
static constexpr int kTypeCodeItem[10] = {-1, 1, 2, 3, 4, 5, 6, 8, 9, 7};

int TypeItemForCode(int code) { return code >= 1 && code <= 9 ? kTypeCodeItem[code] : -1; }

bool MainForm::ResolveAutoType() {
  if (!link_.AutoDetectPending() || !s_.link.LinkOk) return true;
  const int code = s_.img.DataImage[78];
  if (code >= 1 && code <= 9) {
    const int item = kTypeCodeItem[code];
    s_.ui[ctl::ComboBoxUpsType].itemIndex = item;
    s_.UpsType = item - 1;
    FormStrInit();
    link_.Conn().AutoDetectDone();
    typeResolvedThisCycle_ = true;
    return true;
  }
  // Unknown type code: end the connection and ask the user to choose the type.
  s_.ui[ctl::ComboBoxUpsType].itemIndex = 0;
  link_.Disconnect();
  FormStrInit();
  s_.ui.ShowMessage(SelectUpsTypeText.Str(s_.LanguageIndex));
  typeResolvedThisCycle_ = true;
  return false;
}

void MainForm::DataFlash() {
  if (!ResolveAutoType()) return;
  MeasureFlash(s_, nowSeconds ? nowSeconds() : 0.0);
}

void MainForm::StsFlash() { vixa::StsFlash(s_, modules_); }

void MainForm::CycleEnded() {
  if (typeResolvedThisCycle_) {
    typeResolvedThisCycle_ = false;
    return;
  }
  if (onCycleEnded) onCycleEnded();
}

}  // namespace vixa
