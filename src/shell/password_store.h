// The user password and its stored form.
//
// Stored form: upper-case hexadecimal digit pairs, a random seed byte first, then one pair per
// password byte. Each byte is added to the previous pair's value modulo 255 and XORed with the
// scrambling key "51739264805", taken byte by byte and cyclically. Files written by every
// version of the tool use this form, so the key and the modulus never change.
//
// Password bytes are the GBK bytes of the text (plain ASCII for ordinary passwords).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/app_settings.h"

namespace vixa {

inline constexpr std::string_view kPasswordScrambleKey = "51739264805";

// Stored form of the bytes of `plain` with a fresh random seed.
std::string EncodePassword(std::string_view plain, std::string_view key);
// The same with the given seed.
std::string EncodePassword(std::string_view plain, std::string_view key, std::uint8_t seed);
// The bytes of a stored form; nullopt unless it is a non-empty sequence of hexadecimal digit
// pairs (either case).
std::optional<std::string> DecodePassword(std::string_view stored, std::string_view key);

// Stored form of a UTF-8 password; nullopt for an empty password, one that GBK cannot hold or
// one whose stored form would not decode back to it.
std::optional<std::string> StoredFormOf(std::string_view plain);
std::optional<std::string> StoredFormOf(std::string_view plain, std::uint8_t seed);
// UTF-8 password of a stored form; nullopt when the form is damaged: not hexadecimal pairs, no
// password byte after the seed, a NUL byte, or bytes that are no GBK text.
std::optional<std::string> PlainTextOf(std::string_view stored);

// The program's user password, kept in [mm] m of the settings file.
class PasswordStore {
 public:
  explicit PasswordStore(AppSettings& settings) : settings_(settings) {}

  // mm/m := the stored form of `plain`, with a seed other than the one stored before, so that
  // every change rewrites it. False (nothing written) if it cannot be stored.
  bool StorePassword(std::string_view plain);
  // The password of mm/m; the default user password while mm/m is absent or damaged.
  std::string LoadPassword() const;

  // Start-up: UserPassword := LoadPassword() when the settings file exists, else the default
  // user password.
  void LoadAtStartUp();
  const std::string& UserPassword() const { return userPassword_; }
  // Stores a new user password; UserPassword changes only when it is on disk.
  bool ChangeUserPassword(std::string_view plain);

  std::string UniversalServicePassword() const { return settings_.UniversalServicePassword(); }
  // True if `entry` is the user password or the universal service password (exact,
  // case-sensitive). An empty entry is never accepted.
  bool Accepts(std::string_view entry) const;

 private:
  AppSettings& settings_;
  std::string userPassword_;
};

}  // namespace vixa
