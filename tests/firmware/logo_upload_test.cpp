// The logo picture, its image, and the block protocol tick by tick against the simulated
// display behind a scripted port.
#include "firmware/logo_upload.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "link/codec.h"
#include "link/fake_port.h"
#include "sim_logo.h"

namespace vixa {
namespace {

namespace fs = std::filesystem;

// Builds the text of a C array of n bytes, sixteen to a line, as the logo parser reads it; byte i
// is (i * 37 + 11) & 0xFF, so byte 0 is 0x0B and byte 1 is 0x30, and the varied values would show
// a dropped or reordered byte.
std::string LogoText(std::size_t n) {
  std::string t = "const unsigned char logo[] = {\n";
  for (std::size_t i = 0; i < n; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%02X, ", static_cast<unsigned>((i * 37 + 11) & 0xFF));
    t += b;
    if (i % 16 == 15) t += "\n";
  }
  return t + "};\n";
}

TEST(LogoPicture, TextToDataBytes) {
  // The expected bytes pin how the parser treats an uppercase X, a prefix run on from another
  // digit and a single digit at the end of the text, so a change to any of those rules shows here.
  EXPECT_EQ(LogoDataFromText("0x12,0xab 0XCD 00x12 0x1"),
            (std::vector<std::uint8_t>{0x12, 0xAB, 0x10}));
  EXPECT_TRUE(LogoDataFromText("no pairs here 0 1 2").empty());
  // A character that is not a hex digit after the prefix still yields a byte, here 0x01, rather
  // than being skipped.
  EXPECT_EQ(LogoDataFromText("0xZ1"), (std::vector<std::uint8_t>{0x01}));
}

TEST(LogoPicture, ImageHeaderAndLrc) {
  // Three data bytes give an eight-byte image: a four-byte header whose first two bytes carry the
  // data length high byte first (0, 3), the data, and a final LRC over the seven bytes before it.
  const std::vector<std::uint8_t> data = {1, 2, 3};
  const auto image = BuildLogoImage(data);
  ASSERT_EQ(image.size(), 8u);
  EXPECT_EQ(image[0], 0);
  EXPECT_EQ(image[1], 3);
  EXPECT_EQ(image[2], 0xF0);
  EXPECT_EQ(image[3], 0x28);
  EXPECT_EQ(image[7], LRC(image.data(), 7));
  EXPECT_EQ(LogoStartFrame(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x00, 0x24}));
  EXPECT_EQ(LogoEndFrame(), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0x51, 0xE4}));
}

