// A folder of a test's own under the system's temporary folder: made unique when the object is
// made, removed with everything in it when the object goes. Tests that write settings files,
// records or programs keep them here, so that no run sees the files of another.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vixa::test {

class ScratchDir {
 public:
  // `tag` begins the folder's name, so that a folder left by a crashed run tells its owner.
  explicit ScratchDir(std::string_view tag = "vixa") {
    std::string name = (std::filesystem::temp_directory_path() / tag).string() + "_XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot make a folder " + name);
    }
    path_ = name;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` inside the folder, as a string for the interfaces that take one.
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace vixa::test
