// Texts of the DSP programming page: its messages, the erase options, the warning caption, and
// the log lines (the log is English in every language).
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

enum ProgramMessage : int {
  kProgNoKernel = 0,      // "No Flash API Interface file!"
  kProgUnlockFailed = 1,  // "Unlock failed!"
  kProgPass = 2,          // "Pass!"
  kProgFail = 3,          // "Fail!"
  kProgNoResponse = 4,    // "No response!"
  kProgCheckConfig = 5,   // "Fail! Please check configuration!"
};
inline constexpr int kProgramMessageCount = 6;
extern const std::array<LocalText, kProgramMessageCount> ProgramMessages;

inline constexpr int kEraseOptionCount = 2;
extern const std::array<LocalText, kEraseOptionCount> EraseOptionTexts;

extern const LocalText ProgramAlarmCaption;  // caption of the programming warning boxes
// Program pressed while the monitoring link holds a port: that link must be disconnected first.
extern const LocalText ProgramDisconnectMonitorFirst;
// The application file vanished or is empty when programming would start.
extern const LocalText ProgramNoApplication;
// The application file is a directory, FIFO or device, or is over the 4 MB cap.
extern const LocalText ProgramFileNotRegular;
extern const LocalText ProgramFileTooLarge;

namespace proglog {
inline constexpr std::string_view kResetTarget =
    "****** Please reset target in SCI bootloader mode ******";
inline constexpr std::string_view kChecksumPrefix = "Program Checksum = 0x";
inline constexpr std::string_view kPinging = "Pinging target...";
inline constexpr std::string_view kDot = ".";
inline constexpr std::string_view kNoResponse = "No response!";
inline constexpr std::string_view kBaudLocked = "Baudrate locked!";
inline constexpr std::string_view kBootloading = "Bootloading...";
inline constexpr std::string_view kOk = "OK.";
inline constexpr std::string_view kNoKernel = "No Flash API Interface file!";
inline constexpr std::string_view kCheckConfig = "Fail! Please check configuration!";
inline constexpr std::string_view kConnectFail = "Connect Fail! Please check configuration!";
inline constexpr std::string_view kSuccess = "Program  Success!";
inline constexpr std::string_view kChecksumDiffers =
    "The flash checkSum is not equal to program checkSum ";
inline constexpr std::string_view kFailed =
    "Program  Failed!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";
inline constexpr std::string_view kNoTargetChecksum = "No flash checkSum from the target!";
inline constexpr std::string_view kNoApplication = "Application file missing or empty!";
}  // namespace proglog

}  // namespace vixa

namespace vixa {

// Messages of the logo upload.
enum LogoMessage : int {
  kLogoNotConnected = 0,
  kLogoNoFile = 1,
  kLogoUnidentified = 2,
  kLogoHandshakeFailed = 3,
  kLogoDataFailed = 4,
  kLogoEndFailed = 5,
  kLogoDone = 6,
  kLogoTooLarge = 7,
};
inline constexpr int kLogoMessageCount = 8;
extern const std::array<LocalText, kLogoMessageCount> LogoMessages;
// The picture file holds no picture bytes or does not agree with its own check byte.
inline constexpr std::string_view kLogoFileError = "File error";

}  // namespace vixa

namespace vixa {

// Captions of the programming page.
struct ProgramPageCaption {
  std::string_view control;
  LocalText text;
};
extern const std::array<ProgramPageCaption, 14> ProgramPageCaptions;

}  // namespace vixa
