// Salted slow hashes of passwords and access codes (Argon2id), in the self-describing text form
// "$argon2id$v=19$m=…,t=…,p=…$salt$hash": the cost and the random salt travel with the hash, so
// a hash made at any cost is checked correctly later. Only checking is possible: the password
// cannot be read back from its hash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vixa::platform {

struct PasswordHashCost {
  unsigned long long operations = 0;
  std::size_t memoryBytes = 0;
};

// The cost for passwords typed by a person: a fraction of a second and 64 MiB per hash.
PasswordHashCost InteractiveHashCost();
// The lowest cost the hash allows; for test programs that hash many times.
PasswordHashCost LowestHashCost();

// The cost of new hashes, InteractiveHashCost() unless changed. Checking a stored hash uses the
// cost written in it.
PasswordHashCost CurrentHashCost();
void SetPasswordHashCost(PasswordHashCost cost);

// The hash of `plain` with a fresh random salt; nullopt if it could not be made (out of memory).
std::optional<std::string> HashPassword(std::string_view plain);
// True if `stored` has the form of a hash made by HashPassword.
bool IsPasswordHash(std::string_view stored);
// True if `entry` is the password whose hash is `stored`. A hash whose own cost is far above the
// interactive cost (as only a crafted file holds) never matches, so that no check can take
// gigabytes or minutes.
bool PasswordHashMatches(std::string_view stored, std::string_view entry);

}  // namespace vixa::platform
