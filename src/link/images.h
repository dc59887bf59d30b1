// Live register images: arrays of unsigned 16-bit words indexed by register number.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace vixa {

template <int First, int Count>
class RegisterImage {
 public:
  static constexpr int kFirst = First;
  static constexpr int kCount = Count;
  static constexpr int kLast = First + Count - 1;

  static constexpr bool Contains(int reg) { return reg >= First && reg <= kLast; }
  std::uint16_t& operator[](int reg) { return words_[Index(reg)]; }
  std::uint16_t operator[](int reg) const { return words_[Index(reg)]; }
  void Clear() { words_.fill(0); }
  const std::array<std::uint16_t, Count>& Words() const { return words_; }
  bool operator==(const RegisterImage&) const = default;

 private:
  static std::size_t Index(int reg) {
    if (!Contains(reg)) throw std::out_of_range("register outside its image");
    return static_cast<std::size_t>(reg - First);
  }
  std::array<std::uint16_t, Count> words_{};
};

using DataImageT = RegisterImage<1, 80>;            // function 0x03
using StatusLowImageT = RegisterImage<81, 160>;     // function 0x04, registers 81..240
using StatusHighImageT = RegisterImage<3000, 191>;  // function 0x04, registers 3000..3190
using ModuleDataImageT = RegisterImage<2000, 153>;  // function 0x6D
using SettingImageT = RegisterImage<301, 180>;      // function 0x65

// The status image has two parts; this addresses both by register number.
struct StatusImageT {
  StatusLowImageT low;
  StatusHighImageT high;

  static constexpr bool Contains(int reg) {
    return StatusLowImageT::Contains(reg) || StatusHighImageT::Contains(reg);
  }
  std::uint16_t& operator[](int reg) { return reg >= 3000 ? high[reg] : low[reg]; }
  std::uint16_t operator[](int reg) const { return reg >= 3000 ? high[reg] : low[reg]; }
  void Clear() {
    low.Clear();
    high.Clear();
  }
};

// Stores the words of an accepted block starting at register `start`; words that fall outside
// the image are dropped.
template <typename Image, typename Words>
void StoreBlock(Image& image, int start, const Words& words) {
  int reg = start;
  for (auto w : words) {
    if (Image::Contains(reg)) image[reg] = w;
    ++reg;
  }
}

}  // namespace vixa
