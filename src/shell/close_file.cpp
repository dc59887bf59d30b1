#include "shell/close_file.h"

#include <algorithm>

#include "platform/ini_file.h"

namespace vixa {

namespace {
constexpr std::string_view kMain = "Main";
}  // namespace

std::string CloseAppFilePathBeside(std::string_view executablePath) {
  const std::size_t slash = executablePath.rfind('/');
  const std::string dir =
      slash == std::string_view::npos ? std::string() : std::string(executablePath.substr(0, slash + 1));
  return dir + std::string(kCloseAppFileName);
}

void TfmCloseFile::FormActivate() {
  platform::IniFile f(path_);
  listbox1.clear();
  sections_.clear();
  const int n = f.ReadInteger(kMain, "AppNumber", 0);
  for (int i = 0; i < n; ++i) {
    const std::string s = f.ReadString(kMain, "App" + std::to_string(i), "");
    if (s.empty()) continue;
    listbox1.push_back(f.ReadString(s, "Title", s));
    sections_.push_back(s);
  }
  listbox1Selected = listbox1.empty() ? -1 : 0;
  listbox1Click();
}

void TfmCloseFile::listbox1Click() {
  ListBox2.clear();
  if (listbox1Selected < 0 || listbox1Selected >= static_cast<int>(sections_.size())) return;
  platform::IniFile f(path_);
  const std::string& s = sections_[static_cast<std::size_t>(listbox1Selected)];
  const int m = f.ReadInteger(s, "FileNumber", 0);
  // At least File0 is read: an application without documents shows one empty line.
  for (int j = 0; j < std::max(m, 1); ++j)
    ListBox2.push_back(f.ReadString(s, "File" + std::to_string(j), ""));
}

bool CloseFileRecordDue(const std::string& path, bool showSaveFile) {
  if (!showSaveFile) return false;
  platform::IniFile f(path);
  if (f.ReadInteger(kMain, "ShowMsg", 0) == 0) return false;
  f.WriteInteger(kMain, "ShowMsg", 0);
  return true;
}

}  // namespace vixa
