// TI C2000 boot tables, as the SCI boot loader reads them in 8-bit mode: every 16-bit word is
// sent low byte first. Layout: key word 0x08AA, eight reserved words, the entry point (high
// word, then low word), then blocks of (word count, destination high word, destination low
// word, the data words), ended by a block with word count 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vixa::sim {

struct BootBlock {
  std::uint32_t address = 0;
  std::vector<std::uint16_t> words;
};

std::vector<std::uint8_t> BuildBootTable(std::uint32_t entry, const std::vector<BootBlock>& blocks);
// A table of `dataBytes` bytes or a little more: blocks of up to 0x400 words of varied data.
std::vector<std::uint8_t> BuildBootTableOfSize(std::size_t dataBytes, std::uint32_t seed);

// A stand-in flash kernel for the simulated target: a boot table whose first block holds
// `name`, one character per word, then a 0 word (the simulated target reports it).
std::vector<std::uint8_t> BuildSimKernel(const std::string& name);

// Reads a boot table byte by byte and says when it is complete.
class BootTableReader {
 public:
  enum class State { Reading, Done, BadKey };
  State Take(std::uint8_t b);
  State Current() const { return state_; }
  std::size_t BytesTaken() const { return taken_; }
  std::uint32_t Entry() const { return entry_; }
  std::size_t DataWords() const { return dataWords_; }
  // The first block's words up to its first 0 word, as characters (at most 64).
  const std::string& Tag() const { return tag_; }

 private:
  State state_ = State::Reading;
  std::size_t taken_ = 0;
  bool lowPending_ = false;
  std::uint8_t low_ = 0;
  // Position in the layout, counted in words.
  int headerWords_ = 0;       // 0 key, 1..8 reserved, 9..10 entry
  int blockPart_ = 0;         // 0 size, 1 address high, 2 address low, 3 data
  std::uint32_t left_ = 0;    // data words left in the current block
  std::uint32_t entry_ = 0;
  std::size_t dataWords_ = 0;
  int block_ = 0;
  bool tagEnded_ = false;
  std::string tag_;
  void TakeWord(std::uint16_t w);
};

}  // namespace vixa::sim
