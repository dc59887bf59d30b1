/*
 * Drives the flashing of a DSP target over a serial link in stages. The stages are: autobaud
 * pinging with "A"; sending a kernel file; counting its reply lines; sending keys and IDs; a
 * second autobaud at the chosen rate; sending the nibble-swapped application; and comparing the
 * checksum the target reports with the file's own. ButtonProgramClick validates and opens the
 * link, and TimerProgramTimer pings while timerProgram_ is set. Comm1ReceiveData advances
 * lineState_ and stage_ from the received bytes and the accumulated log, and TimerProgCntTimer
 * ends stages that stall. Every ending goes through StopProgramming, which closes the link;
 * messages queue until TakeMessages drains them.
 */
#include "firmware/dsp_programmer.h"

#include <algorithm>
#include <cstdio>

#include "platform/input_file.h"
#include "texts/hint_texts.h"
#include "texts/program_texts.h"

namespace vixa {

namespace {

// Gives four uppercase hex digits with zero padding, so 0x2A becomes 002A; it is used for the
// checksum line of the log.
std::string Hex4(std::uint16_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;  // a character that is no hex digit counts as 0
}

// True when any of the words occurs anywhere in the text, so the log checks below are loose
// keyword matches.
bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

// A regular file within the cap, read whole; nothing for anything else (a directory, a FIFO, a
// device, a file of gigabytes).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::string text;
  // The bytes are copied out of the string unchanged; callers decide whether to swap nibbles.
  if (!platform::ReadInputFile(path, kFlashFileMaxBytes, text).ok()) return std::nullopt;
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

// Only DSP type 0 depends on the erase item: item 1 picks one kernel, and any other item picks the
// all-erase one. Unknown types give an empty name.
std::string KernelFileName(int dspType, int eraseItem) {
  switch (dspType) {
    case 0: return eraseItem == 1 ? "Flash28035_API.bin" : "Flash28035_All_API.bin";
    case 1: return "Flash2812_API.bin";
    case 2: return "Flash28232_API.bin";
    case 3: return "Flash28335_API.bin";
    case 4: return "Flash28062_API.bin";
    default: return {};
  }
}

// Exchanges the hex digits 6 and 7 within each nibble and leaves all others. For example, 0x67
// becomes 0x76, 0x6A becomes 0x7A and 0x12 stays 0x12. Applying it twice gives back the original
// byte.
std::uint8_t SwapNibbles67(std::uint8_t b) {
  auto swap = [](unsigned n) { return n == 6 ? 7u : n == 7 ? 6u : n; };
  return static_cast<std::uint8_t>((swap(b >> 4) << 4) | swap(b & 0x0F));
}

void SwapNibbles67(std::vector<std::uint8_t>& bytes) {
  for (auto& b : bytes) b = SwapNibbles67(b);
}

// Sums big-endian 16-bit words of the swapped bytes modulo 65536, so bytes 0x01 0x62 add 0x0172.
// An odd final byte is not summed.
std::uint16_t ChecksumOfFileBytes(const std::vector<std::uint8_t>& fileBytes) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < fileBytes.size(); i += 2)
    sum += static_cast<std::uint32_t>(SwapNibbles67(fileBytes[i])) * 256u +
           SwapNibbles67(fileBytes[i + 1]);
  return static_cast<std::uint16_t>(sum & 0xFFFF);
}

// An unreadable file gives nullopt, and SelectFile then logs checksum 0000.
std::optional<std::uint16_t> CheckFileSum(const std::string& fileName) {
  const auto bytes = ReadWholeFile(fileName);
  if (!bytes) return std::nullopt;
  return ChecksumOfFileBytes(*bytes);
}

// Accepts only the listed control codes and hex digits of either case.
bool KeyPressAccepted(char key) {
  switch (key) {
    case 8: case 13: case 3: case 22: case 24: return true;
    default: break;
  }
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
}

DspProgrammer::DspProgrammer(ProgLink& link, int language) : link_(link), lang_(language) {}

// Closes any line Display had open, so the next received byte starts a fresh memo line.
void DspProgrammer::AddLine(std::string_view line) {
  memo_.emplace_back(line);
  lineOpen_ = false;
}

// Extends the last line, creating one first when the memo is empty.
void DspProgrammer::AppendText(std::string_view text) {
  if (memo_.empty()) memo_.emplace_back();
  memo_.back() += text;
}

std::string DspProgrammer::LogText() const {
  std::string all;
  for (std::size_t i = 0; i < memo_.size(); ++i) {
    if (i > 0) all += "\r\n";
    all += memo_[i];
  }
  return all;
}

// Progress stays within 0..100 whatever is added; 98 + 4 gives 100.
void DspProgrammer::AddProgress(int n) { progress_ = std::clamp(progress_ + n, 0, 100); }

