// A programming link that records what the dialogue does with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/prog_link.h"

namespace vixa::test {

// Every call is kept for inspection: rates in bauds, opens and closes as counts, blocks in writes.
class FakeProgLink : public ProgLink {
 public:
  struct Write {
    // Taken from baud_, so a rate change shows up only on later writes.
    int baud;  // the rate the line had when the block was queued
    std::vector<std::uint8_t> bytes;
  };
  void SetCommName(const std::string& name) override { name_ = name; }
  // Records every rate requested and always reports success.
  bool SetBaudRate(int baud) override {
    baud_ = baud;
    bauds.push_back(baud);
    return true;
  }
  void OpenLink() override {
    // Throws the same error text the programmer shows as its message.
    if (failOpen) throw ECommsError("Error opening serial port");
    open_ = true;
    ++opens;
  }
  void CloseLink() override {
    // Counts only closes of a link that was open.
    if (open_) ++closes;
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  bool WriteBlock(const std::uint8_t* data, std::size_t length) override {
    // A closed link or an empty block leaves no record and returns false.
    if (!open_ || length == 0) return false;
    writes.push_back({baud_, std::vector<std::uint8_t>(data, data + length)});
    return true;
  }

  // Everything queued since the last call, joined.
  std::vector<std::uint8_t> TakeSent() {
    std::vector<std::uint8_t> all;
    for (std::size_t i = taken_; i < writes.size(); ++i)
      all.insert(all.end(), writes[i].bytes.begin(), writes[i].bytes.end());
    // Marks these writes as taken, so the next call returns only later blocks.
    taken_ = writes.size();
    return all;
  }
  std::string TakeSentText() {
    const auto b = TakeSent();
    return std::string(b.begin(), b.end());
  }

  const std::string& Name() const { return name_; }
  int Baud() const { return baud_; }

  bool failOpen = false;
  int opens = 0;
  int closes = 0;
  std::vector<int> bauds;
  std::vector<Write> writes;

 private:
  std::string name_;
  // Stays at 9600 until SetBaudRate is called.
  int baud_ = 9600;
  bool open_ = false;
  std::size_t taken_ = 0;
};

}  // namespace vixa::test
