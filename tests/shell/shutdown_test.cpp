// The PC shutdown tick by tick: countdowns, the countdown window, when the sequence starts, the
// user program with its time limit, the UPS-off command at power-off with the extra seconds only,
// and a refused power-off. The power-off itself is a recorder here; the program time limits run
// on a clock the test moves.
#include "shell/shutdown.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/login_mock.h"
#include "link/register_map.h"
#include "model/controls/comm_bar_controls.h"
#include "settings_dir.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/shutdown_texts.h"

namespace vixa::test {
namespace {

constexpr int kInputFail = StatusReg("InputFail");
constexpr int kBattLow = StatusReg("BatteryVoltageLow");

// The shutdown on a form whose link state the test sets by hand (no port).
struct Bench {
  sim::SimUps ups;
  sim::SimPort port{ups};
  MainForm form{&port};
  std::int64_t now = 0;
  int powerOffs = 0;
  platform::PowerOffResult answer{true, ""};
  std::vector<std::string> messages;
  // The question before the UPS-off command; not asked while empty.
  std::function<platform::PowerOffQuery()> ask;
  ShutdownScheduler sched{form.State(), form.Link(),
                          ShutdownHost{[this] { return now; },
                                       [this] {
                                         ++powerOffs;
                                         return answer;
                                       },
                                       "/nonexistent-dir",
                                       [this](const std::string& m) { messages.push_back(m); },
                                       [this] {
                                         return ask ? ask() : platform::PowerOffQuery{"yes", ""};
                                       }}};
  ShutdownSwitches sw{true, false, false};