// Hands over the queued messages and leaves the queue empty, so each message is delivered once.
std::vector<ProgMessage> DspProgrammer::TakeMessages() {
  std::vector<ProgMessage> out;
  out.swap(messages_);
  return out;
}

// The checksum is taken at selection time, and the completion check compares against this stored
// value.
void DspProgrammer::SelectFile(const std::string& path) {
  filePath_ = path;
  fileChecksum_ = CheckFileSum(path).value_or(0);
  memo_.clear();
  AddLine(proglog::kResetTarget);
  AddLine(std::string(proglog::kChecksumPrefix) + Hex4(fileChecksum_));
}

// Checks run in the order port, monitor link, file, file kind and key lengths. The first failure
// queues a warning and returns its code before the port is opened.
ProgStartEnd DspProgrammer::ButtonProgramClick() {
  progress_ = 0;
  if (port.empty()) {
    messages_.push_back({true, HintText[kHintPortUnavailable].Str(lang_)});
    return ProgStartEnd::PortMissing;
  }
  if (monitorConnected) {
    // The monitoring link must be disconnected first; the window stays as it is.
    messages_.push_back({true, ProgramDisconnectMonitorFirst.Str(lang_)});
    return ProgStartEnd::MonitorConnected;
  }
  if (filePath_.empty()) {
    messages_.push_back({true, HintText[kHintSelectTargetFile].Str(lang_)});
    return ProgStartEnd::NoFile;
  }
  // What cannot be programmed is refused before the port opens: a directory, FIFO or device
  // under the name, or a file far larger than any target's flash. (A missing or empty file is
  // found when the application is due, as before.)
  const platform::InputFileResult file = platform::CheckInputFile(filePath_, kFlashFileMaxBytes);
  if (file.error == platform::InputFileError::kNotRegular ||
      file.error == platform::InputFileError::kTooLarge) {
    messages_.push_back({true, (file.error == platform::InputFileError::kNotRegular
                                    ? ProgramFileNotRegular
                                    : ProgramFileTooLarge)
                                   .Str(lang_)});
    return ProgStartEnd::FileRefused;
  }
  // Every key and ID must be exactly four characters; empty lists pass.
  for (const auto* group : {&keys, &ids})
    for (const std::string& k : *group)
      if (k.size() != 4) {
        messages_.push_back({true, HintText[kHintCheckValue].Str(lang_)});
        return ProgStartEnd::BadKey;
      }
  link_.SetCommName(port);
  timerGetComPort_ = false;
  // The link opens at the boot ROM rate; the programming rate is set only at the second autobaud.
  link_.SetBaudRate(kBootRomBaud);
  try {
    link_.OpenLink();
  } catch (const ECommsError& e) {
    messages_.push_back({true, e.what()});
    return ProgStartEnd::OpenFailed;
  }
  buttonProgram_ = false;
  baudSwitched_ = false;
  lineState_ = 0;
  stage_ = 0;
  pingCount_ = 0;
  // idleTimer_ starts at 1 so TimerProgCntTimer counts it, while the kernel and connect timers
  // stay stopped at 0.
  idleTimer_ = 1;
  kernelTimer_ = 0;
  connectTimer_ = 0;
  sinceApplication_.clear();
  appBytesSent_ = 0;
  outcome_ = ProgOutcome::Running;
  StartPinging();
  return ProgStartEnd::Started;
}

void DspProgrammer::StartPinging() {
  memo_.clear();
  AddLine(proglog::kResetTarget);
  AddLine(std::string(proglog::kChecksumPrefix) + Hex4(fileChecksum_));
  AddLine(proglog::kPinging);
  timerProgram_ = true;
}

