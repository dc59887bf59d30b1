/*
 * Turns passwords into text for the settings file and checks entries against it. The scrambled
 * form is a hex seed byte followed by one hex byte per character, each made from the previous
 * output byte plus the character modulo 255, XORed with a cycling key byte; DecodePassword undoes
 * the chain. StoredFormOf works on the GBK bytes of UTF-8 text and keeps a result only if it
 * decodes back to the same text. PasswordStore writes new passwords as hashes but still reads
 * scrambled forms, and falls back to the settings' default password while nothing usable is
 * stored; LoadAtStartUp fills the cache that UserPassword and the match checks read.
 */
#include "shell/password_store.h"

#include <chrono>
#include <random>

#include "platform/gbk.h"
#include "platform/password_hash.h"

namespace vixa {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned v) {
  out.push_back(kHexDigits[(v >> 4) & 0xF]);
  out.push_back(kHexDigits[v & 0xF]);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Byte j (1-based, cycling) of the key; an empty key scrambles nothing.
unsigned KeyByte(std::string_view key, std::size_t j) {
  if (key.empty()) return 0;
  return static_cast<unsigned char>(key[(j - 1) % key.size()]);
}

std::mt19937& SeedGenerator() {
  thread_local std::mt19937 gen = [] {
    std::mt19937::result_type s =
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      s ^= std::random_device{}();
    } catch (...) {
      // No entropy source: the clock alone seeds it.
    }
    return std::mt19937(s);
  }();
  return gen;
}

// Example with excluded 5: the draw is 0..254 and every draw of 5 or more is raised by one, so 5
// never comes out and 255 can.
std::uint8_t RandomSeed(int excluded) {
  // Uniform over the 256 seeds, or over the 255 other than `excluded`.
  const int top = (excluded >= 0 && excluded <= 255) ? 254 : 255;
  int seed = std::uniform_int_distribution<int>(0, top)(SeedGenerator());
  if (top == 254 && seed >= excluded) ++seed;
  return static_cast<std::uint8_t>(seed);
}

}  // namespace

std::string EncodePassword(std::string_view plain, std::string_view key) {
  return EncodePassword(plain, key, RandomSeed(-1));
}

std::string EncodePassword(std::string_view plain, std::string_view key, std::uint8_t seed) {
  std::string out;
  out.reserve(2 + 2 * plain.size());
  AppendHex(out, seed);
  unsigned prev = seed;
  std::size_t j = 0;
  for (char ch : plain) {
    // j runs 1, 2, …, key.size(), then back to 1, matching the decoder's walk.
    j = (key.empty() || j == key.size()) ? 1 : j + 1;
    const unsigned c = static_cast<unsigned char>(ch);
    // Example with seed 0x10 and an empty key: 'A' (65) gives (16 + 65) % 255 = 81, so "A" encodes
    // as "1051".
    const unsigned v = ((prev + c) % 255) ^ KeyByte(key, j);
    AppendHex(out, v);
    prev = v;
  }
  return out;
}

