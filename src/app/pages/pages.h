// The sixteen pages of PageControl1, in navigation order (node i of TreeView1 selects page i).
// Each page is built by its own function in its own file.
#pragma once

#include <QString>
#include <array>
#include <string>

#include "app/pages/page_context.h"
#include "model/controls/settings_controls.h"
#include "texts/shell_texts.h"

class QProgressBar;
class QTableWidget;

namespace vixa::app {

using PageBuilder = void (*)(PageContext&);

struct PageEntry {
  const char* objectName;  // TabSheetN
  PageBuilder build;  // nullptr: the page shows its title only (it has no controls yet)
};

void BuildHomePage(PageContext& ctx);          // TabSheet1
void BuildBypassDataPage(PageContext& ctx);    // TabSheet2
void BuildMainIpDataPage(PageContext& ctx);    // TabSheet3
void BuildOutputDataPage(PageContext& ctx);    // TabSheet5
void BuildBatteryDataPage(PageContext& ctx);   // TabSheet4
void BuildCabStatusPage(PageContext& ctx);     // TabSheet6
void BuildUnitStatusPage(PageContext& ctx);    // TabSheet7
void BuildHislogPage(PageContext& ctx);        // TabSheet21
void BuildMaintCodePage(PageContext& ctx);     // TabSheet12
void BuildRateSettingPage(PageContext& ctx);   // TabSheet9
void BuildServSettingPage(PageContext& ctx);   // TabSheet8
void BuildCalibrationPage(PageContext& ctx);   // TabSheet10
void BuildControlPage(PageContext& ctx);       // TabSheet11
void BuildProgramPage(PageContext& ctx);       // TabSheet20
void BuildHelpPage(PageContext& ctx);          // TabSheet18
void BuildAboutPage(PageContext& ctx);         // TabSheet19
// The PC shutdown sub-page (TabSheet25) of the service settings page.
QWidget* BuildShutdownSubPage(PageContext& ctx, QWidget* parent);

// Shared by the record pages: a read-only grid whose wheel steps also move the current row by
// three, a lime progress bar hidden while idle, and the save dialog asking for a CSV name with
// `proposed` in the program's folder ("" when cancelled).
QTableWidget* MakeRecordGrid(PageContext& ctx, QWidget* parent, const char* name);
QProgressBar* MakeRecordProgress(PageContext& ctx, QWidget* parent, const char* name);
QString AskCsvName(QWidget* parent, const MainForm& form, const std::string& proposed);

inline constexpr std::array<PageEntry, kPageCount> kPages = {{
    {"TabSheet1", BuildHomePage},
    {"TabSheet2", BuildBypassDataPage},
    {"TabSheet3", BuildMainIpDataPage},
    {"TabSheet5", BuildOutputDataPage},
    {"TabSheet4", BuildBatteryDataPage},
    {"TabSheet6", BuildCabStatusPage},
    {"TabSheet7", BuildUnitStatusPage},
    {"TabSheet21", BuildHislogPage},
    {"TabSheet12", BuildMaintCodePage},
    {"TabSheet9", BuildRateSettingPage},
    {"TabSheet8", BuildServSettingPage},
    {"TabSheet10", BuildCalibrationPage},
    {"TabSheet11", BuildControlPage},
    {"TabSheet20", BuildProgramPage},
    {"TabSheet18", BuildHelpPage},
    {"TabSheet19", BuildAboutPage},
}};

}  // namespace vixa::app
