// The logo upload as the update sheet runs it, on a scripted monitoring port answered by the
// simulated UPS: the preparation command, the hand-over to the second port, the transfer, and
// monitoring back.
#include "firmware/logo_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "link/link_fixture.h"
#include "texts/hint_texts.h"

namespace vixa {
namespace {

namespace fs = std::filesystem;

class LogoSessionTest : public test::LinkTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("logo_session_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    port2.responder = port.responder;
    state.LanguageIndex = kLangEn;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Picture(std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += "0x" + std::string(1, "0123456789ABCDEF"[i % 16]) + "5,";
    const fs::path p = dir_ / ("p" + std::to_string(n) + ".logo");
    std::ofstream(p) << t;
    return p.string();
  }
  // Runs the front end's timers (Timer1 while enabled, TimerUpgrade) until the upload ends.
  int RunUpload(int limit = 20000) {
    int ticks = 0;
    while (session.TimerUpgradeOn() && ticks < limit) {
      if (state.Timer1Enabled) Tick();
      session.TimerUpgradeTimer();
      ++ticks;
    }
    return ticks;
  }

  fs::path dir_;
  test::FakePort port2;
  LogoSession session{link, port2};
};

TEST_F(LogoSessionTest, AnUploadHandsTheLineOverAndBack) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }));
  const std::string file = Picture(600);
  ASSERT_EQ(session.ButtonUpLogoClick(file), LogoClickEnd::Started);
  EXPECT_FALSE(state.ui[ctl::ButtonConnect].enabled);
  EXPECT_FALSE(session.ButtonUpLogoEnabled());
  RunUpload();
  EXPECT_FALSE(session.TimerUpgradeOn());
  EXPECT_EQ(session.Result(), LogoEnd::Done);
  EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Upgrade logo ok, please restart UPS"});
  // The preparation command went out through the scheduler before the hand-over.
  ASSERT_TRUE(ups.LastCommand().has_value());
  EXPECT_EQ(ups.Commands().front().reg, 357);
  EXPECT_TRUE(ups.LogoDone());
  EXPECT_EQ(ups.LogoBytes(), ReadLogoFile(file).image);
  EXPECT_EQ(port2.openedName, "/dev/ttyUPS");
  EXPECT_FALSE(port2.IsOpen());
  // Monitoring resumes.
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(state.Timer1Enabled);
  EXPECT_TRUE(state.ui[ctl::ButtonConnect].enabled);
  const std::size_t before = port.sent.size();
  Ticks(100);
  EXPECT_GT(port.sent.size(), before);
}

// Mended: a second port that cannot be opened ends the upload once, and monitoring resumes.
TEST_F(LogoSessionTest, AFailedHandOverEndsTheUploadOnceAndMonitoringResumes) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }));
  port2.refuseOpen = true;
  ASSERT_EQ(session.ButtonUpLogoClick(Picture(50)), LogoClickEnd::Started);
  const int ticks = RunUpload(500);
  EXPECT_LT(ticks, 100);
  EXPECT_FALSE(session.TimerUpgradeOn());
  EXPECT_TRUE(session.HandOverFailed());
  EXPECT_EQ(session.TakeMessages(),
            std::vector<std::string>{HintText[kHintPortUnavailable].Str(kLangEn)});
  for (int i = 0; i < 50; ++i) session.TimerUpgradeTimer();
  EXPECT_TRUE(session.TakeMessages().empty());
  EXPECT_TRUE(port.IsOpen());
  EXPECT_TRUE(state.Timer1Enabled);
  EXPECT_TRUE(state.ui[ctl::ButtonConnect].enabled);
}

TEST_F(LogoSessionTest, ClicksThatSendNothing) {
  EXPECT_EQ(session.ButtonUpLogoClick(Picture(10)), LogoClickEnd::NotConnected);
  EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Please connect serial port"});
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }));
  EXPECT_EQ(session.ButtonUpLogoClick(""), LogoClickEnd::NoFile);
  EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"Please chose logo file"});
  std::ofstream(dir_ / "empty.logo") << "nothing here";
  EXPECT_EQ(session.ButtonUpLogoClick((dir_ / "empty.logo").string()), LogoClickEnd::FileError);
  EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"File error"});
  // Larger than the display's buffer: refused before anything is sent.
  EXPECT_EQ(session.ButtonUpLogoClick(Picture(9596)), LogoClickEnd::TooLarge);
  EXPECT_FALSE(session.TimerUpgradeOn());
  EXPECT_FALSE(ups.LastCommand().has_value());
  EXPECT_EQ(session.TakeMessages().size(), 1u);
}

// Mended: a picture name that is a directory, a FIFO or a device, or a text over 256 KB, gives
// "File error" at once (the FIFO blocked the window, /dev/zero filled the memory); nothing is
// sent and the UPS is not asked to get ready.
TEST_F(LogoSessionTest, APictureNameThatIsNoRegularFileOrTooLongIsAFileError) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }));
  fs::create_directories(dir_ / "folder.logo");
  ASSERT_EQ(::mkfifo((dir_ / "fifo.logo").c_str(), 0600), 0);
  std::ofstream(dir_ / "long.logo") << std::string(kLogoFileMaxBytes + 1, ' ');
  ::alarm(20);  // a read that blocks ends the test program
  for (const fs::path& p : {dir_ / "folder.logo", dir_ / "fifo.logo", fs::path("/dev/zero"),
                            dir_ / "long.logo"}) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(session.ButtonUpLogoClick(p.string()), LogoClickEnd::FileError);
    EXPECT_EQ(session.TakeMessages(), std::vector<std::string>{"File error"});
    EXPECT_FALSE(session.TimerUpgradeOn());
  }
  ::alarm(0);
  EXPECT_FALSE(ups.LastCommand().has_value());
}

}  // namespace
}  // namespace vixa
