// What the headless monitor prints after each acquisition cycle.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/ui_model.h"
#include "shell/main_form.h"

namespace vixa::cli {

// One JSON object on one line: LinkOk, BaudValue, UpsType, CommState, the images, the UPS
// events raised since the previous report (`Events`, their warning texts) and the power-flow
// diagram's last frame (`Flow`: the diagram, the lit paths with their colours and the state
// pictures).
void WriteJsonReport(const MainForm& form, std::ostream& out,
                     const std::vector<std::string>& events = {});
// A JSON string: quotes, backslashes and control characters escaped, UTF-8 kept as it is.
std::string JsonQuoted(std::string_view text);
// The `Flow` object alone.
void WriteJsonFlow(const FlowFrame& frame, std::ostream& out);
// The pages as the window shows them, in the form's language: the home-page labels, the bypass,
// mains, output and battery grids and the monitor version.
void WriteTextReport(const MainForm& form, int cycle, std::ostream& out);

// The language the window would start in: LanguageSet/Language of the settings file beside the
// executable, or the system locale while none is stored.
int GuiStartupLanguage();

}  // namespace vixa::cli
