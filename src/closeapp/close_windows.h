// The document-saving step before a PC shutdown, on an X11 desktop: every application window is
// asked to close the way a session logout asks it (the window's own close request,
// WM_DELETE_WINDOW), so the application can save or ask about its documents. Nothing is killed:
// a window without that request, or one still open when the time is up, is left as it is.
//
// What closed is recorded in "CLOSEAPP.INI" for the next start: [Main] AppNumber, App0..,
// ShowMsg = 1; one section per application with its Title and FileNumber 0 (the applications
// save their documents themselves, so there are no saved paths to list).
#pragma once

#include <string>
#include <vector>

namespace vixa::closeapp {

struct AppWindow {
  unsigned window = 0;
  std::string wmInstance;  // the instance part of WM_CLASS
  std::string wmClass;     // the class part of WM_CLASS
  std::string title;    // _NET_WM_NAME, else WM_NAME
  bool closeRequest = false;  // WM_DELETE_WINDOW among its WM_PROTOCOLS
};

struct CloseResult {
  std::vector<AppWindow> closed;
  std::vector<AppWindow> leftOpen;
  std::string error;  // no display, for instance
};

// Asks every top-level application window on `display` (empty: $DISPLAY) to close, except those
// whose class or instance is in `spare` (this tool's own windows; any case), and waits at most `waitMs` for them.
CloseResult CloseApplications(const std::string& display, const std::vector<std::string>& spare,
                              int waitMs);

// Writes the record of `closed` to `iniPath` (a fresh file) with ShowMsg = 1.
bool WriteCloseRecord(const std::string& iniPath, const std::vector<AppWindow>& closed);

}  // namespace vixa::closeapp
