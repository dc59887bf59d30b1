// Reading named files: only regular files, never blocking, the size cap checked first.
#include "platform/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_dir.h"

namespace vixa::platform {
namespace {

class InputFileTest : public ::testing::Test {
 protected:
  // Writes in binary mode so embedded NUL bytes reach the disk unchanged. The unnamed stream is
  // destroyed at the end of the statement, which flushes and closes the file before the path is
  // returned.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  vixa::test::ScratchDir scratch_{"vixa_input"};
  const std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(InputFileTest, ReadsARegularFileWithinItsCap) {
  // Five bytes with a NUL in the middle and a cap of exactly 5: a size equal to the cap is
  // accepted. The NUL is why the expected string is built with an explicit length.
  const std::string path = Write("a.txt", std::string("ab\0cd", 5));
  std::string out;
  const InputFileResult r = ReadInputFile(path, 5, out);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(out, std::string("ab\0cd", 5));
  EXPECT_EQ(r.size, 5u);
  EXPECT_TRUE(CheckInputFile(path, 5).ok());
}

TEST_F(InputFileTest, RefusesWhatIsNotARegularFileOrIsTooLargeWithoutBlocking) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = Write("big", std::string(6, 'x'));
  struct Case {
    std::string path;
    std::size_t cap;
    InputFileError error;
    const char* reason;
  } cases[] = {
      {dir_.string(), 100, InputFileError::kNotRegular, "not a regular file"},
      {fifo, 100, InputFileError::kNotRegular, "not a regular file"},
      {"/dev/zero", 100, InputFileError::kNotRegular, "not a regular file"},
      {(dir_ / "missing").string(), 100, InputFileError::kMissing, "no such file"},
      {big, 5, InputFileError::kTooLarge, "larger than 5 bytes"},
      {big, 4 * 1024 * 1024 - 1, InputFileError::kNone, ""},
  };
  // Each case checks the error, its reason text and CheckInputFile's verdict. The holder is the
  // slave end, the directory and /dev/zero all give kNotRegular rather than blocking or reading
  // endlessly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // out starts as "stale" so that a failed read that left the buffer untouched would show up in
    // the emptiness check below.
    std::string out = "stale";
    const InputFileResult r = ReadInputFile(c.path, c.cap, out);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(InputFileReason(r, c.cap), c.reason);
    EXPECT_EQ(CheckInputFile(c.path, c.cap).error, c.error);
    if (!r.ok()) {
      EXPECT_TRUE(out.empty());
    }
  }
  // The reason text scales the cap. 8 * 1024 * 1024 prints as "8 MB" and 64 * 1024 as "64 KB",
  // while the cap of 5 above prints as "5 bytes".
  EXPECT_EQ(InputFileReason({InputFileError::kTooLarge, 0}, 8 * 1024 * 1024), "larger than 8 MB");
  EXPECT_EQ(InputFileReason({InputFileError::kTooLarge, 0}, 64 * 1024), "larger than 64 KB");
}

}  // namespace
}  // namespace vixa::platform
