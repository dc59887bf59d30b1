// The programming dialogue driven byte by byte and second by second against a recording link.
#include "firmware/dsp_programmer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "boot_table.h"
#include "fake_prog_link.h"
#include "texts/hint_texts.h"
#include "texts/program_texts.h"

namespace vixa {
namespace {

namespace fs = std::filesystem;
using test::FakeProgLink;

// Opens with the default truncating mode, so an empty vector leaves an existing file present but
// empty; the application test at the end relies on this to empty app.bin.
void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keeps only the low 16 bits and pads to four upper-case digits, e.g. 0x1776 gives "1776" and
// 0x10000 gives "0000". A checksum of 0xFFFF plus one therefore still yields a differing text.
std::string Hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  return b;
}

// Application bytes as the target receives them, and the file that stores them.
struct App {
  // The boot table exactly as the target must receive it.
  std::vector<std::uint8_t> sent;
  // The stored form, with nibbles 6 and 7 swapped. The programmer must undo the swap when it reads
  // the file.
  std::vector<std::uint8_t> file;
};
// Because SwapNibbles67 is its own inverse, a programmer that swaps the file bytes back sends
// exactly `sent`. The full run checks this against the link's writes.
App MakeApp(std::size_t size, std::uint32_t seed) {
  App a;
  a.sent = sim::BuildBootTableOfSize(size, seed);
  a.file = a.sent;
  SwapNibbles67(a.file);
  return a;
}

// Sums big-endian 16-bit words and drops a trailing odd byte, modulo 0x10000. For example, {0x12,
// 0x34, 0x01, 0x02} gives 0x1234 + 0x0102 = 0x1336. This must match FileChecksum and the target's
// reported checksum.
unsigned WordSum(const std::vector<std::uint8_t>& b) {
  unsigned s = 0;
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) s += b[i] * 256u + b[i + 1];
  return s & 0xFFFF;
}

class DspProgrammerTest : public ::testing::Test {
 public:
  // Each test gets its own directory named by process id and test name. Ten kernel files are
  // written, one per DSP type 0 to 4 and erase option. Types 1/0 and 1/1 share a file name, so the
  // later write replaces the earlier one.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("prog_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    for (int dsp = 0; dsp < 5; ++dsp)
      for (int erase = 0; erase < 2; ++erase) {
        auto k = sim::BuildBootTable(0x3F8000u + static_cast<unsigned>(dsp * 2 + erase),
                                     {{0x8000, {0x1111, 0x2222, 0x3333}}});
        WriteFile(dir_ / KernelFileName(dsp, erase), k);
      }
    // A 3000-byte application is written in its file form; tests that need other contents
    // overwrite app.bin.
    app_ = MakeApp(3000, 7);
    WriteFile(dir_ / "app.bin", app_.file);
    p_.kernelDir = dir_.string();
    p_.port = "/dev/ttyPROG";
    p_.baudItem = 9;  // 115200
  }
  // Removes everything the tests created, including FIFOs, folders and symlinks.
  void TearDown() override { fs::remove_all(dir_); }

  // Delivers the whole string as one received chunk. Chunk boundaries matter: the echo-stripping
  // test feeds a line split over two calls.
  void Feed(const std::string& s) {
    p_.Comm1ReceiveData(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  }
  // The count timer runs every second, even with the program timer off. It drives the silence
  // count behind the reset button.
  void Second() {
    if (p_.TimerProgramOn()) p_.TimerProgramTimer();
    p_.TimerProgCntTimer();
  }
  // An ASSERT in a helper returns only from the helper, so a failed click does not stop the
  // calling test.
  void Start() {
    p_.SelectFile((dir_ / "app.bin").string());
    ASSERT_EQ(p_.ButtonProgramClick(), ProgStartEnd::Started);
    link_.TakeSent();
  }
  // From the click to the kernel's 16 line feeds (keys and IDs sent).
  void ToUnlock() {
    // After one second the first ping goes out. The echo "A" locks the rate and sends the kernel,
    // and 16 line feeds move the dialogue to state 22, where keys and IDs go out.
    Start();
    Second();  // first ping
    Feed("A");
    link_.TakeSent();  // the kernel
    Feed(std::string(16, '\n'));
    ASSERT_EQ(p_.ProgLineState(), 22);
    link_.TakeSent();
  }
  // ... to the kernel ready for the application.
  void ToKernelReady() {
    // Any line after the keys moves the state to 33. The next second switches to the chosen rate
    // and pings, and the echo moves the stage to 2.
    ToUnlock();
    Feed("Keys accepted. Connecting\r\n");
    ASSERT_EQ(p_.ProgLineState(), 33);
    Second();  // switches the rate, pings
    Feed("A\r\n");
    ASSERT_EQ(p_.ProgStage(), 2);
    link_.TakeSent();
  }
  void ToApplicationSent() {
    ToKernelReady();
    // The version line moves the state to 44, and the application is written out at that point.
    Feed("Flash API Version 1.00\r\nWaiting for data\r\n");
    ASSERT_EQ(p_.ProgLineState(), 44);
  }
  // A plain substring search over the whole log.
  bool LogHas(const std::string& s) const { return p_.LogText().find(s) != std::string::npos; }
  // Drains the queued messages, so each call returns only those raised since the last one.
  std::vector<std::string> MessageTexts() {
    std::vector<std::string> out;
    for (auto& m : p_.TakeMessages()) out.push_back(m.text);
    return out;
  }

  fs::path dir_;
  App app_;
  FakeProgLink link_;
  // Declared after link_, so link_ is already constructed when p_ is built from it.
  DspProgrammer p_{link_, kLangEn};
};

