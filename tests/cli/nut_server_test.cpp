// The NUT network face without sockets (requests and replies, users, stale data, FSD) and the
// status words and variables taken from the images; then one request over a real socket.
#include "cli/nut_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/app_state.h"
#include "link/register_map.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "shell/settings_dir.h"
#include "cli/socket_client.h"

namespace vixa::cli {
namespace {

// The two Source callbacks capture this, so changing stale or vars on a Face changes the very next
// reply. A Face must stay where it was built, because a copy's callbacks would still read the
// original object. Its one configured user, upsmon, is held in hashed form.
struct Face {
  bool stale = false;
  NutVars vars = {{"ups.status", "OL"}, {"input.voltage", "230.0"}};
  NutProtocol p{NutProtocol::Source{[this] { return stale; }, [this] { return vars; }},
                {{"upsmon", *HashedFormOf("s3cret")}}};
  // Two sessions act as two clients of the same protocol, and they share its login count and FSD
  // flag.
  NutProtocol::Session a;
  NutProtocol::Session b;
  std::string Ask(NutProtocol::Session& s, const std::string& line) { return p.Handle(s, line); }
};

TEST(NutSplit, WordsAndQuotedWords) {
  EXPECT_EQ(NutSplit("GET VAR vixa ups.status"),
            (std::vector<std::string>{"GET", "VAR", "vixa", "ups.status"}));
  EXPECT_EQ(NutSplit("PASSWORD \"with space \\\" and \\\\\"  "),
            (std::vector<std::string>{"PASSWORD", "with space \" and \\"}));
  EXPECT_TRUE(NutSplit("   ").empty());
}

TEST(NutProtocolTest, ReadSideAnswers) {
  Face f;
  struct Case {
    const char* request;
    const char* reply;
  };
  // Every case goes to session a in turn without any login, so each read-side request here answers
  // unauthenticated. The lowercase request shows verbs are matched regardless of case, and LIST
  // VAR keeps the order of the vars vector.
  const Case cases[] = {
      {"NETVER", "1.3\n"},
      {"LIST UPS", "BEGIN LIST UPS\nUPS vixa \"UPS on the monitoring link\"\nEND LIST UPS\n"},
      {"LIST VAR vixa",
       "BEGIN LIST VAR vixa\nVAR vixa ups.status \"OL\"\nVAR vixa input.voltage \"230.0\"\n"
       "END LIST VAR vixa\n"},
      {"GET VAR vixa ups.status", "VAR vixa ups.status \"OL\"\n"},
      {"get var vixa input.voltage", "VAR vixa input.voltage \"230.0\"\n"},
      {"GET VAR vixa battery.nothing", "ERR VAR-NOT-SUPPORTED\n"},
      {"GET VAR other ups.status", "ERR UNKNOWN-UPS\n"},
      {"GET VAR vixa", "ERR INVALID-ARGUMENT\n"},
      {"GET TYPE vixa ups.status", "TYPE vixa ups.status STRING:64\n"},
      {"GET DESC vixa input.voltage", "DESC vixa input.voltage \"Input voltage (V)\"\n"},
      {"GET NUMLOGINS vixa", "NUMLOGINS vixa 0\n"},
      {"LIST CMD vixa", "BEGIN LIST CMD vixa\nEND LIST CMD vixa\n"},
      {"LIST RW vixa", "BEGIN LIST RW vixa\nEND LIST RW vixa\n"},
      {"LIST VAR nope", "ERR UNKNOWN-UPS\n"},
      {"STARTTLS", "ERR FEATURE-NOT-CONFIGURED\n"},
      {"SET VAR vixa ups.status x", "ERR UNKNOWN-COMMAND\n"},
      {"INSTCMD vixa shutdown.return", "ERR UNKNOWN-COMMAND\n"},
      {"", "ERR UNKNOWN-COMMAND\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Ask(f.a, c.request), c.reply) << c.request;
  // HELP and VER are only checked loosely, since their exact text is not fixed here.
  EXPECT_NE(f.Ask(f.a, "HELP").find("LOGIN"), std::string::npos);
  EXPECT_FALSE(f.Ask(f.a, "VER").empty());
}

TEST(NutProtocolTest, StaleDataIsAnErrorNotOldValues) {
  Face f;
  // While stale is set, anything carrying UPS values answers ERR DATA-STALE rather than the last
  // vars. The flag is read on each request, so clearing it brings the values back at once.
  f.stale = true;
  EXPECT_EQ(f.Ask(f.a, "GET VAR vixa ups.status"), "ERR DATA-STALE\n");
  EXPECT_EQ(f.Ask(f.a, "LIST VAR vixa"), "ERR DATA-STALE\n");
  // What does not carry a value still answers.
  EXPECT_EQ(f.Ask(f.a, "GET NUMLOGINS vixa"), "NUMLOGINS vixa 0\n");
  f.stale = false;
  EXPECT_EQ(f.Ask(f.a, "GET VAR vixa ups.status"), "VAR vixa ups.status \"OL\"\n");
}

TEST(NutProtocolTest, LoginCountsAndLogoutClosesTheSession) {
  Face f;
  // LOGIN before USERNAME and PASSWORD is refused, and USERNAME can be set only once per session.
  EXPECT_EQ(f.Ask(f.a, "LOGIN vixa"), "ERR ACCESS-DENIED\n");
  EXPECT_EQ(f.Ask(f.a, "USERNAME upsmon"), "OK\n");
  EXPECT_EQ(f.Ask(f.a, "USERNAME again"), "ERR ALREADY-SET-USERNAME\n");
  EXPECT_EQ(f.Ask(f.a, "PASSWORD s3cret"), "OK\n");
  // The UPS name is checked after the credentials, so a wrong name gives UNKNOWN-UPS rather than
  // ACCESS-DENIED.
  EXPECT_EQ(f.Ask(f.a, "LOGIN other"), "ERR UNKNOWN-UPS\n");
  EXPECT_EQ(f.Ask(f.a, "LOGIN vixa"), "OK\n");
  EXPECT_EQ(f.Ask(f.a, "LOGIN vixa"), "ERR ALREADY-LOGGED-IN\n");
  // Session a never had a peer set, which is why its CLIENT line below ends with an empty address.
  f.b.peer = "10.0.0.2";
  f.Ask(f.b, "USERNAME upsmon");
  f.Ask(f.b, "PASSWORD s3cret");
  EXPECT_EQ(f.Ask(f.b, "LOGIN vixa"), "OK\n");
  EXPECT_EQ(f.Ask(f.a, "GET NUMLOGINS vixa"), "NUMLOGINS vixa 2\n");
  EXPECT_EQ(f.Ask(f.a, "LIST CLIENT vixa"),
            "BEGIN LIST CLIENT vixa\nCLIENT vixa \nCLIENT vixa 10.0.0.2\nEND LIST CLIENT vixa\n");
  // After LOGOUT the session is marked closeAfterReply and the login count drops from 2 to 1.
  // EndSession on the other session, as for a dropped connection, takes it to 0.
  EXPECT_EQ(f.Ask(f.b, "LOGOUT"), "OK Goodbye\n");
  EXPECT_TRUE(f.b.closeAfterReply);
  EXPECT_EQ(f.p.NumLogins(), 1);
  f.p.EndSession(f.a);  // a dropped connection counts as gone too
  EXPECT_EQ(f.p.NumLogins(), 0);
}

TEST(NutProtocolTest, PrimaryAndFsdNeedAKnownUserWithItsPassword) {
  Face f;
  // No user, a wrong password, a user not in the list: refused.
  EXPECT_EQ(f.Ask(f.a, "PRIMARY vixa"), "ERR ACCESS-DENIED\n");
  EXPECT_EQ(f.Ask(f.a, "FSD vixa"), "ERR ACCESS-DENIED\n");
  f.Ask(f.a, "USERNAME upsmon");
  // A known user with a wrong password is refused just like no user at all, and FSD stays unset.
  f.Ask(f.a, "PASSWORD wrong");
  EXPECT_EQ(f.Ask(f.a, "PRIMARY vixa"), "ERR ACCESS-DENIED\n");
  EXPECT_EQ(f.Ask(f.a, "FSD vixa"), "ERR ACCESS-DENIED\n");
  EXPECT_FALSE(f.p.Fsd());
  f.Ask(f.b, "USERNAME upsmon");
  f.Ask(f.b, "PASSWORD s3cret");
  // Session b has the right password, but FSD still needs a granted PRIMARY. MASTER is accepted
  // too and answers with its own word.
  EXPECT_EQ(f.Ask(f.b, "FSD vixa"), "ERR ACCESS-DENIED\n") << "FSD needs PRIMARY first";
  EXPECT_EQ(f.Ask(f.b, "MASTER vixa"), "OK MASTER-GRANTED\n");
  EXPECT_EQ(f.Ask(f.b, "PRIMARY vixa"), "OK PRIMARY-GRANTED\n");
  // The UPS name is checked before the flag is set, so a wrong name leaves Fsd() false.
  EXPECT_EQ(f.Ask(f.b, "FSD other"), "ERR UNKNOWN-UPS\n");
  EXPECT_FALSE(f.p.Fsd());
  EXPECT_EQ(f.Ask(f.b, "FSD vixa"), "OK FSD-SET\n");
  EXPECT_TRUE(f.p.Fsd());
}

TEST(NutProtocolTest, NoUsersConfiguredRefusesTheSessionSide) {
  // With an empty user list, even an empty password cannot obtain PRIMARY.
  NutProtocol p{NutProtocol::Source{[] { return false; }, [] { return NutVars{}; }}, {}};
  NutProtocol::Session s;
  p.Handle(s, "USERNAME admin");
  p.Handle(s, "PASSWORD ");
  EXPECT_EQ(p.Handle(s, "PRIMARY vixa"), "ERR ACCESS-DENIED\n");
}

// ---- status words and variables from the images ----

struct StatusCase {
  std::vector<std::pair<const char*, int>> words;
  bool fsd;
  const char* status;
};

TEST(NutStatusTest, StatusWordsFromTheStatusImage) {
  // Each case writes only the named words into a fresh AppState. OL is the default. BatteryState 2
  // adds CHRG, 3 adds DISCHRG and 1 adds nothing. InputFail 1 switches to OB while 2 leaves OL.
  // BatteryVoltageLow adds LB, and FSD comes first when the fsd argument is true.
  const StatusCase cases[] = {
      {{}, false, "OL"},
      {{{"BatteryState", 1}}, false, "OL"},
      {{{"BatteryState", 2}}, false, "OL CHRG"},
      {{{"InputFail", 1}, {"BatteryState", 3}}, false, "OB DISCHRG"},
      {{{"InputFail", 1}, {"BatteryState", 3}, {"BatteryVoltageLow", 1}}, false, "OB LB DISCHRG"},
      {{{"InputFail", 1}, {"BatteryVoltageLow", 1}}, true, "FSD OB LB"},
      {{{"SupplySource", 2}}, false, "OL BYPASS"},
      {{{"BypassOverload", 1}}, false, "OL OVER"},
      {{{"InputFail", 2}}, false, "OL"},
  };
  for (const StatusCase& c : cases) {
    AppState s;
    for (const auto& [name, value] : c.words)
      s.img.StatusImage[FindRegister(RegImage::StatusLow, name)->reg] =
          static_cast<std::uint16_t>(value);
    EXPECT_EQ(NutStatus(s, c.fsd), c.status) << c.status;
  }
  // A present cabinet unit with its overload flag.
  AppState s;
  // Word 145 (121 + 12 × 2) marks the unit present, and word 150, five further on, is its overload
  // flag. Clearing 145 while 150 stays 1 drops OVER again.
  s.img.StatusImage[121 + 12 * 2] = 1;
  s.img.StatusImage[121 + 12 * 2 + 5] = 1;
  EXPECT_EQ(NutStatus(s, false), "OL OVER");
  s.img.StatusImage[121 + 12 * 2] = 0;  // flag of an absent unit
  EXPECT_EQ(NutStatus(s, false), "OL");
}

TEST(NutStatusTest, VariablesFromTheDataImage) {
  AppState s;
  s.UpsType = 5;
  auto& d = s.img.DataImage;
  // Values are stored scaled. 2301 reads as 230.1 V and 4998 as 49.98, so voltages, charge, load
  // and temperature carry one decimal and frequency carries two.
  d[DataReg("MainsVoltageA")] = 2301;
  d[DataReg("OutputVoltageA")] = 2200;
  d[DataReg("OutputFrequencyA")] = 4998;
  d[DataReg("BatteryCapacity")] = 875;
  // 125 tenths of a minute are 12.5 min, and battery.runtime reports seconds: 12.5 × 60 = 750.
  d[DataReg("BatteryRemainingTime")] = 125;  // 12.5 min
  d[DataReg("BatteryVoltagePositive")] = 2713;
  d[DataReg("OutputLoadA")] = 150;
  // ups.load takes the highest phase load, 412 rather than 150, hence 41.2.
  d[DataReg("OutputLoadA") + 2] = 412;  // the highest phase counts
  d[DataReg("AmbientTemperature")] = 253;
  d[DataReg("MonitorVersionMajor")] = 2;
  d[DataReg("MonitorVersionMinor")] = 14;
  d[DataReg("MonitorVersionBuild")] = 7;
  // fsd is false and the status image is empty, so ups.status is the plain OL.
  const NutVars v = NutVariables(s, false);
  // get returns "<missing>" for an absent name, so a missing variable fails with a readable value.
  auto get = [&](const std::string& name) {
    for (const auto& [n, value] : v)
      if (n == name) return value;
    return std::string("<missing>");
  };
  EXPECT_EQ(get("input.voltage"), "230.1");
  EXPECT_EQ(get("output.voltage"), "220.0");
  EXPECT_EQ(get("output.frequency"), "49.98");
  EXPECT_EQ(get("battery.charge"), "87.5");
  EXPECT_EQ(get("battery.runtime"), "750");
  EXPECT_EQ(get("battery.voltage"), "271.3");
  EXPECT_EQ(get("ups.load"), "41.2");
  EXPECT_EQ(get("ups.temperature"), "25.3");
  EXPECT_EQ(get("ups.firmware"), "2.14.7");
  EXPECT_EQ(get("ups.status"), "OL");
  EXPECT_NE(get("device.model"), "<missing>");
}

TEST(NutListen, AddressForms) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A bare number is taken as a port on 127.0.0.1. An IPv6 host needs brackets, so "::1:3493" is
  // refused, as are an empty port, a port above 65535, trailing non-digits and empty text. Port 0
  // is accepted; the socket tests use it to get a free port.
  const Case cases[] = {
      {"127.0.0.1:3493", true, "127.0.0.1", 3493}, {"3493", true, "127.0.0.1", 3493},
      {"[::1]:3500", true, "::1", 3500},           {"0.0.0.0:0", true, "0.0.0.0", 0},
      {"::1:3493", false, "", 0},                  {"host:", false, "", 0},
      {"host:70000", false, "", 0},                {"host:12a", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    std::string host;
    // port starts at -1, so a parse that reports success without setting it would show up.
    int port = -1;
    EXPECT_EQ(SplitListen(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    }
  }
}

class NutUsersFile : public vixa::testing::SettingsDirTest {};

TEST_F(NutUsersFile, UsersAreStoredHashedAndChecked) {
  AppSettings f(iniPath_, 4);
  // A name with a space and an empty password are both refused, and neither is stored, as the
  // count of two after reloading shows.
  ASSERT_TRUE(StoreNutUser(f, "upsmon", "s3cret pw"));
  ASSERT_TRUE(StoreNutUser(f, "second", "other"));
  EXPECT_FALSE(StoreNutUser(f, "bad name", "x"));
  EXPECT_FALSE(StoreNutUser(f, "empty", ""));
  // The clear text must not appear anywhere in the raw bytes of the file.
  EXPECT_EQ(IniBytes().find("s3cret"), std::string::npos) << "no password in clear";
  AppSettings again(iniPath_, 4);
  // Loading through a second AppSettings on the same path checks what the file itself holds.
  const auto users = LoadNutUsers(again);
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "upsmon");
  // rfind(prefix, 0) == 0 is a starts-with test, so the stored form must be an Argon2id string.
  // Users come back in the order they were stored.
  EXPECT_EQ(users[0].password.rfind("$argon2id$", 0), 0u) << users[0].password;
  EXPECT_TRUE(StoredFormMatches(users[0].password, "s3cret pw"));
  EXPECT_FALSE(StoredFormMatches(users[0].password, "other"));
  EXPECT_EQ(users[1].name, "second");
  EXPECT_TRUE(StoredFormMatches(users[1].password, "other"));
}

// A user stored by an older version (scrambled form) still logs in; storing it again hashes it.
TEST_F(NutUsersFile, ScrambledUsersStillLogInAndAreHashedWhenStoredAgain) {
  // The section is written by hand with CRLF line ends and a value in the older scrambled form
  // from StoredFormOf. That user must still pass PASSWORD, LOGIN and PRIMARY.
  PutIni("[NutUsers]\r\nupsmon=" + *StoredFormOf("old-pw", 0x21) + "\r\n");
  AppSettings f(iniPath_, 4);
  auto users = LoadNutUsers(f);
  ASSERT_EQ(users.size(), 1u);
  NutProtocol p{NutProtocol::Source{[] { return false; }, [] { return NutVars{}; }}, users};
  NutProtocol::Session s;
  EXPECT_EQ(p.Handle(s, "USERNAME upsmon"), "OK\n");
  EXPECT_EQ(p.Handle(s, "PASSWORD old-pw"), "OK\n");
  EXPECT_EQ(p.Handle(s, "LOGIN vixa"), "OK\n");
  EXPECT_EQ(p.Handle(s, "PRIMARY vixa"), "OK PRIMARY-GRANTED\n");

  // Storing the same user again replaces the scrambled value with a hashed one and keeps a single
  // entry.
  ASSERT_TRUE(StoreNutUser(f, "upsmon", "old-pw"));
  users = LoadNutUsers(f);
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].password.rfind("$argon2id$", 0), 0u) << users[0].password;
  EXPECT_TRUE(StoredFormMatches(users[0].password, "old-pw"));
}

TEST_F(NutUsersFile, DamagedStoredFormsAreLeftOut) {
  // A value that is not a valid stored form drops that user instead of failing the whole load.
  PutIni("[NutUsers]\r\nbroken=zz\r\n");
  AppSettings f(iniPath_, 4);
  EXPECT_TRUE(LoadNutUsers(f).empty());
}

TEST(NutServerSocket, AnswersALineOverTcp) {
  // No users are configured, yet GET VAR still answers, because reading needs no login.
  NutProtocol p{NutProtocol::Source{[] { return false; },
                                    [] { return NutVars{{"ups.status", "OB LB"}}; }},
                {}};
  NutServer server(p);
  std::string error;
  // Port 0 lets the system pick a free port, and Port() then reports the one actually bound.
  ASSERT_TRUE(server.Listen("127.0.0.1:0", error)) << error;
  ASSERT_GT(server.Port(), 0);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The first request ends in CRLF and the second in LF, and both count as line ends.
  const std::string req = "GET VAR vixa ups.status\r\nLOGOUT\n";
  ASSERT_EQ(::send(fd, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
  std::string got;
  // The server only does work inside Poll, so the test alternates Poll with a non-blocking recv,
  // for up to 200 rounds of 5 ms, until the Goodbye of LOGOUT arrives.
  for (int i = 0; i < 200 && got.find("Goodbye") == std::string::npos; ++i) {
    server.Poll();
    char buf[256];
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    usleep(5000);
  }
  EXPECT_EQ(got, "VAR vixa ups.status \"OB LB\"\nOK Goodbye\n");
  ::close(fd);
}

// ---- limits: no client can hold the loop, the memory or the slots ----

using Clock = std::chrono::steady_clock;
using vixa::testing::TcpClient;

// A server on a loopback port with a clock of the test and a captured log.
struct Limited {
  std::int64_t t = 0;
  std::vector<std::string> logged;
  NutVars vars = {{"ups.status", "OL"}};
  // As in Face, the callbacks capture this, so vars can grow after construction and the object
  // must not be moved.
  NutProtocol p{NutProtocol::Source{[] { return false; }, [this] { return vars; }},
                {{"upsmon", *HashedFormOf("s3cret")}}};
  std::unique_ptr<NutServer> server;
  // With fakeClock, the protocol's clock is t, advanced by hand in milliseconds; otherwise p.now
  // is left as built. Every log line is captured for LogHas.
  explicit Limited(bool fakeClock = true) {
    if (fakeClock) p.now = [this] { return t; };
    p.log = [this](const std::string& line) { logged.push_back(line); };
    server = std::make_unique<NutServer>(p);
    std::string error;
    EXPECT_TRUE(server->Listen("127.0.0.1:0", error)) << error;
  }
  int Port() const { return server->Port(); }
  bool LogHas(const std::string& text) const {
    for (const auto& l : logged)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Polls (and reads `c`) until `c` got `text` or was closed; false at the deadline.
  bool PollUntil(TcpClient& c, const std::string& text, double seconds = 2) {
    // The deadline is wall-clock time, not t, so moving the test clock never shortens the wait. A
    // client closed before the text arrives ends the wait with false.
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < end) {
      server->Poll();
      c.Read();
      if (c.Got().find(text) != std::string::npos) return true;
      if (c.Closed()) return false;
    }
    return false;
  }
  bool PollUntilClosed(TcpClient& c, double seconds = 2) {
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < end) {
      server->Poll();
      c.Read();
      if (c.Closed()) return true;
    }
    return false;
  }
};

TEST(NutServerLimits, AClientThatNeverReadsIsCutOffAtTheReplyCap) {
  Limited f(false);
  // 40 variables of 100 bytes make each LIST VAR reply about 4.8 KB, at about 118 bytes a line. A
  // client that never reads therefore passes the 256 KB cap after roughly 55 requests of 14 bytes.
  for (int i = 0; i < 40; ++i) f.vars.emplace_back("var." + std::to_string(i), std::string(100, 'x'));
  TcpClient c(f.Port(), 4096);
  ASSERT_TRUE(c.Connected());
  std::string burst;
  for (int i = 0; i < 100; ++i) burst += "LIST VAR vixa\n";
  std::size_t sent = 0;
  const auto end = Clock::now() + std::chrono::seconds(3);
  // Send returns how much the socket took, so sent counts only the bytes actually handed over. The
  // loop stops when the cut-off is logged or after 3 s.
  while (!f.LogHas("not read") && Clock::now() < end) {
    sent += c.Send(burst);
    f.server->Poll();
  }
  EXPECT_TRUE(f.LogHas("NUT: 127.0.0.1 disconnected: more than 256 KB of replies not read"));
  // Once the cut-off client is dropped, only the listening socket is left in Fds().
  EXPECT_EQ(f.server->Fds().size(), 1u) << "only the listening socket is left";
  EXPECT_LT(sent, 64u * 1024) << "the cap was reached after a few KB of requests";
}

TEST(NutServerLimits, AFloodingClientDelaysNeitherAnotherClientNorTheLoop) {
  Limited f(false);
  TcpClient flood(f.Port());
  TcpClient other(f.Port());
  ASSERT_TRUE(flood.Connected() && other.Connected());
  // 256 KB of empty lines, fed as the socket takes them; the flooder reads its replies, so only
  // the work per wake-up can keep the other client waiting.
  std::string rest(256 * 1024, '\n');
  // The slowest single Poll and the slowest reply to the other client are kept for the bounds
  // checked at the end.
  double slowestPollMs = 0, slowestReplyMs = 0;
  auto step = [&] {
    if (!rest.empty()) rest.erase(0, flood.Send(rest));
    const auto t0 = Clock::now();
    f.server->Poll();
    slowestPollMs = std::max(
        slowestPollMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    flood.Drain();
    other.Read();
  };
  const auto end = Clock::now() + std::chrono::seconds(4);
  for (int round = 0; round < 20 && Clock::now() < end; ++round) {
    // round % 3 extra steps before each request vary how far the flood has got when the request
    // goes out.
    for (int i = 0; i < round % 3; ++i) step();
    other.Clear();
    if (!rest.empty()) rest.erase(0, flood.Send(rest));  // the flood is ahead of the request
    // 24 is the length of the request including its line end, so the whole line went out in one
    // send.
    ASSERT_EQ(other.Send("GET VAR vixa ups.status\n"), 24u);
    const auto asked = Clock::now();
    // Steps run until the other client has a full line, is closed, or the 4 s run ends.
    while (other.Got().find('\n') == std::string::npos && !other.Closed() && Clock::now() < end)
      step();
    slowestReplyMs = std::max(
        slowestReplyMs, std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    EXPECT_EQ(other.Got(), "VAR vixa ups.status \"OL\"\n");
  }
  EXPECT_FALSE(flood.Closed()) << "a flooder that reads is served, just not all at once";
  // Both bounds are wall-clock time: the other client gets each reply within 100 ms and no single
  // Poll takes 50 ms, while 256 KB of empty lines are being served.
  EXPECT_LT(slowestReplyMs, 100);
  EXPECT_LT(slowestPollMs, 50);
}

TEST(NutServerLimits, ALineOver512BytesIsRefusedAndTheConnectionClosed) {
  struct Case {
    std::string request;
    const char* reply;
    bool closed;
  };
  const std::string get = "GET VAR vixa ups.status";
  // The first line is exactly 512 bytes before its CRLF and is answered. A 513-byte line, or 600
  // bytes with no line end, gets ERR INVALID-ARGUMENT and the connection is closed. Each case
  // starts a fresh server.
  const Case cases[] = {
      {get + std::string(512 - get.size(), ' ') + "\r\n", "VAR vixa ups.status \"OL\"\n", false},
      {get + std::string(513 - get.size(), ' ') + "\n", "ERR INVALID-ARGUMENT\n", true},
      {std::string(600, 'A'), "ERR INVALID-ARGUMENT\n", true},  // no line end at all
  };
  for (const Case& c : cases) {
    Limited f(false);
    TcpClient client(f.Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_EQ(client.Send(c.request), c.request.size());
    EXPECT_TRUE(f.PollUntil(client, "\n")) << c.request.size();
    EXPECT_EQ(client.Got(), c.reply) << c.request.size();
    if (c.closed) {
      EXPECT_TRUE(f.PollUntilClosed(client)) << c.request.size();
      EXPECT_TRUE(f.LogHas("request line over 512 bytes"));
    }
  }
}

TEST(NutServerLimits, IdleClientsTimeOutAndTheIdlestGivesWayWhenTheSlotsAreFull) {
  Limited f;
  std::vector<std::unique_ptr<TcpClient>> idle;
  // Client i is taken in by the Poll after t has moved to 10 × (i + 1), so the first arrives at 10
  // ms and the last at 640 ms. The 64 clients plus the listening socket make 65 entries.
  for (int i = 0; i < 64; ++i) {
    idle.push_back(std::make_unique<TcpClient>(f.Port()));
    f.t += 10;  // the first connected is idle longest
    f.server->Poll();
  }
  ASSERT_EQ(f.server->Fds().size(), 65u);
  // This 65th client finds every slot taken, yet it is served. The first one connected, idle the
  // longest, is closed with a log line, while the second stays open.
  TcpClient late(f.Port());
  ASSERT_EQ(late.Send("GET VAR vixa ups.status\n"), 24u);
  EXPECT_TRUE(f.PollUntil(late, "\n"));
  EXPECT_EQ(late.Got(), "VAR vixa ups.status \"OL\"\n");
  EXPECT_TRUE(f.PollUntilClosed(*idle[0])) << "the idlest connection gave way";
  EXPECT_TRUE(f.LogHas("all 64 connections taken"));
  idle[1]->Read();
  EXPECT_FALSE(idle[1]->Closed());

  // 60 s without a complete line closes a client; one that asks stays.
  f.t += 59999 - 630;
  // From 640, t is now 60009. idle[1], connected since 20, is at 59989 ms, still under 60 s, and
  // late sends a complete request at this time.
  ASSERT_EQ(late.Send("GET VAR vixa ups.status\n"), 24u);
  EXPECT_TRUE(f.PollUntil(late, "\n"));
  // t is now 60640, exactly 60 s after idle[63] came in. All 63 remaining idle clients are closed
  // together, leaving only the listening socket and late.
  f.t += 631;  // 60 s since the last idle one connected
  f.server->Poll();
  EXPECT_EQ(f.server->Fds().size(), 2u) << "the listening socket and the client that asked";
  EXPECT_TRUE(f.PollUntilClosed(*idle[63]));
  EXPECT_TRUE(f.LogHas("closed: no request for 60 s"));
}

TEST(NutServerLimits, FailedLoginsAreLoggedAndSlowedDownPerAddress) {
  Limited f;
  auto guess = [&](int n) {
    auto c = std::make_unique<TcpClient>(f.Port());
    c->Send("USERNAME upsmon\nPASSWORD guess-" + std::to_string(n) + "\nLOGIN vixa\n");
    return c;
  };
  for (int n = 1; n <= 5; ++n) {
    auto c = guess(n);
    EXPECT_TRUE(f.PollUntil(*c, "ERR ACCESS-DENIED\n")) << n;
  }
  // Five failures give five log lines, and none of them holds the password that was sent.
  ASSERT_EQ(f.logged.size(), 5u);
  EXPECT_NE(f.logged[0].find("refused LOGIN of user \"upsmon\" from 127.0.0.1"), std::string::npos)
      << f.logged[0];
  for (const auto& l : f.logged) EXPECT_EQ(l.find("guess"), std::string::npos) << l;

  // The sixth attempt waits 1 s (of the server's clock), the seventh 2 s more; the loop goes on.
  auto sixth = guess(6);
  // USERNAME and PASSWORD answer at once, but LOGIN is held back. 999 ms of t is not enough and
  // the 1000th ms releases it, while Poll keeps running throughout.
  EXPECT_FALSE(f.PollUntil(*sixth, "ERR", 0.2));
  EXPECT_EQ(sixth->Got(), "OK\nOK\n");
  f.t += 999;
  EXPECT_FALSE(f.PollUntil(*sixth, "ERR", 0.1));
  f.t += 1;
  EXPECT_TRUE(f.PollUntil(*sixth, "ERR ACCESS-DENIED\n"));
  // After six failures, the delay before the next attempt has grown to 2 s.
  EXPECT_NE(f.logged.back().find("6 failure(s) from this address, next attempt after 2 s"),
            std::string::npos)
      << f.logged.back();
  // The right password from the same address waits its turn too, then is let in.
  auto right = std::make_unique<TcpClient>(f.Port());
  // The right password is held back too: its LOGIN answers only after t advances another 2000 ms,
  // and NUMLOGINS then shows 1.
  right->Send("USERNAME upsmon\nPASSWORD s3cret\nLOGIN vixa\nGET NUMLOGINS vixa\n");
  EXPECT_FALSE(f.PollUntil(*right, "NUMLOGINS", 0.1));
  f.t += 2000;
  EXPECT_TRUE(f.PollUntil(*right, "NUMLOGINS vixa 1\n"));
  EXPECT_EQ(right->Got(), "OK\nOK\nOK\nNUMLOGINS vixa 1\n");
}

TEST(NutProtocolTest, LogLinesEscapeWhatTheClientSent) {
  // Control characters, quotes and backslashes become \x escapes. The 70-character name is cut to
  // its first 64 characters plus "...".
  EXPECT_EQ(LogSafe("bob"), "bob");
  EXPECT_EQ(LogSafe("a\x1b[2Jb\"\\"), "a\\x1b[2Jb\\x22\\x5c");
  EXPECT_EQ(LogSafe(std::string(70, 'u')), std::string(64, 'u') + "...");
}

}  // namespace
}  // namespace vixa::cli
