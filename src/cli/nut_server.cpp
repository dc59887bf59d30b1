/*
 * Serves the UPS's state to NUT clients over TCP and keeps NUT users in the settings file.
 * NutVariables turns the status and data images into NUT variables. NutProtocol splits each
 * request line and answers GET and LIST from its Source. It checks the session's USERNAME and
 * PASSWORD against the stored user forms for LOGIN, PRIMARY/MASTER and FSD, and slows repeated
 * refusals from one address. NutServer owns the listening socket and the non-blocking clients:
 * each Poll accepts new connections, then reads, handles and writes for every client within
 * per-poll budgets, closing those that left, idled or fell behind.
 */
#include "cli/nut_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "link/app_state.h"
#include "link/register_map.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::cli {

namespace {

// %.*f takes the decimals from the argument: Fixed(45.3, 1) gives "45.3".
std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A data register's value with the decimals it carries.
std::string DataValue(const AppState& s, int reg, int decimals) {
  // The register holds the value scaled by ten per decimal: raw 2305 with 1 decimal gives 2305 /
  // 10 = "230.5", and 5000 with 2 gives "50.00".
  const double raw = s.img.DataImage[reg];
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return Fixed(raw / scale, decimals);
}

// Puts a backslash before quotes and backslashes inside the quoted word, so a"b is sent as "a\"b".
std::string Quote(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Upper(std::string s) {
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct VarDesc {
  std::string_view name;
  std::string_view desc;
};
// Texts for GET DESC; a variable missing here gets "Description unavailable".
constexpr VarDesc kVarDescs[] = {
    {"device.model", "Device model"},
    {"device.type", "Device type"},
    {"ups.status", "UPS status"},
    {"ups.load", "Load on UPS (percent of full)"},
    {"ups.temperature", "UPS temperature (degrees C)"},
    {"ups.firmware", "UPS firmware"},
    {"input.voltage", "Input voltage (V)"},
    {"output.voltage", "Output voltage (V)"},
    {"output.frequency", "Output frequency (Hz)"},
    {"battery.charge", "Battery charge (percent of full)"},
    {"battery.runtime", "Battery runtime (seconds)"},
    {"battery.voltage", "Battery voltage (V)"},
};

}  // namespace

// ---- users ----

std::vector<NutUser> LoadNutUsers(const AppSettings& file) {
  // Entries with an empty key, or with a value that is not a usable stored form, are skipped
  // without a report.
  std::vector<NutUser> users;
  for (const auto& key : file.File().SectionKeys(kNutUsersSection)) {
    std::string stored = file.File().ReadString(kNutUsersSection, key, "");
    if (IsUsableStoredForm(stored) && !key.empty()) users.push_back({key, std::move(stored)});
  }
  return users;
}

bool StoreNutUser(AppSettings& file, const std::string& name, const std::string& password) {
  // Refuses an empty name and any name holding a space, tab, '=', a bracket or a double quote. The
  // password is written only in its hashed form, and false also comes back when hashing or writing
  // fails.
  if (name.empty() || name.find_first_of(" \t=[]\"") != std::string::npos) return false;
  const auto stored = HashedFormOf(password);
  if (!stored) return false;
  return file.File().WriteSecret(kNutUsersSection, name, *stored);
}

// ---- variables ----

std::string NutStatus(const AppState& s, bool fsd) {
  const auto& sts = s.img.StatusImage;
  std::vector<std::string> words;
  // Words come in a fixed order: FSD when set, then OL or OB, BYPASS, LB, CHRG or DISCHRG, and
  // OVER; e.g. "FSD OB LB DISCHRG".
  if (fsd) words.push_back("FSD");
  words.push_back(sts[StatusReg("InputFail")] == 1 ? "OB" : "OL");
  if (sts[StatusReg("SupplySource")] == 2) words.push_back("BYPASS");
  if (sts[StatusReg("BatteryVoltageLow")] == 1) words.push_back("LB");
  const int battery = sts[StatusReg("BatteryState")];
  if (battery == 2) words.push_back("CHRG");
  if (battery == 3) words.push_back("DISCHRG");
  bool over = sts[StatusReg("BypassOverload")] == 1;
  // Cabinet units: a present unit with its overload flag.
  for (int u = 0; u < 10; ++u) {
    const int base = 121 + 12 * u;
    if (sts[base] == 1 && sts[base + 5] == 1) over = true;
  }
  if (over) words.push_back("OVER");
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

NutVars NutVariables(const AppState& s, bool fsd) {
  NutVars v;
  const auto& names = TypeNames(s.CustomerIndex);
  // UpsType is shifted by one to index the type names. Only items 1 to kTypeNameCount - 1 give
  // device.model, so a type of -1 leaves it out.
  const int typeItem = s.UpsType + 1;
  if (typeItem > 0 && typeItem < kTypeNameCount) v.emplace_back("device.model", names[typeItem]);
  v.emplace_back("device.type", "ups");
  v.emplace_back("ups.status", NutStatus(s, fsd));
  int load = 0;
  // Takes the highest of the three phase loads from OutputLoadA on, in tenths: 453 gives "45.3".
  for (int p = 0; p < 3; ++p) load = std::max<int>(load, s.img.DataImage[DataReg("OutputLoadA") + p]);
  v.emplace_back("ups.load", Fixed(load / 10.0, 1));
  v.emplace_back("ups.temperature", DataValue(s, DataReg("AmbientTemperature"), 1));
  v.emplace_back("ups.firmware",
                 std::to_string(s.img.DataImage[DataReg("MonitorVersionMajor")]) + "." +
                     std::to_string(s.img.DataImage[DataReg("MonitorVersionMinor")]) + "." +
                     std::to_string(s.img.DataImage[DataReg("MonitorVersionBuild")]));
  v.emplace_back("input.voltage", DataValue(s, DataReg("MainsVoltageA"), 1));
  v.emplace_back("output.voltage", DataValue(s, DataReg("OutputVoltageA"), 1));
  v.emplace_back("output.frequency", DataValue(s, DataReg("OutputFrequencyA"), 2));
  v.emplace_back("battery.charge", DataValue(s, DataReg("BatteryCapacity"), 1));
  // Minutes in tenths to whole seconds.
  v.emplace_back("battery.runtime",
                 std::to_string(s.img.DataImage[DataReg("BatteryRemainingTime")] * 6));
  v.emplace_back("battery.voltage", DataValue(s, DataReg("BatteryVoltagePositive"), 1));
  return v;
}

// ---- protocol ----

std::vector<std::string> NutSplit(const std::string& line) {
  // Splits on spaces and tabs. A word in double quotes may hold blanks, and a backslash takes the
  // next character as it is. LOGIN "my ups" gives LOGIN and my ups, "" gives an empty word, and an
  // unclosed quote runs to the end of the line.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        w += line[i++];
      }
      // Steps over the closing quote; for an unclosed quote this goes one past the end, which the
      // outer loop's bound then ends.
      ++i;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
    }
    words.push_back(w);
  }
  return words;
}

