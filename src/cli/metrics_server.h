// Prometheus text exposition of the UPS's state at /metrics, so that a fleet's monitoring scrapes
// every UPS: voltages, frequencies, load, battery, the status words as labelled gauges, the link
// state and the link's counts. While the link is down only the link metrics are given, never old
// measurements.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vixa {
struct AppState;
class LinkDiagnostics;
}  // namespace vixa

namespace vixa::cli {

// The exposition text for the state now; the measurements only with `dataValid` (the link is up
// and the images hold a whole acquisition cycle).
std::string MetricsText(const AppState& s, const LinkDiagnostics& diag, bool dataValid, bool fsd);

// The whole reply to what a client sent so far; nullopt while the request's head is not whole
// (it ends in an empty line, after CRLF or a bare LF).
std::optional<std::string> MetricsResponse(const std::string& received,
                                           const std::function<std::string()>& render);

// A minimal HTTP/1.0 responder: GET /metrics answers the text, other paths 404, other methods
// 405; one request per connection. A request line may end in CRLF or a bare LF. The request must
// arrive whole within 5 s of the connection (else it is closed), and when every slot is taken
// the oldest connection gives way to the new one.
class MetricsServer {
 public:
  struct Limits {
    std::int64_t requestMs = 5000;
    std::size_t maxClients = 32;
    std::size_t maxRequest = 8192;
  };
  explicit MetricsServer(std::function<std::string()> render)
      : MetricsServer(std::move(render), Limits{}) {}
  MetricsServer(std::function<std::string()> render, Limits limits);
  // Milliseconds of a steady clock (default: the system's steady clock).
  std::function<std::int64_t()> now;
  ~MetricsServer();
  MetricsServer(const MetricsServer&) = delete;
  MetricsServer& operator=(const MetricsServer&) = delete;

  bool Listen(const std::string& where, std::string& error);
  int Port() const { return port_; }
  // Accepts, reads and answers without waiting.
  void Poll();

 private:
  struct Client;
  std::function<std::string()> render_;
  Limits limits_;
  int listenFd_ = -1;
  int port_ = 0;
  std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace vixa::cli