TEST(ProgramFileForm, ThreeBytesTransformAndSumAsDocumented) {
  std::vector<std::uint8_t> b = {0x16, 0x67, 0xA6};
  SwapNibbles67(b);
  EXPECT_EQ(b, (std::vector<std::uint8_t>{0x17, 0x76, 0xA7}));
  // After the swap the bytes are 0x17, 0x76, 0xA7. The word 0x1776 is summed and the odd trailing
  // byte is dropped.
  EXPECT_EQ(ChecksumOfFileBytes({0x16, 0x67, 0xA6}), 0x1776);
  // Its own inverse; other nibbles unchanged.
  for (int v = 0; v < 256; ++v) {
    const auto x = static_cast<std::uint8_t>(v);
    EXPECT_EQ(SwapNibbles67(SwapNibbles67(x)), x);
    // A byte with no nibble equal to 6 or 7 must come back unchanged. 0x7F becomes 0x6F because
    // only its high nibble is affected.
    if ((v >> 4) != 6 && (v >> 4) != 7 && (v & 15) != 6 && (v & 15) != 7) {
      EXPECT_EQ(SwapNibbles67(x), x);
    }
  }
  EXPECT_EQ(SwapNibbles67(0x66), 0x77);
  EXPECT_EQ(SwapNibbles67(0x7F), 0x6F);
  // An unreadable file gives no value at all rather than a zero sum.
  EXPECT_FALSE(CheckFileSum("/nonexistent/app.bin").has_value());
}

TEST(ProgramFileForm, KernelFileByDspTypeAndEraseOption) {
  struct Case { int dsp, erase; const char* name; };
  for (const Case& c : {Case{0, 0, "Flash28035_All_API.bin"}, Case{0, 1, "Flash28035_API.bin"},
                        Case{1, 0, "Flash2812_API.bin"}, Case{1, 1, "Flash2812_API.bin"},
                        Case{2, 0, "Flash28232_API.bin"}, Case{3, 1, "Flash28335_API.bin"},
                        Case{4, 0, "Flash28062_API.bin"}})
    EXPECT_EQ(KernelFileName(c.dsp, c.erase), c.name) << c.dsp << "/" << c.erase;
  // A DSP type beyond 4 has no kernel, so the name is empty.
  EXPECT_EQ(KernelFileName(5, 0), "");
}

TEST(ProgramFileForm, KeyFilterKeepsHexDigitsAndEditingKeys) {
  // Besides hex digits, backspace, carriage return and the Ctrl+C, Ctrl+V and Ctrl+X codes pass
  // the filter.
  for (char c : std::string("0123456789ABCDEFabcdef\b\r\x03\x16\x18")) EXPECT_TRUE(KeyPressAccepted(c)) << int(c);
  for (char c : std::string("GgxX -+.\t\x01")) EXPECT_FALSE(KeyPressAccepted(c)) << int(c);
}