  explicit Bench(ShutdownSettings st = Settings(10, 1)) {
    form.State().LanguageIndex = kLangEn;
    form.Create();
    form.State().link.LinkOk = true;
    form.State().UpsType = 5;
    sched.ApplySettings(st);
  }
  static ShutdownSettings Settings(int utilityMin, int battMin) {
    ShutdownSettings st;
    st.CheckBoxShutdownEnable = true;
    st.SEUtilityFailShutDelay = utilityMin;
    st.SEBattVoltLowShutDelay = battMin;
    return st;
  }
  void Words(std::uint16_t inputFail, std::uint16_t battLow) {
    form.State().img.StatusImage[kInputFail] = inputFail;
    form.State().img.StatusImage[kBattLow] = battLow;
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      sched.TimerShutdownTimer(sw);
      now += 1000;
    }
  }
  TFormCountDown& Win() { return sched.CountDown(); }
  const TShutDown& D() { return sched.Decision(); }
};

TEST(ShutdownCountdown, MainsFailureCountsDownAndShutsDownAtZero) {
  Bench b(Bench::Settings(1, 1));  // 60 s
  b.Tick();
  EXPECT_FALSE(b.Win().Visible());
  b.Words(1, 0);
  b.Tick();  // start: full delay
  EXPECT_TRUE(b.Win().Visible());
  EXPECT_EQ(b.Win().LabelTime, "60");
  for (int left = 59; left >= 1; --left) {
    b.Tick();
    ASSERT_EQ(b.Win().LabelTime, std::to_string(left));
    ASSERT_EQ(b.powerOffs, 0) << left;
  }
  b.Tick();  // reaches 0: label keeps 1, the sequence starts and powers off
  EXPECT_EQ(b.Win().LabelTime, "1");
  EXPECT_TRUE(b.D().ShutdownDue);
  EXPECT_TRUE(b.D().ShutdownStarted);
  EXPECT_EQ(b.powerOffs, 1);
  EXPECT_EQ(b.sched.CurrentStep(), ShutdownScheduler::Step::Done);
  b.Tick(5);  // at most once per run
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, DelayZeroShutsDownAtTheFirstTickWithAnEmptyLabel) {
  Bench b(Bench::Settings(0, 1));
  b.Words(1, 0);
  b.Tick();
  EXPECT_TRUE(b.Win().Visible());
  EXPECT_EQ(b.Win().LabelTime, "");
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, BothEventsShowTheSmallerTimeAndTheFirstToZeroShutsDown) {
  Bench b(Bench::Settings(2, 1));  // 120 s and 60 s
  b.Words(1, 0);
  b.Tick(10);  // mains countdown at 111
  EXPECT_EQ(b.Win().LabelTime, "111");
  b.Words(1, 1);
  b.Tick();  // battery starts at 60; the mains one moves on to 110
  EXPECT_EQ(b.D().UtilityCountdown(), 110);
  EXPECT_EQ(b.Win().LabelTime, "60");
  b.Tick(59);
  EXPECT_EQ(b.Win().LabelTime, "1");
  EXPECT_EQ(b.powerOffs, 0);
  b.Tick();
  EXPECT_EQ(b.D().BattCountdown(), 0);
  EXPECT_GT(b.D().UtilityCountdown(), 0);
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, MainsReturnClosesTheWindowAndANewFailureRestartsTheFullDelay) {
  Bench b(Bench::Settings(1, 1));
  b.Words(1, 0);
  b.Tick(20);
  EXPECT_EQ(b.Win().LabelTime, "41");
  b.Words(0, 0);
  b.Tick();
  EXPECT_FALSE(b.Win().Visible());
  EXPECT_FALSE(b.D().UtilityFailActive);
  b.Words(1, 0);
  b.Tick();
  EXPECT_TRUE(b.Win().Visible());
  EXPECT_EQ(b.Win().LabelTime, "60");
}

TEST(ShutdownCountdown, OtherWordsLeaveTheCountdownAsItIs) {
  Bench b(Bench::Settings(1, 1));
  b.Words(2, 0);
  b.Tick();
  EXPECT_FALSE(b.D().UtilityFailActive);
  b.Words(1, 0);
  b.Tick(3);
  b.Words(5, 0);  // neither failed nor normal: the countdown neither moves nor ends
  b.Tick(3);
  EXPECT_TRUE(b.D().UtilityFailActive);
  EXPECT_EQ(b.D().UtilityCountdown(), 58);
}

TEST(ShutdownCountdown, CancelHidesTheWindowAndBlocksTheShutdownUntilANewFailure) {
  Bench b(Bench::Settings(1, 1));
  b.Words(1, 0);
  b.Tick(10);
  b.Win().ButtonCancelClick();
  EXPECT_FALSE(b.Win().Visible());
  b.Tick(60);  // the countdown goes on to 0, hidden, nothing happens
  EXPECT_EQ(b.D().UtilityCountdown(), 0);
  EXPECT_FALSE(b.Win().Visible());
  EXPECT_EQ(b.powerOffs, 0);
  // The mains returns, fails again: the window is back with the full delay.
  b.Words(0, 0);
  b.Tick();
  b.Words(1, 0);
  b.Tick();
  EXPECT_TRUE(b.Win().Visible());
  EXPECT_FALSE(b.Win().Cancelled());
  EXPECT_EQ(b.Win().LabelTime, "60");
  // A countdown that reached 0 while cancelled does not shut down at once on the new failure.
  b.Tick(30);
  EXPECT_EQ(b.powerOffs, 0);
  b.Tick(30);
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, ShutNowStartsAtTheNextTickWithoutAZeroCountdown) {
  Bench b(Bench::Settings(10, 1));
  b.Words(1, 0);
  b.Tick(3);
  b.Win().ButtonShutClick();
  EXPECT_EQ(b.powerOffs, 0);
  b.Tick();
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, ShutNowWithARefusedPowerOffDoesNotRestartEveryTick) {
  Bench b(Bench::Settings(10, 1));
  b.answer = {false, "org.freedesktop.DBus.Error.AccessDenied: not allowed"};
  b.Words(1, 0);
  b.Tick();
  b.Win().ButtonShutClick();
  b.Tick(10);
  EXPECT_EQ(b.powerOffs, 1);
  EXPECT_EQ(b.sched.CurrentStep(), ShutdownScheduler::Step::Refused);
  // The refusal is in the window and in the log.
  const std::string refused = PowerOffRefused.Str(kLangEn) + b.answer.error;
  EXPECT_EQ(b.Win().LabelStatus, refused);
  ASSERT_FALSE(b.messages.empty());
  EXPECT_EQ(b.messages.back(), refused);
  // Pressing again asks once more.
  b.Win().ButtonShutClick();
  b.Tick(5);
  EXPECT_EQ(b.powerOffs, 2);
}

TEST(ShutdownCountdown, ShutNowNeedsTheLinkAndTheFeature) {
  Bench b(Bench::Settings(10, 1));
  b.Words(1, 0);
  b.Tick();
  b.Win().ButtonShutClick();
  b.form.State().link.LinkOk = false;
  b.Tick(3);
  EXPECT_EQ(b.powerOffs, 0);
  b.form.State().link.LinkOk = true;
  b.sw.CheckBoxShutdownEnable = false;
  b.Tick(3);
  EXPECT_EQ(b.powerOffs, 0);
  b.sw.CheckBoxShutdownEnable = true;
  b.Tick();
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownCountdown, LinkLossFreezesTheCountdown) {
  Bench b(Bench::Settings(1, 1));
  b.Words(1, 0);
  b.Tick(5);
  EXPECT_EQ(b.D().UtilityCountdown(), 56);
  b.form.State().link.LinkOk = false;
  b.Tick(30);
  EXPECT_EQ(b.D().UtilityCountdown(), 56);
  EXPECT_TRUE(b.Win().Visible());
  b.form.State().link.LinkOk = true;
  b.Tick();
  EXPECT_EQ(b.D().UtilityCountdown(), 55);
}

TEST(ShutdownCountdown, DisabledFeatureNeverCounts) {
  Bench b(Bench::Settings(0, 0));
  b.sw.CheckBoxShutdownEnable = false;
  b.Words(1, 1);
  b.Tick(5);
  EXPECT_FALSE(b.D().UtilityFailActive);
  EXPECT_FALSE(b.Win().Visible());
  EXPECT_EQ(b.powerOffs, 0);
}

TEST(ShutdownCountdown, OnlyUpsTypes5And7And8CountDown) {
  for (int type = 0; type <= 8; ++type) {
    Bench b(Bench::Settings(0, 0));
    b.form.State().UpsType = type;
    b.Words(1, 1);
    b.Tick(3);
    const bool has = type == 5 || type == 7 || type == 8;
    EXPECT_EQ(b.D().UtilityFailActive, has) << type;
    EXPECT_EQ(b.powerOffs, has ? 1 : 0) << type;
  }
}

TEST(ShutdownSetters, DelaysInSecondsAndTheUpsDelayClipped) {
  TShutDown d;
  ShutdownSettings st;
  st.SEUtilityFailShutDelay = 999;
  st.SEUtilityFailUpsShutDelay = 32767;
  st.SEBattVoltLowShutDelay = 10;
  st.SEBattVoltLowUpsShutDelay = 5;
  st.SEMaxRunTime = 30;
  d.Apply(st);
  EXPECT_EQ(d.UtilityFailDelay(), 999 * 60);
  EXPECT_EQ(d.BattLowDelay(), 600);
  EXPECT_EQ(d.UtilityUpsOffDelay(), 32767);
  EXPECT_EQ(d.BattUpsOffDelay(), 5);
  EXPECT_EQ(d.MaxRunTime(), 30);
  d.SetUtilityUpsOffDelay(999 * 60 + 32767);
  EXPECT_EQ(d.UtilityUpsOffDelay(), 32767);
}

class ShutdownSettingsFile : public vixa::testing::SettingsDirTest {};

TEST_F(ShutdownSettingsFile, DefaultsWithoutAFileAndEveryValueBackAfterASave) {
  AppSettings f(iniPath_, 4);
  const ShutdownSettings d = ShutdownSettingsLoad(f);
  EXPECT_FALSE(d.CheckBoxShutdownEnable);
  EXPECT_EQ(d.SEUtilityFailShutDelay, 10);
  EXPECT_EQ(d.SEBattVoltLowShutDelay, 1);
  EXPECT_EQ(d.SEMaxRunTime, 5);
  EXPECT_EQ(d.SEUtilityFailUpsShutDelay, 5);
  EXPECT_EQ(d.SEBattVoltLowUpsShutDelay, 5);
  EXPECT_EQ(d.EditRunExProcedureAddr, "");

  ShutdownSettings s;
  s.CheckBoxShutdownEnable = true;
  s.CheckBoxSaveFile = true;
  s.CheckBoxShowSaveFile = true;
  s.EditRunExProcedureAddr = "/opt/tools/before shutdown.sh";
  s.SEUtilityFailShutDelay = 999;
  s.CheckBoxUtilityFailUpsShutDelay = true;
  s.SEUtilityFailUpsShutDelay = 32767;
  s.SEBattVoltLowShutDelay = 0;
  s.SEBattVoltLowUpsShutDelay = 17;
  s.SEMaxRunTime = 30;
  ASSERT_TRUE(ShutdownSettingsSave(f, s));
  AppSettings again(iniPath_, 4);
  const ShutdownSettings r = ShutdownSettingsLoad(again);
  EXPECT_TRUE(r.CheckBoxShutdownEnable);
  EXPECT_TRUE(r.CheckBoxSaveFile);
  EXPECT_FALSE(r.CheckBoxRunExProcedure);
  EXPECT_TRUE(r.CheckBoxShowSaveFile);
  EXPECT_EQ(r.EditRunExProcedureAddr, s.EditRunExProcedureAddr);
  EXPECT_EQ(r.SEUtilityFailShutDelay, 999);
  EXPECT_TRUE(r.CheckBoxUtilityFailUpsShutDelay);
  EXPECT_EQ(r.SEUtilityFailUpsShutDelay, 32767);
  EXPECT_EQ(r.SEBattVoltLowShutDelay, 0);
  EXPECT_FALSE(r.CheckBoxBattVoltLowUpsShutDelay);
  EXPECT_EQ(r.SEBattVoltLowUpsShutDelay, 17);
  EXPECT_EQ(r.SEMaxRunTime, 30);
}

TEST_F(ShutdownSettingsFile, ValuesOutsideTheRangesAreBroughtIntoThem) {
  PutIni(
      "[ShutEvents]\r\nSEUtilityFailShutDelay=5000\r\nSEBattVoltLowShutDelay=-3\r\n"
      "SEMaxRunTime=99\r\nSEUtilityFailUpsShutDelay=1\r\nSEBattVoltLowUpsShutDelay=70000\r\n");
  AppSettings f(iniPath_, 4);
  const ShutdownSettings r = ShutdownSettingsLoad(f);
  EXPECT_EQ(r.SEUtilityFailShutDelay, 999);
  EXPECT_EQ(r.SEBattVoltLowShutDelay, 0);
  EXPECT_EQ(r.SEMaxRunTime, 30);
  EXPECT_EQ(r.SEUtilityFailUpsShutDelay, 5);
  EXPECT_EQ(r.SEBattVoltLowUpsShutDelay, 32767);
}

// ---- the user program ----

class ShutdownProgram : public vixa::testing::SettingsDirTest {
 protected:
  // A script that records its arguments and, when asked, sleeps.
  std::string Script(const std::string& name, const std::string& body) {
    const auto path = dir_ / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(ShutdownProgram, RunsBeforePowerOffWithoutFreezingTheTicks) {
  const std::string marker = (dir_ / "ran").string();
  ShutdownSettings st = Bench::Settings(0, 1);
  st.CheckBoxRunExProcedure = true;
  // Waits until the test lets it end, then leaves its mark.
  st.EditRunExProcedureAddr =
      Script("prog.sh", "while [ ! -e '" + (dir_ / "go").string() + "' ]; do sleep 0.05; done\n"
                        "echo done > '" + marker + "'");
  Bench b(st);
  b.Words(1, 0);
  b.Tick();
  EXPECT_EQ(b.sched.CurrentStep(), ShutdownScheduler::Step::RunProgram);
  b.Tick(5);  // each tick returns at once while the program runs
  EXPECT_EQ(b.powerOffs, 0);
  std::ofstream(dir_ / "go") << "";
  for (int i = 0; i < 200 && b.powerOffs == 0; ++i) {
    usleep(20000);
    b.Tick();
  }
  EXPECT_EQ(Read("ran"), "done\n");
  EXPECT_EQ(b.powerOffs, 1);
}

TEST_F(ShutdownProgram, OverTheTimeLimitTheProgramIsLeftRunningAndPowerOffGoesOn) {
  ShutdownSettings st = Bench::Settings(0, 1);
  st.CheckBoxRunExProcedure = true;
  st.SEMaxRunTime = 1;
  st.EditRunExProcedureAddr = Script("slow.sh", "sleep 30");
  Bench b(st);
  b.Words(1, 0);
  b.Tick(59);  // the test's clock: 59 s
  EXPECT_EQ(b.powerOffs, 0);
  const pid_t pid = b.sched.Program().Pid();
  b.Tick(2);
  EXPECT_EQ(b.powerOffs, 1);
  EXPECT_EQ(b.sched.Program().Current(), platform::RunAndWait::State::TimedOut);
  EXPECT_EQ(::kill(pid, 0), 0) << "the program must be left running";
  ::kill(pid, SIGKILL);
}

TEST_F(ShutdownProgram, ALongPathWithSpacesAndShellCharactersRunsWhole) {
  // A folder name far beyond 260 characters, with characters a shell would act on.
  std::filesystem::path deep = dir_;
  for (int i = 0; i < 4; ++i) deep /= std::string(80, 'a' + i) + " $(x) ;&";
  std::filesystem::create_directories(deep);
  const std::string marker = (dir_ / "long").string();
  const auto prog = deep / "run me.sh";
  std::ofstream(prog) << "#!/bin/sh\necho \"$#\" > '" << marker << "'\n";
  std::filesystem::permissions(prog, std::filesystem::perms::owner_all);
  ASSERT_GT(prog.string().size(), 300u);

  ShutdownSettings st = Bench::Settings(0, 1);
  st.CheckBoxRunExProcedure = true;
  st.EditRunExProcedureAddr = prog.string();
  Bench b(st);
  EXPECT_EQ(b.sched.ProgramArgv(), std::vector<std::string>{prog.string()});
  b.Words(1, 0);
  for (int i = 0; i < 200 && b.powerOffs == 0; ++i) {
    b.Tick();
    usleep(20000);
  }
  EXPECT_EQ(Read("long"), "0\n");  // started by its whole path, no arguments split off
  EXPECT_EQ(b.powerOffs, 1);
}

// The field is split into a program and its arguments the way a shell splits words, and the
// program is started with them; a field naming an existing file as a whole is that file alone.
TEST_F(ShutdownProgram, TheFieldIsAProgramWithItsArguments) {
  const std::string marker = (dir_ / "args").string();
  const std::string body = "printf '%s|' \"$#\" \"$@\" > '" + marker + "'";
  const std::string plain = Script("backup.sh", body);
  std::filesystem::create_directories(dir_ / "my tools");
  const std::string spaced = Script("my tools/run me.sh", body);
  const struct {
    std::string field;
    const char* args;  // what the program was started with: count, then each argument
  } cases[] = {
      {plain + " --now", "1|--now|"},
      {plain + "  --label 'two words' \"$HOME\" *", "4|--label|two words|$HOME|*|"},
      {spaced, "0|"},
      {"\"" + spaced + "\" --now", "1|--now|"},
      {(dir_ / "my\\ tools" / "run\\ me.sh").string() + " a\\ b", "1|a b|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::filesystem::remove(marker);
    ShutdownSettings st = Bench::Settings(0, 1);
    st.CheckBoxRunExProcedure = true;
    st.EditRunExProcedureAddr = c.field;
    Bench b(st);
    b.Words(1, 0);
    for (int i = 0; i < 200 && b.powerOffs == 0; ++i) {
      b.Tick();
      usleep(20000);
    }
    EXPECT_EQ(Read("args"), c.args);
    EXPECT_EQ(b.powerOffs, 1);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.front(), RunningProgramText.Str(kLangEn) + c.field);
  }
}

TEST_F(ShutdownProgram, AFieldThatDoesNotSplitIsReportedAndTheSequenceGoesOn) {
  const std::string prog = Script("prog.sh", "touch '" + (dir_ / "ran").string() + "'");
  const struct {
    std::string field;
    const LocalText& why;
  } cases[] = {{prog + " 'unclosed", ProgramOpenQuote},
               {prog + " \"unclosed", ProgramOpenQuote},
               {prog + " \\", ProgramTrailingBackslash}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ShutdownSettings st = Bench::Settings(0, 1);
    st.CheckBoxRunExProcedure = true;
    st.EditRunExProcedureAddr = c.field;
    Bench b(st);
    b.Words(1, 0);
    b.Tick();
    EXPECT_EQ(b.powerOffs, 1);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.front(),
              ProgramNotStarted.Str(kLangEn) + c.field + " (" + c.why.Str(kLangEn) + ")");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ran"));
  }
  // A field of blanks names no program.
  ShutdownSettings st = Bench::Settings(0, 1);
  st.CheckBoxRunExProcedure = true;
  st.EditRunExProcedureAddr = "   ";
  Bench b(st);
  b.Words(1, 0);
  b.Tick();
  EXPECT_EQ(b.powerOffs, 1);
  ASSERT_FALSE(b.messages.empty());
  EXPECT_EQ(b.messages.front(), kCannotFindApplication);
}

TEST_F(ShutdownProgram, EmptyPathOrAMissingProgramIsReportedAndTheSequenceGoesOn) {
  ShutdownSettings st = Bench::Settings(0, 1);
  st.CheckBoxRunExProcedure = true;
  {
    Bench b(st);
    b.Words(1, 0);
    b.Tick();
    EXPECT_EQ(b.powerOffs, 1);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.front(), kCannotFindApplication);
  }
  st.EditRunExProcedureAddr = (dir_ / "no such program").string();
  Bench b(st);
  b.Words(1, 0);
  b.Tick();
  EXPECT_EQ(b.powerOffs, 1);
  ASSERT_FALSE(b.messages.empty());
  EXPECT_EQ(b.messages.front().rfind(ProgramNotStarted.Str(kLangEn), 0), 0u);
}

// ---- the UPS-off command, on the simulated UPS ----

struct LinkedBench : Bench {
  explicit LinkedBench(ShutdownSettings st) : Bench(st) {
    ups.SetTypeCode(sim::CodeForUpsType(5));
    UiModel& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = 6;  // type 5
    ui[ctl::ComboBox1].itemIndex = 3;
    ui[ctl::ComboBoxProto].itemIndex = 0;
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
    Run(2000);
  }
  // Timer1 for `ms`; TimerShutdown once a second of it.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 50) {
      port.Advance(50);
      form.PumpAndTick();
      if ((t + 50) % 1000 == 0) {
        sched.TimerShutdownTimer(sw);
        now += 1000;
      }
    }
  }
  void Fail(int inputFail, int battLow) {
    ups.SetStatus(kInputFail, inputFail);
    ups.SetStatus(kBattLow, battLow);
  }
  std::vector<sim::ControlCommand> UpsOff() {
    std::vector<sim::ControlCommand> out;
    for (const auto& c : ups.Commands())
      if (c.reg == kRegUpsShutdown) out.push_back(c);
    return out;
  }
};

