// The document-saving program against windows on an X server of the test's own (Xvfb): a window
// that takes the close request closes and is recorded, a window without it and one that ignores
// it are left open (never killed), this tool's own window is spared, and CLOSEAPP.INI holds the
// record with ShowMsg = 1. Skipped when Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "closeapp/close_windows.h"
#include "platform/ini_file.h"
#include "support/scratch_dir.h"

// Declared here so the Xvfb spawn below can hand Xvfb the test process's own environment.
extern char** environ;

namespace vixa::closeapp {
namespace {

namespace fs = std::filesystem;

// Xvfb on a free display, stopped by its id.
class Xvfb {
 public:
  // Starts Xvfb with -displayfd, which makes Xvfb pick a free display and write its number and a
  // newline to the given descriptor. If the binary is absent, the pipe fails, the spawn fails or
  // no number arrives, display_ stays empty.
  Xvfb() {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    // F_DUPFD returns a copy at 3 or above without close-on-exec, so Xvfb inherits it under the
    // number passed on its command line, while the O_CLOEXEC original is closed at once.
    const int writeFd = ::fcntl(fds[1], F_DUPFD, 3);
    ::close(fds[1]);
    const std::string fdText = std::to_string(writeFd);
    std::vector<const char*> argv = {"/usr/bin/Xvfb", "-displayfd", fdText.c_str(), "-screen",
                                     "0", "640x480x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Xvfb's stderr goes to /dev/null so its start-up chatter stays out of the test output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves pid_ at -1, which skips the read loop here and the kill in the
    // destructor.
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv.data()),
                    environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeFd);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Each poll waits up to 10 s for more bytes, and reading stops at the first newline, at end of
    // file or at a timeout. For example, "1\n" trims to "1" and gives display ":1".
    while (pid_ > 0 && ::poll(&p, 1, 10000) > 0) {
      char buf[16];
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    // An empty display_ makes every CloseAppXvfb test skip in SetUp.
    if (!number.empty()) display_ = ":" + number;
  }
  // Only a spawned Xvfb is stopped, and it is reaped so no zombie outlives the fixture.
  ~Xvfb() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Interns with only_if_exists 0, so the atom is created if it is new. A missing reply yields
// XCB_ATOM_NONE, and the reply is freed either way.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// An application window: its class, its title and whether it takes the close request.
xcb_window_t MakeWindow(xcb_connection_t* c, const std::string& instanceAndClass,
                        const std::string& title, bool closeRequest) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t w = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  // WM_CLASS holds the instance and the class, each ended by a NUL. That is why callers pass
  // strings with embedded NULs and an explicit length, such as "editor\0Editor\0" with length 14.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(instanceAndClass.size()), instanceAndClass.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(title.size()), title.data());
  // Listing WM_DELETE_WINDOW in WM_PROTOCOLS is what marks a window as one that takes the close
  // request. Without it the window has no such protocol.
  if (closeRequest) {
    const xcb_atom_t del = Atom(c, "WM_DELETE_WINDOW");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32,
                        1, &del);
  }
  // The flush sends the creation and mapping before the program under test starts looking at
  // windows.
  xcb_map_window(c, w);
  xcb_flush(c);
  return w;
}

// A destroyed window gives no reply, so it counts as not viewable.
bool Viewable(xcb_connection_t* c, xcb_window_t w) {
  auto* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  return v;
}

class CloseAppXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (x_.Display().empty()) GTEST_SKIP() << "Xvfb not available";
    c_ = xcb_connect(x_.Display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c_));
  }
  void TearDown() override {
    if (c_) xcb_disconnect(c_);
  }

  // Runs the program on the test's display while this side answers close requests of the
  // windows in `obey` by destroying them.
  int RunProgram(const std::vector<xcb_window_t>& obey, const std::string& wait) {
    // The program gets DISPLAY as its only environment variable, and its record goes to this
    // fixture's scratch directory.
    const std::string ini = (dir_ / "CLOSEAPP.INI").string();
    const std::string display = "DISPLAY=" + x_.Display();
    std::vector<const char*> argv = {UPSVIXA_CLOSEAPP_PATH, "--wait", wait.c_str(), "--ini",
                                     ini.c_str(), nullptr};
    std::vector<const char*> envp = {display.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv.data()),
                    const_cast<char**>(envp.data())) != 0)
      return -1;
    const xcb_atom_t protocols = Atom(c_, "WM_PROTOCOLS");
    int status = 0;
    // Runs at most 2000 rounds of 10 ms, about 20 s. After that the program is killed and -1 is
    // returned.
    for (int i = 0; i < 2000; ++i) {
      while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
        // The mask drops the bit set on events sent with SendEvent, which is how another client's
        // close request arrives.
        if ((ev->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
          auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
          for (xcb_window_t w : obey) {
            // Only windows in `obey` are destroyed, and requests_ counts just those. A window
            // outside `obey` that gets a request stays mapped, like one that ignores it.
            if (m->window == w && m->type == protocols) {
              ++requests_;
              xcb_destroy_window(c_, w);
              xcb_flush(c_);
            }
          }
        }
        std::free(ev);
      }
      // WNOHANG lets the loop keep answering events until the program has exited, then returns its
      // exit code.
      if (::waitpid(pid, &status, WNOHANG) == pid) return WEXITSTATUS(status);
      ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  // "<absent>" as the default tells a missing key apart from an empty value.
  std::string Ini(const std::string& section, const std::string& key) {
    return platform::IniFile((dir_ / "CLOSEAPP.INI").string()).ReadString(section, key, "<absent>");
  }

  Xvfb x_;
  xcb_connection_t* c_ = nullptr;
  vixa::test::ScratchDir scratch_{"vixa_closeapp"};
  const fs::path dir_ = scratch_.Path();
  int requests_ = 0;
};