std::int64_t SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Control bytes, DEL, quotes and backslashes become \xNN, so a logged name cannot break the log
// line. At most max bytes are kept, with "..." added when the text was cut.
std::string LogSafe(const std::string& text, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < max; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > max) out += "...";
  return out;
}

// now starts as the steady clock; it is a public member, so the time can be replaced.
NutProtocol::NutProtocol(Source source, std::vector<NutUser> users)
    : now(SteadyNowMs), source_(std::move(source)), users_(std::move(users)) {}

// Nothing is held until the address has kFreeFailures refusals, nor once its last refusal is more
// than kForgetMs old. Even then only LOGIN, PRIMARY, MASTER and FSD wait, for the time left until
// nextAllowedMs.
std::int64_t NutProtocol::HoldMs(const Session& session, const std::string& line) const {
  const auto it = failures_.find(session.peer);
  if (it == failures_.end() || it->second.count < kFreeFailures) return 0;
  if (now() - it->second.lastMs > kForgetMs) return 0;
  const auto w = NutSplit(line);
  if (w.empty()) return 0;
  const std::string cmd = Upper(w[0]);
  if (cmd != "LOGIN" && cmd != "PRIMARY" && cmd != "MASTER" && cmd != "FSD") return 0;
  return std::max<std::int64_t>(0, it->second.nextAllowedMs - now());
}