ShutdownSettings UpsOffSettings(int utilityMin, int battMin) {
  ShutdownSettings st = Bench::Settings(utilityMin, battMin);
  st.CheckBoxUtilityFailUpsShutDelay = true;
  st.SEUtilityFailUpsShutDelay = 30;
  st.CheckBoxBattVoltLowUpsShutDelay = true;
  st.SEBattVoltLowUpsShutDelay = 20;
  return st;
}

TEST(ShutdownUpsOff, SentWhenThePowerOffStartsWithTheExtraSecondsOnly) {
  LinkedBench b(UpsOffSettings(1, 1));
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  ASSERT_TRUE(b.form.State().link.LinkOk);
  b.Fail(1, 0);
  b.Run(30000);
  EXPECT_TRUE(b.D().UtilityFailActive);
  EXPECT_TRUE(b.UpsOff().empty()) << "nothing may reach the UPS during the countdown";
  b.Run(40000);
  ASSERT_EQ(b.UpsOff().size(), 1u);
  EXPECT_EQ(b.UpsOff()[0].value, 30);
  EXPECT_EQ(b.powerOffs, 1);
  EXPECT_EQ(b.sched.LastUpsOffSeconds(), 30);
}

TEST(ShutdownUpsOff, CancelOrMainsReturnNeverSwitchTheUpsOff) {
  LinkedBench b(UpsOffSettings(1, 1));
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  b.Fail(1, 0);
  b.Run(5000);
  b.Win().ButtonCancelClick();
  b.Run(70000);
  b.Fail(0, 0);
  b.Run(5000);
  EXPECT_TRUE(b.UpsOff().empty());
  EXPECT_EQ(b.powerOffs, 0);
}

