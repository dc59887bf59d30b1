// Register names in the three languages, one per register of the live images and the settings,
// as column B of a field-data workbook shows them.
#pragma once

#include <string>
#include <vector>

namespace vixa {

class RegisterNameTables {
 public:
  // The name of `reg` (1..80, 81..240, 2000..2152, 301..480) in language `lang`; registers
  // 3071..3190 get their built module-alarm name; any other register an empty text.
  static const std::string& Name(int reg, int lang);
  // Module m's integrated alarm word w (register 3071 + 4(m - 1) + w): "# m integrated alarm
  // registerW+1" in English, the same built text in the two Chinese forms.
  static std::string ModuleAlarmName(int reg, int lang);
};

}  // namespace vixa
