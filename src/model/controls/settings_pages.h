// Controls of the rated-settings and user-service-settings pages: their read and Set buttons,
// the scroll boxes and panels of the settings groups, and the UPS event check boxes of
// GroupBoxUpsEvent (their names are also the keys of the settings file's UPSEvents section), and
// every sub-page, group, caption label, current-value edit and new-value control of the settings
// rows.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Rated settings.
VIXA_CONTROL(ButtonRateRd);
// ButtonRateRd above is flagged kNotShown in kSettingsPagesControls, while this Send button and
// ButtonCfgCodeSet carry no flag, so check the array entry when moving or copying either button of
// this pair.
VIXA_CONTROL(ButtonRateSettingSend);
// Declared with the rated-settings buttons; in the array it follows ButtonRateSettingSend and
// precedes the four buttons after it, with no flag of its own.
VIXA_CONTROL(ButtonCfgCodeSet);
// This button and the three after it all carry kPageNotBuilt in the array, the same flag given to
// ScrollBox3, Panel1, TabSheet25 and the whole GroupBoxUpsEvent block; they are the only buttons
// in this file with that flag.
VIXA_CONTROL(ButtonOutTranfAuxV1);
VIXA_CONTROL(ButtonOutTranfAuxV2);
VIXA_CONTROL(ButtonInTranfOrigV1);
VIXA_CONTROL(ButtonInTranfOrigV2);
// Access-code panels: PanelPassword covers the rated-settings page, Panelpassword2 the
// user-service page, each with its caption, code entry and OK button.
VIXA_CONTROL(PanelPassword);
// Although these panel controls are declared after the rated-settings buttons, they open
// kSettingsPagesControls ahead of every button, in panel, caption, entry, button order for both
// panels.
VIXA_CONTROL(LabelPassword);
VIXA_CONTROL(EditPassword);
VIXA_CONTROL(ButtonPassword);
// Panelpassword2, Labelpassword2, Editpassword2 and Buttonpasswod2 mirror the first panel one for
// one; UiModel finds controls by exact name, so the case and spelling declared here are the ones
// lookups must use.
VIXA_CONTROL(Panelpassword2);
VIXA_CONTROL(Labelpassword2);
VIXA_CONTROL(Editpassword2);
VIXA_CONTROL(Buttonpasswod2);
// User-service settings.
VIXA_CONTROL(ButtonSeverRd);
// ButtonSeverRd, like ButtonRateRd, is flagged kNotShown in the array; ButtonSaveSet and the other
// three buttons of this group carry no flag.
VIXA_CONTROL(ButtonSaveSet);
VIXA_CONTROL(ButtonSeverSend);
VIXA_CONTROL(ButtonDryContactSet);
VIXA_CONTROL(ButtonBattSetSend);
// The settings scroll boxes and the panels they scroll.
VIXA_CONTROL(ScrollBox1);
// ScrollBox1 and ScrollBox2 carry no flag, while ScrollBox3 is flagged kPageNotBuilt; ScrollBox4,
// which scrolls the shutdown sub-page, is declared in shutdown_controls.h and listed in
// kShutdownPageControls instead.
VIXA_CONTROL(ScrollBox2);
VIXA_CONTROL(ScrollBox3);
// GroupBoxSeverSet and GroupBoxBattSet are unflagged, while Panel1 after them is flagged
// kPageNotBuilt, like ScrollBox3.
VIXA_CONTROL(GroupBoxSeverSet);
VIXA_CONTROL(GroupBoxBattSet);
VIXA_CONTROL(Panel1);
// Range hints of the entry that has the focus: system page, battery page, UPS information.
VIXA_CONTROL(LabelHintServSet);
// None of the three hint labels is flagged, and LabelHintSysCode5 serves TabSheetSysCode5 of the
// rated-settings page rather than a user-service sub-page.
VIXA_CONTROL(LabelHintBatt);
VIXA_CONTROL(LabelHintSysCode5);
// UPS event check boxes, in the box's order.
VIXA_CONTROL(GroupBoxUpsEvent);
// Every entry from GroupBoxUpsEvent through CheckBoxManualShutdown, the box and its 31 check
// boxes, is flagged kPageNotBuilt in the array; since each check box name is also a UPSEvents key,
// renaming one changes which stored key it matches.
VIXA_CONTROL(CheckBoxBattNotConn);
VIXA_CONTROL(CheckBoxMaintCBClosed);
VIXA_CONTROL(CheckBoxEPO);
VIXA_CONTROL(CheckBoxManTranByp);
VIXA_CONTROL(CheckBoxBypFail);
VIXA_CONTROL(CheckBoxBypSeqErr);
VIXA_CONTROL(CheckBoxBypOvLoadTout);
VIXA_CONTROL(CheckBoxBypFreqOvTrack);
VIXA_CONTROL(CheckBoxExceedTxTimeLmt);
VIXA_CONTROL(CheckBoxBypOvLoad);
VIXA_CONTROL(CheckBoxOpShorted);
VIXA_CONTROL(CheckBoxUtilityAbnormal);
VIXA_CONTROL(CheckBoxOnUpsInhibited);
VIXA_CONTROL(CheckBoxBattEOD);
VIXA_CONTROL(CheckBoxBypVoltAbnormal);
VIXA_CONTROL(CheckBoxGenIp);
VIXA_CONTROL(CheckBoxIpNeutralLost);
VIXA_CONTROL(CheckBoxBypFanFail);
VIXA_CONTROL(CheckBoxLostRedundant);
VIXA_CONTROL(CheckBoxEODSysInhibited);
VIXA_CONTROL(CheckBoxRecFail);
VIXA_CONTROL(CheckBoxInvFail);
VIXA_CONTROL(CheckBoxRecOvTemp);
VIXA_CONTROL(CheckBoxUnitFanFail);
VIXA_CONTROL(CheckBoxOpOvLoad);
VIXA_CONTROL(CheckBoxOvLoadTout);
VIXA_CONTROL(CheckBoxInvOvTemp);
VIXA_CONTROL(CheckBoxInvProtect);
VIXA_CONTROL(CheckBoxBattVoltLow);
VIXA_CONTROL(CheckBoxBattReverse);
// The array lists these check boxes in exactly this order, so a new event added after this one
// leaves every existing position unchanged, while one inserted earlier shifts all that follow.
VIXA_CONTROL(CheckBoxManualShutdown);