TEST(ShutdownUpsOff, BoxNotTickedSendsNothingAndBothEventsTakeTheShorterDelay) {
  {
    LinkedBench b(UpsOffSettings(0, 0));
    b.Fail(1, 0);
    b.Run(5000);
    EXPECT_EQ(b.powerOffs, 1);
    EXPECT_TRUE(b.UpsOff().empty());
  }
  LinkedBench b(UpsOffSettings(1, 0));
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  b.sw.CheckBoxBattVoltLowUpsShutDelay = true;
  b.Fail(1, 1);
  b.Run(5000);
  EXPECT_EQ(b.powerOffs, 1);
  ASSERT_EQ(b.UpsOff().size(), 1u);
  EXPECT_EQ(b.UpsOff()[0].value, 20);
}

// The login manager is asked before the UPS is told to switch off. When it will not allow the
// power-off (an inhibitor, a password the request cannot give, a machine that cannot), the UPS
// must not cut a PC that keeps running: no UPS-off, no power-off request, the window stays open
// with the answer, and the answer is logged.
TEST(ShutdownPowerOffQuestion, ARefusalSendsNoUpsOffAndKeepsTheWindowOpen) {
  LoginManagerMock login;
  ASSERT_TRUE(login.Ready());
  const struct {
    const char* answer;
    int lang;
  } cases[] = {{"no", kLangEn}, {"challenge", kLangCn}, {"na", kLangCht}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(login.SetCanPowerOff(c.answer));
    LinkedBench b(UpsOffSettings(0, 1));
    b.form.State().LanguageIndex = c.lang;
    b.ask = [] { return platform::CanPowerOffPC(); };
    b.sw.CheckBoxUtilityFailUpsShutDelay = true;
    const int asked = login.CanPowerOffCalls();
    b.Fail(1, 0);
    b.Run(5000);
    EXPECT_EQ(login.CanPowerOffCalls(), asked + 1) << login.Log();
    EXPECT_TRUE(b.UpsOff().empty());
    EXPECT_EQ(b.sched.LastUpsOffSeconds(), -1);
    EXPECT_EQ(b.powerOffs, 0);
    EXPECT_EQ(b.sched.CurrentStep(), ShutdownScheduler::Step::Refused);
    EXPECT_TRUE(b.Win().Visible());
    const std::string refusal = PowerOffNotAllowed.Str(c.lang) + c.answer;
    EXPECT_EQ(b.Win().LabelStatus, refusal);
    ASSERT_FALSE(b.messages.empty());
    EXPECT_EQ(b.messages.back(), refusal);
    // Nothing is tried again by itself while the mains stays off.
    b.Run(10000);
    EXPECT_TRUE(b.UpsOff().empty());
    EXPECT_EQ(b.powerOffs, 0);
    EXPECT_EQ(login.CanPowerOffCalls(), asked + 1);
  }
  // The texts differ per language and name the refusal in each.
  EXPECT_NE(PowerOffNotAllowed.Str(kLangCn), PowerOffNotAllowed.Str(kLangEn));
  EXPECT_NE(PowerOffNotAllowed.Str(kLangCht), PowerOffNotAllowed.Str(kLangCn));

  // "yes": the UPS-off command goes out and the power-off is requested, as before.
  ASSERT_TRUE(login.SetCanPowerOff("yes"));
  LinkedBench b(UpsOffSettings(0, 1));
  b.ask = [] { return platform::CanPowerOffPC(); };
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  b.Fail(1, 0);
  b.Run(5000);
  ASSERT_EQ(b.UpsOff().size(), 1u);
  EXPECT_EQ(b.UpsOff()[0].value, 30);
  EXPECT_EQ(b.powerOffs, 1);
  EXPECT_EQ(b.sched.CurrentStep(), ShutdownScheduler::Step::Done);
}

