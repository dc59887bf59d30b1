// Protecting the PC the program runs on: on a mains failure or a low battery of the UPS a
// countdown runs; the countdown window lets the user cancel or shut down at once; at the end the
// user program and the document-saving program run (each with a time limit, without freezing
// the window), the UPS is told to switch itself off some seconds later, and the PC is powered
// off through the login manager.
//
// The UPS-off command goes out when the PC's power-off actually starts, carrying only the extra
// seconds of the page ("switch the UPS off this many seconds after the PC"). Sending it when the
// event starts would let the UPS cut the power of a PC that is still running after the user
// cancelled or the mains came back. For the same reason the login manager is asked first whether
// it will allow the power-off: when it will not (an inhibitor, the policy), no UPS-off goes out,
// no power-off is requested and the countdown window stays open with the answer.
//
// Everything runs on the UI thread from TimerShutdownTimer (once a second).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/power_off.h"
#include "platform/run_and_wait.h"

namespace vixa {

class AppSettings;
class MonitorLink;
struct AppState;

// Ranges of the shutdown page's spin boxes.
inline constexpr int kUtilityFailShutDelayMax = 999;  // minutes
inline constexpr int kBattVoltLowShutDelayMax = 10;   // minutes
inline constexpr int kMaxRunTimeMax = 30;             // minutes
inline constexpr int kUpsShutDelayMin = 5;            // seconds
inline constexpr int kUpsShutDelayMax = 32767;        // seconds (the command's value is 16-bit)
// The UPS command register that switches the UPS off after its value in seconds.
inline constexpr std::uint16_t kRegUpsShutdown = 358;
// The document-saving program beside the executable.
inline constexpr std::string_view kCloseAppProgram = "CLOSEAPP.EXE";
// How long the document-saving program may run before the power-off goes on without it.
inline constexpr int kSaveFilesLimitSeconds = 120;
// How long the power-off waits for the UPS-off command's exchange.
inline constexpr int kUpsOffWaitSeconds = 3;

// The PC shutdown exists for UPS types 5, 7 and 8 only.
constexpr bool ShutdownAvailable(int upsType) {
  return upsType == 5 || upsType == 7 || upsType == 8;
}

// The shutdown page as stored in section ShutEvents of the settings file.
struct ShutdownSettings {
  bool CheckBoxShutdownEnable = false;
  bool CheckBoxSaveFile = false;
  bool CheckBoxRunExProcedure = false;
  bool CheckBoxShowSaveFile = false;
  std::string EditRunExProcedureAddr;
  int SEUtilityFailShutDelay = 10;
  bool CheckBoxUtilityFailUpsShutDelay = false;
  int SEUtilityFailUpsShutDelay = 5;
  int SEBattVoltLowShutDelay = 1;
  bool CheckBoxBattVoltLowUpsShutDelay = false;
  int SEBattVoltLowUpsShutDelay = 5;
  int SEMaxRunTime = 5;
};

// Reads section ShutEvents; values outside a spin box's range are brought into it, as the box
// would show them.
ShutdownSettings ShutdownSettingsLoad(const AppSettings& file);
// Writes every setting in the page's order; true when all of them are on disk.
bool ShutdownSettingsSave(AppSettings& file, const ShutdownSettings& s);

// The countdown window without its toolkit.
class TFormCountDown {
 public:
  bool Visible() const { return visible_; }
  void Show() { visible_ = true; }
  void Close() { visible_ = false; }
  // Only numbers above 0 are written, so the label keeps its last positive value.
  void ShowTime(int seconds) {
    if (seconds > 0) LabelTime = std::to_string(seconds);
  }
  bool Cancelled() const { return cancelled_; }
  void SetCancelled(bool c) { cancelled_ = c; }
  bool ShutNowPressed() const { return shutNowPressed_; }
  // The shut-down-now press is taken once by the sequence it starts.
  void TakeShutNow() { shutNowPressed_ = false; }

  void ButtonCancelClick() {
    cancelled_ = true;
    Close();
  }
  void ButtonShutClick() { shutNowPressed_ = true; }

  std::string LabelTime;
  // What the shutdown sequence is doing, or why the power-off was refused.
  std::string LabelStatus;

 private:
  bool visible_ = false;
  bool cancelled_ = false;
  bool shutNowPressed_ = false;
};

// The decision: countdowns and when the shutdown starts.
class TShutDown {
 public:
  // One countdown step with the input-fail word (status register 88) and the battery-low word
  // (status register 107).
  void UtilityFailTick(std::uint16_t inputFail, TFormCountDown& form);
  void BattLowTick(std::uint16_t battLow, TFormCountDown& form);
  // Shows, updates or closes the window; true when the shutdown sequence is to start now.
  // `sequenceRunning` keeps a shut-down-now press from starting a second sequence.
  bool ShutdownCheck(TFormCountDown& form, bool sequenceRunning);

  // Setters of loading and of the Set button.
  void SetUtilityFailDelay(int minutes) { utilityFailDelay_ = minutes * 60; }
  void SetBattLowDelay(int minutes) { battLowDelay_ = minutes * 60; }
  void SetUtilityUpsOffDelay(int seconds) { utilityUpsOffDelay_ = ClipUpsDelay(seconds); }
  void SetBattUpsOffDelay(int seconds) { battUpsOffDelay_ = ClipUpsDelay(seconds); }
  void SetMaxRunTime(int minutes) { maxRunTime_ = minutes; }
  void SetSaveFiles(bool on) { saveFiles_ = on; }
  void SetRunProgram(bool on) { runProgram_ = on; }
  void SetProgramPath(std::string path) { programPath_ = std::move(path); }
  void Apply(const ShutdownSettings& s);