// Rated settings page (TabSheet9): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(TabSheetSysCode1);
// TabSheetSysCode1, TabSheetSysCode4 and TabSheetSysCode5 are the rated-settings sub-pages; their
// contents are declared in separate sections further down, interleaved with the user-service
// sections.
VIXA_CONTROL(TabSheetSysCode4);
VIXA_CONTROL(TabSheetSysCode5);
// GroupBoxRateSet holds eight rows, Label28 through Label33, each a caption label, a current-value
// edit and a new-value control; the numbers in these names do not follow row order, so pair
// controls by their place in this list.
VIXA_CONTROL(GroupBoxRateSet);
VIXA_CONTROL(Label28);
VIXA_CONTROL(Edit21);
VIXA_CONTROL(ComboBox16);
VIXA_CONTROL(Label37);
// In the Label37 and Label34 rows the new value goes into an edit (EditUseCabCap, EditUseModCap)
// rather than a combo box; they are the only rows of GroupBoxRateSet whose new-value control is an
// edit.
VIXA_CONTROL(Edit1);
VIXA_CONTROL(EditUseCabCap);
VIXA_CONTROL(Label29);
VIXA_CONTROL(Edit22);
VIXA_CONTROL(ComboBox17);
VIXA_CONTROL(Label34);
VIXA_CONTROL(Edit2);
VIXA_CONTROL(EditUseModCap);
VIXA_CONTROL(Label30);
VIXA_CONTROL(Edit23);
VIXA_CONTROL(ComboBox18);
VIXA_CONTROL(Label31);
VIXA_CONTROL(Edit24);
// The Label31 row pairs Edit24 with ComboBox20 and the Label32 row pairs Edit25 with ComboBox19,
// so the combo numbers run out of order here.
VIXA_CONTROL(ComboBox20);
VIXA_CONTROL(Label32);
VIXA_CONTROL(Edit25);
VIXA_CONTROL(ComboBox19);
VIXA_CONTROL(Label33);
VIXA_CONTROL(Edit26);
VIXA_CONTROL(ComboBox21);
// User service page (TabSheet8): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(TabSheet15);
// By the section comments and shutdown_controls.h, TabSheet15, 16, 17, 24 and 25 are the system,
// battery, user configuration, dry contact and PC shutdown sub-pages; only TabSheet25 is flagged
// kPageNotBuilt, while its controls in kShutdownPageControls carry no flag.
VIXA_CONTROL(TabSheet16);
VIXA_CONTROL(TabSheet17);
VIXA_CONTROL(TabSheet24);
VIXA_CONTROL(TabSheet25);
// Rated settings: UPS information (TabSheetSysCode5): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(GroupBoxUpsInfo);
// GroupBoxUpsInfo holds the LabelUPSMode, LabelUPSType and LabelCompanyName rows, each pairing an
// Old edit with a New edit, so every new value on this sub-page is typed rather than chosen.
VIXA_CONTROL(LabelUPSMode);
VIXA_CONTROL(EditUPSModeOld);
VIXA_CONTROL(EditUPSModeNew);
VIXA_CONTROL(LabelUPSType);
VIXA_CONTROL(EditUPSTypeOld);
VIXA_CONTROL(EditUPSTypeNew);
VIXA_CONTROL(LabelCompanyName);
VIXA_CONTROL(EditCompanyNameOld);
VIXA_CONTROL(EditCompanyNameNew);
// User service: user configuration (TabSheet17): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(GroupBoxCfgCode1);
// GroupBoxCfgCode1 and GroupBoxCfgCode2 are followed by EditCfgCode1, then four label, edit and
// combo rows, then LabelcfgCode with its sixteen check boxes; the array lists them in the same
// order.
VIXA_CONTROL(GroupBoxCfgCode2);
VIXA_CONTROL(EditCfgCode1);
VIXA_CONTROL(LabelDormancyLoadLevel);
VIXA_CONTROL(EditDormancyLoadLevelOld);
VIXA_CONTROL(ComboBoxDormancyLoadLevel);
VIXA_CONTROL(LabelRotationPrt);
VIXA_CONTROL(EditRotationPrtOld);
VIXA_CONTROL(ComboBoxRotationPrt);
// Label94 captions the AmbOvTmpShutdown row; its current-value edit has no Old suffix, as with
// EditGenInChgCurrLevel in the next row, so a control's role comes from its position after the
// label, not from its name.
VIXA_CONTROL(Label94);
VIXA_CONTROL(EditAmbOvTmpShutdown);
VIXA_CONTROL(ComboBoxAmbOvTmpShutdown);
VIXA_CONTROL(LabelGenInChgCurrLevel);
VIXA_CONTROL(EditGenInChgCurrLevel);
VIXA_CONTROL(ComboBoxGenInChgCurrLevel);
// LabelcfgCode heads sixteen check boxes numbered 145 to 160, declared in a mixed order (145, 146,
// 147, 160, 156, and so on) that the array repeats entry for entry; keep both lists in step when
// adding or moving one.
VIXA_CONTROL(LabelcfgCode);
VIXA_CONTROL(CheckBox145);
VIXA_CONTROL(CheckBox146);
VIXA_CONTROL(CheckBox147);
VIXA_CONTROL(CheckBox160);
VIXA_CONTROL(CheckBox156);
VIXA_CONTROL(CheckBox150);
VIXA_CONTROL(CheckBox159);
VIXA_CONTROL(CheckBox149);
VIXA_CONTROL(CheckBox154);
VIXA_CONTROL(CheckBox151);
VIXA_CONTROL(CheckBox152);
VIXA_CONTROL(CheckBox153);
VIXA_CONTROL(CheckBox155);
VIXA_CONTROL(CheckBox158);
VIXA_CONTROL(CheckBox157);
VIXA_CONTROL(CheckBox148);
// User service: dry contacts (TabSheet24): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(GroupBoxDryContact);
// GroupBoxDryContact holds eight rows, LabelIPDry1 to LabelIPDry4 then LabelOPDry1 to LabelOPDry4,
// each followed by the edit and combo box with the same digit, which ties the three controls of a
// row together.
VIXA_CONTROL(LabelIPDry1);
VIXA_CONTROL(EditIPDry1);
VIXA_CONTROL(ComboBoxIPDry1);
VIXA_CONTROL(LabelIPDry2);
VIXA_CONTROL(EditIPDry2);
VIXA_CONTROL(ComboBoxIPDry2);
VIXA_CONTROL(LabelIPDry3);
VIXA_CONTROL(EditIPDry3);
VIXA_CONTROL(ComboBoxIPDry3);
VIXA_CONTROL(LabelIPDry4);
VIXA_CONTROL(EditIPDry4);
VIXA_CONTROL(ComboBoxIPDry4);
VIXA_CONTROL(LabelOPDry1);
VIXA_CONTROL(EditOPDry1);
VIXA_CONTROL(ComboBoxOPDry1);
VIXA_CONTROL(LabelOPDry2);
VIXA_CONTROL(EditOPDry2);
VIXA_CONTROL(ComboBoxOPDry2);
VIXA_CONTROL(LabelOPDry3);
VIXA_CONTROL(EditOPDry3);
VIXA_CONTROL(ComboBoxOPDry3);
VIXA_CONTROL(LabelOPDry4);
VIXA_CONTROL(EditOPDry4);
VIXA_CONTROL(ComboBoxOPDry4);
// Rated settings: system codes (TabSheetSysCode1): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(Editsyscode1);
// Sixteen check boxes, CheckBox1 to CheckBox16, follow Editsyscode1 out of numeric order (13
// before 12, 10 after 14, 11 after 15), and the array keeps that same order.
VIXA_CONTROL(CheckBox1);
VIXA_CONTROL(CheckBox2);
VIXA_CONTROL(CheckBox3);
VIXA_CONTROL(CheckBox4);
VIXA_CONTROL(CheckBox5);
VIXA_CONTROL(CheckBox6);
VIXA_CONTROL(CheckBox7);
VIXA_CONTROL(CheckBox8);
VIXA_CONTROL(CheckBox9);
VIXA_CONTROL(CheckBox13);
VIXA_CONTROL(CheckBox12);
VIXA_CONTROL(CheckBox14);
VIXA_CONTROL(CheckBox10);
VIXA_CONTROL(CheckBox15);
VIXA_CONTROL(CheckBox11);
VIXA_CONTROL(CheckBox16);
// Rated settings: capacities (TabSheetSysCode4): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(Editsyscode4);
// CheckBox161 to CheckBox176 follow Editsyscode4, with 172 down to 167 in falling order and 174
// before 173; the array repeats this order too.
VIXA_CONTROL(CheckBox161);
VIXA_CONTROL(CheckBox162);
VIXA_CONTROL(CheckBox163);
VIXA_CONTROL(CheckBox164);
VIXA_CONTROL(CheckBox165);
VIXA_CONTROL(CheckBox166);
VIXA_CONTROL(CheckBox172);
VIXA_CONTROL(CheckBox171);
VIXA_CONTROL(CheckBox170);
VIXA_CONTROL(CheckBox169);
VIXA_CONTROL(CheckBox168);
VIXA_CONTROL(CheckBox167);
VIXA_CONTROL(CheckBox174);
VIXA_CONTROL(CheckBox173);
VIXA_CONTROL(CheckBox175);
VIXA_CONTROL(CheckBox176);
// User service: system (TabSheet15): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(LabelMode);
VIXA_CONTROL(EditModeOld);
VIXA_CONTROL(ComboBoxMode);
VIXA_CONTROL(LabelNum);
VIXA_CONTROL(EditNumOld);
VIXA_CONTROL(ComboBoxNum);
VIXA_CONTROL(LabelID);
VIXA_CONTROL(EditIdOld);
VIXA_CONTROL(ComboBoxID);
VIXA_CONTROL(LabelOutV);
VIXA_CONTROL(EditOutVOld);
// In TabSheet15, rows whose new value is typed use an edit (EditOutV, EditFreq1, EditFreq2,
// EditSdDays and the run-time rows), while the others choose from a combo box; an Edit name
// without a suffix can therefore hold either the current or the new value.
VIXA_CONTROL(EditOutV);
VIXA_CONTROL(LabelFreq1);
VIXA_CONTROL(EditFreq1Old);
VIXA_CONTROL(EditFreq1);
VIXA_CONTROL(LabelFreq2);
VIXA_CONTROL(EditFreq2Old);
VIXA_CONTROL(EditFreq2);
VIXA_CONTROL(LabelBklTime);
// EditBlkPrd is the current-value edit of the LabelBklTime row, between that label and
// ComboBoxBklTime; its name does not share the row's Bkl part, so find it by position.
VIXA_CONTROL(EditBlkPrd);
VIXA_CONTROL(ComboBoxBklTime);
VIXA_CONTROL(LabelLogoShowTime);
VIXA_CONTROL(EditLogoShowTime);
VIXA_CONTROL(EditLogoShowTimeNew);
VIXA_CONTROL(LabelSerialNo);
// Edit3 and Edit4 are the two edits of the LabelSerialNo row, in the row's current-then-new
// positions; their names give no hint of the row.
VIXA_CONTROL(Edit3);
VIXA_CONTROL(Edit4);
VIXA_CONTROL(LabelSdEnable);
VIXA_CONTROL(EditSdEnableOld);
VIXA_CONTROL(ComboBoxSdEnable);
VIXA_CONTROL(LabelSdDays);
VIXA_CONTROL(EditSdDaysOld);
VIXA_CONTROL(EditSdDays);
VIXA_CONTROL(LabelModRedundant);
VIXA_CONTROL(EditModRedundantOld);
VIXA_CONTROL(ComboBoxModRedundant);
VIXA_CONTROL(LabelBypVoltUpLmt);
VIXA_CONTROL(EditBypVoltUpLmtOld);
VIXA_CONTROL(ComboBoxBypVoltUpLmt);
VIXA_CONTROL(LabelBypVoltDnLmt);
VIXA_CONTROL(EditBypVoltDnLmtOld);
VIXA_CONTROL(ComboBoxBypVoltDnLmt);
VIXA_CONTROL(LabelBypFreqRange);
VIXA_CONTROL(EditBypFreqRangeOld);
VIXA_CONTROL(ComboBoxBypFreqRange);
VIXA_CONTROL(LabelBattTxRecDelay);
VIXA_CONTROL(EditBattTxRecDlyOld);
VIXA_CONTROL(ComboBoxBattTxRecDly);
VIXA_CONTROL(LabelEodEndSysStart);
VIXA_CONTROL(EditEodEndSysStartOld);
VIXA_CONTROL(ComboBoxEodEndSysStart);
VIXA_CONTROL(LabelAgingCurr);
VIXA_CONTROL(EditAgingCurrOld);
VIXA_CONTROL(ComboBoxAgingCurr);
VIXA_CONTROL(LabelFan3Level);
VIXA_CONTROL(EditFan3LevelOld);
VIXA_CONTROL(ComboBoxFan3Level);
VIXA_CONTROL(LabelAllowLostPhsWork);
VIXA_CONTROL(EditAllowLostPhsWork);
VIXA_CONTROL(ComboBoxAllowLostPhsWork);
VIXA_CONTROL(LabelDeltaTmpErrRange);
VIXA_CONTROL(EditDeltaTmpErrRange);
VIXA_CONTROL(ComboBoxDeltaTmpErrRange);
VIXA_CONTROL(LabelFanFaultOff);
VIXA_CONTROL(EditFanFaultOff);
VIXA_CONTROL(ComboBoxFanFaultOff);
VIXA_CONTROL(LabelMotorMode);
VIXA_CONTROL(EditMotorMode);
VIXA_CONTROL(ComboBoxMotorMode);
VIXA_CONTROL(LabelFreqTransMode);
VIXA_CONTROL(EditFreqTransMode);
VIXA_CONTROL(ComboBoxFreqTransMode);
VIXA_CONTROL(LabelBypBackfeedProtectEnable);
VIXA_CONTROL(EditBypBackfeedProtectEnable);
VIXA_CONTROL(ComboBoxBypBackfeedProtectEnable);
VIXA_CONTROL(LabelOverVoltFastCheck);
VIXA_CONTROL(EditOverVoltFastCheck);
VIXA_CONTROL(ComboBoxOverVoltFastCheck);
VIXA_CONTROL(LabelChgFailAlmEn);
VIXA_CONTROL(EditChgFailAlmEn);
VIXA_CONTROL(ComboBoxChgFailAlmEn);
VIXA_CONTROL(LabelOpShortTxBypEn);
VIXA_CONTROL(EditOpShortTxBypEn);
VIXA_CONTROL(ComboBoxOpShortTxBypEn);
VIXA_CONTROL(LabelModFanRunTime);
VIXA_CONTROL(EditModFanRunTimeOld);
VIXA_CONTROL(EditModFanRunTimeNew);
VIXA_CONTROL(LabelBypFanRunTime);
VIXA_CONTROL(EditBypFanRunTimeOld);
VIXA_CONTROL(EditBypFanRunTimeNew);
VIXA_CONTROL(LabelModCapacitorRunTime);
VIXA_CONTROL(EditModCapacitorRunTimeOld);
VIXA_CONTROL(EditModCapacitorRunTimeNew);
VIXA_CONTROL(LabelSlaveStandbyTime);
VIXA_CONTROL(EditSlaveStandbyTimeOld);
VIXA_CONTROL(EditSlaveStandbyTimeNew);
VIXA_CONTROL(LabelGenInChgOff);
VIXA_CONTROL(EditGenInChgOff);
VIXA_CONTROL(ComboBoxGenInChgOff);
VIXA_CONTROL(LabelMainFBDetEn);
VIXA_CONTROL(EditMainFBDetEn);
VIXA_CONTROL(ComboBoxMainFBDetEn);
VIXA_CONTROL(LabelInvCtrWay);
VIXA_CONTROL(EditInvCtrWay);
VIXA_CONTROL(ComboBoxInvCtrWay);
VIXA_CONTROL(LabelPowerMods);
VIXA_CONTROL(EditPowerMods);
VIXA_CONTROL(ComboBoxPowerMods);
VIXA_CONTROL(LabelGenInExtChgrModEn);
VIXA_CONTROL(EditGenInExtChgrModEn);
VIXA_CONTROL(ComboBoxGenInExtChgrModEn);
VIXA_CONTROL(LabelSysTime);
// The LabelSysTime row has four controls after its caption (EditSysTimeOld, the two
// DateTimePickers and SpeedButtonTime), where every other row of TabSheet15 has two.
VIXA_CONTROL(EditSysTimeOld);
VIXA_CONTROL(DateTimePickerDataNew);
VIXA_CONTROL(DateTimePickerTimeNew);
VIXA_CONTROL(SpeedButtonTime);
VIXA_CONTROL(LabelCabDustMaintTime);
VIXA_CONTROL(EditCabDustMaintTimeOld);
VIXA_CONTROL(EditCabDustMaintTimeNew);
VIXA_CONTROL(LabelSoftStartTime);
VIXA_CONTROL(EditSoftStartTime);
VIXA_CONTROL(ComboBoxSoftStartTime);
// User service: battery (TabSheet16): sub-pages, groups, caption labels, current-value edits and
// new-value controls.
VIXA_CONTROL(LabelBattType);
// EditBattType is the current value of its row despite having no Old suffix, while in the
// LabelTempComp row the unsuffixed EditTempComp is the new value; read roles from position, not
// from suffixes.
VIXA_CONTROL(EditBattType);
VIXA_CONTROL(ComboBoxBattType);
VIXA_CONTROL(LabelBattNum);
VIXA_CONTROL(EditBattNumOld);
VIXA_CONTROL(ComboBoxBattNum);
VIXA_CONTROL(LabelBattAh);
VIXA_CONTROL(EditBattAh);
// EditBattAh and EditBattAhNew follow a third naming pattern, a plain current edit with a New
// edit, alongside the Old-and-plain and Old-and-New pairs; the row order alone decides each role.
VIXA_CONTROL(EditBattAhNew);
VIXA_CONTROL(LabelFloat);
VIXA_CONTROL(EditFloatOld);
VIXA_CONTROL(ComboBoxFloat);
VIXA_CONTROL(LabelBoost);
VIXA_CONTROL(EditBoostOld);
VIXA_CONTROL(ComboBoxBoost);
// Label72, Label73 and Label74 caption the Eod1, Eod2 and Chg rows; like Label94, only the
// controls that follow show which row each one captions.
VIXA_CONTROL(Label72);
VIXA_CONTROL(EditEod1Old);
VIXA_CONTROL(ComboBoxEod1);
VIXA_CONTROL(Label73);
VIXA_CONTROL(EditEod2Old);
VIXA_CONTROL(ComboBoxEod2);
VIXA_CONTROL(Label74);
VIXA_CONTROL(EditChgOld);
VIXA_CONTROL(ComboBoxChg);
VIXA_CONTROL(LabelTempComp);
VIXA_CONTROL(EditTempCompOld);
VIXA_CONTROL(EditTempComp);
VIXA_CONTROL(LabelBoostLmt);
VIXA_CONTROL(EditBoostLmtOld);
VIXA_CONTROL(EditBoostLmt);
VIXA_CONTROL(LabelBoostPrd);
VIXA_CONTROL(EditBoostPrdOld);
VIXA_CONTROL(EditBoostPrd);
VIXA_CONTROL(LabelDischgPrd);
VIXA_CONTROL(EditDischgPrdOld);
VIXA_CONTROL(EditDischgPrd);
VIXA_CONTROL(LabelDeepDischgTime);
VIXA_CONTROL(EditDeepDischgTimeOld);
VIXA_CONTROL(EditDeepDischgTime);
VIXA_CONTROL(LabelNoBattDetPrd);
VIXA_CONTROL(EditNoBattDetPrdOld);
VIXA_CONTROL(EditNoBattDetPrd);
VIXA_CONTROL(LabelNoBattDetOffTime);
VIXA_CONTROL(EditNoBattDetOffTimeOld);
VIXA_CONTROL(EditNoBattDetOffTime);
// The rows from LabelBattRunTime to LabelChgModCurrLimit each pair an Old edit with a New edit, so
// all five take typed new values.
VIXA_CONTROL(LabelBattRunTime);
VIXA_CONTROL(EditBattRunTimeOld);
VIXA_CONTROL(EditBattRunTimeNew);
VIXA_CONTROL(LabelBattOvTmp);
VIXA_CONTROL(EditBattOvTmpOld);
VIXA_CONTROL(EditBattOvTmpNew);
VIXA_CONTROL(LabelBattAmbientOvTmp);
VIXA_CONTROL(EditBattAmbientOvTmpOld);
VIXA_CONTROL(EditBattAmbientOvTmpNew);
VIXA_CONTROL(LabelStandbyTime);
VIXA_CONTROL(EditStandbyTimeOld);
VIXA_CONTROL(EditStandbyTimeNew);
VIXA_CONTROL(LabelChgModCurrLimit);
VIXA_CONTROL(EditChgModCurrLimitOld);
VIXA_CONTROL(EditChgModCurrLimitNew);
VIXA_CONTROL(LabelBattLowVoltMult);
// The last two rows, LabelBattLowVoltMult and LabelBattLmtChgCurrent, return to an unsuffixed
// current edit with a combo box for the new value, and they end both the battery section and the
// array.
VIXA_CONTROL(EditBattLowVoltMult);
VIXA_CONTROL(ComboBoxBattLowVoltMult);
VIXA_CONTROL(LabelBattLmtChgCurrent);
VIXA_CONTROL(EditBattLmtChgCurrent);
VIXA_CONTROL(ComboBoxBattLmtChgCurrent);