TEST_F(DspProgrammerTest, AFullRunEndsWithPassWhenTheKernelChecksumMatches) {
  // Type 3 makes the kernel Flash28335_API.bin, the file compared at the echo below.
  p_.dspType = 3;
  p_.SelectFile((dir_ / "app.bin").string());
  EXPECT_EQ(p_.FileChecksum(), WordSum(app_.sent));
  EXPECT_EQ(p_.MemoRec().back(), "Program Checksum = 0x" + Hex4(WordSum(app_.sent)));
  ASSERT_EQ(p_.ButtonProgramClick(), ProgStartEnd::Started);
  EXPECT_EQ(link_.Name(), "/dev/ttyPROG");
  // The port opens at 38400 even though baudItem selects 115200. The chosen rate only takes effect
  // after the keys.
  EXPECT_EQ(link_.Baud(), 38400);
  EXPECT_TRUE(link_.IsOpen());
  EXPECT_FALSE(p_.ButtonProgramEnabled());
  EXPECT_FALSE(p_.TimerGetComPortOn());
  EXPECT_EQ(p_.MemoRec().back(), "Pinging target...");

  // Each second sends one "A" and adds a dot to the memo line, so two seconds turn three dots into
  // five.
  Second();
  Second();
  EXPECT_EQ(link_.TakeSentText(), "AA");
  EXPECT_EQ(p_.MemoRec().back(), "Pinging target.....");
  Feed("A");
  EXPECT_EQ(p_.ProgStage(), 1);
  EXPECT_FALSE(p_.TimerProgramOn());
  EXPECT_EQ(p_.MemoRec()[p_.MemoRec().size() - 2], "Pinging target.....Baudrate locked!");
  EXPECT_EQ(p_.MemoRec().back(), "Bootloading...");
  std::ifstream k(dir_ / "Flash28335_API.bin", std::ios::binary);
  const std::vector<std::uint8_t> kernel((std::istreambuf_iterator<char>(k)), {});
  EXPECT_EQ(link_.TakeSent(), kernel);  // sent unchanged

  // The ROM's echo of the kernel, then the kernel's line feeds.
  Feed(std::string(kernel.begin(), kernel.end()));
  Feed(std::string(16, '\n'));
  EXPECT_EQ(p_.ProgLineState(), 22);
  // Sixteen four-digit fields (eight keys, then eight IDs) make 64 characters. Here every field
  // holds the default F digits.
  EXPECT_EQ(link_.TakeSentText(), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");

  Feed("Keys OK.\r\n");
  EXPECT_EQ(p_.ProgLineState(), 33);
  EXPECT_TRUE(p_.TimerProgramOn());
  EXPECT_EQ(link_.Baud(), 38400);
  Second();  // the first tick of the second autobaud switches the rate before its ping
  EXPECT_TRUE(p_.BaudSwitched());
  ASSERT_FALSE(link_.writes.empty());
  // Each write records the rate in force when it was queued, so 115200 proves the ping followed
  // the switch.
  EXPECT_EQ(link_.writes.back().baud, 115200);
  EXPECT_EQ(link_.TakeSentText(), "A");
  Feed("A\r\n");
  EXPECT_EQ(p_.ProgStage(), 2);
  Feed("Flash API Version 1.00\r\n");
  EXPECT_EQ(p_.ProgLineState(), 44);
  EXPECT_EQ(link_.TakeSent(), app_.sent);  // the application in its transmitted form
  EXPECT_EQ(p_.Outcome(), ProgOutcome::Running);

  // The run passes only when the reported checksum equals the word sum of the bytes actually sent.
  Feed("Programming...\r\nChecksum = 0x" + Hex4(WordSum(app_.sent)) +
       "\r\nYou may now close this window\r\n");
  EXPECT_EQ(p_.Outcome(), ProgOutcome::Pass);
  EXPECT_TRUE(LogHas("Program  Success!"));
  EXPECT_EQ(p_.Progress(), 100);
  // A finished run closes the link and gives back the program button and the port polling timer.
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_TRUE(p_.ButtonProgramEnabled());
  EXPECT_TRUE(p_.TimerGetComPortOn());
  const auto msgs = p_.TakeMessages();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_FALSE(msgs[0].warning);
  EXPECT_EQ(msgs[0].text, "Pass!");
}

TEST_F(DspProgrammerTest, ADifferentKernelChecksumFails) {
  ToApplicationSent();
  // One above the true sum; Hex4's masking keeps it different even at 0xFFFF.
  Feed("Programming...\r\nChecksum = 0x" + Hex4(WordSum(app_.sent) + 1) +
       "\r\nYou may now close this window\r\n");
  EXPECT_EQ(p_.Outcome(), ProgOutcome::ChecksumDiffers);
  EXPECT_TRUE(LogHas("The flash checkSum is not equal to program checkSum "));
  EXPECT_TRUE(LogHas("Program  Failed!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Fail!"});
  EXPECT_EQ(p_.Progress(), 100);
}

// Mended: the log's own "Program Checksum" line is no answer of the target.
TEST_F(DspProgrammerTest, WithoutTheKernelsChecksumLineTheRunFails) {
  ToApplicationSent();
  // A closing report without any "Checksum =" line is still judged as differing, and no Pass box
  // is raised.
  Feed("Flash erase and write done\r\n");
  EXPECT_EQ(p_.Outcome(), ProgOutcome::ChecksumDiffers);
  EXPECT_NE(MessageTexts(), std::vector<std::string>{"Pass!"});
}

// Mended: common words before the application was sent decide nothing.
TEST_F(DspProgrammerTest, WordsBeforeTheApplicationDoNotEndTheRun) {
  ToKernelReady();
  // Extra words after the version text still move the state to 44 and send the application, and
  // the run stays open.
  Feed("Flash API Version 1.00 and now waiting\r\n");
  EXPECT_EQ(p_.ProgLineState(), 44);
  EXPECT_EQ(p_.Outcome(), ProgOutcome::Running);
  EXPECT_TRUE(link_.IsOpen());
  EXPECT_EQ(link_.TakeSent(), app_.sent);
}

TEST_F(DspProgrammerTest, AChunkStartingWithTheEchoShowsTextOnlyAfterItsFirstCr) {
  ToUnlock();
  Feed("Keys OK.\r\n");
  Second();
  // A chunk beginning with the echo is hidden up to its first CR. Complete lines after that are
  // logged, and the unfinished "part" waits for the next chunk.
  Feed("A hidden text\r\nshown line\r\npart");
  EXPECT_FALSE(LogHas("hidden"));
  EXPECT_TRUE(LogHas("shown line"));
  Feed(" continued\r\n");
  EXPECT_TRUE(LogHas("part continued"));
}

TEST_F(DspProgrammerTest, InterruptedLineFeedRunsRestartTheCount) {
  Start();
  Second();
  Feed("A");
  // Any other byte resets the count, so 15 line feeds and then "x" leave 0.
  Feed(std::string(15, '\n') + "x");
  EXPECT_EQ(p_.ProgLineState(), 0);
  Feed(std::string(10, '\n'));
  // A CR also resets the count: 10 line feeds, a CR and 15 more give 15, not 25.
  Feed("\r");
  Feed(std::string(15, '\n'));
  EXPECT_EQ(p_.ProgLineState(), 15);
  EXPECT_TRUE(link_.TakeSent().size() > 0);  // the kernel only
  Feed("\n");
  // The sixteenth consecutive line feed reaches 22 and sends the 64 key and ID characters.
  EXPECT_EQ(p_.ProgLineState(), 22);
  EXPECT_EQ(link_.TakeSentText().size(), 64u);
}

TEST_F(DspProgrammerTest, KeysAndIdsGoOutAsTypedKeysFirst) {
  for (int i = 0; i < 8; ++i) {
    p_.keys[static_cast<std::size_t>(i)] = "k00" + std::to_string(i);
    p_.ids[static_cast<std::size_t>(i)] = "aB0" + std::to_string(i);
  }
  // Keys become "A000" to "A007", while the IDs keep their mixed case. Each goes out as typed,
  // keys before IDs, one four-byte write per field.
  for (auto& k : p_.keys) k[0] = 'A';
  ToUnlock();
  ASSERT_GE(link_.writes.size(), 16u);
  std::string seq;
  for (std::size_t i = link_.writes.size() - 16; i < link_.writes.size(); ++i) {
    EXPECT_EQ(link_.writes[i].bytes.size(), 4u);
    seq += std::string(link_.writes[i].bytes.begin(), link_.writes[i].bytes.end());
  }
  EXPECT_EQ(seq, "A000A001A002A003A004A005A006A007aB00aB01aB02aB03aB04aB05aB06aB07");
}

TEST_F(DspProgrammerTest, EveryFailurePathEndsWithItsMessage) {
  struct Case {
    const char* name;
    std::function<void(DspProgrammerTest&)> drive;
    ProgOutcome outcome;
    std::string log;
    std::string box;
  };
  // An empty box means the failure is only logged, with no message raised; only the flash failure
  // case has one.
  const std::vector<Case> cases = {
      {"no echo",
       [](DspProgrammerTest& t) {
         t.Start();
         // Twenty-one seconds without an echo give NoResponse.
         for (int i = 0; i < 21; ++i) t.Second();
       },
       ProgOutcome::NoResponse, "No response!", "No response!"},
      {"keys refused",
       [](DspProgrammerTest& t) {
         t.ToUnlock();
         t.Feed("Incorrect password\r\n");
       },
       ProgOutcome::UnlockFailed, "Incorrect password", "Unlock failed!"},
      {"wrong target",
       [](DspProgrammerTest& t) {
         t.ToUnlock();
         t.Feed("Target processor does not match\r\n");
       },
       ProgOutcome::UnlockFailed, "processor", "Unlock failed!"},
      {"kernel silent",
       [](DspProgrammerTest& t) {
         t.Start();
         t.Second();
         t.Feed("A");
         // Nine seconds without the kernel's line feeds after the echo give ConfigFail.
         for (int i = 0; i < 9; ++i) t.Second();
       },
       ProgOutcome::ConfigFail, "Fail! Please check configuration!",
       "Fail! Please check configuration!"},
      {"no second echo",
       [](DspProgrammerTest& t) {
         t.ToUnlock();
         t.Feed("Connecting\r\n");
         for (int i = 0; i < 21; ++i) t.Second();
       },
       ProgOutcome::ConfigFail, "Fail! Please check configuration!",
       "Fail! Please check configuration!"},
      {"no version",
       [](DspProgrammerTest& t) {
         t.ToKernelReady();
         // Twelve seconds without a version line log the connect text, but the box shows the
         // generic configuration text.
         for (int i = 0; i < 12; ++i) t.Second();
       },
       ProgOutcome::ConnectFail, "Connect Fail! Please check configuration!",
       "Fail! Please check configuration!"},
      {"flash failure",
       [](DspProgrammerTest& t) {
         t.ToApplicationSent();
         t.Feed("FLASH CAN NOT BE PROGRAMMED\r\n");
       },
       ProgOutcome::TargetFailed, "CAN NOT BE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Re-seat the fixture's dialogue on a fresh link for every case.
    link_ = FakeProgLink();
    // Ends whatever the previous case left running and drops its messages. The second fresh link
    // then gives each case empty write and open records.
    p_.StopProgramming();
    p_.TakeMessages();
    link_ = FakeProgLink();
    c.drive(*this);
    EXPECT_EQ(p_.Outcome(), c.outcome);
    EXPECT_TRUE(LogHas(c.log)) << p_.LogText();
    const auto msgs = MessageTexts();
    if (c.box.empty())
      EXPECT_TRUE(msgs.empty());
    else
      EXPECT_EQ(msgs, std::vector<std::string>{c.box});
    // Every failure path leaves the same idle state: link closed, button enabled, timer off, stage
    // 0.
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_TRUE(p_.ButtonProgramEnabled());
    EXPECT_FALSE(p_.TimerProgramOn());
    EXPECT_EQ(p_.ProgStage(), 0);
  }
}

TEST_F(DspProgrammerTest, AMissingKernelEndsTheRunAtTheFirstEcho) {
  // With the fixture's default type and erase option, this is the kernel the run looks for.
  fs::remove(dir_ / "Flash28035_All_API.bin");
  Start();
  Second();
  Feed("A");
  EXPECT_EQ(p_.Outcome(), ProgOutcome::NoKernel);
  EXPECT_TRUE(LogHas("No Flash API Interface file!"));
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No Flash API Interface file!"});
  EXPECT_FALSE(link_.IsOpen());
}

// Mended: a vanished or empty application file ends the run at once with a message.
TEST_F(DspProgrammerTest, AMissingOrEmptyApplicationEndsTheRunWithAMessage) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty" : "missing");
    p_.StopProgramming();
    link_ = FakeProgLink();
    // Restores app.bin, which the previous pass removed or emptied. The file is then spoiled after
    // the click, so it is only checked when the version line asks for the application.
    WriteFile(dir_ / "app.bin", app_.file);
    ToKernelReady();
    if (empty)
      WriteFile(dir_ / "app.bin", {});
    else
      fs::remove(dir_ / "app.bin");
    Feed("Flash API Version 1.00\r\n");
    EXPECT_EQ(p_.Outcome(), ProgOutcome::NoApplication);
    EXPECT_TRUE(link_.TakeSent().empty());
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The target file is missing or empty!"});
  }
}

