// The UPS's state in the network protocol of Network UPS Tools, so that the upsmon on other
// hosts fed by the same UPS (and every client of that protocol) shuts them down from our data.
//
// Read side: VER, NETVER, HELP, LIST UPS / VAR / CMD / RW / ENUM / RANGE / CLIENT, GET VAR /
// TYPE / DESC / UPSDESC / NUMLOGINS. Session side as upsmon uses it: USERNAME, PASSWORD, LOGIN,
// LOGOUT, PRIMARY (or MASTER), FSD. PRIMARY and FSD need a user of section [NutUsers] of
// VIXA.ini with the right password. While the link to the UPS is down, variables answer
// "ERR DATA-STALE" instead of old values.
//
// Everything runs on the serve loop's thread: Poll() accepts, reads and answers without waiting.
// No client can hold the loop or the server: a line is at most 512 bytes (a longer one is
// answered ERR INVALID-ARGUMENT and the connection closed), each client gets a bounded number of
// lines per wake-up, replies a client does not read are capped (256 KB, then it is
// disconnected), a client without a complete line for 60 s is closed, and when every slot is
// taken the client idle longest gives way to the new one. Failed logins are logged with the user
// and the peer's address; after 5 failures from one address each further attempt from it waits
// a growing delay (held back, never blocking the loop).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vixa {
struct AppState;
class AppSettings;
}  // namespace vixa

namespace vixa::cli {

inline constexpr std::string_view kNutUpsName = "vixa";
inline constexpr std::string_view kNutDefaultListen = "127.0.0.1:3493";
inline constexpr std::string_view kNutUsersSection = "NutUsers";

struct NutUser {
  std::string name;
  std::string password;  // the stored form (a hash, or the older scrambled form)
};

// The users of section [NutUsers] (key: user name, value: the password's stored form); users
// whose stored form is damaged are left out.
std::vector<NutUser> LoadNutUsers(const AppSettings& file);
// Stores a user with the hash of the password; false when the password cannot be stored.
bool StoreNutUser(AppSettings& file, const std::string& name, const std::string& password);

using NutVars = std::vector<std::pair<std::string, std::string>>;

// The standard variables from the images; `fsd` adds FSD to ups.status.
NutVars NutVariables(const AppState& s, bool fsd);
// ups.status alone.
std::string NutStatus(const AppState& s, bool fsd);

// The protocol without sockets: one session's lines in, replies out.
class NutProtocol {
 public:
  struct Source {
    std::function<bool()> stale;
    std::function<NutVars()> vars;
  };
  NutProtocol(Source source, std::vector<NutUser> users);

  // Milliseconds of a steady clock (default: the system's steady clock); the login delays and
  // the server's time-outs read it.
  std::function<std::int64_t()> now;
  // One line per event worth an operator's eye (failed logins); default: nowhere.
  std::function<void(const std::string&)> log;

  struct Session {
    std::string username;
    std::string password;
    bool loggedIn = false;
    bool primary = false;
    bool closeAfterReply = false;
    std::string peer;
  };
  // The reply to one request line (every reply ends with a line feed).
  std::string Handle(Session& session, const std::string& line);
  void EndSession(Session& session);

  // Failed attempts from one address before the delays start, and the delays' bounds.
  static constexpr int kFreeFailures = 5;
  static constexpr std::int64_t kFirstDelayMs = 1000;
  static constexpr std::int64_t kMaxDelayMs = 30000;
  // An address without a failure for this long starts afresh.
  static constexpr std::int64_t kForgetMs = 15 * 60000;
  // How long `line` from this session must still wait: more than 0 for an authentication attempt
  // (LOGIN, PRIMARY, MASTER, FSD) from an address with repeated failures.
  std::int64_t HoldMs(const Session& session, const std::string& line) const;

  bool Fsd() const { return fsd_; }
  int NumLogins() const { return logins_; }
  // The peers logged in to the UPS.
  std::vector<std::string> Clients() const;

 private:
  bool UserOk(const Session& s) const;
  // Records a refused authentication attempt (logged, counted for the address).
  void Refused(const Session& s, const std::string& what);
  void Accepted(const Session& s);
  std::string Get(Session& session, const std::vector<std::string>& w);
  std::string List(Session& session, const std::vector<std::string>& w);

  Source source_;
  std::vector<NutUser> users_;
  bool fsd_ = false;
  int logins_ = 0;
  std::map<const Session*, std::string> loggedPeers_;
  struct Failures {
    int count = 0;
    std::int64_t nextAllowedMs = 0;
    std::int64_t lastMs = 0;
  };
  std::map<std::string, Failures> failures_;  // by peer address
};

// Splits a request line into words; double-quoted words may hold spaces and \" or \\.
std::vector<std::string> NutSplit(const std::string& line);

// The listening side.
class NutServer {
 public:
  struct Limits {
    std::size_t maxLine = 512;             // bytes of one request line, without its line end
    std::size_t maxPending = 256 * 1024;   // bytes of replies not yet taken by the client
    int linesPerPoll = 32;                 // lines handled for one client per Poll()
    std::size_t readPerPoll = 16 * 1024;   // bytes read from one client per Poll()
    std::int64_t idleMs = 60000;           // without a complete line, then closed
    std::size_t maxClients = 64;
  };
  explicit NutServer(NutProtocol& protocol) : NutServer(protocol, Limits{}) {}
  NutServer(NutProtocol& protocol, Limits limits);
  ~NutServer();
  NutServer(const NutServer&) = delete;
  NutServer& operator=(const NutServer&) = delete;

  // "ADDR:PORT", "[ADDR]:PORT" or "PORT" (then 127.0.0.1). False with `error` on failure.
  bool Listen(const std::string& where, std::string& error);
  // The port actually bound (for a requested port 0).
  int Port() const { return port_; }
  // Accepts connections, reads what arrived and answers complete lines, without waiting.
  void Poll();
  // The descriptors to wait on (listening socket and every client).
  std::vector<int> Fds() const;

 private:
  struct Client;
  void CloseClient(std::size_t i);
  void Serve(Client& c, std::int64_t now, bool& gone);
  void Log(const std::string& line) const;

  NutProtocol& protocol_;
  Limits limits_;
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<std::unique_ptr<Client>> clients_;
};

// Milliseconds of the system's steady clock.
std::int64_t SteadyNowMs();
// `text` fit for a log line: control characters and quotes escaped, at most `max` bytes kept.
std::string LogSafe(const std::string& text, std::size_t max = 64);

// Splits "ADDR:PORT", "[ADDR]:PORT" or "PORT"; false when malformed.
bool SplitListen(const std::string& where, std::string& host, int& port);
// A non-blocking listening TCP socket on `where`; -1 with `error` on failure. `boundPort` is the
// port actually bound.
int ListenTcp(const std::string& where, int& boundPort, std::string& error);

}  // namespace vixa::cli
