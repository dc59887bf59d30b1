// upsvixa-cli password: parsing, storing the service and default user passwords hashed in the
// settings file, asking for them on standard input or the terminal, and the program itself run
// on a scratch settings file.
#include "cli/password_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"
#include "cli/nut_server.h"
#include "support/scratch_dir.h"
#include "texts/branding.h"
#include "e2e/process.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa::cli {
namespace {

namespace fs = std::filesystem;

class PasswordCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings file lives in the scratch directory, under the name the program looks for
    // beside itself.
    ini_ = (dir_ / "VIXA.ini").string();
  }
  // The file is read raw, so any secret stored in clear would show up in the bytes.
  std::string IniBytes() const {
    std::ifstream in(ini_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // scratch_ is declared before dir_, so it is built first and dir_ can take its path; swapping
  // the two would read an unbuilt member.
  vixa::test::ScratchDir scratch_{"vixa_clipw"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string ini_;
};

TEST(PasswordOptionsTest, ParsesAndRefuses) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
  };
  // An option without a value is accepted and marked to be asked for later, except --ini, which
  // needs one. Refused are an empty value, a call with no secret option (--ini or --stdin alone
  // does not count), an unknown option, and a value with bytes the settings file cannot hold.
  const Case cases[] = {
      {{"password", "--service", "123"}, true, ""},
      {{"password", "--default-user", "abc", "--ini", "/tmp/x.ini"}, true, ""},
      {{"password", "--service", "1", "--default-user", "2"}, true, ""},
      {{"password", "--rated-code", "r"}, true, ""},
      {{"password", "--calibration-code", "c", "--remote-code", "m"}, true, ""},
      {{"password", "--remote-code"}, true, ""},  // asked for
      {{"password", "--ini"}, false, "missing value"},
      {{"password", "--rated-code", ""}, false, "non-empty"},
      {{"password"}, false, "needs --service"},
      {{"password", "--ini", "/tmp/x.ini"}, false, "needs --service"},
      {{"password", "--service"}, true, ""},  // asked for
      {{"password", "--stdin"}, false, "needs --service"},
      {{"password", "--service", ""}, false, "non-empty"},
      {{"password", "--user", "x"}, false, "unknown option"},
      {{"password", "--service", "pw\xF0\x9F\x98\x80"}, false, "settings file can hold"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto cmd = ParseCommandLine(c.args, error);
    // args.back() names the case in any failure message.
    EXPECT_EQ(cmd.has_value(), c.ok) << c.args.back();
    if (c.ok) {
      EXPECT_EQ(cmd->kind, ParsedCommand::Password);
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  std::string error;
  // Options that are not given stay unset: service has no value, and only the default user and
  // path are filled.
  const auto cmd = ParseCommandLine({"password", "--default-user", "d", "--ini", "/a/b.ini"}, error);
  ASSERT_TRUE(cmd);
  EXPECT_FALSE(cmd->password.service);
  EXPECT_EQ(cmd->password.defaultUser, "d");
  EXPECT_EQ(cmd->password.iniPath, "/a/b.ini");
  EXPECT_NE(std::string(UsageText()).find("upsvixa-cli password"), std::string::npos);
}

TEST_F(PasswordCommandTest, StoresBothPasswordsScrambled) {
  PasswordOptions o;
  o.service = "99887766";
  o.defaultUser = "startPw";
  std::ostringstream out, err;
  // Without --ini the file beside the program is used.
  EXPECT_EQ(RunPassword(o, (dir_ / "upsvixa-cli").string(), out, err), kExitOk);
  EXPECT_TRUE(err.str().empty());
  // Without iniPath, the file is looked for in the folder of the given program path, here dir_,
  // which makes it ini_. The output names that path.
  EXPECT_NE(out.str().find(ini_), std::string::npos);

  const std::string bytes = IniBytes();
  EXPECT_NE(bytes.find("[Passwords]"), std::string::npos);
  // The section exists, but neither secret appears in clear.
  EXPECT_EQ(bytes.find("99887766"), std::string::npos);
  EXPECT_EQ(bytes.find("startPw"), std::string::npos);

  AppSettings settings(ini_, kStartCustomerIndex);
  EXPECT_TRUE(settings.ServicePasswordMatches("99887766"));
  EXPECT_TRUE(settings.DefaultUserPasswordMatches("startPw"));
  // The store loaded at start-up accepts the new service password and not the universal default.
  PasswordStore store(settings);
  store.LoadAtStartUp();
  EXPECT_TRUE(store.UserPasswordMatches("startPw"));
  EXPECT_TRUE(store.Accepts("99887766"));
  EXPECT_FALSE(store.Accepts(std::string(kUniversalServicePasswordDefault)));
}

TEST_F(PasswordCommandTest, StoresEachPageCodeUnderItsOwnKeyHashed) {
  std::string error;
  const auto cmd = ParseCommandLine({"password", "--rated-code", "RateA1", "--calibration-code",
                                     "CalB2", "--remote-code", "RemC3", "--ini", ini_},
                                    error);
  ASSERT_TRUE(cmd) << error;
  std::ostringstream out, err;
  // Because --ini is given, the program path under /nowhere plays no part in finding the file. The
  // output names the key of each page code.
  EXPECT_EQ(RunPassword(cmd->password, "/nowhere/upsvixa-cli", out, err), kExitOk) << err.str();
  for (const char* key : {"RatedPageCode", "CalibrationPageCode", "RemoteControlPageCode"})
    EXPECT_NE(out.str().find(key), std::string::npos) << key;
  const std::string bytes = IniBytes();
  for (const char* code : {"RateA1", "CalB2", "RemC3"})
    EXPECT_EQ(bytes.find(code), std::string::npos) << code << " stored in clear";
  AppSettings settings(ini_, kStartCustomerIndex);
  EXPECT_TRUE(settings.PageAccessCodeMatches(CodedPage::RatedSettings, "RateA1"));
  EXPECT_TRUE(settings.PageAccessCodeMatches(CodedPage::Calibration, "CalB2"));
  EXPECT_TRUE(settings.PageAccessCodeMatches(CodedPage::RemoteControl, "RemC3"));
  // Codes are kept per page, so the calibration code does not open remote control.
  EXPECT_FALSE(settings.PageAccessCodeMatches(CodedPage::RemoteControl, "CalB2"));
  // The other passwords keep their defaults.
  EXPECT_EQ(settings.UniversalServicePassword(), kUniversalServicePasswordDefault);
}

TEST_F(PasswordCommandTest, StoresANutUserHashed) {
  struct Case {
    std::vector<std::string> args;
    const char* errorPart;  // nullptr: accepted
  };
  // --nut-password needs --nut-user, a user name may contain no space, and an empty NUT password
  // counts as a missing value. Only the last case is stored.
  const Case cases[] = {
      {{"password", "--nut-password", "x"}, "goes with --nut-user"},
      {{"password", "--nut-password"}, "goes with --nut-user"},
      {{"password", "--nut-user", "a b", "--nut-password", "x"}, "without spaces"},
      {{"password", "--nut-user", "mon", "--nut-password", ""}, "missing value"},
      {{"password", "--nut-user", "mon", "--nut-password", "pw one", "--ini", ini_}, nullptr},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto cmd = ParseCommandLine(c.args, error);
    if (c.errorPart != nullptr) {
      EXPECT_FALSE(cmd) << c.args[1];
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(cmd) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunPassword(cmd->password, "/nowhere/upsvixa-cli", out, err), kExitOk);
    // The output names the section together with the user.
    EXPECT_NE(out.str().find("[NutUsers] mon"), std::string::npos) << out.str();
  }
  EXPECT_EQ(IniBytes().find("pw one"), std::string::npos) << "no password in clear";
  AppSettings settings(ini_, kStartCustomerIndex);
  const auto users = LoadNutUsers(settings);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].name, "mon");
  EXPECT_TRUE(StoredFormMatches(users[0].password, "pw one"));
  // The hashed form gives no plain text back.
  EXPECT_EQ(PlainTextOf(users[0].password), std::nullopt);
}

// Which passwords are asked for, in which order, and which were given on the command line.
TEST(PasswordOptionsTest, AsksInAFixedOrderForTheOptionsGivenWithoutAValue) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> asked;
    std::vector<std::string> onCommandLine;
    bool fromStdin;
  };
  // Options given without a value are asked for in a fixed order, regardless of their order on the
  // line. --service comes before --remote-code, and a page code or --default-user comes before
  // --nut-password, which --nut-user alone also asks for. onCommandLine lists the secrets typed on
  // the line.
  const Case cases[] = {
      {{"password", "--service"}, {"--service"}, {}, false},
      {{"password", "--remote-code", "--stdin", "--service"}, {"--service", "--remote-code"}, {},
       true},
      {{"password", "--nut-user", "mon", "--default-user", "--ini", "/x.ini"},
       {"--default-user", "--nut-password"}, {}, false},
      {{"password", "--nut-password", "--nut-user", "mon", "--rated-code"},
       {"--rated-code", "--nut-password"}, {}, false},
      {{"password", "--service", "1234", "--calibration-code"}, {"--calibration-code"},
       {"--service"}, false},
      {{"password", "--nut-user", "mon", "--nut-password", "pw"}, {}, {"--nut-password"}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto cmd = ParseCommandLine(c.args, error);
    ASSERT_TRUE(cmd) << error;
    EXPECT_EQ(cmd->password.asked, c.asked) << c.args[1];
    EXPECT_EQ(cmd->password.onCommandLine, c.onCommandLine) << c.args[1];
    EXPECT_EQ(cmd->password.fromStdin, c.fromStdin) << c.args[1];
  }
}

