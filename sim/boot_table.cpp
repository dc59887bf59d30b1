/*
 * Builds and reads byte streams of 16-bit words stored low byte first, in one table layout: a key
 * word 0x08AA, eight zero words, a 32-bit entry point as high then low word, then blocks of size,
 * address high, address low and data words, ended by a zero size word. BuildBootTableOfSize fills
 * blocks with pseudo-random words and BuildSimKernel with a name tag, both through BuildBootTable.
 * BootTableReader takes one byte per call, pairs bytes into words, checks the key, keeps the entry
 * point and the counts, and collects a tag from the first block's leading words.
 */
#include "boot_table.h"

namespace vixa::sim {

namespace {
// Low byte first, so the word 0x08AA goes out as 0xAA then 0x08.
void PutWord(std::vector<std::uint8_t>& out, std::uint16_t w) {
  out.push_back(static_cast<std::uint8_t>(w & 0xFF));
  out.push_back(static_cast<std::uint8_t>(w >> 8));
}
}  // namespace

std::vector<std::uint8_t> BuildBootTable(std::uint32_t entry, const std::vector<BootBlock>& blocks) {
  std::vector<std::uint8_t> out;
  PutWord(out, 0x08AA);
  for (int i = 0; i < 8; ++i) PutWord(out, 0);
  PutWord(out, static_cast<std::uint16_t>(entry >> 16));
  PutWord(out, static_cast<std::uint16_t>(entry & 0xFFFF));
  for (const BootBlock& b : blocks) {
    // An empty block would write a zero size word, which the reader takes as the end of the table.
    if (b.words.empty()) continue;
    PutWord(out, static_cast<std::uint16_t>(b.words.size()));
    PutWord(out, static_cast<std::uint16_t>(b.address >> 16));
    PutWord(out, static_cast<std::uint16_t>(b.address & 0xFFFF));
    for (std::uint16_t w : b.words) PutWord(out, w);
  }
  PutWord(out, 0);
  return out;
}

std::vector<std::uint8_t> BuildBootTableOfSize(std::size_t dataBytes, std::uint32_t seed) {
  std::vector<BootBlock> blocks;
  std::uint32_t x = seed | 1u;
  std::uint32_t address = 0x3E8000;
  // Rounds up to whole words. For example, 262080 bytes (256 KiB less 64) gives 131040 words,
  // which is 127 blocks of 0x400 words and a last block of 992.
  std::size_t words = (dataBytes + 1) / 2;
  while (words > 0) {
    BootBlock b;
    b.address = address;
    const std::size_t n = words < 0x400 ? words : 0x400;
    for (std::size_t i = 0; i < n; ++i) {
      // Each step of the linear congruential generator keeps only its upper 16 bits as the data
      // word.
      x = x * 1664525u + 1013904223u;
      b.words.push_back(static_cast<std::uint16_t>(x >> 16));
    }
    // The address moves on by the block's word count, so the blocks lie end to end from 0x3E8000.
    address += static_cast<std::uint32_t>(n);
    words -= n;
    blocks.push_back(std::move(b));
  }
  return BuildBootTable(0x3E8000, blocks);
}

std::vector<std::uint8_t> BuildSimKernel(const std::string& name) {
  BootBlock b;
  b.address = 0x8000;
  // Each character becomes one word, followed by a zero word. The reader's tag ends at that zero
  // or after 64 characters.
  for (char c : name) b.words.push_back(static_cast<std::uint8_t>(c));
  b.words.push_back(0);
  for (int i = 0; i < 64; ++i) b.words.push_back(static_cast<std::uint16_t>(0x7600 + i));
  return BuildBootTable(0x8000, {b});
}

BootTableReader::State BootTableReader::Take(std::uint8_t b) {
  // Once the reader is Done or has seen a bad key, further bytes change nothing and the same state
  // comes back.
  if (state_ != State::Reading) return state_;
  ++taken_;
  if (!lowPending_) {
    low_ = b;
    lowPending_ = true;
    return state_;
  }
  lowPending_ = false;
  TakeWord(static_cast<std::uint16_t>(low_ | (b << 8)));
  return state_;
}

void BootTableReader::TakeWord(std::uint16_t w) {
  // The 11 header words are the key at index 0, zeros at 1 to 8, and the entry point's high word
  // at 9 and low word at 10.
  if (headerWords_ < 11) {
    if (headerWords_ == 0 && w != 0x08AA) {
      state_ = State::BadKey;
      return;
    }
    if (headerWords_ == 9) entry_ = static_cast<std::uint32_t>(w) << 16;
    if (headerWords_ == 10) entry_ |= w;
    ++headerWords_;
    return;
  }
  switch (blockPart_) {
    case 0:
      // A zero size word ends the table; any bytes after it are ignored by the state check in
      // Take.
      if (w == 0) {
        state_ = State::Done;
        return;
      }
      left_ = w;
      blockPart_ = 1;
      ++block_;
      return;
    // Cases 1 and 2 pass over the block's two address words without keeping them.
    case 1:
      blockPart_ = 2;
      return;
    case 2:
      blockPart_ = 3;
      return;
    default:
      ++dataWords_;
      // Only the first block feeds the tag, one character from the low byte of each word.
      if (block_ == 1 && !tagEnded_) {
        if (w == 0 || tag_.size() >= 64) tagEnded_ = true;
        else tag_ += static_cast<char>(w & 0xFF);
      }
      // Once the block's last data word is taken, the next word is read as a size word again.
      if (--left_ == 0) blockPart_ = 0;
      return;
  }
}

}  // namespace vixa::sim