void NutProtocol::Refused(const Session& s, const std::string& what) {
  const std::int64_t t = now();
  // Addresses quiet for a while are forgotten, so the table stays small.
  if (failures_.size() > 1024) {
    std::erase_if(failures_, [t](const auto& e) { return t - e.second.lastMs > kForgetMs; });
    // If every entry is still recent, the whole table is dropped, so it never grows past 1025
    // entries.
    if (failures_.size() > 1024) failures_.clear();
  }
  Failures& f = failures_[s.peer];
  // A count whose last refusal is older than kForgetMs starts again from zero.
  if (f.count > 0 && t - f.lastMs > kForgetMs) f = {};
  f.lastMs = t;
  ++f.count;
  std::int64_t delay = 0;
  // The delay doubles with each refusal past the free ones: at count kFreeFailures it is
  // kFirstDelayMs, one more refusal doubles it, and so on up to the cap kMaxDelayMs.
  if (f.count >= kFreeFailures) {
    delay = kFirstDelayMs;
    for (int i = kFreeFailures; i < f.count && delay < kMaxDelayMs; ++i) delay *= 2;
    delay = std::min(delay, kMaxDelayMs);
  }
  f.nextAllowedMs = t + delay;
  if (log) {
    std::string line = "NUT: refused " + what + " of user \"" + LogSafe(s.username) + "\" from " +
                       (s.peer.empty() ? std::string("?") : s.peer) + " (" +
                       std::to_string(f.count) + " failure(s) from this address";
    if (delay > 0) line += ", next attempt after " + std::to_string(delay / 1000) + " s";
    log(line + ")");
  }
}

// A success wipes the address's record, so its earlier refusals no longer slow it.
void NutProtocol::Accepted(const Session& s) { failures_.erase(s.peer); }

// Both name and password must match the same stored user; an empty user list refuses everyone.
bool NutProtocol::UserOk(const Session& s) const {
  for (const auto& u : users_) {
    if (u.name == s.username && StoredFormMatches(u.password, s.password)) return true;
  }
  return false;
}

std::vector<std::string> NutProtocol::Clients() const {
  std::vector<std::string> out;
  for (const auto& [s, peer] : loggedPeers_) out.push_back(peer);
  return out;
}

// A second call does nothing. Only a logged-in session lowers the login count and leaves
// loggedPeers_, which is keyed by the session's address in memory.
void NutProtocol::EndSession(Session& session) {
  if (session.loggedIn) {
    session.loggedIn = false;
    --logins_;
    loggedPeers_.erase(&session);
  }
}

