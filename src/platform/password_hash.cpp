#include "platform/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>

namespace vixa::platform {

namespace {

constexpr std::string_view kPrefix = crypto_pwhash_argon2id_STRPREFIX;

std::atomic<unsigned long long> gOperations{crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<std::size_t> gMemory{crypto_pwhash_MEMLIMIT_INTERACTIVE};

// A stored hash names its own cost. One from a crafted file could ask for gigabytes and minutes
// per check: hashes above these bounds (four times the interactive cost) never match.
constexpr unsigned long long kMaxMemoryKiB = 4ull * crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
constexpr unsigned long long kMaxOperations = 4ull * crypto_pwhash_OPSLIMIT_INTERACTIVE;

// The decimal number after `key` ("m=", "t=", "p=") in the parameter field; nullopt if absent.
std::optional<unsigned long long> Parameter(std::string_view params, std::string_view key) {
  std::size_t at = 0;
  while (at < params.size()) {
    const std::size_t end = std::min(params.find(',', at), params.size());
    const std::string_view field = params.substr(at, end - at);
    if (field.substr(0, key.size()) == key) {
      const std::string_view digits = field.substr(key.size());
      if (digits.empty() || digits.size() > 12) return std::nullopt;
      unsigned long long v = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
      }
      return v;
    }
    at = end + 1;
  }
  return std::nullopt;
}

// True when the hash's own cost stays within the bounds above.
bool CostWithinBounds(std::string_view stored) {
  // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash": the parameter field is the fourth.
  std::string_view rest = stored.substr(kPrefix.size());
  const std::size_t versionEnd = rest.find('$');
  if (versionEnd == std::string_view::npos) return false;
  rest.remove_prefix(versionEnd + 1);
  const std::string_view params = rest.substr(0, rest.find('$'));
  const auto m = Parameter(params, "m=");
  const auto t = Parameter(params, "t=");
  return m && t && *m <= kMaxMemoryKiB && *t <= kMaxOperations;
}

bool Ready() {
  static const bool ready = ::sodium_init() >= 0;
  return ready;
}

}  // namespace

PasswordHashCost InteractiveHashCost() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost LowestHashCost() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

PasswordHashCost CurrentHashCost() { return {gOperations.load(), gMemory.load()}; }

void SetPasswordHashCost(PasswordHashCost cost) {
  gOperations = cost.operations;
  gMemory = cost.memoryBytes;
}

std::optional<std::string> HashPassword(std::string_view plain) {
  if (!Ready()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  const PasswordHashCost cost = CurrentHashCost();
  if (::crypto_pwhash_str_alg(out, plain.data(), plain.size(), cost.operations, cost.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(out);
}

bool IsPasswordHash(std::string_view stored) {
  return stored.size() > kPrefix.size() && stored.size() < crypto_pwhash_STRBYTES &&
         stored.substr(0, kPrefix.size()) == kPrefix;
}

bool PasswordHashMatches(std::string_view stored, std::string_view entry) {
  if (!IsPasswordHash(stored) || !CostWithinBounds(stored) || !Ready()) return false;
  // The verifier takes a NUL-terminated text in a buffer of its own size.
  char buffer[crypto_pwhash_STRBYTES] = {};
  stored.copy(buffer, stored.size());
  return ::crypto_pwhash_str_verify(buffer, entry.data(), entry.size()) == 0;
}

}  // namespace vixa::platform
