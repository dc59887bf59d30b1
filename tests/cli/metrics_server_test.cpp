// The metrics responder over a loopback socket: request heads ending in bare line feeds, requests
// that must arrive whole within 5 s, and full slots that give way to a new scraper.
#include "cli/metrics_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cli/socket_client.h"

namespace vixa::cli {
namespace {

using Clock = std::chrono::steady_clock;
using vixa::testing::TcpClient;

struct Scraped {
  std::int64_t t = 0;
  MetricsServer server{[] { return std::string("upsvixa_link_up 1\n"); }};
  Scraped() {
    server.now = [this] { return t; };
    std::string error;
    EXPECT_TRUE(server.Listen("127.0.0.1:0", error)) << error;
  }
  // Polls until `c` was closed by the server; false at the deadline.
  bool PollUntilClosed(TcpClient& c, double seconds = 2) {
    const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < end) {
      server.Poll();
      c.Read();
      if (c.Closed()) return true;
    }
    return false;
  }
};

TEST(MetricsServerTest, RequestHeadsWithCrLfOrBareLfAreAnswered) {
  struct Case {
    const char* request;
    const char* statusLine;
  };
  const Case cases[] = {
      {"GET /metrics HTTP/1.0\r\n\r\n", "HTTP/1.0 200 OK\r\n"},
      {"GET /metrics HTTP/1.0\n\n", "HTTP/1.0 200 OK\r\n"},
      {"GET /metrics HTTP/1.1\nHost: x\nAccept: */*\n\n", "HTTP/1.0 200 OK\r\n"},
      {"GET /other HTTP/1.0\n\n", "HTTP/1.0 404 Not Found\r\n"},
      {"POST /metrics HTTP/1.0\n\n", "HTTP/1.0 405 Method Not Allowed\r\n"},
  };
  for (const Case& c : cases) {
    Scraped f;
    TcpClient client(f.server.Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_GT(client.Send(c.request), 0u);
    EXPECT_TRUE(f.PollUntilClosed(client)) << c.request;
    EXPECT_TRUE(client.Got().starts_with(c.statusLine)) << c.request << client.Got();
    if (std::string(c.statusLine).find("200") != std::string::npos) {
      EXPECT_TRUE(client.Got().ends_with("\r\n\r\nupsvixa_link_up 1\n")) << client.Got();
    }
  }
}

TEST(MetricsServerTest, SlowRequestsTimeOutAndTheOldestGivesWayWhenTheSlotsAreFull) {
  Scraped f;
  std::vector<std::unique_ptr<TcpClient>> slow;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(std::make_unique<TcpClient>(f.server.Port()));
    slow.back()->Send("G");  // one byte, the rest never comes
    f.t += 10;
    f.server.Poll();
  }
  TcpClient scraper(f.server.Port());
  ASSERT_GT(scraper.Send("GET /metrics HTTP/1.0\r\n\r\n"), 0u);
  EXPECT_TRUE(f.PollUntilClosed(scraper));
  EXPECT_TRUE(scraper.Got().starts_with("HTTP/1.0 200 OK\r\n")) << scraper.Got();
  EXPECT_TRUE(f.PollUntilClosed(*slow[0])) << "the oldest connection gave way";
  slow[1]->Read();
  EXPECT_FALSE(slow[1]->Closed());

  // Sent a byte at a time, a request that is not whole 5 s after the connection is dropped.
  f.t += 4999;  // 1 ms short of 5 s since the last one connected
  for (auto& c : slow) c->Send("E");
  f.server.Poll();
  slow[31]->Read();
  EXPECT_FALSE(slow[31]->Closed());
  f.t += 1;
  EXPECT_TRUE(f.PollUntilClosed(*slow[31]));
  EXPECT_TRUE(slow[31]->Got().empty());
}

}  // namespace
}  // namespace vixa::cli