// The UPS name is checked before the kind, so a wrong name gives UNKNOWN-UPS even for an unknown
// kind. TYPE and DESC answer for a known variable while the data is stale; only VAR gives
// DATA-STALE, and only after the name was found.
std::string NutProtocol::Get(Session&, const std::vector<std::string>& w) {
  if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
  const std::string what = Upper(w[1]);
  if (w.size() < 3) return "ERR INVALID-ARGUMENT\n";
  if (w[2] != kNutUpsName) return "ERR UNKNOWN-UPS\n";
  const std::string ups(kNutUpsName);
  if (what == "NUMLOGINS") return "NUMLOGINS " + ups + " " + std::to_string(logins_) + "\n";
  if (what == "UPSDESC") return "UPSDESC " + ups + " " + Quote("UPS on the monitoring link") + "\n";
  if (what == "VAR" || what == "TYPE" || what == "DESC") {
    if (w.size() < 4) return "ERR INVALID-ARGUMENT\n";
    const NutVars vars = source_.vars();
    const auto it = std::find_if(vars.begin(), vars.end(),
                                 [&](const auto& p) { return p.first == w[3]; });
    if (it == vars.end()) return "ERR VAR-NOT-SUPPORTED\n";
    // Every variable is typed as a string of up to 64 characters.
    if (what == "TYPE") return "TYPE " + ups + " " + w[3] + " STRING:64\n";
    if (what == "DESC") {
      std::string desc = "Description unavailable";
      for (const auto& d : kVarDescs)
        if (d.name == w[3]) desc = std::string(d.desc);
      return "DESC " + ups + " " + w[3] + " " + Quote(desc) + "\n";
    }
    if (source_.stale()) return "ERR DATA-STALE\n";
    return "VAR " + ups + " " + w[3] + " " + Quote(it->second) + "\n";
  }
  if (what == "CMDDESC") return "ERR CMD-NOT-SUPPORTED\n";
  return "ERR INVALID-ARGUMENT\n";
}

// LIST UPS needs no UPS name; every other kind needs this server's name.
std::string NutProtocol::List(Session&, const std::vector<std::string>& w) {
  if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
  const std::string what = Upper(w[1]);
  const std::string ups(kNutUpsName);
  if (what == "UPS") {
    return "BEGIN LIST UPS\nUPS " + ups + " " + Quote("UPS on the monitoring link") +
           "\nEND LIST UPS\n";
  }
  if (w.size() < 3) return "ERR INVALID-ARGUMENT\n";
  if (w[2] != kNutUpsName) return "ERR UNKNOWN-UPS\n";
  if (what == "VAR") {
    if (source_.stale()) return "ERR DATA-STALE\n";
    std::string out = "BEGIN LIST VAR " + ups + "\n";
    for (const auto& [name, value] : source_.vars())
      out += "VAR " + ups + " " + name + " " + Quote(value) + "\n";
    return out + "END LIST VAR " + ups + "\n";
  }
  if (what == "CLIENT") {
    std::string out = "BEGIN LIST CLIENT " + ups + "\n";
    for (const auto& peer : Clients()) out += "CLIENT " + ups + " " + peer + "\n";
    return out + "END LIST CLIENT " + ups + "\n";
  }
  // No commands or writable variables are offered, so these lists come back empty, as do ENUM and
  // RANGE below.
  if (what == "CMD" || what == "RW") return "BEGIN LIST " + what + " " + ups + "\nEND LIST " + what + " " + ups + "\n";
  if (what == "ENUM" || what == "RANGE") {
    if (w.size() < 4) return "ERR INVALID-ARGUMENT\n";
    return "BEGIN LIST " + what + " " + ups + " " + w[3] + "\nEND LIST " + what + " " + ups +
           " " + w[3] + "\n";
  }
  return "ERR INVALID-ARGUMENT\n";
}

