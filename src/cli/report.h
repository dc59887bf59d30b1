// What the headless monitor prints after each acquisition cycle.
#pragma once

#include <ostream>

#include "shell/main_form.h"

namespace vixa::cli {

// One JSON object on one line: LinkOk, BaudValue, UpsType, CommState and the images.
void WriteJsonReport(const MainForm& form, std::ostream& out);
// The same images as readable tables, plus the pages' own texts where they exist.
void WriteTextReport(const MainForm& form, int cycle, std::ostream& out);

}  // namespace vixa::cli
