// The DSP flash programming dialogue over the programming link: autobaud with the boot ROM at
// 38400 bit/s, the flash kernel downloaded with the ROM's per-byte echo, the unlock with the
// code-security keys and target IDs, a second autobaud at the chosen rate, the application
// download and the kernel's checksum line. Toolkit-free: the owner calls the handlers from its
// timers (TimerProgramTimer while TimerProgramOn(), TimerProgCntTimer every second) and from the
// link's receive notification (Comm1ReceiveData), and shows the page state kept here.
//
// Completion and the checksum are judged only from the text the target sent after the
// application was queued, and "Pass!" needs the kernel's own checksum line to match.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/prog_link.h"

namespace vixa {

// ComboBoxDspType items.
inline constexpr std::array<std::string_view, 5> kDspTypeNames = {"F28035", "F2812", "F28232",
                                                                   "F28335", "F28062"};
// ComboBoxBaud items.
inline constexpr std::array<int, 12> kProgramBaudRates = {1200,  2400,  4800,   9600,
                                                          14400, 19200, 38400,  56000,
                                                          57600, 115200, 128000, 256000};
inline constexpr int kBootRomBaud = 38400;

// The largest application or kernel file read: far above any target's flash (the largest
// supported target holds 512 KB). A file over it, or one that is not a regular file, is refused
// unread.
inline constexpr std::size_t kFlashFileMaxBytes = 4 * 1024 * 1024;

// Kernel file for a DSP type item and erase item (the erase choice counts for F28035 only);
// empty for an unknown type.
std::string KernelFileName(int dspType, int eraseItem);

// The application files' storage form: nibbles 6 and 7 swapped in every byte (its own inverse).
std::uint8_t SwapNibbles67(std::uint8_t b);
void SwapNibbles67(std::vector<std::uint8_t>& bytes);
// Sum of the big-endian words of the transformed bytes (an odd last byte is not summed).
std::uint16_t ChecksumOfFileBytes(const std::vector<std::uint8_t>& fileBytes);
// The same for a file; nullopt if it cannot be read (missing, not a regular file, over
// kFlashFileMaxBytes).
std::optional<std::uint16_t> CheckFileSum(const std::string& fileName);

// The key and ID edits keep only these keys: Backspace, Enter, Ctrl+C, Ctrl+V, Ctrl+X and hex
// digits of either case.
bool KeyPressAccepted(char key);

// How a run ended (kept for the headless front end; the page shows log and boxes).
enum class ProgOutcome {
  Running,
  Pass,
  ChecksumDiffers,   // the kernel's checksum differs, or it sent none
  NoResponse,        // 20 pings without echo
  UnlockFailed,      // keys or target IDs refused
  ConfigFail,        // kernel loading or unlocking took too long
  ConnectFail,       // no "Flash API Version" after the second autobaud
  NoKernel,          // kernel file missing or empty
  NoApplication,     // application file missing or empty at send time
  TargetFailed,      // the kernel reported it cannot program
  Reset,             // the user stopped the run
};

// Why ButtonProgramClick did not start a run.
// FileRefused: the application file is not a regular file or is over kFlashFileMaxBytes.
enum class ProgStartEnd {
  Started, PortMissing, MonitorConnected, NoFile, FileRefused, BadKey, OpenFailed
};

struct ProgMessage {
  bool warning = true;  // warning box with the "Alarm" caption; else information
  std::string text;
};

class DspProgrammer {
 public:
  DspProgrammer(ProgLink& link, int language);

  // Page choices (ComboBoxProgram, ComboBoxDspType, ComboBoxErase, ComboBoxBaud, the edits).
  std::string port;
  int dspType = 0;
  int eraseItem = 0;
  int baudItem = 9;
  std::array<std::string, 8> keys{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  std::array<std::string, 8> ids{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  // Where the kernel files lie (the program's directory); empty: the working directory.
  std::string kernelDir;
  // The monitoring link is connected (ButtonConnect shows "Disconnect").
  bool monitorConnected = false;

  // Language of the message boxes.
  void SetLanguage(int language) { lang_ = language; }

  // ButtonBrowse's OK: the file, its checksum and a fresh log.
  void SelectFile(const std::string& path);
  ProgStartEnd ButtonProgramClick();
  void TimerProgramTimer();
  void TimerProgCntTimer();
  void Comm1ReceiveData(const std::uint8_t* buffer, std::size_t length);
  void ButtonProgramResetClick();
  void StopProgramming();

  // Page state.
  const std::vector<std::string>& MemoRec() const { return memo_; }
  std::string LogText() const;
  int Progress() const { return progress_; }
  bool ButtonProgramEnabled() const { return buttonProgram_; }
  bool ButtonProgramResetEnabled() const { return idleTimer_ >= 30; }
  bool TimerProgramOn() const { return timerProgram_; }
  bool TimerGetComPortOn() const { return timerGetComPort_; }
  const std::string& EditFilePath() const { return filePath_; }
  std::uint16_t FileChecksum() const { return fileChecksum_; }
  int ProgStage() const { return stage_; }
  int ProgLineState() const { return lineState_; }
  int PingCount() const { return pingCount_; }
  bool BaudSwitched() const { return baudSwitched_; }
  ProgOutcome Outcome() const { return outcome_; }
  std::vector<ProgMessage> TakeMessages();
  // Bytes of the application queued for the target in this run.
  std::size_t ApplicationBytesSent() const { return appBytesSent_; }

 private:
  void StartPinging();
  void AddLine(std::string_view line);
  void AppendText(std::string_view text);
  void Display(std::uint8_t b);
  void AddProgress(int n);
  void Finish(ProgOutcome outcome, int messageIndex, bool box);
  // Queues a whole file; the application is sent in its transmitted form. Returns the bytes
  // queued (0 for a missing or empty file).
  std::size_t SendFileToTarget(const std::string& fileName, bool application);
  void CommSendText(std::string_view text);
  void SendKeysAndIds();
  void JudgeCompletion();

  ProgLink& link_;
  int lang_;
  std::vector<std::string> memo_{std::string(
      "****** Please reset target in SCI bootloader mode ******")};
  bool lineOpen_ = false;  // the last log line is received text still being continued
  std::string filePath_;
  std::uint16_t fileChecksum_ = 0;
  int progress_ = 0;
  bool buttonProgram_ = true;
  bool timerProgram_ = false;
  bool timerGetComPort_ = true;

  int stage_ = 0;
  int lineState_ = 0;
  int pingCount_ = 0;
  bool baudSwitched_ = false;
  int kernelTimer_ = 0;
  int connectTimer_ = 0;
  int idleTimer_ = 0;

  std::string sinceApplication_;  // target text received after the application was queued
  std::size_t appBytesSent_ = 0;
  ProgOutcome outcome_ = ProgOutcome::Running;
  std::vector<ProgMessage> messages_;
};

}  // namespace vixa
