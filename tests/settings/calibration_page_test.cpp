// The calibration page in the presentation model: every row's controls are declared, the page
// text initialisation shows the rows, captions and sub-pages of the type, the current values and
// condition labels land in their controls, and the range hint follows the focus.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/controls/calibration_controls.h"
#include "model/controls/main_window_controls.h"
#include "settings/calibration.h"
#include "texts/hint_texts.h"
#include "texts/local_text.h"

namespace vixa {
namespace {

TEST(CalibrationPage, EveryRowControlIsDeclared) {
  UiModel ui{ctl::kMainWindow};
  // Get throws for a name the window does not declare.
  for (const CalibRow& r : CalibRows) {
    SCOPED_TRACE(std::string(r.measuredEdit));
    EXPECT_NO_THROW(ui.Get(r.label));
    EXPECT_NO_THROW(ui.Get(r.measuredEdit));
    EXPECT_NO_THROW(ui.Get(r.button));
    if (!r.currentEdit.empty()) {
      EXPECT_NO_THROW(ui.Get(r.currentEdit));
    }
    EXPECT_EQ(CalibRowByButton(r.button), &r);
  }
  EXPECT_THROW(ui.Get("EditModMsrInvVoltD"), std::logic_error);
  EXPECT_EQ(CalibRowByButton("ButtonConnect"), nullptr);
}

TEST(CalibrationPage, TextInitShowsTheRowsAndCaptionsOfTheLayout) {
  UiModel ui{ctl::kMainWindow};
  // Type 6 with a three-phase input: layout 4.
  CalibPageTextInit(ui, 6, 4, kLangEn, 1);
  const struct {
    const char* label;
    bool shown;
    const char* caption;
  } rows[] = {
      {ctl::Label38, true, "INV Volt"},          {ctl::Label39, false, "INV Volt B"},
      {ctl::Label41, true, "Bypass Volt"},       {ctl::LabelAdjIpA, true, "Input Volt A"},
      {ctl::LabelAdjIpC, true, "Input Volt C"},  {ctl::LabelInvDcA, true, "INV DC Volt"},
      {ctl::LabelInvDcB, false, "INV DC Volt B"}, {ctl::LabelBattVoltPos, true, "Batt Volt Pos"},
      {ctl::LabelBattVoltNeg, false, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(ui.Get(r.label).visible, r.shown);
    if (r.caption != nullptr) {
      EXPECT_EQ(ui.Get(r.label).caption, r.caption);
    }
  }
  // A hidden row hides its edits and button as well.
  EXPECT_FALSE(ui.Get(ctl::EditModMsrInvVoltB).visible);
  EXPECT_FALSE(ui.Get(ctl::EditModCurrentInvValB).visible);
  EXPECT_FALSE(ui.Get(ctl::Button1).visible);
  EXPECT_TRUE(ui.Get(ctl::EditModMsrInvVoltA).visible);
  // The transformer rows' current edits never show.
  EXPECT_FALSE(ui.Get(ctl::EditOutTranfAuxV1Old).visible);
  EXPECT_TRUE(ui.Get(ctl::EditOutTranfAuxV1New).visible);
  EXPECT_EQ(ui.Get(ctl::ButtonModVoltAdj).caption, "Calibrate");
  EXPECT_EQ(ui.Get(ctl::TabSheetModVoltAdj).caption, "Module Calibration");

  // The same page in layout 0, simplified Chinese: every row with its phase letter.
  CalibPageLayout(ui, 0, kLangCn);
  EXPECT_TRUE(ui.Get(ctl::Label39).visible);
  EXPECT_TRUE(ui.Get(ctl::LabelBattVoltNeg).visible);
  EXPECT_EQ(ui.Get(ctl::Label38).caption, "逆变电压A");
}

TEST(CalibrationPage, SubPagesAndTheFirstShownFollowTheType) {
  const struct {
    int type;
    bool module, cabinet, transformer;
    int first;
  } cases[] = {{0, true, true, true, 0},   {3, true, false, true, 0},
               {5, true, false, false, 0}, {8, false, false, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    UiModel ui{ctl::kMainWindow};
    CalibPageTextInit(ui, c.type, CalibLayout(c.type, 0), kLangEn, 1);
    EXPECT_EQ(ui.Get(ctl::TabSheetModVoltAdj).visible, c.module);
    EXPECT_EQ(ui.Get(ctl::TabSheetCabVoltAdj).visible, c.cabinet);
    EXPECT_EQ(ui.Get(ctl::TabSheetTransfAdj).visible, c.transformer);
    EXPECT_EQ(ui.Get(ctl::PageControlAdj).itemIndex, c.first);
  }
}

TEST(CalibrationPage, TitleVariantTwoShowsThePanelWithItsEntryAndButtonDisabled) {
  UiModel ui{ctl::kMainWindow};
  ui[ctl::PanelModVoltAdj].visible = false;  // opened before
  CalibPageTextInit(ui, 1, 2, kLangEn, 2);
  EXPECT_TRUE(ui.Get(ctl::PanelModVoltAdj).visible);
  EXPECT_FALSE(ui.Get(ctl::EditModVoltAdjPwd).enabled);
  EXPECT_FALSE(ui.Get(ctl::ButtonModVoltAdjPwdOK).enabled);
  // Other titles leave the panel as it is and enable the entry.
  UiModel other{ctl::kMainWindow};
  other[ctl::PanelModVoltAdj].visible = false;
  CalibPageTextInit(other, 1, 2, kLangEn, 1);
  EXPECT_FALSE(other.Get(ctl::PanelModVoltAdj).visible);
  EXPECT_TRUE(other.Get(ctl::ButtonModVoltAdjPwdOK).enabled);
}

TEST(CalibrationPage, ViewLandsInTheCurrentEditsAndConditionLabels) {
  UiModel ui{ctl::kMainWindow};
  Images img{};
  img.DataImage[71] = 0x0005;
  img.DataImage[72] = 2291;
  img.DataImage[50] = 2705;
  img.DataImage[25] = 2302;
  img.StatusImage[81] = 1;
  CalibView view;
  ModVoltAdjDisplay(img, 2, kLangEn, view);
  CabVoltAdjDisplay(img, 2, kLangEn, view);
  CalibPageShow(ui, view);
  EXPECT_EQ(ui.Get(ctl::EditModCurrentInvValA).caption, "229.1");
  EXPECT_EQ(ui.Get(ctl::EditBattPos).caption, "270.5");
  EXPECT_EQ(ui.Get(ctl::EditCabOpVoltA1).caption, "230.2");
  EXPECT_EQ(ui.Get(ctl::EditOutTranfAuxV1Old).caption, "0.0");
  EXPECT_EQ(ui.Get(ctl::Label47).caption, "Current unit ID:5");
  EXPECT_EQ(ui.Get(ctl::Label63).caption, "");
  // No supply: the cabinet values go and the cabinet label says why.
  img.StatusImage[81] = 0;
  CabVoltAdjDisplay(img, 2, kLangEn, view);
  CalibPageShow(ui, view);
  EXPECT_EQ(ui.Get(ctl::EditCabOpVoltA1).caption, "");
  EXPECT_EQ(ui.Get(ctl::Label63).caption, HintText[kHintConditionsNotOk].Str(kLangEn));
}

TEST(CalibrationPage, RangeHintFollowsTheFocusOfTheMeasuredEdits) {
  UiModel ui{ctl::kMainWindow};
  const struct {
    const char* edit;
    int hint;
  } cases[] = {{ctl::EditModMsrInvVoltA, 7}, {ctl::EditMstrBattNeg, 7}, {ctl::EditCabBypVoltC2, 7},
               {ctl::EditModMsrInvDCVoltB, 8}, {ctl::EditInTranfOrigV2New, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    EXPECT_TRUE(CalibEntryEnter(ui, c.edit, kLangCht));
    EXPECT_EQ(ui.Get(ctl::LabelModVoltAdjHint).caption,
              HintText[static_cast<std::size_t>(c.hint)].Str(kLangCht));
    EXPECT_TRUE(CalibEntryLeave(ui, c.edit));
    EXPECT_EQ(ui.Get(ctl::LabelModVoltAdjHint).caption, " ");
  }
  // A current-value edit is no entry: the hint stays.
  ui[ctl::LabelModVoltAdjHint].caption = "x";
  EXPECT_FALSE(CalibEntryEnter(ui, ctl::EditModCurrentInvValA, kLangEn));
  EXPECT_EQ(ui.Get(ctl::LabelModVoltAdjHint).caption, "x");
}

}  // namespace
}  // namespace vixa
