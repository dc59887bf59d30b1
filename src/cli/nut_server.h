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

  bool Fsd() const { return fsd_; }
  int NumLogins() const { return logins_; }
  // The peers logged in to the UPS.
  std::vector<std::string> Clients() const;

 private:
  bool UserOk(const Session& s) const;
  std::string Get(Session& session, const std::vector<std::string>& w);
  std::string List(Session& session, const std::vector<std::string>& w);

  Source source_;
  std::vector<NutUser> users_;
  bool fsd_ = false;
  int logins_ = 0;
  std::map<const Session*, std::string> loggedPeers_;
};

// Splits a request line into words; double-quoted words may hold spaces and \" or \\.
std::vector<std::string> NutSplit(const std::string& line);

// The listening side.
class NutServer {
 public:
  explicit NutServer(NutProtocol& protocol);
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

  NutProtocol& protocol_;
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<std::unique_ptr<Client>> clients_;
};

// Splits "ADDR:PORT", "[ADDR]:PORT" or "PORT"; false when malformed.
bool SplitListen(const std::string& where, std::string& host, int& port);
// A non-blocking listening TCP socket on `where`; -1 with `error` on failure. `boundPort` is the
// port actually bound.
int ListenTcp(const std::string& where, int& boundPort, std::string& error);

}  // namespace vixa::cli