// A shut-down-now press after a refusal asks again, and goes on once the answer is "yes".
TEST(ShutdownPowerOffQuestion, ShutNowAfterARefusalAsksAgain) {
  LinkedBench b(UpsOffSettings(10, 1));
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  platform::PowerOffQuery reply{"no", ""};
  int asked = 0;
  b.ask = [&] {
    ++asked;
    return reply;
  };
  b.Fail(1, 0);
  b.Run(2000);
  b.Win().ButtonShutClick();
  b.Run(3000);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(b.UpsOff().empty());
  EXPECT_EQ(b.powerOffs, 0);
  // A question that could not be asked is no "yes" either; its reason is shown.
  reply = {"", "org.freedesktop.DBus.Error.ServiceUnknown: no login manager"};
  b.Win().ButtonShutClick();
  b.Run(3000);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(b.Win().LabelStatus, PowerOffNotAllowed.Str(kLangEn) + reply.error);
  EXPECT_TRUE(b.UpsOff().empty());
  reply = {"yes", ""};
  b.Win().ButtonShutClick();
  b.Run(5000);
  EXPECT_EQ(asked, 3);
  ASSERT_EQ(b.UpsOff().size(), 1u);
  EXPECT_EQ(b.UpsOff()[0].value, 30);
  EXPECT_EQ(b.powerOffs, 1);
}

TEST(ShutdownUpsOff, SaturatedDelayGoesOutAs32767) {
  ShutdownSettings st = UpsOffSettings(0, 1);
  st.SEUtilityFailShutDelay = 999;
  st.SEUtilityFailUpsShutDelay = 32767;
  LinkedBench b(st);
  b.sw.CheckBoxUtilityFailUpsShutDelay = true;
  b.Fail(1, 0);
  b.Run(3000);
  b.Win().ButtonShutClick();
  b.Run(5000);
  ASSERT_EQ(b.UpsOff().size(), 1u);
  EXPECT_EQ(b.UpsOff()[0].value, 32767);
}

}  // namespace
}  // namespace vixa::test
