// The user password and its stored forms.
//
// New passwords are stored as salted slow hashes (platform/password_hash.h), which can only be
// checked, never read back. Files written by older versions hold the scrambled form below; it is
// still read and checked, and replaced by a hash the next time that password is stored.
//
// Scrambled form: upper-case hexadecimal digit pairs, a random seed byte first, then one pair per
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
// UTF-8 password of a scrambled form; nullopt when the form is damaged: not hexadecimal pairs, no
// password byte after the seed, a NUL byte, or bytes that are no GBK text. A hash gives nullopt.
std::optional<std::string> PlainTextOf(std::string_view stored);

// The hash to store for a UTF-8 password; nullopt for a password StoredFormOf refuses (empty,
// characters GBK lacks), so that what older versions could store and what this one stores agree.
std::optional<std::string> HashedFormOf(std::string_view plain);
// True if `stored` is a hash or an undamaged scrambled form.
bool IsUsableStoredForm(std::string_view stored);
// True if `entry` is the password stored as `stored` (hash or scrambled form). An empty entry and
// a damaged stored form never match.
bool StoredFormMatches(std::string_view stored, std::string_view entry);

// The program's user password, kept in [mm] m of the settings file.
class PasswordStore {
 public:
  explicit PasswordStore(AppSettings& settings) : settings_(settings) {}

  // mm/m := the hash of `plain` (a fresh salt each time, so every change rewrites it). False
  // (nothing written) if it cannot be stored.
  bool StorePassword(std::string_view plain);
  // The password of mm/m in clear where it can be known: the older scrambled form decoded, the
  // default user password while mm/m is absent or damaged; empty when mm/m holds a hash.
  std::string LoadPassword() const;

  // Start-up: the user password is mm/m's stored form when the settings file exists and it is
  // usable, else the default user password.
  void LoadAtStartUp();
  // The user password in clear where it can be known (see LoadPassword); empty when only its
  // hash is kept. Entries are checked with UserPasswordMatches, never against this.
  std::string UserPassword() const;
  // True if `entry` is the user password (exact, case-sensitive; an empty entry never is).
  bool UserPasswordMatches(std::string_view entry) const;
  // Stores a new user password; the user password changes only when it is on disk.
  bool ChangeUserPassword(std::string_view plain);

  // True if `entry` is the user password or the universal service password (exact,
  // case-sensitive). An empty entry is never accepted.
  bool Accepts(std::string_view entry) const;

 private:
  AppSettings& settings_;
  std::string userStored_;  // stored form of the user password; empty: the default applies
};

}  // namespace vixa
