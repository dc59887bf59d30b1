/*
 * Holds the shutdown settings, the countdown decision and the shutdown sequence.
 * ShutdownSettingsLoad reads the settings file and clamps each delay, and Apply copies the values
 * into TShutDown. On each timer tick the scheduler first steps any running sequence. Then, while
 * the link is up and shutdown is enabled and available for the UPS type, it feeds the input-fail
 * and battery-low status words to the two countdowns and lets ShutdownCheck decide whether to
 * start a sequence. A sequence runs the user program, the save-files program, the UPS-off command
 * and the power-off, in that order, each waiting over later ticks for what it started.
 */
#include "shell/shutdown.h"

#include <algorithm>

#include "link/app_state.h"
#include "link/ctrl_cmd.h"
#include "link/monitor_link.h"
#include "link/register_map.h"
#include "platform/command_words.h"
#include "shell/app_settings.h"
#include "texts/shutdown_texts.h"

namespace vixa {

namespace {

// The register indexes are computed once, at compile time, from their names.
constexpr int kRegInputFail = StatusReg("InputFail");
constexpr int kRegBattVoltLow = StatusReg("BatteryVoltageLow");

int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

}  // namespace

// ---- settings ----

ShutdownSettings ShutdownSettingsLoad(const AppSettings& f) {
  ShutdownSettings s;
  s.CheckBoxShutdownEnable = f.ShutFlag("CheckBoxShutdownEnable");
  s.CheckBoxSaveFile = f.ShutFlag("CheckBoxSaveFile");
  s.CheckBoxRunExProcedure = f.ShutFlag("CheckBoxRunExProcedure");
  s.CheckBoxShowSaveFile = f.ShutFlag("CheckBoxShowSaveFile");
  s.EditRunExProcedureAddr = f.RunExProcedureAddr();
  // Stored delays are clamped to their ranges: a negative utility-fail delay becomes 0, and a UPS
  // delay below kUpsShutDelayMin becomes kUpsShutDelayMin.
  s.SEUtilityFailShutDelay = Clamp(f.ShutDelay("SEUtilityFailShutDelay"), 0, kUtilityFailShutDelayMax);
  s.CheckBoxUtilityFailUpsShutDelay = f.ShutFlag("CheckBoxUtilityFailUpsShutDelay");
  s.SEUtilityFailUpsShutDelay =
      Clamp(f.ShutDelay("SEUtilityFailUpsShutDelay"), kUpsShutDelayMin, kUpsShutDelayMax);
  s.SEBattVoltLowShutDelay = Clamp(f.ShutDelay("SEBattVoltLowShutDelay"), 0, kBattVoltLowShutDelayMax);
  s.CheckBoxBattVoltLowUpsShutDelay = f.ShutFlag("CheckBoxBattVoltLowUpsShutDelay");
  s.SEBattVoltLowUpsShutDelay =
      Clamp(f.ShutDelay("SEBattVoltLowUpsShutDelay"), kUpsShutDelayMin, kUpsShutDelayMax);
  s.SEMaxRunTime = Clamp(f.ShutDelay("SEMaxRunTime"), 0, kMaxRunTimeMax);
  return s;
}

// &= does not short-circuit, so every setter runs even after one fails; the result is false if any
// write failed.
bool ShutdownSettingsSave(AppSettings& f, const ShutdownSettings& s) {
  bool ok = true;
  ok &= f.SetShutFlag("CheckBoxShutdownEnable", s.CheckBoxShutdownEnable);
  ok &= f.SetShutFlag("CheckBoxSaveFile", s.CheckBoxSaveFile);
  ok &= f.SetShutFlag("CheckBoxRunExProcedure", s.CheckBoxRunExProcedure);
  ok &= f.SetShutFlag("CheckBoxShowSaveFile", s.CheckBoxShowSaveFile);
  ok &= f.SetRunExProcedureAddr(s.EditRunExProcedureAddr);
  ok &= f.SetShutDelay("SEUtilityFailShutDelay", s.SEUtilityFailShutDelay);
  ok &= f.SetShutFlag("CheckBoxUtilityFailUpsShutDelay", s.CheckBoxUtilityFailUpsShutDelay);
  ok &= f.SetShutDelay("SEUtilityFailUpsShutDelay", s.SEUtilityFailUpsShutDelay);
  ok &= f.SetShutDelay("SEBattVoltLowShutDelay", s.SEBattVoltLowShutDelay);
  ok &= f.SetShutFlag("CheckBoxBattVoltLowUpsShutDelay", s.CheckBoxBattVoltLowUpsShutDelay);
  ok &= f.SetShutDelay("SEBattVoltLowUpsShutDelay", s.SEBattVoltLowUpsShutDelay);
  ok &= f.SetShutDelay("SEMaxRunTime", s.SEMaxRunTime);
  return ok;
}

// ---- decision ----

int TShutDown::ClipUpsDelay(int seconds) { return std::clamp(seconds, 0, kUpsShutDelayMax); }

// The enable flag and the two UPS-delay ticks are not copied here; TimerShutdownTimer gets them in
// the ShutdownSwitches of each tick.
void TShutDown::Apply(const ShutdownSettings& s) {
  SetUtilityFailDelay(s.SEUtilityFailShutDelay);
  SetBattLowDelay(s.SEBattVoltLowShutDelay);
  SetUtilityUpsOffDelay(s.SEUtilityFailUpsShutDelay);
  SetBattUpsOffDelay(s.SEBattVoltLowUpsShutDelay);
  SetMaxRunTime(s.SEMaxRunTime);
  SetSaveFiles(s.CheckBoxSaveFile);
  SetRunProgram(s.CheckBoxRunExProcedure);
  SetProgramPath(s.EditRunExProcedureAddr);
}

namespace {

// One countdown: starts on 1, counts down while 1 (not below 0), ends on 0; other words leave
// it as it is. A start reloads the full delay, clears the window's cancel and the mark of a
// countdown that reached 0 earlier, so every new event gets its whole delay.
void CountdownTick(std::uint16_t word, bool& active, bool& upsCmdSent, int& countdown, int delay,
                   TShutDown& d, TFormCountDown& form) {
  if (word == 1) {
    if (!active) {
      active = true;
      upsCmdSent = false;
      countdown = delay;
      // A new event asks for the countdown window again and withdraws any earlier due shutdown
      // until this countdown reaches 0.
      d.CountdownWanted = true;
      d.ShutdownDue = false;
      form.SetCancelled(false);
    } else if (countdown > 0) {
      // Counts one per tick that reports 1, so the delay is measured in ticks; at 0 the countdown
      // stays there while the event lasts.
      --countdown;
    }
  } else if (word == 0) {
    active = false;
  }
}

}  // namespace

void TShutDown::UtilityFailTick(std::uint16_t inputFail, TFormCountDown& form) {
  CountdownTick(inputFail, UtilityFailActive, UtilityUpsCmdSent, utilityCountdown_,
                utilityFailDelay_, *this, form);
}

void TShutDown::BattLowTick(std::uint16_t battLow, TFormCountDown& form) {
  CountdownTick(battLow, BattLowActive, BattUpsCmdSent, battCountdown_, battLowDelay_, *this,
                form);
}

bool TShutDown::ShutdownCheck(TFormCountDown& form, bool sequenceRunning) {
  // ShutdownDue is cleared only when CountdownTick starts a new event.
  if ((UtilityFailActive && utilityCountdown_ == 0) || (BattLowActive && battCountdown_ == 0)) {
    ShutdownDue = true;
  }
  // The window is wanted only while at least one event is still on.
  if (!UtilityFailActive && !BattLowActive) CountdownWanted = false;
  // A cancelled window is not shown again until a new event clears the cancel.
  if (CountdownWanted && !form.Visible() && !form.Cancelled()) form.Show();
  if (!CountdownWanted && form.Visible()) form.Close();
  if (form.Visible()) {
    if (UtilityFailActive && BattLowActive) {
      // With both events on, the window shows the sooner end; countdowns of 40 and 25 show 25.
      form.ShowTime(std::min(utilityCountdown_, battCountdown_));
    } else if (UtilityFailActive) {
      form.ShowTime(utilityCountdown_);
    } else if (BattLowActive) {
      form.ShowTime(battCountdown_);
    }
  }
  // An automatic start needs no earlier start this run, a countdown that has run out, and a window
  // that is wanted and not cancelled.
  const bool automatic = !ShutdownStarted && ShutdownDue && CountdownWanted && !form.Cancelled();
  // A shut-down-now press starts one sequence; pressing again after a refused power-off asks
  // again, but a press never restarts a sequence that is still running.
  const bool now = form.ShutNowPressed() && !sequenceRunning;
  if (!sequenceRunning && (automatic || now)) {
    ShutdownStarted = true;
    // Consumes the press, so one press starts at most one sequence.
    form.TakeShutNow();
    return true;
  }
  return false;
}

// ---- the main window's part ----

ShutdownScheduler::ShutdownScheduler(AppState& s, MonitorLink& link, ShutdownHost host)
    : s_(s), link_(link), host_(std::move(host)) {}

void ShutdownScheduler::ApplySettings(const ShutdownSettings& settings) { d_.Apply(settings); }

void ShutdownScheduler::Say(const std::string& text) {
  form_.LabelStatus = text;
  if (host_.message) host_.message(text);
}

bool ShutdownScheduler::UpsShutdownCmd(int seconds) {
  // Sends nothing and reports false while the port is closed.
  if (!s_.PortOpen()) return false;
  return link_.StartCtrlCmd(kRegUpsShutdown, static_cast<std::uint16_t>(seconds));
}

std::vector<std::string> ShutdownScheduler::ProgramArgv() const {
  // Only the words are returned; a parse error gives whatever words the split produced.
  return platform::ProgramCommandWords(d_.ProgramPath()).words;
}

void ShutdownScheduler::TimerShutdownTimer(const ShutdownSwitches& sw) {
  // Stepping comes first, so a running sequence keeps advancing even while the link is down or
  // shutdown is disabled.
  if (SequenceRunning()) StepSequence(sw);
  if (!s_.link.LinkOk || !sw.CheckBoxShutdownEnable || !ShutdownAvailable(s_.UpsType)) return;
  d_.UtilityFailTick(s_.img.StatusImage[kRegInputFail], form_);
  d_.BattLowTick(s_.img.StatusImage[kRegBattVoltLow], form_);
  // Passing SequenceRunning keeps the check from starting a second sequence over a running one.
  if (d_.ShutdownCheck(form_, SequenceRunning())) StartSequence(sw);
}

void ShutdownScheduler::StartSequence(const ShutdownSwitches& sw) {
  // -1 means no UPS-off command has been sent in this sequence.
  lastUpsOffSeconds_ = -1;
  Next(Step::RunProgram);
  StepSequence(sw);
}

void ShutdownScheduler::Next(Step step) {
  // Clearing entered_ makes the next pass run the step's start part rather than its wait part.
  step_ = step;
  entered_ = false;
}

bool ShutdownScheduler::EnterRunProgram() {
  // Returning false means nothing to wait for, so StepSequence moves straight to the next step.
  if (!d_.RunProgram()) return false;
  if (d_.ProgramPath().empty()) {
    Say(std::string(kCannotFindApplication));
    return false;
  }
  const platform::CommandWords command = platform::ProgramCommandWords(d_.ProgramPath());
  if (command.error != platform::CommandWordsError::None) {
    const LocalText& why = command.error == platform::CommandWordsError::TrailingBackslash
                               ? ProgramTrailingBackslash
                               : ProgramOpenQuote;
    Say(ProgramNotStarted.Str(s_.LanguageIndex) + d_.ProgramPath() + " (" +
        why.Str(s_.LanguageIndex) + ")");
    return false;
  }
  if (command.words.empty()) {
    Say(std::string(kCannotFindApplication));
    return false;
  }
  const auto state =
      run_.Start(command.words, std::int64_t{d_.MaxRunTime()} * 60000, host_.nowMs());
  if (state != platform::RunAndWait::State::Running) {
    // Counts as an exit code of 0: the sequence goes on.
    Say(ProgramNotStarted.Str(s_.LanguageIndex) + d_.ProgramPath() + " (" + run_.Error() + ")");
    return false;
  }
  Say(RunningProgramText.Str(s_.LanguageIndex) + d_.ProgramPath());
  return true;
}

bool ShutdownScheduler::EnterSaveFiles() {
  if (!d_.SaveFiles()) return false;
  std::string path = host_.programDir;
  // Joins the directory and the program name with exactly one slash; an empty directory leaves the
  // bare name.
  if (!path.empty() && path.back() != '/') path += '/';
  path += kCloseAppProgram;
  const auto state =
      run_.Start({path}, std::int64_t{kSaveFilesLimitSeconds} * 1000, host_.nowMs());
  if (state != platform::RunAndWait::State::Running) {
    Say(ProgramNotStarted.Str(s_.LanguageIndex) + path + " (" + run_.Error() + ")");
    return false;
  }
  Say(SavingDocumentsText.Str(s_.LanguageIndex));
  return true;
}

bool ShutdownScheduler::ProgramEnded(bool userProgram) {
  using State = platform::RunAndWait::State;
  const State st = run_.Poll(host_.nowMs());
  if (st == State::Running) return false;
  // Only the user program's timeout is reported; either way the step ends and the sequence goes
  // on.
  if (st == State::TimedOut && userProgram) {
    Say(ProgramTimedOut.Str(s_.LanguageIndex) + d_.ProgramPath());
  }
  return true;
}

bool ShutdownScheduler::EnterUpsOff(const ShutdownSwitches& sw) {
  // Only for an event that is still on: after the mains came back nothing tells the UPS to stop.
  // With both events on, the shorter of the ticked delays applies.
  int seconds = -1;
  if (d_.UtilityFailActive && sw.CheckBoxUtilityFailUpsShutDelay) {
    seconds = d_.UtilityUpsOffDelay();
  }
  if (d_.BattLowActive && sw.CheckBoxBattVoltLowUpsShutDelay &&
      (seconds < 0 || d_.BattUpsOffDelay() < seconds)) {
    seconds = d_.BattUpsOffDelay();
  }
  // These marks are set even when no command goes out, so every event still on counts as handled
  // by this sequence.
  if (d_.UtilityFailActive) d_.UtilityUpsCmdSent = true;
  if (d_.BattLowActive) d_.BattUpsCmdSent = true;
  // No ticked delay applies: nothing to wait for, so power-off follows at once.
  if (seconds < 0) return false;
  // The completion count before sending lets UpsOffExchanged notice when this command's exchange
  // finishes.
  ctrlCompletedBefore_ = link_.CtrlCmd().Completed();
  if (!UpsShutdownCmd(seconds)) return false;
  lastUpsOffSeconds_ = seconds;
  Say(UpsOffQueued.Str(s_.LanguageIndex) + std::to_string(seconds));
  upsOffWait_ = kUpsOffWaitSeconds;
  return true;
}

bool ShutdownScheduler::PowerOffAllowed() {
  // With no query hook, power-off is taken as allowed.
  if (!host_.canPowerOff) return true;
  const platform::PowerOffQuery q = host_.canPowerOff();
  if (q.Allowed()) return true;
  // Shows the query's answer, or its error when the answer is empty.
  Say(PowerOffNotAllowed.Str(s_.LanguageIndex) + (q.answer.empty() ? q.error : q.answer));
  return false;
}

bool ShutdownScheduler::UpsOffExchanged() {
  // Waits for the command's exchange (or the port to close), at most a few seconds.
  if (link_.CtrlCmd().Completed() != ctrlCompletedBefore_ || !s_.PortOpen()) return true;
  // Counts down once per tick, so the wait lasts at most kUpsOffWaitSeconds ticks.
  return --upsOffWait_ <= 0;
}

void ShutdownScheduler::EnterPowerOff() {
  const platform::PowerOffResult r =
      host_.powerOff ? host_.powerOff() : platform::PowerOffResult{false, "no power-off"};
  if (r.accepted) {
    Say(PowerOffRequested.Str(s_.LanguageIndex));
    Next(Step::Done);
  } else {
    Say(PowerOffRefused.Str(s_.LanguageIndex) + r.error);
    // Done and Refused fall to the default case of StepSequence, which does nothing more.
    Next(Step::Refused);
  }
}

void ShutdownScheduler::StepSequence(const ShutdownSwitches& sw) {
  // Each step either starts something and waits for it over later ticks, or moves on at once.
  for (;;) {
    switch (step_) {
      case Step::RunProgram:
        if (!entered_) {
          entered_ = true;
          if (EnterRunProgram()) return;
        } else if (!ProgramEnded(true)) {
          return;
        }
        Next(Step::SaveFiles);
        break;
      case Step::SaveFiles:
        if (!entered_) {
          entered_ = true;
          if (EnterSaveFiles()) return;
        } else if (!ProgramEnded(false)) {
          return;
        }
        Next(Step::UpsOff);
        break;
      case Step::UpsOff:
        if (!entered_) {
          entered_ = true;
          // Permission is asked before the UPS command, so a refused power-off never sends the UPS
          // its off command.
          if (!PowerOffAllowed()) {
            Next(Step::Refused);
            return;
          }
          if (EnterUpsOff(sw)) return;
        } else if (!UpsOffExchanged()) {
          return;
        }
        Next(Step::PowerOff);
        break;
      case Step::PowerOff:
        EnterPowerOff();
        return;
      default:
        return;
    }
  }
}

}  // namespace vixa