// Lists every control declared above exactly once; only the two password panels are moved to the
// front, and otherwise the entries follow declaration order. ButtonRateRd and ButtonSeverRd alone
// carry kNotShown and 39 entries carry kPageNotBuilt, so a new control needs both a VIXA_CONTROL
// line and an entry here to keep the one-to-one match.
inline constexpr ControlDecl kSettingsPagesControls[] = {
    {PanelPassword},
    {LabelPassword},
    {EditPassword},
    {ButtonPassword},
    {Panelpassword2},
    {Labelpassword2},
    {Editpassword2},
    {Buttonpasswod2},
    {ButtonRateRd, kNotShown},
    {ButtonRateSettingSend},
    {ButtonCfgCodeSet},
    {ButtonOutTranfAuxV1, kPageNotBuilt},
    {ButtonOutTranfAuxV2, kPageNotBuilt},
    {ButtonInTranfOrigV1, kPageNotBuilt},
    {ButtonInTranfOrigV2, kPageNotBuilt},
    {ButtonSeverRd, kNotShown},
    {ButtonSaveSet},
    {ButtonSeverSend},
    {ButtonDryContactSet},
    {ButtonBattSetSend},
    {ScrollBox1},
    {ScrollBox2},
    {ScrollBox3, kPageNotBuilt},
    {GroupBoxSeverSet},
    {GroupBoxBattSet},
    {Panel1, kPageNotBuilt},
    {LabelHintServSet},
    {LabelHintBatt},
    {LabelHintSysCode5},
    {GroupBoxUpsEvent, kPageNotBuilt},
    {CheckBoxBattNotConn, kPageNotBuilt},
    {CheckBoxMaintCBClosed, kPageNotBuilt},
    {CheckBoxEPO, kPageNotBuilt},
    {CheckBoxManTranByp, kPageNotBuilt},
    {CheckBoxBypFail, kPageNotBuilt},
    {CheckBoxBypSeqErr, kPageNotBuilt},
    {CheckBoxBypOvLoadTout, kPageNotBuilt},
    {CheckBoxBypFreqOvTrack, kPageNotBuilt},
    {CheckBoxExceedTxTimeLmt, kPageNotBuilt},
    {CheckBoxBypOvLoad, kPageNotBuilt},
    {CheckBoxOpShorted, kPageNotBuilt},
    {CheckBoxUtilityAbnormal, kPageNotBuilt},
    {CheckBoxOnUpsInhibited, kPageNotBuilt},
    {CheckBoxBattEOD, kPageNotBuilt},
    {CheckBoxBypVoltAbnormal, kPageNotBuilt},
    {CheckBoxGenIp, kPageNotBuilt},
    {CheckBoxIpNeutralLost, kPageNotBuilt},
    {CheckBoxBypFanFail, kPageNotBuilt},
    {CheckBoxLostRedundant, kPageNotBuilt},
    {CheckBoxEODSysInhibited, kPageNotBuilt},
    {CheckBoxRecFail, kPageNotBuilt},
    {CheckBoxInvFail, kPageNotBuilt},
    {CheckBoxRecOvTemp, kPageNotBuilt},
    {CheckBoxUnitFanFail, kPageNotBuilt},
    {CheckBoxOpOvLoad, kPageNotBuilt},
    {CheckBoxOvLoadTout, kPageNotBuilt},
    {CheckBoxInvOvTemp, kPageNotBuilt},
    {CheckBoxInvProtect, kPageNotBuilt},
    {CheckBoxBattVoltLow, kPageNotBuilt},
    {CheckBoxBattReverse, kPageNotBuilt},
    {CheckBoxManualShutdown, kPageNotBuilt},
    {TabSheetSysCode1},
    {TabSheetSysCode4},
    {TabSheetSysCode5},
    {GroupBoxRateSet},
    {Label28},
    {Edit21},
    {ComboBox16},
    {Label37},
    {Edit1},
    {EditUseCabCap},
    {Label29},
    {Edit22},
    {ComboBox17},
    {Label34},
    {Edit2},
    {EditUseModCap},
    {Label30},
    {Edit23},
    {ComboBox18},
    {Label31},
    {Edit24},
    {ComboBox20},
    {Label32},
    {Edit25},
    {ComboBox19},
    {Label33},
    {Edit26},
    {ComboBox21},
    {TabSheet15},
    {TabSheet16},
    {TabSheet17},
    {TabSheet24},
    {TabSheet25, kPageNotBuilt},
    {GroupBoxUpsInfo},
    {LabelUPSMode},
    {EditUPSModeOld},
    {EditUPSModeNew},
    {LabelUPSType},
    {EditUPSTypeOld},
    {EditUPSTypeNew},
    {LabelCompanyName},
    {EditCompanyNameOld},
    {EditCompanyNameNew},
    {GroupBoxCfgCode1},
    {GroupBoxCfgCode2},
    {EditCfgCode1},
    {LabelDormancyLoadLevel},
    {EditDormancyLoadLevelOld},
    {ComboBoxDormancyLoadLevel},
    {LabelRotationPrt},
    {EditRotationPrtOld},
    {ComboBoxRotationPrt},
    {Label94},
    {EditAmbOvTmpShutdown},
    {ComboBoxAmbOvTmpShutdown},
    {LabelGenInChgCurrLevel},
    {EditGenInChgCurrLevel},
    {ComboBoxGenInChgCurrLevel},
    {LabelcfgCode},
    {CheckBox145},
    {CheckBox146},
    {CheckBox147},
    {CheckBox160},
    {CheckBox156},
    {CheckBox150},
    {CheckBox159},
    {CheckBox149},
    {CheckBox154},
    {CheckBox151},
    {CheckBox152},
    {CheckBox153},
    {CheckBox155},
    {CheckBox158},
    {CheckBox157},
    {CheckBox148},
    {GroupBoxDryContact},
    {LabelIPDry1},
    {EditIPDry1},
    {ComboBoxIPDry1},
    {LabelIPDry2},
    {EditIPDry2},
    {ComboBoxIPDry2},
    {LabelIPDry3},
    {EditIPDry3},
    {ComboBoxIPDry3},
    {LabelIPDry4},
    {EditIPDry4},
    {ComboBoxIPDry4},
    {LabelOPDry1},
    {EditOPDry1},
    {ComboBoxOPDry1},
    {LabelOPDry2},
    {EditOPDry2},
    {ComboBoxOPDry2},
    {LabelOPDry3},
    {EditOPDry3},
    {ComboBoxOPDry3},
    {LabelOPDry4},
    {EditOPDry4},
    {ComboBoxOPDry4},
    {Editsyscode1},
    {CheckBox1},
    {CheckBox2},
    {CheckBox3},
    {CheckBox4},
    {CheckBox5},
    {CheckBox6},
    {CheckBox7},
    {CheckBox8},
    {CheckBox9},
    {CheckBox13},
    {CheckBox12},
    {CheckBox14},
    {CheckBox10},
    {CheckBox15},
    {CheckBox11},
    {CheckBox16},
    {Editsyscode4},
    {CheckBox161},
    {CheckBox162},
    {CheckBox163},
    {CheckBox164},
    {CheckBox165},
    {CheckBox166},
    {CheckBox172},
    {CheckBox171},
    {CheckBox170},
    {CheckBox169},
    {CheckBox168},
    {CheckBox167},
    {CheckBox174},
    {CheckBox173},
    {CheckBox175},
    {CheckBox176},
    {LabelMode},
    {EditModeOld},
    {ComboBoxMode},
    {LabelNum},
    {EditNumOld},
    {ComboBoxNum},
    {LabelID},
    {EditIdOld},
    {ComboBoxID},
    {LabelOutV},
    {EditOutVOld},
    {EditOutV},
    {LabelFreq1},
    {EditFreq1Old},
    {EditFreq1},
    {LabelFreq2},
    {EditFreq2Old},
    {EditFreq2},
    {LabelBklTime},
    {EditBlkPrd},
    {ComboBoxBklTime},
    {LabelLogoShowTime},
    {EditLogoShowTime},
    {EditLogoShowTimeNew},
    {LabelSerialNo},
    {Edit3},
    {Edit4},
    {LabelSdEnable},
    {EditSdEnableOld},
    {ComboBoxSdEnable},
    {LabelSdDays},
    {EditSdDaysOld},
    {EditSdDays},
    {LabelModRedundant},
    {EditModRedundantOld},
    {ComboBoxModRedundant},
    {LabelBypVoltUpLmt},
    {EditBypVoltUpLmtOld},
    {ComboBoxBypVoltUpLmt},
    {LabelBypVoltDnLmt},
    {EditBypVoltDnLmtOld},
    {ComboBoxBypVoltDnLmt},
    {LabelBypFreqRange},
    {EditBypFreqRangeOld},
    {ComboBoxBypFreqRange},
    {LabelBattTxRecDelay},
    {EditBattTxRecDlyOld},
    {ComboBoxBattTxRecDly},
    {LabelEodEndSysStart},
    {EditEodEndSysStartOld},
    {ComboBoxEodEndSysStart},
    {LabelAgingCurr},
    {EditAgingCurrOld},
    {ComboBoxAgingCurr},
    {LabelFan3Level},
    {EditFan3LevelOld},
    {ComboBoxFan3Level},
    {LabelAllowLostPhsWork},
    {EditAllowLostPhsWork},
    {ComboBoxAllowLostPhsWork},
    {LabelDeltaTmpErrRange},
    {EditDeltaTmpErrRange},
    {ComboBoxDeltaTmpErrRange},
    {LabelFanFaultOff},
    {EditFanFaultOff},
    {ComboBoxFanFaultOff},
    {LabelMotorMode},
    {EditMotorMode},
    {ComboBoxMotorMode},
    {LabelFreqTransMode},
    {EditFreqTransMode},
    {ComboBoxFreqTransMode},
    {LabelBypBackfeedProtectEnable},
    {EditBypBackfeedProtectEnable},
    {ComboBoxBypBackfeedProtectEnable},
    {LabelOverVoltFastCheck},
    {EditOverVoltFastCheck},
    {ComboBoxOverVoltFastCheck},
    {LabelChgFailAlmEn},
    {EditChgFailAlmEn},
    {ComboBoxChgFailAlmEn},
    {LabelOpShortTxBypEn},
    {EditOpShortTxBypEn},
    {ComboBoxOpShortTxBypEn},
    {LabelModFanRunTime},
    {EditModFanRunTimeOld},
    {EditModFanRunTimeNew},
    {LabelBypFanRunTime},
    {EditBypFanRunTimeOld},
    {EditBypFanRunTimeNew},
    {LabelModCapacitorRunTime},
    {EditModCapacitorRunTimeOld},
    {EditModCapacitorRunTimeNew},
    {LabelSlaveStandbyTime},
    {EditSlaveStandbyTimeOld},
    {EditSlaveStandbyTimeNew},
    {LabelGenInChgOff},
    {EditGenInChgOff},
    {ComboBoxGenInChgOff},
    {LabelMainFBDetEn},
    {EditMainFBDetEn},
    {ComboBoxMainFBDetEn},
    {LabelInvCtrWay},
    {EditInvCtrWay},
    {ComboBoxInvCtrWay},
    {LabelPowerMods},
    {EditPowerMods},
    {ComboBoxPowerMods},
    {LabelGenInExtChgrModEn},
    {EditGenInExtChgrModEn},
    {ComboBoxGenInExtChgrModEn},
    {LabelSysTime},
    {EditSysTimeOld},
    {DateTimePickerDataNew},
    {DateTimePickerTimeNew},
    {SpeedButtonTime},
    {LabelCabDustMaintTime},
    {EditCabDustMaintTimeOld},
    {EditCabDustMaintTimeNew},
    {LabelSoftStartTime},
    {EditSoftStartTime},
    {ComboBoxSoftStartTime},
    {LabelBattType},
    {EditBattType},
    {ComboBoxBattType},
    {LabelBattNum},
    {EditBattNumOld},
    {ComboBoxBattNum},
    {LabelBattAh},
    {EditBattAh},
    {EditBattAhNew},
    {LabelFloat},
    {EditFloatOld},
    {ComboBoxFloat},
    {LabelBoost},
    {EditBoostOld},
    {ComboBoxBoost},
    {Label72},
    {EditEod1Old},
    {ComboBoxEod1},
    {Label73},
    {EditEod2Old},
    {ComboBoxEod2},
    {Label74},
    {EditChgOld},
    {ComboBoxChg},
    {LabelTempComp},
    {EditTempCompOld},
    {EditTempComp},
    {LabelBoostLmt},
    {EditBoostLmtOld},
    {EditBoostLmt},
    {LabelBoostPrd},
    {EditBoostPrdOld},
    {EditBoostPrd},
    {LabelDischgPrd},
    {EditDischgPrdOld},
    {EditDischgPrd},
    {LabelDeepDischgTime},
    {EditDeepDischgTimeOld},
    {EditDeepDischgTime},
    {LabelNoBattDetPrd},
    {EditNoBattDetPrdOld},
    {EditNoBattDetPrd},
    {LabelNoBattDetOffTime},
    {EditNoBattDetOffTimeOld},
    {EditNoBattDetOffTime},
    {LabelBattRunTime},
    {EditBattRunTimeOld},
    {EditBattRunTimeNew},
    {LabelBattOvTmp},
    {EditBattOvTmpOld},
    {EditBattOvTmpNew},
    {LabelBattAmbientOvTmp},
    {EditBattAmbientOvTmpOld},
    {EditBattAmbientOvTmpNew},
    {LabelStandbyTime},
    {EditStandbyTimeOld},
    {EditStandbyTimeNew},
    {LabelChgModCurrLimit},
    {EditChgModCurrLimitOld},
    {EditChgModCurrLimitNew},
    {LabelBattLowVoltMult},
    {EditBattLowVoltMult},
    {ComboBoxBattLowVoltMult},
    {LabelBattLmtChgCurrent},
    {EditBattLmtChgCurrent},
    {ComboBoxBattLmtChgCurrent},
};

}  // namespace vixa::ctl