// Secrets read from standard input (one line each, in the asking order) and from the terminal
// (typed twice); what happens when they run out or differ. The terminal stand-in records the
// prompts it was given.
TEST_F(PasswordCommandTest, AskedPasswordsComeFromStandardInputOrTheTerminal) {
  // A reader that returns nullopt acts as having no terminal at all.
  const SecretReader noTerminal = [](const std::string&) { return std::nullopt; };
  {
    std::string error;
    const auto cmd = ParseCommandLine({"password", "--nut-user", "mon", "--service",
                                       "--default-user", "--stdin", "--ini", ini_},
                                      error);
    ASSERT_TRUE(cmd) << error;
    // Three lines are read, in the asking order: service, default user, NUT password. The CR of
    // the first line is dropped, and the fourth line stays unread.
    std::istringstream in("svc-1\r\nuser-2\nnut-3\nleft over\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunPassword(cmd->password, "/nowhere/upsvixa-cli", in, noTerminal, out, err),
              kExitOk)
        << err.str();
    EXPECT_EQ(err.str(), "");  // nothing on the command line, nothing to warn about
    AppSettings settings(ini_, kStartCustomerIndex);
    EXPECT_TRUE(settings.ServicePasswordMatches("svc-1"));
    EXPECT_TRUE(settings.DefaultUserPasswordMatches("user-2"));
    const auto users = LoadNutUsers(settings);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(StoredFormMatches(users[0].password, "nut-3"));
    std::string rest;
    EXPECT_TRUE(std::getline(in, rest));
    EXPECT_EQ(rest, "left over");  // one line per secret, no more
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;                 // standard input
    std::vector<std::string> typed;    // terminal lines, then no terminal
    int exitCode;
    const char* errPart;
  };
  // Standard input running out or giving an empty line fails with the usage code. So does a secret
  // asked for with neither --stdin nor a terminal. On the terminal each secret is typed twice, and
  // both entries must match.
  const Case cases[] = {
      {"input ends early", {"password", "--service", "--remote-code", "--stdin"}, "only-one\n",
       {}, kExitUsage, "ended before the password for --remote-code"},
      {"empty line", {"password", "--service", "--stdin"}, "\n", {}, kExitUsage, "non-empty"},
      {"no terminal", {"password", "--service"}, "", {}, kExitUsage, "give --stdin"},
      {"typed twice the same", {"password", "--rated-code"}, "", {"Rate-9", "Rate-9"}, kExitOk,
       ""},
      {"typed twice differently", {"password", "--rated-code"}, "", {"Rate-9", "Rate-8"},
       kExitUsage, "differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is removed first, so a failing case's nothing-stored check sees only what this run
    // wrote.
    std::filesystem::remove(ini_);
    std::vector<std::string> args = c.args;
    args.push_back("--ini");
    args.push_back(ini_);
    std::string error;
    const auto cmd = ParseCommandLine(args, error);
    ASSERT_TRUE(cmd) << error;
    std::size_t next = 0;
    std::vector<std::string> prompts;
    // The reader records each prompt and hands out the typed lines in order, then nullopt.
    const SecretReader terminal = [&](const std::string& prompt) -> std::optional<std::string> {
      prompts.push_back(prompt);
      if (next >= c.typed.size()) return std::nullopt;
      return c.typed[next++];
    };
    std::istringstream in(c.input);
    std::ostringstream out, err;
    EXPECT_EQ(RunPassword(cmd->password, "/nowhere/upsvixa-cli", in, terminal, out, err),
              c.exitCode);
    // In the successful case errPart is empty, and find of an empty string returns 0, so this
    // check holds whatever err contains.
    EXPECT_NE(err.str().find(c.errPart), std::string::npos) << err.str();
    if (c.exitCode == kExitOk) {
      EXPECT_TRUE(AppSettings(ini_, kStartCustomerIndex)
                      .PageAccessCodeMatches(CodedPage::RatedSettings, "Rate-9"));
      EXPECT_EQ(prompts,
                (std::vector<std::string>{"New password for --rated-code: ", "Again: "}));
    } else {
      // A failed run writes no file at all.
      EXPECT_FALSE(std::filesystem::exists(ini_)) << "nothing stored";
    }
  }
}

// The program reads the secrets from standard input; a secret still given on the command line
// is stored, with a warning that it shows in the process list.
TEST_F(PasswordCommandTest, TheProgramReadsSecretsFromStandardInput) {
  const std::string input = (dir_ / "secrets.txt").string();
  { std::ofstream(input) << "from-stdin-1\nnut-from-stdin\n"; }
  // The secrets file is the child's standard input, and the --service secret and the NUT password
  // are read from it in that order.
  vixa::test::Process cli({UPSVIXA_CLI_PATH, "password", "--service", "--nut-user", "mon",
                           "--stdin", "--ini", ini_},
                          input.c_str());
  ASSERT_EQ(cli.Wait(20), kExitOk) << cli.Err();
  EXPECT_EQ(cli.Err(), "");
  AppSettings settings(ini_, kStartCustomerIndex);
  EXPECT_TRUE(settings.ServicePasswordMatches("from-stdin-1"));
  const auto users = LoadNutUsers(settings);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_TRUE(StoredFormMatches(users[0].password, "nut-from-stdin"));
  EXPECT_EQ(IniBytes().find("from-stdin"), std::string::npos);

  // Here the service secret is on the command line; it is still stored, but a warning goes to
  // standard error.
  vixa::test::Process old({UPSVIXA_CLI_PATH, "password", "--service", "on-the-line", "--ini",
                           ini_},
                          "/dev/null");
  ASSERT_EQ(old.Wait(20), kExitOk) << old.Err();
  EXPECT_NE(old.Err().find("warning: the secret of --service on the command line shows in the "
                           "process list"),
            std::string::npos)
      << old.Err();
  EXPECT_TRUE(AppSettings(ini_, kStartCustomerIndex).ServicePasswordMatches("on-the-line"));
}

TEST_F(PasswordCommandTest, UnwritableFileFails) {
  // A directory at the file's path makes writing fail with kExitFailed and an error, and nothing
  // is printed on standard output.
  fs::create_directory(ini_);  // a folder where the file should be
  PasswordOptions o;
  o.service = "1";
  o.iniPath = ini_;
  std::ostringstream out, err;
  EXPECT_EQ(RunPassword(o, "/nowhere/upsvixa-cli", out, err), kExitFailed);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(PasswordCommandTest, TheProgramSetsTheServicePassword) {
  vixa::test::Process cli({UPSVIXA_CLI_PATH, "password", "--service", "4242", "--ini", ini_});
  ASSERT_EQ(cli.Wait(20), kExitOk) << cli.Err();
  EXPECT_TRUE(AppSettings(ini_, kStartCustomerIndex).ServicePasswordMatches("4242"));

  // Without any secret option, the program exits with the usage code and its error mentions
  // --service.
  vixa::test::Process bad({UPSVIXA_CLI_PATH, "password"});
  EXPECT_EQ(bad.Wait(20), kExitUsage);
  EXPECT_NE(bad.Err().find("--service"), std::string::npos);
}

}  // namespace
}  // namespace vixa::cli
