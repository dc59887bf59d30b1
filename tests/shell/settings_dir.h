// A scratch folder standing in for the executable's folder, removed after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"

namespace vixa::testing {

// Each test gets a fresh scratch folder, and the ini path points into it, so one test's file is
// never seen by another.
class SettingsDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the path is built here; the ini file itself exists only once PutIni has written it.
    iniPath_ = (dir_ / "VIXA.ini").string();
  }

  // Opening with trunc replaces the whole file on each call rather than appending to it.
  void PutIni(const std::string& bytes) const {
    std::ofstream out(iniPath_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string IniBytes() const {
    std::ifstream in(iniPath_, std::ios::binary);
    // Reads raw bytes with no newline translation; a file that was never written gives an empty
    // string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  vixa::test::ScratchDir scratch_{"vixa_shell"};
  // Members are initialised in declaration order, so scratch_ already exists when dir_ reads its
  // path; swapping the two declarations would break this.
  const std::filesystem::path dir_ = scratch_.Path();
  std::string iniPath_;
};

}  // namespace vixa::testing
