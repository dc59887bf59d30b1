// A list of register blocks or writes worked by a 1-based index up to its count, with one
// failure counter for the whole list (the retry rule): a rejected reply increments the counter;
// when it exceeds 1 it is reset and the entry is skipped; an accepted reply advances the index
// and leaves the counter as it is, so within one pass only the first failure is forgiven.
#pragma once

#include <cstdint>
#include <vector>

namespace vixa {

struct Block {
  std::uint16_t start = 0;
  std::uint16_t count = 0;
  std::uint16_t module = 0;  // module number of 0x6D blocks
};

struct WriteEntry {
  std::uint16_t reg = 0;
  std::uint16_t value = 0;
  // Sent even when SettingImage already holds the value: a calibration register is never read,
  // so the image says nothing about what the unit holds.
  bool always = false;
};

template <typename Entry>
struct WorkList {
  std::vector<Entry> entries;  // entries[0] is entry 1
  int index = 0;
  int count = 0;
  int retry = 0;

  void Prepare(std::vector<Entry> list) {
    entries = std::move(list);
    index = 1;
    count = static_cast<int>(entries.size());
    retry = 0;
  }
  void Reset() {
    index = 0;
    count = 0;
    retry = 0;
  }
  bool InRange() const {
    return index >= 1 && index <= count && index <= static_cast<int>(entries.size());
  }
  const Entry& Current() const { return entries[static_cast<std::size_t>(index - 1)]; }
  void Accept() { ++index; }
  void Reject() {
    if (++retry > 1) {
      retry = 0;
      ++index;
    }
  }
};

using BlockList = WorkList<Block>;
using WriteList = WorkList<WriteEntry>;

}  // namespace vixa
