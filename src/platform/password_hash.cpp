#include "platform/password_hash.h"

#include <sodium.h>

#include <atomic>

namespace vixa::platform {

namespace {

constexpr std::string_view kPrefix = crypto_pwhash_argon2id_STRPREFIX;

std::atomic<unsigned long long> gOperations{crypto_pwhash_OPSLIMIT_INTERACTIVE};
std::atomic<std::size_t> gMemory{crypto_pwhash_MEMLIMIT_INTERACTIVE};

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
  if (!IsPasswordHash(stored) || !Ready()) return false;
  // The verifier takes a NUL-terminated text in a buffer of its own size.
  char buffer[crypto_pwhash_STRBYTES] = {};
  stored.copy(buffer, stored.size());
  return ::crypto_pwhash_str_verify(buffer, entry.data(), entry.size()) == 0;
}

}  // namespace vixa::platform