// Commands are matched without regard to case through Upper, while arguments are compared as sent.
// Each call returns the whole reply as one or more newline-ended lines.
std::string NutProtocol::Handle(Session& session, const std::string& line) {
  const auto w = NutSplit(line);
  if (w.empty()) return "ERR UNKNOWN-COMMAND\n";
  const std::string cmd = Upper(w[0]);
  if (cmd == "VER") return "upsvixa network face, protocol 1.3\n";
  if (cmd == "NETVER") return "1.3\n";
  if (cmd == "HELP") {
    return "Commands: HELP VER GET LIST USERNAME PASSWORD LOGIN LOGOUT PRIMARY MASTER FSD\n";
  }
  if (cmd == "GET") return Get(session, w);
  if (cmd == "LIST") return List(session, w);
  if (cmd == "STARTTLS") return "ERR FEATURE-NOT-CONFIGURED\n";
  if (cmd == "USERNAME") {
    if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
    // USERNAME and PASSWORD can each be set once per connection; a second attempt is refused, even
    // before login.
    if (!session.username.empty()) return "ERR ALREADY-SET-USERNAME\n";
    session.username = w[1];
    return "OK\n";
  }
  if (cmd == "PASSWORD") {
    if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
    if (!session.password.empty()) return "ERR ALREADY-SET-PASSWORD\n";
    session.password = w[1];
    return "OK\n";
  }
  if (cmd == "LOGIN") {
    if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
    if (session.loggedIn) return "ERR ALREADY-LOGGED-IN\n";
    if (w[1] != kNutUpsName) return "ERR UNKNOWN-UPS\n";
    // LOGIN checks the credentials here. PRIMARY and FSD check them again on their own, so neither
    // needs an earlier LOGIN.
    if (!UserOk(session)) {
      Refused(session, "LOGIN");
      return "ERR ACCESS-DENIED\n";
    }
    Accepted(session);
    session.loggedIn = true;
    ++logins_;
    // loggedPeers_ keeps a pointer to this session, so EndSession must run before the session is
    // freed.
    loggedPeers_[&session] = session.peer;
    return "OK\n";
  }
  if (cmd == "LOGOUT") {
    EndSession(session);
    // The reply still goes out: the client is closed only once its output is empty.
    session.closeAfterReply = true;
    return "OK Goodbye\n";
  }
  if (cmd == "PRIMARY" || cmd == "MASTER") {
    if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
    if (w[1] != kNutUpsName) return "ERR UNKNOWN-UPS\n";
    if (!UserOk(session)) {
      Refused(session, cmd);
      return "ERR ACCESS-DENIED\n";
    }
    Accepted(session);
    session.primary = true;
    return cmd == "PRIMARY" ? "OK PRIMARY-GRANTED\n" : "OK MASTER-GRANTED\n";
  }
  if (cmd == "FSD") {
    if (w.size() < 2) return "ERR INVALID-ARGUMENT\n";
    if (w[1] != kNutUpsName) return "ERR UNKNOWN-UPS\n";
    if (!UserOk(session)) {
      Refused(session, "FSD");
      return "ERR ACCESS-DENIED\n";
    }
    // Good credentials without an earlier PRIMARY or MASTER are still refused, but this refusal is
    // not counted as a failure.
    if (!session.primary) return "ERR ACCESS-DENIED\n";
    // The flag stays set; nothing here clears it.
    fsd_ = true;
    return "OK FSD-SET\n";
  }
  return "ERR UNKNOWN-COMMAND\n";
}

// ---- sockets ----

struct NutServer::Client {
  int fd = -1;
  std::string in;
  std::size_t inPos = 0;  // the start of what is not handled yet
  std::string out;
  std::size_t outPos = 0;  // the start of what is not sent yet
  NutProtocol::Session session;
  // Set on LOGOUT or an overlong line; the client is closed once all its replies are sent.
  bool closing = false;
  std::int64_t lastLineMs = 0;  // accept or the last complete line
};

bool SplitListen(const std::string& where, std::string& host, int& port) {
  std::string portText;
  if (!where.empty() && where[0] == '[') {
    const auto close = where.find("]:");
    if (close == std::string::npos) return false;
    host = where.substr(1, close - 1);
    portText = where.substr(close + 2);
  } else if (const auto colon = where.rfind(':'); colon != std::string::npos) {
    host = where.substr(0, colon);
    portText = where.substr(colon + 1);
    if (host.find(':') != std::string::npos) return false;  // IPv6 needs brackets
  } else {
    host = "127.0.0.1";
    portText = where;
  }
  // At most five digits keeps stoi in range; 65536 to 99999 then fail the last check, and port 0
  // passes.
  if (host.empty() || portText.empty() || portText.size() > 5) return false;
  for (char c : portText)
    if (c < '0' || c > '9') return false;
  port = std::stoi(portText);
  return port <= 65535;
}

NutServer::NutServer(NutProtocol& protocol, Limits limits)
    : protocol_(protocol), limits_(limits) {}