TEST_F(DspProgrammerTest, AFileOfWhole512ByteBlocksIsSentCompletely) {
  // Built from i * 7 truncated to a byte. 2048 bytes make exactly four 512-byte blocks, so none is
  // partial.
  std::vector<std::uint8_t> file(2048);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7);
  WriteFile(dir_ / "app.bin", file);
  ToApplicationSent();
  std::size_t total = 0;
  int blocks = 0;
  for (const auto& w : link_.writes)
    if (w.bytes.size() == 512) {
      ++blocks;
      total += 512;
    }
  EXPECT_EQ(blocks, 4);
  auto expected = file;
  SwapNibbles67(expected);
  std::vector<std::uint8_t> sent;
  // The application is the last four writes, and together they must equal the swapped file.
  for (std::size_t i = link_.writes.size() - 4; i < link_.writes.size(); ++i)
    sent.insert(sent.end(), link_.writes[i].bytes.begin(), link_.writes[i].bytes.end());
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(p_.ApplicationBytesSent(), 2048u);
}

TEST_F(DspProgrammerTest, ClicksThatDoNotStartARun) {
  p_.monitorConnected = true;
  p_.SelectFile((dir_ / "app.bin").string());
  // The monitoring link holds a port: the message names that link, in each language.
  const struct {
    int lang;
    const char* text;
  } disconnectFirst[] = {
      {kLangCn, "请先断开监控连接，再进行烧录！"},
      {kLangEn, "Please disconnect the monitoring link before programming!"},
      {kLangCht, "請先斷開監控連線，再進行燒錄！"},
  };
  for (const auto& c : disconnectFirst) {
    p_.SetLanguage(c.lang);
    // A held monitoring link refuses the click in every language, and no port is opened.
    EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::MonitorConnected);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.text}) << c.lang;
  }
  p_.SetLanguage(kLangEn);
  EXPECT_EQ(link_.opens, 0);
  p_.monitorConnected = false;
  // No programming port at all: the port message.
  const std::string port = p_.port;
  // An empty port name is refused before the keys are checked.
  p_.port.clear();
  EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::PortMissing);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{HintText[kHintPortUnavailable].Str(kLangEn)});
  p_.port = port;

  // Three digits in a key, or five in an ID, are both refused as a bad key.
  p_.keys[3] = "FFF";
  EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::BadKey);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Check the value, please!"});
  p_.keys[3] = "FFFF";
  p_.ids[7] = "FFFFF";
  EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::BadKey);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Check the value, please!"});
  p_.ids[7] = "FFFF";

  // The fake throws ECommsError on open. Its text becomes the message, and the button stays
  // enabled.
  link_.failOpen = true;
  EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::OpenFailed);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error opening serial port"});
  EXPECT_TRUE(p_.ButtonProgramEnabled());

  // A new programmer with a port but no selected file refuses with NoFile.
  DspProgrammer fresh(link_, kLangEn);
  fresh.port = "/dev/x";
  EXPECT_EQ(fresh.ButtonProgramClick(), ProgStartEnd::NoFile);
  EXPECT_EQ(fresh.TakeMessages().at(0).text, "Please select the target file!");
}

