// A scratch folder standing in for the executable's folder, removed after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vixa::testing {

class SettingsDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vixa_shell_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    iniPath_ = (dir_ / "VIXA.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void PutIni(const std::string& bytes) const {
    std::ofstream out(iniPath_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string IniBytes() const {
    std::ifstream in(iniPath_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
  std::string iniPath_;
};

}  // namespace vixa::testing