void NutServer::Log(const std::string& line) const {
  if (protocol_.log) protocol_.log(line);
}

NutServer::~NutServer() {
  for (auto& c : clients_) {
    protocol_.EndSession(c->session);
    ::close(c->fd);
  }
  if (listenFd_ >= 0) ::close(listenFd_);
}

// Tries each address from getaddrinfo in turn and keeps the first that binds and listens; on
// failure, error holds the last error seen. With port 0 the system picks a port, and getsockname
// reports it in boundPort.
int ListenTcp(const std::string& where, int& boundPort, std::string& error) {
  std::string host;
  int port = 0;
  if (!SplitListen(where, host, port)) {
    error = "bad listen address " + where + " (ADDR:PORT, [ADDR]:PORT or PORT)";
    return -1;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* res = nullptr;
  const int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res);
  if (rc != 0) {
    error = host + ": " + ::gai_strerror(rc);
    return -1;
  }
  int listenFd = -1;
  for (addrinfo* a = res; a != nullptr; a = a->ai_next) {
    // Non-blocking, so accept and recv never stall Poll; close-on-exec as well.
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 16) == 0) {
      sockaddr_storage bound{};
      socklen_t len = sizeof bound;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
      boundPort = bound.ss_family == AF_INET6
                      ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                      : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
      listenFd = fd;
      break;
    }
    error = std::string(std::strerror(errno));
    ::close(fd);
  }
  ::freeaddrinfo(res);
  // The listen address leads the message, whatever step failed.
  if (listenFd < 0) error = where + ": " + (error.empty() ? "cannot listen" : error);
  return listenFd;
}

bool NutServer::Listen(const std::string& where, std::string& error) {
  listenFd_ = ListenTcp(where, port_, error);
  return listenFd_ >= 0;
}

// The listening socket first, when open, then one descriptor per client, for the caller to wait
// on.
std::vector<int> NutServer::Fds() const {
  std::vector<int> fds;
  if (listenFd_ >= 0) fds.push_back(listenFd_);
  for (const auto& c : clients_) fds.push_back(c->fd);
  return fds;
}

// EndSession runs before the client is freed because the protocol keeps a pointer to its session;
// the erase moves later clients down one index.
void NutServer::CloseClient(std::size_t i) {
  protocol_.EndSession(clients_[i]->session);
  ::close(clients_[i]->fd);
  clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
}