// Mended: an application or kernel file that is a directory, a FIFO, a device or a file of
// gigabytes is never read. The application is refused at the click, before the port opens, with
// a message in the page's language; the kernel ends the run at the first echo, as a missing one
// does. Nothing blocks (a FIFO opened for reading would wait for a writer for ever).
TEST_F(DspProgrammerTest, FilesThatAreNoRegularFileOrTooLargeAreNeverRead) {
  const fs::path fifo = dir_ / "fifo.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = dir_ / "big.bin";
  std::ofstream(big).close();
  // One byte over the limit is enough to trigger the too-large refusal.
  fs::resize_file(big, kFlashFileMaxBytes + 1);  // sparse: costs no disk
  fs::create_directories(dir_ / "folder.bin");
  const struct {
    const char* name;
    fs::path path;
    const LocalText* text;
  } cases[] = {
      {"directory", dir_ / "folder.bin", &ProgramFileNotRegular},
      {"FIFO", fifo, &ProgramFileNotRegular},
      {"device", "/dev/zero", &ProgramFileNotRegular},
      {"over 4 MB", big, &ProgramFileTooLarge},
  };
  ::alarm(20);  // a read that blocks ends the test program
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p_.SelectFile(c.path.string());
    // A refused file yields a checksum of 0.
    EXPECT_EQ(p_.FileChecksum(), 0);
    for (int lang : {kLangCn, kLangEn, kLangCht}) {
      p_.SetLanguage(lang);
      EXPECT_EQ(p_.ButtonProgramClick(), ProgStartEnd::FileRefused);
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.text->Str(lang)});
    }
    EXPECT_EQ(link_.opens, 0);
  }
  p_.SetLanguage(kLangEn);
  EXPECT_EQ(std::string(ProgramFileTooLarge.Str(kLangEn)), "The target file is larger than 4 MB!");
  // The same things in place of the kernel: the run ends at the first echo as without a kernel.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("kernel ") + c.name);
    p_.StopProgramming();
    link_ = FakeProgLink();
    // Each refused kind takes the place of the kernel for type 0 with erase option 0. The device
    // is linked rather than moved, and the others are moved back afterwards.
    const fs::path kernel = dir_ / KernelFileName(0, 0);
    fs::remove_all(kernel);
    if (c.path.string() == "/dev/zero")
      fs::create_symlink("/dev/zero", kernel);
    else
      fs::rename(c.path, kernel);
    Start();
    Second();
    link_.TakeSent();  // the ping
    Feed("A");
    EXPECT_EQ(p_.Outcome(), ProgOutcome::NoKernel);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No Flash API Interface file!"});
    // A refused kernel sends nothing after the ping.
    EXPECT_TRUE(link_.TakeSent().empty()) << "nothing of the kernel is sent";
    if (c.path.string() != "/dev/zero") fs::rename(kernel, c.path);
  }
  ::alarm(0);
}