void DspProgrammer::CommSendText(std::string_view text) {
  link_.WriteBlock(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void DspProgrammer::SendKeysAndIds() {
  for (const std::string& k : keys) CommSendText(k);
  for (const std::string& id : ids) CommSendText(id);
}

std::size_t DspProgrammer::SendFileToTarget(const std::string& fileName, bool application) {
  auto bytes = ReadWholeFile(fileName);
  if (!bytes || bytes->empty()) return 0;
  if (application) SwapNibbles67(*bytes);
  // Queued whole in blocks of 512 bytes; the link's writer sends them back to back.
  constexpr std::size_t kBlock = 512;
  for (std::size_t at = 0; at < bytes->size(); at += kBlock)
    link_.WriteBlock(bytes->data() + at, std::min(kBlock, bytes->size() - at));
  return bytes->size();
}

// Sends one "A" per tick while pinging; once pingCount_ reaches 20, the run ends as NoResponse.
void DspProgrammer::TimerProgramTimer() {
  if (!timerProgram_) return;
  if (pingCount_ >= 20) {
    AppendText(proglog::kNoResponse);
    Finish(ProgOutcome::NoResponse, kProgNoResponse, true);
    return;
  }
  // Entering the second autobaud switches the rate once, before its first ping, with baudItem
  // clamped into the table.
  if (lineState_ == 33 && !baudSwitched_) {
    baudSwitched_ = true;
    link_.SetBaudRate(kProgramBaudRates[static_cast<std::size_t>(
        std::clamp(baudItem, 0, static_cast<int>(kProgramBaudRates.size()) - 1))]);
  }
  AppendText(proglog::kDot);
  CommSendText("A");
  ++pingCount_;
  AddProgress(1);
}

// CR closes the open line, or adds an empty one when no line is open; LF is dropped, and any other
// byte extends the open line.
void DspProgrammer::Display(std::uint8_t b) {
  if (b == '\r') {
    if (!lineOpen_) memo_.emplace_back();
    lineOpen_ = false;
  } else if (b != '\n') {
    if (!lineOpen_) {
      memo_.emplace_back();
      lineOpen_ = true;
    }
    memo_.back() += static_cast<char>(b);
  }
}

void DspProgrammer::Comm1ReceiveData(const std::uint8_t* buffer, std::size_t length) {
  if (length == 0 || buffer == nullptr) return;
  idleTimer_ = 1;
  const std::vector<std::uint8_t> chunk(buffer, buffer + length);
  // While the application is being sent, every received byte is also kept for JudgeCompletion.
  if (lineState_ == 44) sinceApplication_.append(chunk.begin(), chunk.end());

  if (timerProgram_) {
    // Only the first byte of the chunk is taken as the autobaud echo.
    if (chunk[0] == 'A') {
      std::size_t showFrom = 0;
      // On the first echo the kernel is sent and the kernel timer is started, so a silent kernel
      // is caught by TimerProgCntTimer.
      if (stage_ == 0) {
        AddProgress(4);
        timerProgram_ = false;
        AppendText(proglog::kBaudLocked);
        AddLine(proglog::kBootloading);
        stage_ = 1;
        kernelTimer_ = 1;
        const std::string name = KernelFileName(dspType, eraseItem);
        const std::string path = kernelDir.empty() ? name : kernelDir + "/" + name;
        if (SendFileToTarget(path, false) == 0) {
          AddLine(" ");
          AddLine(proglog::kNoKernel);
          Finish(ProgOutcome::NoKernel, kProgNoKernel, true);
          return;
        }
        showFrom = chunk.size();
      } else {
        // On the second echo, pinging stops and stage 2 begins.
        AddProgress(4);
        timerProgram_ = false;
        AppendText(proglog::kOk);
        stage_ = 2;
        // The echo and the rest of its line are not shown.
        const auto cr = std::find(chunk.begin(), chunk.end(), '\r');
        showFrom = cr == chunk.end() ? chunk.size()
                                     : static_cast<std::size_t>(cr - chunk.begin()) + 1;
      }
      if (lineState_ >= 22)
        for (std::size_t i = showFrom; i < chunk.size(); ++i) Display(chunk[i]);
    } else if (lineState_ >= 22) {
      for (std::uint8_t b : chunk) Display(b);
    }
  } else {
    for (std::uint8_t b : chunk) {
      // In stage 1 each LF raises lineState_. Any other byte resets it to 0 unless it is 22 or 33
      // or stage_ is 2, so 16 LF bytes with nothing between them are needed to reach 22 and send
      // the keys and IDs.
      if (stage_ == 1 && b == '\n') {
        if (lineState_ != 22 && lineState_ != 33) {
          ++lineState_;
          if (lineState_ == 16) {
            AddProgress(4);
            lineState_ = 22;
            SendKeysAndIds();
          }
        }
      } else if (lineState_ != 22 && lineState_ != 33 && stage_ != 2) {
        lineState_ = 0;
      }
      if (lineState_ >= 22) Display(b);
    }
    // The whole memo is searched each time, so a keyword shown earlier in the run still matches.
    const std::string log = LogText();
    // In lineState_ 22 a success keyword starts the second autobaud and the connect supervision,
    // while a failure keyword ends the run as UnlockFailed.
    if (lineState_ == 22 && ContainsAny(log, {"OK.", "Connecting", "with"})) {
      lineState_ = 33;
      timerProgram_ = true;
      pingCount_ = 0;  // the second autobaud counts its own pings
      AddProgress(10);
      connectTimer_ = 1;
    } else if (lineState_ == 22 && ContainsAny(log, {"Incorrect", "failed", "processor"})) {
      AddProgress(10);
      Finish(ProgOutcome::UnlockFailed, kProgUnlockFailed, true);
      return;
    }
    // Once stage 2 shows the programming prompt, the application is sent once; lineState_ 44
    // prevents a resend.
    if (lineState_ != 44 && stage_ == 2 && ContainsAny(log, {"Prog", "ramm"})) {
      lineState_ = 44;
      sinceApplication_.clear();
      appBytesSent_ = SendFileToTarget(filePath_, true);
      if (appBytesSent_ == 0) {
        // Nothing to program: end now rather than wait for a supervision timer.
        AddLine(proglog::kNoApplication);
        outcome_ = ProgOutcome::NoApplication;
        messages_.push_back({true, ProgramNoApplication.Str(lang_)});
        StopProgramming();
        return;
      }
      AddProgress(30);
    }
    if (lineState_ == 44) JudgeCompletion();
    if (lineState_ == 0 && stage_ == 0) return;  // the run has ended
  }
  // Once keys are sent, the whole log is searched for these failure words on every chunk, after
  // the other checks.
  if (lineState_ >= 22 && ContainsAny(LogText(), {"NOT CORRAND", "CAN NOT BE", "PROGRAMMED"})) {
    outcome_ = ProgOutcome::TargetFailed;
    StopProgramming();
  }
}

// Waits until any closing word appears, adding 2 per chunk meanwhile. It then reads four hex
// digits after the first marker that follows "Programming", or after the first marker from the
// start of the text when that word is absent. For example, "Checksum = 0x1A2F" gives 0x1A2F.
void DspProgrammer::JudgeCompletion() {
  const std::string& text = sinceApplication_;
  if (!ContainsAny(text, {"You", "may", "now", "close", "this", "window", "and"})) {
    AddProgress(2);
    return;
  }
  const std::size_t programming = text.find("Programming");
  const std::size_t from = programming == std::string::npos ? 0 : programming;
  constexpr std::string_view kMarker = "Checksum = 0x";
  const std::size_t at = text.find(kMarker, from);
  // Fewer than four characters after the marker count as no checksum reported.
  if (at == std::string::npos || at + kMarker.size() + 4 > text.size()) {
    AddLine(proglog::kNoTargetChecksum);
    AddLine(proglog::kFailed);
    Finish(ProgOutcome::ChecksumDiffers, kProgFail, true);
    progress_ = 100;
    return;
  }
  std::uint16_t reported = 0;
  for (std::size_t i = 0; i < 4; ++i)
    reported = static_cast<std::uint16_t>(reported * 16 + HexDigit(text[at + kMarker.size() + i]));
  if (reported == fileChecksum_) {
    AddLine(proglog::kSuccess);
    Finish(ProgOutcome::Pass, kProgPass, false);
  } else {
    AddLine(proglog::kChecksumDiffers);
    AddLine(proglog::kFailed);
    Finish(ProgOutcome::ChecksumDiffers, kProgFail, true);
  }
  progress_ = 100;  // the bar shows the end of the run
}

void DspProgrammer::Finish(ProgOutcome outcome, int messageIndex, bool warning) {
  outcome_ = outcome;
  StopProgramming();
  messages_.push_back({warning, ProgramMessages[static_cast<std::size_t>(messageIndex)].Str(lang_)});
}

// Each tick advances only timers already started, that is above 0. The kernel stage gets 10 ticks
// and the connect stage 11, while idleTimer_ only counts.
void DspProgrammer::TimerProgCntTimer() {
  for (int* t : {&kernelTimer_, &connectTimer_, &idleTimer_})
    if (*t > 0) ++*t;
  if (kernelTimer_ >= 10) {
    kernelTimer_ = 0;
    if (stage_ == 1) {
      AddLine("");
      AppendText(proglog::kCheckConfig);
      Finish(ProgOutcome::ConfigFail, kProgCheckConfig, true);
    }
  }
  if (connectTimer_ >= 11) {
    connectTimer_ = 0;
    // After 11 ticks the log must show the flash API version line; otherwise the run ends as
    // ConnectFail.
    if (LogText().find("Flash API Version") == std::string::npos) {
      AddLine(proglog::kConnectFail);
      Finish(ProgOutcome::ConnectFail, kProgCheckConfig, true);
    }
  }
}

void DspProgrammer::ButtonProgramResetClick() {
  // A running outcome becomes Reset only while buttonProgram_ is false; an outcome already decided
  // is kept.
  if (outcome_ == ProgOutcome::Running && !buttonProgram_) outcome_ = ProgOutcome::Reset;
  StopProgramming();
}

// Returns every stage variable to idle and sets timerGetComPort_ and buttonProgram_ back to true.
// Progress goes back to 0, which is why JudgeCompletion sets 100 after Finish.
void DspProgrammer::StopProgramming() {
  idleTimer_ = 0;
  connectTimer_ = 0;
  kernelTimer_ = 0;
  lineState_ = 0;
  stage_ = 0;
  timerProgram_ = false;
  buttonProgram_ = true;
  baudSwitched_ = false;
  timerGetComPort_ = true;
  progress_ = 0;
  link_.CloseLink();
}

}  // namespace vixa
