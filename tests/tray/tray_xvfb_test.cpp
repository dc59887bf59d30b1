// The tray icon for real: an X server (Xvfb) with a tray host from Debian (trayer), both started
// here and stopped by their process ids. The window closes into the tray after the one-time
// question, a left click on the icon brings it back, a right click opens the tray menu, and the
// menu's exit item ends the program. Skipped when Xvfb or trayer is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "app/shell_ui.h"
#include "texts/shell_texts.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace vixa::app {
namespace {

namespace fs = std::filesystem;
using testing::RunUntil;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

// A child process, stopped (SIGTERM, then SIGKILL) and reaped by its id.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { Stop(); }

  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return pid_ > 0;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Starts Xvfb on a free display; the server writes the display number to a pipe once it
// accepts connections.
std::optional<std::string> StartXvfb(const std::string& program, Child& child) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  // The write end stays open in the server (no close-on-exec).
  const int writeFd = ::fcntl(fds[1], F_DUPFD, 3);
  ::close(fds[1]);
  const bool started = child.Start({program, "-displayfd", std::to_string(writeFd), "-screen", "0",
                                    "1280x800x24", "-nolisten", "tcp"},
                                   {});
  ::close(writeFd);
  std::string number;
  if (started) {
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0) {
      char buf[16];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) return std::nullopt;
  return ":" + number;
}

// A click of `button` (1 left, 3 right) on the tray icon's own X window, delivered through the
// X server.
void ClickTrayWindow(QWidget* trayWindow, int button) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  const xcb_window_t window = static_cast<xcb_window_t>(trayWindow->winId());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const QPoint local(trayWindow->width() / 2, trayWindow->height() / 2);
  const QPoint global = trayWindow->mapToGlobal(local);
  for (const bool press : {true, false}) {
    xcb_button_press_event_t ev{};
    ev.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    ev.detail = static_cast<xcb_button_t>(button);
    ev.time = XCB_CURRENT_TIME;
    ev.root = root;
    ev.event = window;
    ev.child = XCB_NONE;
    ev.root_x = static_cast<int16_t>(global.x());
    ev.root_y = static_cast<int16_t>(global.y());
    ev.event_x = static_cast<int16_t>(local.x());
    ev.event_y = static_cast<int16_t>(local.y());
    ev.state = press ? 0 : static_cast<uint16_t>(XCB_BUTTON_MASK_1 << (button - 1));
    ev.same_screen = 1;
    xcb_send_event(c, 0, window,
                   press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&ev));
  }
  xcb_flush(c);
}

QWidget* TrayIconWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("QSystemTrayIconSys") && w->isVisible()) return w;
  }
  return nullptr;
}

TEST(RealTray, ClosesIntoTheTrayAndComesBackFromIt) {
  const auto xvfb = FindProgram("Xvfb");
  const auto trayer = FindProgram("trayer");
  if (!xvfb || !trayer) GTEST_SKIP() << "needs Xvfb and trayer (Debian packages xvfb, trayer)";

  Child server;
  const auto display = StartXvfb(*xvfb, server);
  ASSERT_TRUE(display) << "Xvfb did not start";
  Child tray;
  ASSERT_TRUE(tray.Start({*trayer, "--edge", "top", "--align", "right", "--widthtype", "pixel",
                          "--width", "120", "--heighttype", "pixel", "--height", "32",
                          "--expand", "false"},
                         {"DISPLAY=" + *display}));

  // A real X display for this process; no desktop bus, so the icon uses the X tray protocol.
  ::setenv("DISPLAY", display->c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  static int argc = 1;
  static char name[] = "test_tray";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ASSERT_TRUE(RunUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000))
      << "the tray host did not come up";

  const vixa::test::ScratchDir scratch("vixa_tray");
  const fs::path dir = scratch.Path();
  const std::string ini = (dir / "VIXA.ini").string();
  {
    QtLayoutFiles layouts;
    MainForm form(nullptr);
    form.State().enumPorts = [] { return std::vector<std::string>{}; };
    AppShell shell(form, {(dir / "upsvixa").string(), ini}, &layouts, platform::kLocaleEnglishUs);
    shell.FormCreate();
    MainWindow window(form);
    int quits = 0;
    ShellUiOptions options;  // the real tray and the real question box
    options.quit = [&quits] { ++quits; };
    ShellUi ui(shell, window, layouts, options);
    window.show();
    ASSERT_TRUE(RunUntil([&] { return window.windowHandle()->isExposed(); }, 5000));
    ASSERT_TRUE(RunUntil([&] { return ui.TrayAvailable() && TrayIconWindow() != nullptr &&
                                      ui.Tray().geometry().width() > 0; },
                         5000))
        << "the icon was not embedded in the tray";

    // First close: the question, answered Yes in its real message box.
    QString asked;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      asked = box->text();
      box->button(QMessageBox::Yes)->click();
    });
    answer.start();
    EXPECT_FALSE(window.close());
    answer.stop();
    EXPECT_EQ(asked, ToQ(ShellMessages[kMsgMinimizeToTray].Str(kLangEn)));
    ASSERT_TRUE(RunUntil([&] { return !window.isVisible(); }, 3000));
    EXPECT_EQ(platform::IniFile(ini).ReadString("Window", "ExitToPallet", ""), "1");
    EXPECT_TRUE(ui.Tray().isVisible());

    // A left click on the icon brings the window back.
    ClickTrayWindow(TrayIconWindow(), 1);
    ASSERT_TRUE(RunUntil([&] { return window.isVisible(); }, 5000))
        << "a click on the tray icon did not show the window";
    ASSERT_TRUE(RunUntil([&] { return window.windowHandle()->isExposed(); }, 5000));

    // The second close hides without asking (a question box here would be answered No and be
    // seen as the close ending the program).
    bool askedAgain = false;
    QTimer refuse;
    refuse.setInterval(20);
    QObject::connect(&refuse, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        askedAgain = true;
        box->button(QMessageBox::No)->click();
      }
    });
    refuse.start();
    EXPECT_FALSE(window.close());
    refuse.stop();
    EXPECT_FALSE(askedAgain);
    ASSERT_TRUE(RunUntil([&] { return !window.isVisible(); }, 3000));

    // A right click opens the tray menu: software settings, exit.
    ClickTrayWindow(TrayIconWindow(), 3);
    ASSERT_TRUE(RunUntil([&] { return ui.TrayMenu().isVisible(); }, 5000));
    ASSERT_EQ(ui.TrayMenu().actions().size(), 2);
    EXPECT_EQ(ui.TrayMenu().actions()[0]->text(), ToQ(TrayMenuTexts[0].text.Str(kLangEn)));
    EXPECT_EQ(ui.TrayMenu().actions()[1]->text(), ToQ(TrayMenuTexts[1].text.Str(kLangEn)));
    ui.TrayMenu().actions()[1]->trigger();  // exit: the end, without any question
    ui.TrayMenu().hide();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window.isVisible());
  }
  app.reset();
}

}  // namespace
}  // namespace vixa::app
