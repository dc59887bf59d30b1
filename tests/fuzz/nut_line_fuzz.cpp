// libFuzzer target for the NUT network face: any bytes as one client's stream, first split into
// lines and answered by the protocol directly (every reply is whole lines), then sent over a
// loopback connection in chunks the input chooses, so the server's framing (line ends, the line
// cap, the line budget, the reply cap) sees them too. The server may answer or close, never crash
// or send half a line.
//
// Build with UPSVIXA_FUZZ=ON (clang), target nut_line_fuzz.
// Run:   build-fuzz/nut_line_fuzz -max_total_time=300
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/nut_server.h"

namespace {

using vixa::cli::NutProtocol;
using vixa::cli::NutServer;
using vixa::cli::NutVars;

std::int64_t g_now = 0;

NutProtocol& Protocol() {
  static NutProtocol p{NutProtocol::Source{[] { return g_now % 3 == 0; },
                                           [] {
                                             return NutVars{{"ups.status", "OL CHRG"},
                                                            {"input.voltage", "230.1"}};
                                           }},
                       {{"upsmon", "s3cret"}, {"other", "pw \" with quote"}}};
  static bool once = [] {
    p.now = [] { return g_now; };
    return true;
  }();
  (void)once;
  return p;
}

void CheckWholeLines(const std::string& reply) {
  if (!reply.empty() && reply.back() != '\n') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  NutProtocol& p = Protocol();
  g_now += 3600 * 1000;  // an hour per input: the login delays of one input do not carry over
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The protocol alone, line by line.
  {
    NutProtocol::Session s;
    s.peer = "192.0.2.1";
    std::size_t start = 0;
    while (start <= input.size()) {
      std::size_t nl = input.find('\n', start);
      if (nl == std::string::npos) nl = input.size();
      const std::string line = input.substr(start, nl - start);
      (void)vixa::cli::NutSplit(line);
      (void)p.HoldMs(s, line);
      const std::string reply = p.Handle(s, line);
      if (reply.empty()) std::abort();
      CheckWholeLines(reply);
      start = nl + 1;
    }
    p.EndSession(s);
  }

  // The same bytes through a socket, in chunks of the sizes the first byte picks.
  static NutServer* server = [] {
    auto* srv = new NutServer(Protocol());
    std::string error;
    if (!srv->Listen("127.0.0.1:0", error)) std::abort();
    return srv;
  }();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);  // loopback: at once or EINPROGRESS
  const std::size_t chunk = size > 0 ? 1 + data[0] % 64 : 1;
  std::string got;
  std::size_t sent = 0;
  bool closed = false;
  const std::size_t rounds = input.size() + input.size() / 8 + 64;
  for (std::size_t round = 0; round < rounds && !closed; ++round) {
    if (sent < input.size()) {
      const ssize_t n = ::send(fd, input.data() + sent, std::min(chunk, input.size() - sent),
                               MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    server->Poll();
    char buf[8192];
    for (;;) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n > 0) {
        got.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0) closed = true;
      break;
    }
  }
  ::close(fd);
  server->Poll();  // the server lets the connection go
  // Whatever arrived is whole lines, unless the reply cap cut the client off.
  if (!closed) CheckWholeLines(got);
  return 0;
}
