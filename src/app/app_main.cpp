// upsvixa: the desktop program.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/launch_options.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "app/shell_ui.h"
#include "platform/locale.h"
#include "platform/port_guard.h"
#include "platform/process_hardening.h"
#include "platform/serial_enum.h"
#include "platform/termios_port.h"
#include "platform/tone_output.h"
#include "shell/app_shell.h"
#include "shell/main_form.h"

int main(int argc, char** argv) {
  // Typed passwords and access codes must never end up in a core file.
  vixa::platform::DisableCoreDumps();
  // The options are read before the application object exists, so that --help and mistakes are
  // reported without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  QString error;
  const auto options = vixa::app::ParseLaunchOptions(arguments, error);
  if (!options) {
    std::fprintf(stderr, "upsvixa: %s\n%s", qPrintable(error),
                 qPrintable(vixa::app::LaunchUsage()));
    return 2;
  }
  if (options->help) {
    std::fputs(qPrintable(vixa::app::LaunchUsage()), stdout);
    return 0;
  }

  // Ctrl-C, a kill, a hang-up or a crash must not leave the monitoring port in exclusive use.
  vixa::platform::InstallPortSignalGuard();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("upsvixa"));

  // The window lives on behind the tray icon when closed; the shell decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);

  vixa::platform::TermiosPort port;
  vixa::MainForm form(&port);
  form.State().enumPorts = vixa::platform::EnumSerialPorts;
  // The alarm's speaker: the PC speaker device, else the sound card; without either the
  // warnings still appear and nothing is sounded.
  const std::unique_ptr<vixa::platform::ToneOutput> tone = vixa::platform::OpenToneOutput();
  vixa::TbtBeeper beeper(tone.get());
  form.beeper = &beeper;
  // "VIXA.ini" and the layout files (upsvixa.CHS, .ENU, .CHT) beside the executable.
  const std::string exe = vixa::app::ToStd(QCoreApplication::applicationFilePath());
  vixa::app::QtLayoutFiles layouts;
  vixa::AppShell shell(form, {exe, vixa::SettingsFilePathBeside(exe)}, &layouts,
                       vixa::platform::SystemLocaleId());
  shell.FormCreate(options->language);
  vixa::app::ApplyLaunchOptions(*options, form.Ui());

  vixa::app::MainWindow window(form, &shell.Access(), &shell.ShutdownSettingsPage());
  vixa::app::ShellUi shellUi(shell, window, layouts);
  if (options->page) window.SelectPage(*options->page);
  window.show();
  if (options->connect) QTimer::singleShot(0, &window, [&window] { window.ClickConnect(); });
  if (!options->grabFile.isEmpty()) {
    const QString file = options->grabFile;
    QTimer::singleShot(options->grabAfterMs, &window, [&window, file] {
      if (!window.grab().save(file, "PNG"))
        std::fprintf(stderr, "upsvixa: cannot write %s\n", qPrintable(file));
    });
  }
  if (options->quitAfterMs >= 0)
    QTimer::singleShot(options->quitAfterMs, &app, &QApplication::quit);
  return QApplication::exec();
}