TEST_F(DspProgrammerTest, ThirtySecondsOfSilenceEnableTheResetButton) {
  Start();
  Second();
  Feed("A");
  link_.TakeSent();
  Feed(std::string(16, '\n'));
  Feed("Connecting\r\n");
  Second();
  Feed("A\r\n");
  Feed("Flash API Version 1.00\r\n");  // programming: no supervision timer runs any more
  ASSERT_EQ(p_.ProgLineState(), 44);
  // Twenty-seven silent seconds in state 44 do not yet enable reset.
  for (int s = 0; s < 27; ++s) Second();
  EXPECT_FALSE(p_.ButtonProgramResetEnabled());
  // Any received byte restarts the silence count.
  Feed("x");  // data restarts the count
  for (int s = 0; s < 28; ++s) Second();
  EXPECT_FALSE(p_.ButtonProgramResetEnabled());
  // The twenty-ninth second after the last data enables the reset button.
  Second();
  EXPECT_TRUE(p_.ButtonProgramResetEnabled());
  // Reset ends the run: link closed, progress back to 0, button disabled again.
  p_.ButtonProgramResetClick();
  EXPECT_EQ(p_.Outcome(), ProgOutcome::Reset);
  EXPECT_FALSE(p_.ButtonProgramResetEnabled());
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_EQ(p_.Progress(), 0);
}

}  // namespace
}  // namespace vixa
