// libFuzzer target for the metrics responder's request parser: any bytes as what a client sent.
// While the request's head is not whole there is no reply; once it is, the reply is one whole
// HTTP/1.0 response whose Content-Length matches its body.
//
// Build with UPSVIXA_FUZZ=ON (clang), target metrics_request_fuzz.
// Run:   build-fuzz/metrics_request_fuzz -max_total_time=300
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/metrics_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string received(reinterpret_cast<const char*>(data), size);
  const auto reply =
      vixa::cli::MetricsResponse(received, [] { return std::string("upsvixa_link_up 1\n"); });
  if (!reply) return 0;
  if (!reply->starts_with("HTTP/1.0 ")) std::abort();
  const auto headEnd = reply->find("\r\n\r\n");
  if (headEnd == std::string::npos) std::abort();
  const auto lengthAt = reply->find("Content-Length: ");
  if (lengthAt == std::string::npos || lengthAt > headEnd) std::abort();
  const std::size_t length = std::stoul(reply->substr(lengthAt + 16));
  const std::size_t body = reply->size() - headEnd - 4;
  const bool head = received.starts_with("HEAD ");
  if (head ? body != 0 : body != length) std::abort();
  return 0;
}
