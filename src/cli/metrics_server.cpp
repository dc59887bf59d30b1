/*
 * Renders the Prometheus text format: link counters always, and scaled register values, status
 * words and NUT status flags only when the data is valid. The same unit serves that text over a
 * TCP listener. Each Poll accepts all pending connections, reads each client's request up to a
 * size limit, builds the reply with MetricsResponse once the head is whole, and sends what the
 * socket takes. A connection is closed after its reply or on error, overflow or the per-connection
 * time limit. Sockets are non-blocking, so a reply may take several Poll calls.
 */
#include "cli/metrics_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>

#include "cli/nut_server.h"
#include "link/app_state.h"
#include "link/link_diagnostics.h"
#include "link/register_map.h"

namespace vixa::cli {

namespace {

// Where the request's head ends (CRLF CRLF or bare LFs), npos while it is not whole.
std::size_t HeadEnd(const std::string& in) {
  // Looks at each LF for an empty line after it. For "GET / HTTP/1.0\r\n\r\n" the first LF is at
  // 15 and is followed by CR LF, so 18 is returned, the whole length.
  for (std::size_t nl = in.find('\n'); nl != std::string::npos; nl = in.find('\n', nl + 1)) {
    if (nl + 1 < in.size() && in[nl + 1] == '\n') return nl + 2;
    if (nl + 2 < in.size() && in[nl + 1] == '\r' && in[nl + 2] == '\n') return nl + 3;
  }
  return std::string::npos;
}

std::string Num(double v) {
  char buf[32];
  // Six significant digits: 229.95 prints as "229.95" and 1234567 as "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Writes the HELP and TYPE lines when it is built; the samples written after it belong to that
// family. The blocks in MetricsText keep each family's header and samples together.
struct Family {
  std::ostringstream& out;
  Family(std::ostringstream& o, const char* name, const char* type, const char* help) : out(o) {
    out << "# HELP " << name << ' ' << help << "\n# TYPE " << name << ' ' << type << '\n';
  }
};

// A signed register's raw 16-bit value is reinterpreted as int16, and each decimal divides by 10.
// Raw 65526, signed, with one decimal gives -10 and then -1. A register with no info is shown raw,
// with no decimals.
double Scaled(const AppState& s, int reg) {
  const RegisterInfo* info = FindRegister(RegImage::Data, reg);
  const int decimals = info ? info->DecimalsFor(s.UpsType) : 0;
  double v = info && info->isSigned ? static_cast<std::int16_t>(s.img.DataImage[reg])
                                    : s.img.DataImage[reg];
  for (int i = 0; i < decimals; ++i) v /= 10;
  return v;
}

// Phases A, B and C come from three consecutive registers starting at firstReg.
void PhaseGauge(std::ostringstream& out, const AppState& s, const char* name, const char* help,
                int firstReg) {
  Family f(out, name, "gauge", help);
  const char* phases[] = {"A", "B", "C"};
  for (int p = 0; p < 3; ++p)
    out << name << "{phase=\"" << phases[p] << "\"} " << Num(Scaled(s, firstReg + p)) << '\n';
}

void Gauge(std::ostringstream& out, const char* name, const char* help, double v) {
  Family f(out, name, "gauge", help);
  out << name << ' ' << Num(v) << '\n';
}

}  // namespace

std::string MetricsText(const AppState& s, const LinkDiagnostics& diag, bool dataValid,
                        bool fsd) {
  std::ostringstream out;
  Gauge(out, "upsvixa_link_up", "1 while valid replies arrive from the UPS", s.link.LinkOk ? 1 : 0);
  {
    Family f(out, "upsvixa_acquisition_cycles_total", "counter",
             "Acquisition cycles completed since the connection was made");
    out << "upsvixa_acquisition_cycles_total " << diag.GoodCycles() << '\n';
  }
  {
    Family f(out, "upsvixa_link_losses_total", "counter", "Times the link was lost");
    out << "upsvixa_link_losses_total " << diag.LinkLosses() << '\n';
  }
  {
    Family f(out, "upsvixa_replies_total", "counter", "Replies from the UPS by outcome");
    const std::pair<const char*, ReplyFault> outcomes[] = {
        {"good", ReplyFault::None},           {"no_reply", ReplyFault::NoReply},
        {"bad_checksum", ReplyFault::BadChecksum}, {"wrong_address", ReplyFault::WrongAddress},
        {"exception", ReplyFault::Exception}, {"garbled", ReplyFault::Garbled}};
    for (const auto& [name, fault] : outcomes)
      out << "upsvixa_replies_total{outcome=\"" << name << "\"} " << diag.Count(fault) << '\n';
  }
  // Without valid data only the link families are exposed, so stale register values are never
  // served.
  if (!dataValid) return out.str();

  Gauge(out, "upsvixa_ups_type", "UPS type 0..8", s.UpsType);
  PhaseGauge(out, s, "upsvixa_input_voltage_volts", "Mains input voltage per phase",
             DataReg("MainsVoltageA"));
  PhaseGauge(out, s, "upsvixa_bypass_voltage_volts", "Bypass voltage per phase",
             DataReg("BypassVoltageA"));
  PhaseGauge(out, s, "upsvixa_output_voltage_volts", "Output voltage per phase",
             DataReg("OutputVoltageA"));
  PhaseGauge(out, s, "upsvixa_output_frequency_hertz", "Output frequency per phase",
             DataReg("OutputFrequencyA"));
  PhaseGauge(out, s, "upsvixa_output_current_amperes", "Output current per phase",
             DataReg("OutputCurrentA"));
  PhaseGauge(out, s, "upsvixa_output_load_percent", "Output load per phase",
             DataReg("OutputLoadA"));
  {
    Family f(out, "upsvixa_battery_voltage_volts", "gauge", "Battery string voltage");
    out << "upsvixa_battery_voltage_volts{side=\"positive\"} "
        << Num(Scaled(s, DataReg("BatteryVoltagePositive"))) << '\n'
        << "upsvixa_battery_voltage_volts{side=\"negative\"} "
        << Num(Scaled(s, DataReg("BatteryVoltageNegative"))) << '\n';
  }
  Gauge(out, "upsvixa_battery_charge_percent", "Battery capacity left",
        Scaled(s, DataReg("BatteryCapacity")));
  // The scaled value is multiplied by 60 to give seconds, matching the metric's unit.
  Gauge(out, "upsvixa_battery_runtime_seconds", "Battery time left",
        Scaled(s, DataReg("BatteryRemainingTime")) * 60);
  Gauge(out, "upsvixa_ambient_temperature_celsius", "Ambient temperature",
        Scaled(s, DataReg("AmbientTemperature")));
  Gauge(out, "upsvixa_battery_temperature_celsius", "Battery temperature",
        Scaled(s, DataReg("BatteryTemperature")));
  {
    Family f(out, "upsvixa_status_word", "gauge", "Status words of the UPS by name");
    for (const RegisterInfo& r : RegistersOf(RegImage::StatusLow)) {
      // Only named registers numbered up to 120 are listed.
      if (!r.named || r.reg > 120) continue;
      out << "upsvixa_status_word{word=\"" << r.Name() << "\"} " << s.img.StatusImage[r.reg]
          << '\n';
    }
  }
  {
    Family f(out, "upsvixa_ups_status", "gauge", "NUT status flags (1 when set)");
    // Padding the status with spaces makes each search match whole flags only, so "OVER" or "OB"
    // never match part of a longer flag.
    const std::string status = " " + NutStatus(s, fsd) + " ";
    for (const char* flag : {"OL", "OB", "LB", "BYPASS", "CHRG", "DISCHRG", "OVER", "FSD"}) {
      const bool on = status.find(std::string(" ") + flag + " ") != std::string::npos;
      out << "upsvixa_ups_status{flag=\"" << flag << "\"} " << (on ? 1 : 0) << '\n';
    }
  }
  return out.str();
}

std::optional<std::string> MetricsResponse(const std::string& received,
                                           const std::function<std::string()>& render) {
  // nullopt until the head is whole; the caller keeps reading and asks again.
  if (HeadEnd(received) == std::string::npos) return std::nullopt;
  std::string requestLine = received.substr(0, received.find('\n'));
  if (!requestLine.empty() && requestLine.back() == '\r') requestLine.pop_back();
  std::string status = "200 OK", body;
  std::string type = "text/plain; version=0.0.4; charset=utf-8";
  // Any method other than GET or HEAD gets 405 with a plain-text body.
  if (!requestLine.starts_with("GET ") && !requestLine.starts_with("HEAD ")) {
    status = "405 Method Not Allowed";
    body = "only GET\n";
    type = "text/plain";
  } else {
    const auto sp1 = requestLine.find(' ');
    const auto sp2 = requestLine.find(' ', sp1 + 1);
    // The path is the text between the first two spaces. The query string is cut off, so
    // "/metrics?x=1" is served as "/metrics".
    std::string path = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    if (const auto q = path.find('?'); q != std::string::npos) path.erase(q);
    if (path == "/metrics") {
      body = render();
    } else {
      status = "404 Not Found";
      body = "see /metrics\n";
      type = "text/plain";
    }
  }
  // HEAD gets the same status, type and Content-Length as GET, but no body; render still runs for
  // it.
  const bool head = requestLine.starts_with("HEAD ");
  return "HTTP/1.0 " + status + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + (head ? "" : body);
}

// One accepted connection: its request bytes so far, the reply bytes not yet sent, and whether a
// reply was built. acceptedMs starts the time limit.
struct MetricsServer::Client {
  int fd = -1;
  std::int64_t acceptedMs = 0;
  std::string in;
  std::string out;
  bool answered = false;
};

// The clock starts as SteadyNowMs; Poll reads the time through now once per call.
MetricsServer::MetricsServer(std::function<std::string()> render, Limits limits)
    : now(SteadyNowMs), render_(std::move(render)), limits_(limits) {}

// Closes every open client socket and the listener, if one was opened.
MetricsServer::~MetricsServer() {
  for (auto& c : clients_) ::close(c->fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool MetricsServer::Listen(const std::string& where, std::string& error) {
  listenFd_ = ListenTcp(where, port_, error);
  return listenFd_ >= 0;
}

void MetricsServer::Poll() {
  if (listenFd_ < 0) return;
  const std::int64_t t = now();
  for (;;) {
    // Accepts until accept fails, so all pending connections are taken in one call.
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    // With maxClients 0 every connection is closed at once.
    if (limits_.maxClients == 0) {
      ::close(fd);
      continue;
    }
    if (clients_.size() >= limits_.maxClients) {
      // Every slot taken: the oldest connection (kept in accept order) gives way.
      ::close(clients_.front()->fd);
      clients_.erase(clients_.begin());
    }
    auto c = std::make_unique<Client>();
    c->fd = fd;
    c->acceptedMs = t;
    clients_.push_back(std::move(c));
  }
  for (std::size_t i = 0; i < clients_.size();) {
    Client& c = *clients_[i];
    bool gone = false;
    char buf[2048];
    // Reads until the socket would block, the peer ends, or the buffer passes maxRequest.
    while (c.in.size() <= limits_.maxRequest) {
      const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) {
        c.in.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      // An end of input before a whole head drops the client. An end after a whole head is still
      // answered, since the peer may have only shut down its writing side.
      if (n == 0 && !c.answered && HeadEnd(c.in) == std::string::npos) gone = true;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) gone = true;
      break;
    }
    // A request past maxRequest without a reply is dropped unanswered.
    if (!c.answered && c.in.size() > limits_.maxRequest) gone = true;
    // A request that does not arrive whole in time (or a reply not taken) frees its slot.
    if (t - c.acceptedMs >= limits_.requestMs) gone = true;
    if (!gone && !c.answered) {
      if (auto reply = MetricsResponse(c.in, render_)) {
        c.out = std::move(*reply);
        c.answered = true;
      }
    }
    while (!gone && !c.out.empty()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE. On
      // EAGAIN the rest waits for the next Poll.
      const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        gone = true;
        break;
      }
      c.out.erase(0, static_cast<std::size_t>(n));
    }
    // Erasing shifts the next client into slot i, so i advances only when nothing was erased.
    if (gone || (c.answered && c.out.empty())) {
      ::close(c.fd);
      clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace vixa::cli