TEST_F(CloseAppXvfb, ClosesWhatTakesTheRequestAndRecordsIt) {
  const xcb_window_t editor = MakeWindow(c_, std::string("editor\0Editor\0", 14), "notes.txt - Editor", true);
  const xcb_window_t plain = MakeWindow(c_, std::string("plain\0Plain\0", 12), "No close request", false);
  const xcb_window_t stubborn = MakeWindow(c_, std::string("stub\0Stubborn\0", 14), "Stubborn", true);
  const xcb_window_t ours = MakeWindow(c_, std::string("upsvixa\0Upsvixa\0", 16), "UPS monitor", true);
  // Only the editor answers here. The stubborn window receives the request but is not in `obey`,
  // so the program must move on without killing it.
  ASSERT_EQ(RunProgram({editor}, "1"), 0);
  EXPECT_EQ(requests_, 1) << "only the editor's request is answered here";
  EXPECT_FALSE(Viewable(c_, editor));
  // Left open, never killed: no close request, a request ignored, and this tool's own window.
  EXPECT_TRUE(Viewable(c_, plain));
  EXPECT_TRUE(Viewable(c_, stubborn));
  EXPECT_TRUE(Viewable(c_, ours));

  EXPECT_EQ(Ini("Main", "AppNumber"), "1");
  EXPECT_EQ(Ini("Main", "ShowMsg"), "1");
  // App0 holds the name of the section that describes the first recorded application.
  const std::string section = Ini("Main", "App0");
  EXPECT_EQ(section, "Editor");
  EXPECT_EQ(Ini(section, "Title"), "notes.txt - Editor");
  EXPECT_EQ(Ini(section, "FileNumber"), "0");
}

TEST_F(CloseAppXvfb, NothingOpenGivesAnEmptyRecordStillToBeShown) {
  // With no application windows, the program still writes a record with zero applications and
  // ShowMsg set.
  ASSERT_EQ(RunProgram({}, "0"), 0);
  EXPECT_EQ(Ini("Main", "AppNumber"), "0");
  EXPECT_EQ(Ini("Main", "ShowMsg"), "1");
}

TEST(CloseAppProgram, WithoutADisplayNothingIsRecorded) {
  const vixa::test::ScratchDir dir("vixa_closenod");
  const std::string ini = dir.File("CLOSEAPP.INI");
  std::vector<const char*> argv = {UPSVIXA_CLOSEAPP_PATH, "--ini", ini.c_str(), nullptr};
  // A display number no server runs, so the connection fails. Exit code 1 and no INI file are
  // expected.
  std::vector<const char*> envp = {"DISPLAY=:987654", nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv.data()),
                        const_cast<char**>(envp.data())),
            0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(ini));
}

TEST(CloseRecord, TwoWindowsOfOneClassGetTwoSections) {
  const vixa::test::ScratchDir dir("vixa_closerec");
  const std::string ini = dir.File("CLOSEAPP.INI");
  // A previous record with AppNumber=5 and an extra section, which the new write must replace
  // entirely.
  std::ofstream(ini) << "[Main]\r\nAppNumber=5\r\n[Old]\r\nTitle=from before\r\n";
  AppWindow one{1, "term", "Term", "one", true};
  AppWindow two{2, "term", "Term", "two", true};
  // The second window of class Term gets the section name "Term_2", so the two records do not
  // overwrite each other.
  ASSERT_TRUE(WriteCloseRecord(ini, {one, two}));
  platform::IniFile f(ini);
  EXPECT_EQ(f.ReadInteger("Main", "AppNumber", -1), 2);
  EXPECT_EQ(f.ReadString("Main", "App0", ""), "Term");
  EXPECT_EQ(f.ReadString("Main", "App1", ""), "Term_2");
  EXPECT_EQ(f.ReadString("Term_2", "Title", ""), "two");
  EXPECT_FALSE(f.SectionExists("Old")) << "the record is of the last shutdown only";
}

}  // namespace
}  // namespace vixa::closeapp
