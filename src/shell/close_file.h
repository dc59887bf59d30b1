// The record of what the document-saving program closed before the last PC shutdown
// ("CLOSEAPP.INI") and the window TfmCloseFile that shows it at the next start.
//
// Layout: [Main] AppNumber (n), App0..App(n-1) (section name of each application, empty ones
// skipped), ShowMsg (non-zero: a record waits to be shown); per application [<section>] Title
// (default the section name), FileNumber (m), File0..File(m-1) (paths of the saved documents).
//
// The file lives beside the executable (this system has no common directory for such files),
// where the document-saving program writes it. It is read afresh every time, as a profile file
// (regular files of at most 1 MB only). AppNumber and FileNumber count no further than the
// entries their section holds, so a crafted count cannot keep the window busy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vixa {

inline constexpr std::string_view kCloseAppFileName = "CLOSEAPP.INI";

// "CLOSEAPP.INI" in the directory of the executable at `executablePath`.
std::string CloseAppFilePathBeside(std::string_view executablePath);

class TfmCloseFile {
 public:
  explicit TfmCloseFile(std::string path) : path_(std::move(path)) {}

  // Activation: fills listbox1 and then, as a click on it would, ListBox2.
  void FormActivate();
  // Fills ListBox2 for the selected line of listbox1.
  void listbox1Click();

  // Lines of the first list: one per recorded application with a section name.
  std::vector<std::string> listbox1;
  // The selected line of listbox1 (-1: none).
  int listbox1Selected = 0;
  std::vector<std::string> ListBox2;

 private:
  std::string path_;
  // Section name behind each line of listbox1 (lines and applications differ when App entries
  // are empty, so the selection maps through this list).
  std::vector<std::string> sections_;
};

// Main window activation: when `showSaveFile` (CheckBoxShowSaveFile) is ticked and ShowMsg is
// non-zero, writes ShowMsg = 0 and returns true: the window is to be shown (modal). Otherwise
// returns false and leaves the file alone.
bool CloseFileRecordDue(const std::string& path, bool showSaveFile);

}  // namespace vixa
