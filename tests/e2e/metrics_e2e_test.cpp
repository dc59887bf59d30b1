// upsvixa-cli serve --metrics-listen against the simulated UPS on a pseudo-terminal, scraped and
// parsed by Debian's python3-prometheus-client: every sample must parse, the measurements follow
// the UPS, and a link that stops answering leaves only the link metrics.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/process.h"

namespace vixa::test {
namespace {

// Fetches /metrics and prints "name{label=value,...} value" per sample, sorted labels; a parse
// error makes it exit non-zero.
constexpr const char* kScrape = R"PY(
import sys, urllib.request
from prometheus_client.parser import text_string_to_metric_families
body = urllib.request.urlopen(sys.argv[1], timeout=5).read().decode()
for fam in text_string_to_metric_families(body):
    for s in fam.samples:
        labels = ",".join(f"{k}={v}" for k, v in sorted(s.labels.items()))
        print(f"{s.name}{{{labels}}} {s.value!r} {fam.type}")
)PY";

// Each test calls Start first: it sets url_, which Scrape and the direct requests rely on, and
// sim_ and serve_ stay alive for the whole test.
class MetricsE2e : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& simArgs) {
    sim_ = std::make_unique<SimProgram>(simArgs);
    ASSERT_FALSE(sim_->port.empty());
    serve_ = std::make_unique<Process>(std::vector<std::string>{
        UPSVIXA_CLI_PATH, "serve", "--port", sim_->port, "--metrics-listen", "127.0.0.1:0"});
    // The server listens on port 0, so the system picks the port and it is known only from the
    // server's stderr. This waits up to 20 s for "link up", reading in 0.1 s steps.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (serve_->Err().find("link up") == std::string::npos &&
           std::chrono::steady_clock::now() < end)
      serve_->ReadLine(0.1);
    std::smatch m;
    const std::string err = serve_->Err();
    ASSERT_TRUE(std::regex_search(err, m, std::regex("/metrics on .* \\(port ([0-9]+)\\)")))
        << err;
    url_ = "http://127.0.0.1:" + std::string(m[1]) + "/metrics";
  }
  // Sample lines to their values; empty when the scrape or the parse failed.
  std::map<std::string, double> Scrape() {
    // The script prints one "name{labels} value type" line per sample. Labels are joined by commas
    // with no spaces, so each line splits into exactly three words.
    Process p({"/usr/bin/python3", "-c", kScrape, url_});
    const auto rc = p.Wait(15);
    std::map<std::string, double> out;
    // A failed scrape is recorded as a test failure here, and the caller gets an empty map.
    EXPECT_EQ(rc, 0) << p.Err();
    if (rc != 0) return out;
    std::istringstream in(p.Out());
    std::string name, value, type;
    while (in >> name >> value >> type) out[name] = std::stod(value);
    return out;
  }
  template <typename Pred>
  std::map<std::string, double> ScrapeUntil(Pred pred, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    std::map<std::string, double> got;
    do {
      got = Scrape();
      if (pred(got)) return got;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return got;
  }

  std::unique_ptr<SimProgram> sim_;
  std::unique_ptr<Process> serve_;
  std::string url_;
};

TEST_F(MetricsE2e, ParsedByARealParserAndFollowingTheUps) {
  Start({"--ups-type", "5"});
  // count() comes before at() because at() throws on a missing sample.
  auto m = ScrapeUntil([](const auto& m) { return m.count("upsvixa_link_up{}") && m.at("upsvixa_link_up{}") == 1; });
  // operator[] yields 0 for a sample that is absent, so an absent sample reads as 0 in these
  // comparisons.
  ASSERT_EQ(m["upsvixa_link_up{}"], 1);
  EXPECT_GT(m["upsvixa_acquisition_cycles_total{}"], 0);
  EXPECT_EQ(m["upsvixa_ups_type{}"], 5);
  for (const char* name :
       {"upsvixa_input_voltage_volts{phase=A}", "upsvixa_output_voltage_volts{phase=C}",
        "upsvixa_output_frequency_hertz{phase=A}", "upsvixa_output_load_percent{phase=B}",
        "upsvixa_battery_voltage_volts{side=positive}", "upsvixa_battery_charge_percent{}",
        "upsvixa_battery_runtime_seconds{}", "upsvixa_status_word{word=InputFail}",
        "upsvixa_replies_total{outcome=good}"}) {
    EXPECT_EQ(m.count(name), 1u) << name;
  }
  EXPECT_GT(m["upsvixa_input_voltage_volts{phase=A}"], 100);
  EXPECT_EQ(m["upsvixa_ups_status{flag=OL}"], 1);
  EXPECT_EQ(m["upsvixa_ups_status{flag=OB}"], 0);

  ASSERT_TRUE(sim_->proc.Signal(SIGUSR1));  // mains failure
  m = ScrapeUntil([](const auto& m) {
    return m.count("upsvixa_ups_status{flag=OB}") && m.at("upsvixa_ups_status{flag=OB}") == 1;
  });
  EXPECT_EQ(m["upsvixa_ups_status{flag=OB}"], 1);
  EXPECT_EQ(m["upsvixa_status_word{word=InputFail}"], 1);
  EXPECT_EQ(m["upsvixa_input_voltage_volts{phase=A}"], 0);

  ASSERT_TRUE(sim_->proc.Signal(SIGSTOP));  // the UPS stops answering
  // Allows 30 s instead of 20 for the loss to show.
  m = ScrapeUntil([](const auto& m) { return m.count("upsvixa_link_up{}") && m.at("upsvixa_link_up{}") == 0; }, 30);
  // The simulator is resumed right after the wait, before any check can end the test, so it can be
  // shut down normally.
  sim_->proc.Signal(SIGCONT);
  EXPECT_EQ(m["upsvixa_link_up{}"], 0);
  EXPECT_EQ(m.count("upsvixa_input_voltage_volts{phase=A}"), 0u) << "no old measurements";
  EXPECT_GE(m["upsvixa_link_losses_total{}"], 1);
}

TEST_F(MetricsE2e, OtherPathsAreNotFound) {
  Start({"--ups-type", "5"});
  Process p({"/usr/bin/python3", "-c",
             "import sys, urllib.request, urllib.error\n"
             "try:\n urllib.request.urlopen(sys.argv[1], timeout=5)\n"
             "except urllib.error.HTTPError as e:\n print(e.code)\n",
             url_.substr(0, url_.size() - 8) + "/other"});
  ASSERT_EQ(p.Wait(15), 0) << p.Err();
  EXPECT_EQ(p.Out(), "404\n");
}

}  // namespace
}  // namespace vixa::test
