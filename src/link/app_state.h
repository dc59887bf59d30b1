// The program-wide state shared by the link and the pages: register images, the link status, UPS
// type, module lists, language and branding, and the presentation model. The link's sub-machines
// keep their own state (see monitor_link.h).
// Everything runs on the UI thread, so none of it needs locking.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/images.h"
#include "link/link_diagnostics.h"
#include "model/controls/main_window_controls.h"
#include "model/ui_model.h"

namespace vixa {

class SerialPort;
class LinkHooks;

struct Images {
  DataImageT DataImage;
  StatusImageT StatusImage;
  ModuleDataImageT ModuleDataImage;
  SettingImageT SettingImage;
  SettingImageT SettingEditImage;
  StatusLowImageT PrevStatus;
};

// The link's state as the pages, the indicators and the reports show it. The link writes it; the
// state of each of its sub-machines stays inside the link.
struct LinkStatus {
  bool LinkOk = false;
  int BaudValue = 0;  // rate in use (0 while no rate is known)
  // The images hold no reading: set from the start and whenever they are cleared (link lost,
  // disconnect, a new connection), cleared when an acquisition cycle ends with the link up or a
  // field-data snapshot is restored. The pages show their values as not current meanwhile.
  bool ValuesStale = true;
};

struct ModuleState {
  std::uint32_t ModuleMask = 0;
  std::uint32_t PrevModuleMask = 0;
  std::vector<int> PresentModuleIDs;
  int ModuleCount = 0;
  int PolledModuleID = 0;
};

struct AppState {
  UiModel ui{ctl::kMainWindow};
  Images img;
  LinkStatus link;
  ModuleState mod;
  // How the replies went since the connection was made.
  LinkDiagnostics diag;

  int UpsType = 1;
  // Number of module status rows that apply to UpsType (recounted at connect).
  int ModuleFlagRowCount = 0;

  // Version text saved with a field-data snapshot; a loaded snapshot replaces it with its own.
  std::string SnapshotVersion = "Version 1.83_E";

  int LanguageIndex = 0;
  int CustomerIndex = 4;
  int TitleIndex = 1;

  // Timers that handlers start and stop; the front end runs each one while its flag is set.
  bool Timer1Enabled = true;
  bool TimerGetComPortEnabled = true;

  SerialPort* ComPort1 = nullptr;  // the monitoring port; owned by the front end
  LinkHooks* hooks = nullptr;
  // Lists the system's serial ports (the front end supplies the platform's enumeration).
  std::function<std::vector<std::string>()> enumPorts;
  // Current local date and time as the status bar shows it.
  std::function<std::string()> nowText;
  bool PortOpen() const;
};

}  // namespace vixa
