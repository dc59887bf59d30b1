#include "shell/close_file.h"

#include <algorithm>
#include <cctype>

#include "platform/ini_file.h"

namespace vixa {

namespace {
constexpr std::string_view kMain = "Main";

// The count `countKey` of `section` (AppNumber, FileNumber), bounded by what the section holds:
// no further than one past the highest entry `prefix`<i> present below the count, and never
// more than the section's entries. A crafted count of 2147483647 thus reads only what is there.
int BoundedCount(const platform::IniFile& f, std::string_view section, std::string_view countKey,
                 std::string_view prefix) {
  const int count = f.ReadInteger(section, countKey, 0);
  if (count <= 0) return count;
  const std::vector<std::string> keys = f.SectionKeys(section);
  long long end = 0;  // one past the highest index present
  for (const std::string& k : keys) {
    if (k.size() <= prefix.size() || k.size() > prefix.size() + 10) continue;
    bool samePrefix = true;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      samePrefix = samePrefix && std::tolower(static_cast<unsigned char>(k[i])) ==
                                     std::tolower(static_cast<unsigned char>(prefix[i]));
    const std::string_view digits = std::string_view(k).substr(prefix.size());
    if (!samePrefix || (digits.size() > 1 && digits[0] == '0')) continue;
    long long index = 0;
    bool number = true;
    for (char c : digits) {
      number = number && c >= '0' && c <= '9';
      index = index * 10 + (c - '0');
    }
    if (number && index < count) end = std::max(end, index + 1);
  }
  return static_cast<int>(std::min<long long>(end, static_cast<long long>(keys.size())));
}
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
  // The count is bounded by the entries the file holds: a huge AppNumber reads no further
  // than the App entries present.
  const int n = BoundedCount(f, kMain, "AppNumber", "App");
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
  const int m = BoundedCount(f, s, "FileNumber", "File");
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
