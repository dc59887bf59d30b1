// Every page table of the main window, in the order of the window: the main form, the
// communication bar, then the pages in navigation order, then the alarm window.
#pragma once

#include "model/controls/alarm_window_controls.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/control_decl.h"
#include "model/controls/help_about_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/measure_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/program_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "model/controls/shutdown_controls.h"
#include "model/controls/status_controls.h"

namespace vixa::ctl {

inline constexpr ControlPage kMainWindow[] = {
    {"main form", kMainFormControls},
    {"communication bar", kCommBarControls},
    {"home page", kHomePageControls},
    {"measurement pages", kMeasurePagesControls},
    {"whole-unit status page", kStatusPagesControls},
    {"module page", kModulePagesControls},
    {"history and maintenance-code pages", kRecordPagesControls},
    {"settings pages", kSettingsPagesControls},
    {"shutdown settings page", kShutdownPageControls},
    {"calibration page", kCalibrationPageControls},
    {"remote control page", kControlPageControls},
    {"programming page", kProgramPageControls},
    {"help and about pages", kHelpAboutPagesControls},
    {"alarm window", kAlarmWindowControls},
};

}  // namespace vixa::ctl