// Reads a bounded amount, handles at most the line budget, and sends what the socket takes. What
// is left waits for the next Poll(), in the buffer or in the kernel (which then holds the client
// back), so one client never holds the others or the polling of the UPS.
void NutServer::Serve(Client& c, std::int64_t now, bool& gone) {
  char buf[4096];
  std::size_t read = 0;
  // Reading stops at the per-poll budget, or once the unhandled bytes exceed maxLine, so an
  // endless line is caught below without buffering more of it.
  while (read < limits_.readPerPoll && c.in.size() - c.inPos <= limits_.maxLine) {
    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      c.in.append(buf, static_cast<std::size_t>(n));
      read += static_cast<std::size_t>(n);
      continue;
    }
    // EAGAIN or EWOULDBLOCK means the socket is drained for now. A return of 0 means the peer
    // closed, and any other error also drops the client.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) gone = true;
    break;
  }
  for (int lines = 0; !c.closing && lines < limits_.linesPerPoll; ++lines) {
    const std::size_t nl = c.in.find('\n', c.inPos);
    // Without a newline the unfinished tail is still measured, so a line already over maxLine is
    // refused before its end arrives.
    const std::size_t end = nl == std::string::npos ? c.in.size() : nl;
    std::size_t len = end - c.inPos;
    // A CR before the LF is dropped, so CRLF and bare-LF lines read the same.
    if (nl != std::string::npos && len > 0 && c.in[end - 1] == '\r') --len;
    if (len > limits_.maxLine) {
      c.out += "ERR INVALID-ARGUMENT\n";
      c.closing = true;
      Log("NUT: " + c.session.peer + " closed: a request line over " +
          std::to_string(limits_.maxLine) + " bytes");
      break;
    }
    if (nl == std::string::npos) break;
    const std::string line = c.in.substr(c.inPos, len);
    // The held line stays in the buffer and is tried again on a later Poll; lastLineMs does not
    // move for it.
    if (protocol_.HoldMs(c.session, line) > 0) break;  // a login attempt that must wait
    c.inPos = nl + 1;
    c.lastLineMs = now;
    c.out += protocol_.Handle(c.session, line);
    if (c.session.closeAfterReply) c.closing = true;
    // Stops taking lines once unsent replies pass maxPending, leaving the rest for later.
    if (c.out.size() - c.outPos > limits_.maxPending) break;
  }
  if (c.inPos > 0) {  // handled lines go at once
    c.in.erase(0, c.inPos);
    c.inPos = 0;
  }
  while (!gone && c.outPos < c.out.size()) {
    const ssize_t n =
        ::send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      gone = true;
      break;
    }
    c.outPos += static_cast<std::size_t>(n);
  }
  // When all is sent the buffer is cleared. Past half sent, the sent part is cut off so the buffer
  // does not keep growing at the front.
  if (c.outPos == c.out.size()) {
    c.out.clear();
    c.outPos = 0;
  } else if (c.outPos > c.out.size() / 2) {
    c.out.erase(0, c.outPos);
    c.outPos = 0;
  }
  // A client that leaves more than maxPending bytes of replies unread is dropped.
  if (!gone && c.out.size() - c.outPos > limits_.maxPending) {
    Log("NUT: " + c.session.peer + " disconnected: more than " +
        std::to_string(limits_.maxPending / 1024) + " KB of replies not read");
    gone = true;
  }
  // Idle time runs from accept or from the last handled line: with idleMs 60000, a client silent
  // since now - 60000 or earlier is closed.
  if (!gone && now - c.lastLineMs >= limits_.idleMs) {
    Log("NUT: " + c.session.peer + " closed: no request for " +
        std::to_string(limits_.idleMs / 1000) + " s");
    gone = true;
  }
}

// Accepts every waiting connection first, then serves each client once; all of them use the same
// now, read once from the protocol's clock.
void NutServer::Poll() {
  if (listenFd_ < 0) return;
  const std::int64_t now = protocol_.now();
  for (;;) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    if (clients_.size() >= limits_.maxClients) {
      // With maxClients 0 the list stays empty, so each new connection is closed at once.
      if (clients_.empty()) {
        ::close(fd);
        continue;
      }
      // Every slot taken: the client idle longest gives way.
      const auto oldest = std::min_element(
          clients_.begin(), clients_.end(),
          [](const auto& x, const auto& y) { return x->lastLineMs < y->lastLineMs; });
      Log("NUT: " + (*oldest)->session.peer + " closed: all " +
          std::to_string(limits_.maxClients) + " connections taken, it was idle longest");
      CloseClient(static_cast<std::size_t>(oldest - clients_.begin()));
    }
    auto c = std::make_unique<Client>();
    c->fd = fd;
    // A new client counts as active now, so it is the last in line to give way.
    c->lastLineMs = now;
    // The peer's numeric address names the session in logs, in the client list and in the failure
    // table; host starts out empty.
    char host[NI_MAXHOST] = "";
    ::getnameinfo(reinterpret_cast<sockaddr*>(&peer), len, host, sizeof host, nullptr, 0,
                  NI_NUMERICHOST);
    c->session.peer = host;
    clients_.push_back(std::move(c));
  }
  for (std::size_t i = 0; i < clients_.size();) {
    Client& c = *clients_[i];
    bool gone = false;
    Serve(c, now, gone);
    // A closing client goes only after its replies are all out. i is not advanced after a close,
    // because the next client has moved into slot i.
    if (gone || (c.closing && c.out.empty())) {
      CloseClient(i);
    } else {
      ++i;
    }
  }
}

}  // namespace vixa::cli