std::optional<std::string> DecodePassword(std::string_view stored, std::string_view key) {
  // The first hex pair is only the seed, so "10" alone decodes to an empty string.
  if (stored.empty() || stored.size() % 2 != 0) return std::nullopt;
  std::string plain;
  plain.reserve(stored.size() / 2);
  int prev = -1;
  std::size_t j = 0;
  for (std::size_t i = 0; i < stored.size(); i += 2) {
    const int hi = HexDigitValue(stored[i]);
    const int lo = HexDigitValue(stored[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    const int v = hi * 16 + lo;
    if (prev >= 0) {
      j = (key.empty() || j == key.size()) ? 1 : j + 1;
      const int t = v ^ static_cast<int>(KeyByte(key, j));
      // Reverses the modulo-255 sum: for "1051", prev 16 and t 81 give 65. A t equal to prev gives
      // 255.
      const int c = prev < t ? t - prev : t - prev + 255;
      plain.push_back(static_cast<char>(c));
    }
    prev = v;
  }
  return plain;
}

std::optional<std::string> StoredFormOf(std::string_view plain) {
  return StoredFormOf(plain, RandomSeed(-1));
}

std::optional<std::string> StoredFormOf(std::string_view plain, std::uint8_t seed) {
  if (plain.empty()) return std::nullopt;
  bool exact = true;
  const std::string bytes = platform::Utf8ToGbk(plain, &exact);
  if (!exact) return std::nullopt;
  std::string stored = EncodePassword(bytes, kPasswordScrambleKey, seed);
  // Rejects any text whose encoding does not decode back to the same string.
  if (PlainTextOf(stored) != std::string(plain)) return std::nullopt;
  return stored;
}

std::optional<std::string> PlainTextOf(std::string_view stored) {
  const auto bytes = DecodePassword(stored, kPasswordScrambleKey);
  // Empty results and bytes with a NUL are not accepted as a password.
  if (!bytes || bytes->empty() || bytes->find('\0') != std::string::npos) return std::nullopt;
  bool exact = true;
  std::string plain = platform::GbkToUtf8(*bytes, &exact);
  if (!exact) return std::nullopt;
  return plain;
}

std::optional<std::string> HashedFormOf(std::string_view plain) {
  // Seed 0 only runs the checks that the text is non-empty, exactly convertible to GBK and
  // round-trips; the hash is what gets stored.
  if (!StoredFormOf(plain, 0)) return std::nullopt;
  return platform::HashPassword(plain);
}

bool IsUsableStoredForm(std::string_view stored) {
  return platform::IsPasswordHash(stored) || PlainTextOf(stored).has_value();
}

bool StoredFormMatches(std::string_view stored, std::string_view entry) {
  if (entry.empty()) return false;
  if (platform::IsPasswordHash(stored)) return platform::PasswordHashMatches(stored, entry);
  const auto plain = PlainTextOf(stored);
  return plain && *plain == entry;
}

bool PasswordStore::StorePassword(std::string_view plain) {
  const auto stored = HashedFormOf(plain);
  return stored && settings_.SetStoredUserPassword(*stored);
}

std::string PasswordStore::LoadPassword() const {
  const std::string stored = settings_.StoredUserPassword("");
  // A hash cannot be turned back into text, so the caller gets an empty string.
  if (platform::IsPasswordHash(stored)) return "";
  const auto plain = PlainTextOf(stored);
  return plain ? *plain : settings_.DefaultUserPassword();
}

void PasswordStore::LoadAtStartUp() {
  userStored_.clear();
  // Without a settings file the cache stays empty and the default password applies.
  if (!settings_.FileExists()) return;
  const std::string stored = settings_.StoredUserPassword("");
  if (IsUsableStoredForm(stored)) userStored_ = stored;
}

std::string PasswordStore::UserPassword() const {
  if (userStored_.empty()) return settings_.DefaultUserPassword();
  const auto plain = PlainTextOf(userStored_);
  // A cached hash has no plain text, so this returns an empty string.
  return plain ? *plain : std::string();
}

bool PasswordStore::UserPasswordMatches(std::string_view entry) const {
  if (userStored_.empty()) return settings_.DefaultUserPasswordMatches(entry);
  return StoredFormMatches(userStored_, entry);
}

bool PasswordStore::ChangeUserPassword(std::string_view plain) {
  const auto stored = HashedFormOf(plain);
  if (!stored || !settings_.SetStoredUserPassword(*stored)) return false;
  // The cache changes only after the settings write succeeded.
  userStored_ = *stored;
  return true;
}

bool PasswordStore::Accepts(std::string_view entry) const {
  if (entry.empty()) return false;
  // The user password and the service password are both accepted.
  return UserPasswordMatches(entry) || settings_.ServicePasswordMatches(entry);
}

}  // namespace vixa