TEST(LogoPicture, FilesThatCannotBeSent) {
  // The process id in the directory name keeps concurrent test runs from sharing files.
  const fs::path dir = fs::temp_directory_path() / ("logo_file_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // Text with no byte pairs ends in NoData, while a path that does not exist ends in Unreadable.
  EXPECT_EQ(ReadLogoFile(write("none.logo", "nothing")).end, LogoFileEnd::NoData);
  EXPECT_EQ(ReadLogoFile((dir / "missing.logo").string()).end, LogoFileEnd::Unreadable);
  // The image is the data plus five bytes, so 9595 data bytes give exactly 9600.
  const auto fits = ReadLogoFile(write("fits.logo", LogoText(9595)));
  EXPECT_EQ(fits.end, LogoFileEnd::Ok);
  EXPECT_EQ(fits.image.size(), 9600u);
  // One byte more than the display's buffer holds: refused before anything is sent.
  const auto big = ReadLogoFile(write("big.logo", LogoText(9596)));
  EXPECT_EQ(big.end, LogoFileEnd::TooLarge);
  EXPECT_TRUE(big.image.empty());
  fs::remove_all(dir);
}

// Mended: a picture name that is a directory, a FIFO or a device, or a text longer than any
// picture that fits, is refused unread with the reason (it was read until memory ran out, or
// blocked on the FIFO). A text just within the cap is still read.
TEST(LogoPicture, NamesThatAreNoRegularFileOrTooLongAreNotRead) {
  const fs::path dir = fs::temp_directory_path() / ("logo_kinds_" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder.logo");
  ASSERT_EQ(::mkfifo((dir / "fifo.logo").c_str(), 0600), 0);
  // Padding after a fitting picture makes the text one byte over the cap.
  const std::string picture = LogoText(9595);
  ASSERT_LT(picture.size(), kLogoFileMaxBytes);
  // long.logo holds the fitting picture padded with spaces to kLogoFileMaxBytes + 1 bytes and
  // edge.logo to exactly kLogoFileMaxBytes, so the cap is checked on both sides of its boundary.
  std::ofstream(dir / "long.logo") << picture << std::string(kLogoFileMaxBytes + 1 - picture.size(), ' ');
  std::ofstream(dir / "edge.logo") << picture << std::string(kLogoFileMaxBytes - picture.size(), ' ');
  const struct {
    const char* name;
    fs::path path;
    const char* reason;
  } cases[] = {
      {"directory", dir / "folder.logo", "not a regular file"},
      {"FIFO", dir / "fifo.logo", "not a regular file"},
      {"device", "/dev/zero", "not a regular file"},
      {"over 256 KB", dir / "long.logo", "larger than 256 KB"},
      {"missing", dir / "none.logo", "no such file"},
  };
  ::alarm(20);  // a read that blocks ends the test program
  // Each case must end as Unreadable with its own reason text, compared exactly, and with an empty
  // image.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LogoFile f = ReadLogoFile(c.path.string());
    EXPECT_EQ(f.end, LogoFileEnd::Unreadable);
    EXPECT_EQ(f.reason, c.reason);
    EXPECT_TRUE(f.image.empty());
  }
  ::alarm(0);
  // The trailing spaces of a text exactly at the cap are ignored and the picture inside still
  // gives its 9600-byte image.
  const LogoFile edge = ReadLogoFile((dir / "edge.logo").string());
  EXPECT_EQ(edge.end, LogoFileEnd::Ok);
  EXPECT_EQ(edge.image.size(), 9600u);
  fs::remove_all(dir);
}

class LogoTransferTest : public ::testing::Test {
 protected:
  // Replaces the simulated display with a fresh one built from options and routes every request
  // the transfer writes through the display's Take, whose reply the port hands back; the port is
  // then opened so the transfer can write.
  void Attach(sim::SimLogoOptions options = {}) {
    display_ = sim::SimLogoDisplay(options);
    port_.responder = [this](const Bytes& req, int) {
      const auto r = display_.Take(req.data(), req.size());
      return Bytes(r.begin(), r.end());
    };
    port_.Open("/dev/ttyLOGO", 9600);
  }
  // Ticks until the machine ends (at most `limit` ticks); returns the ticks used.
  int Run(int limit = 5000) {
    int ticks = 0;
    // LogoStep is read before each tick, so an ended machine takes no further tick, and limit
    // bounds one that never ends.
    while (t_.LogoStep() != 0 && ticks < limit) {
      t_.Tick();
      ++ticks;
    }
    return ticks;
  }

  test::FakePort port_;
  sim::SimLogoDisplay display_;
  // Members are initialised in declaration order, so port_, declared first, is already built when
  // t_ is constructed with it.
  LogoTransfer t_{port_};
};

TEST_F(LogoTransferTest, ImagesOf256And257BytesTakeOneAndTwoDataFrames) {
  struct Case { std::size_t data; std::size_t frames; std::size_t lastLen; };
  // Image size is data plus five: 251 bytes give 256, one full frame; 252 give 257, a full frame
  // and a one-byte frame; 9595 give 9600, 37 full frames and a 128-byte last one.
  for (const Case& c : {Case{251, 1, 256}, Case{252, 2, 1}, Case{9595, 38, 128}}) {
    SCOPED_TRACE(c.data);
    Attach();
    // port_ is shared by all cases, so the previous case's frames are dropped before counting.
    port_.sent.clear();
    std::vector<std::uint8_t> data(c.data);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    const auto image = BuildLogoImage(data);
    t_.Begin(image);
    Run();
    EXPECT_EQ(t_.End(), LogoEnd::Done);
    EXPECT_EQ(t_.DataFramesSent(), c.frames);
    EXPECT_TRUE(display_.ImageValid());
    EXPECT_EQ(display_.Image(), image);
    EXPECT_EQ(display_.FirstAddress(), kLogoBaseType1);
    // start, data frames, end
    ASSERT_EQ(port_.sent.size(), c.frames + 2);
    // sent[0] is the start frame, so index c.frames is the last data frame; its first four bytes
    // are its address, high byte first, each 256 above the frame before.
    const Bytes& last = port_.sent[c.frames].frame;
    EXPECT_EQ(last.size(), 6 + c.lastLen + 2);
    const std::uint32_t lastAddr = (last[0] << 24) | (last[1] << 16) | (last[2] << 8) | last[3];
    EXPECT_EQ(lastAddr, kLogoBaseType1 + 256 * (c.frames - 1));
  }
}

TEST_F(LogoTransferTest, ATypeTwoDisplayBeforeAnyTypeOneGetsAddressesFromZero) {
  // A type 2 display gets its data frames addressed from 0 rather than from kLogoBaseType1.
  Attach({.displayType = 2});
  t_.Begin(BuildLogoImage(std::vector<std::uint8_t>(300, 0x5A)));
  Run();
  EXPECT_EQ(t_.End(), LogoEnd::Done);
  EXPECT_EQ(display_.FirstAddress(), 0u);
}

TEST_F(LogoTransferTest, EachPhaseFailureEndsWithItsResult) {
  struct Case { sim::SimLogoOptions options; LogoEnd end; };
  for (const Case& c : {Case{{.displayType = 3}, LogoEnd::Unidentified},
                        Case{{.silent = true}, LogoEnd::HandshakeFailed},
                        Case{{.failDataReplies = 100}, LogoEnd::DataFailed}}) {
    // A new transfer per case keeps failure counts, which carry across uploads, from leaking
    // between cases.
    LogoTransfer t(port_);
    display_ = sim::SimLogoDisplay(c.options);
    port_.responder = [this](const Bytes& req, int) {
      const auto r = display_.Take(req.data(), req.size());
      return Bytes(r.begin(), r.end());
    };
    port_.Open("/dev/ttyLOGO", 9600);
    t.Begin(BuildLogoImage(std::vector<std::uint8_t>(600, 1)));
    int ticks = 0;
    while (t.LogoStep() != 0 && ticks++ < 5000) t.Tick();
    EXPECT_EQ(t.End(), c.end);
  }
}

TEST_F(LogoTransferTest, TheStartIsTriedFiveTimesBeforeTheHandshakeFails) {
  const auto start = LogoStartFrame();
  auto startFrames = [&] {
    std::size_t n = 0;
    // Counts each sent frame equal to the start frame, so every retry of the start is counted.
    for (const auto& s : port_.sent) n += s.frame == Bytes(start.begin(), start.end()) ? 1 : 0;
    return n;
  };
  // Four refused starts leave the fifth to succeed; with five refused, the fifth try is the last
  // and no sixth start frame is sent.
  Attach({.failStartReplies = 4});
  port_.sent.clear();
  t_.Begin(BuildLogoImage(std::vector<std::uint8_t>(10, 1)));
  Run();
  EXPECT_EQ(t_.End(), LogoEnd::Done);
  EXPECT_EQ(startFrames(), 5u);

  LogoTransfer fresh(port_);
  Attach({.failStartReplies = 5});
  port_.sent.clear();
  fresh.Begin(BuildLogoImage(std::vector<std::uint8_t>(10, 1)));
  for (int i = 0; i < 5000 && fresh.LogoStep() != 0; ++i) fresh.Tick();
  EXPECT_EQ(fresh.End(), LogoEnd::HandshakeFailed);
  EXPECT_EQ(startFrames(), 5u);
}

TEST_F(LogoTransferTest, DataFailuresCarryOverToTheNextUpload) {
  // t_ is kept between the two uploads: two failed data replies in the first and one in the second
  // add to three, which ends the second upload as DataFailed although it failed only once.
  Attach({.failDataReplies = 2});
  t_.Begin(BuildLogoImage(std::vector<std::uint8_t>(600, 1)));
  Run();
  EXPECT_EQ(t_.End(), LogoEnd::Done);  // two failures: retried
  Attach({.failDataReplies = 1});
  t_.Begin(BuildLogoImage(std::vector<std::uint8_t>(600, 1)));
  Run();
  EXPECT_EQ(t_.End(), LogoEnd::DataFailed);  // the third in all
}

TEST_F(LogoTransferTest, PortErrorsInsideAStepAreRetriedAtTheNextTick) {
  Attach();
  // The first two port writes fail; the transfer repeats the step at a later tick instead of
  // ending, and the upload still completes.
  port_.failWrites = 2;
  t_.Begin(BuildLogoImage(std::vector<std::uint8_t>(20, 1)));
  Run();
  EXPECT_EQ(t_.End(), LogoEnd::Done);
}

}  // namespace
}  // namespace vixa