  static int ClipUpsDelay(int seconds);

  bool UtilityFailActive = false;
  bool BattLowActive = false;
  bool UtilityUpsCmdSent = false;
  bool BattUpsCmdSent = false;
  bool CountdownWanted = false;
  bool ShutdownDue = false;
  bool ShutdownStarted = false;

  bool SaveFiles() const { return saveFiles_; }
  bool RunProgram() const { return runProgram_; }
  const std::string& ProgramPath() const { return programPath_; }
  int UtilityFailDelay() const { return utilityFailDelay_; }
  int BattLowDelay() const { return battLowDelay_; }
  int UtilityUpsOffDelay() const { return utilityUpsOffDelay_; }
  int BattUpsOffDelay() const { return battUpsOffDelay_; }
  int MaxRunTime() const { return maxRunTime_; }
  int UtilityCountdown() const { return utilityCountdown_; }
  int BattCountdown() const { return battCountdown_; }

 private:
  bool saveFiles_ = false;
  bool runProgram_ = false;
  std::string programPath_;
  int utilityFailDelay_ = 0;
  int battLowDelay_ = 0;
  int utilityUpsOffDelay_ = kUpsShutDelayMin;
  int battUpsOffDelay_ = kUpsShutDelayMin;
  int maxRunTime_ = 0;
  int utilityCountdown_ = 0;
  int battCountdown_ = 0;
};

// What the shutdown needs from outside: the clock of the program time limits, the power-off
// request and the question before it, and where messages go. Tests supply their own.
struct ShutdownHost {
  std::function<std::int64_t()> nowMs;
  std::function<platform::PowerOffResult()> powerOff;
  // The directory of the executable (where the document-saving program lives).
  std::string programDir;
  // Messages of the sequence, already in the window's language (log and message boxes).
  std::function<void(const std::string&)> message;
  // Whether the power-off would be allowed; a host without it powers off without asking.
  std::function<platform::PowerOffQuery()> canPowerOff;
};

// The check boxes read at every tick (they act at once, without the Set button).
struct ShutdownSwitches {
  bool CheckBoxShutdownEnable = false;
  bool CheckBoxUtilityFailUpsShutDelay = false;
  bool CheckBoxBattVoltLowUpsShutDelay = false;
};

// The main window's part: the timer, the decision, the window and the sequence.
class ShutdownScheduler {
 public:
  enum class Step { Idle, RunProgram, SaveFiles, UpsOff, PowerOff, Done, Refused };

  ShutdownScheduler(AppState& s, MonitorLink& link, ShutdownHost host);

  // Loading and the Set button: the delays, program and options reach TShutDown only here.
  void ApplySettings(const ShutdownSettings& settings);

  // Once a second. The running sequence goes on whatever the link does; the countdowns move only
  // while the link is up and the feature is enabled for a UPS type that has it.
  void TimerShutdownTimer(const ShutdownSwitches& sw);

  // Queues the UPS-off command with `seconds` while the monitoring port is open; false when the
  // port is closed.
  bool UpsShutdownCmd(int seconds);

  TShutDown& Decision() { return d_; }
  const TShutDown& Decision() const { return d_; }
  TFormCountDown& CountDown() { return form_; }
  const TFormCountDown& CountDown() const { return form_; }
  Step CurrentStep() const { return step_; }
  bool SequenceRunning() const {
    return step_ != Step::Idle && step_ != Step::Done && step_ != Step::Refused;
  }
  // The argument vector the user program is started with: the program field split into words
  // as a shell would without running one (a field naming an existing file as a whole is that
  // file alone); empty when the field is empty or does not split.
  std::vector<std::string> ProgramArgv() const;
  // The UPS-off seconds sent with the last power-off (-1: none was sent).
  int LastUpsOffSeconds() const { return lastUpsOffSeconds_; }
  const platform::RunAndWait& Program() const { return run_; }

 private:
  void StartSequence(const ShutdownSwitches& sw);
  void StepSequence(const ShutdownSwitches& sw);
  void Next(Step step);
  // Each returns true when it started something the next ticks wait for.
  bool EnterRunProgram();
  bool EnterSaveFiles();
  bool EnterUpsOff(const ShutdownSwitches& sw);
  bool ProgramEnded(bool userProgram);
  // Asks the login manager before anything tells the UPS to switch off; false (with the answer
  // shown and logged) when the power-off would not be allowed.
  bool PowerOffAllowed();
  bool UpsOffExchanged();
  void EnterPowerOff();
  void Say(const std::string& text);

  AppState& s_;
  MonitorLink& link_;
  ShutdownHost host_;
  TShutDown d_;
  TFormCountDown form_;
  Step step_ = Step::Idle;
  bool entered_ = false;
  platform::RunAndWait run_;
  int upsOffWait_ = 0;
  int ctrlCompletedBefore_ = 0;
  int lastUpsOffSeconds_ = -1;
};

}  // namespace vixa
