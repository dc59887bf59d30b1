// libFuzzer target for the stored password forms read from the settings file: any value decodes
// or is refused without a crash, and a password that decodes stores again to a form that decodes
// to the same password.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target password_fuzz.
// Run:   build-fuzz/password_fuzz -max_total_time=30
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/password_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stored(reinterpret_cast<const char*>(data), size);
  (void)vixa::DecodePassword(stored, vixa::kPasswordScrambleKey);
  if (auto plain = vixa::PlainTextOf(stored)) {
    const auto again = vixa::StoredFormOf(*plain, size > 0 ? data[0] : 0);
    if (!again || vixa::PlainTextOf(*again) != plain) std::abort();
  }
  // The input as a password typed by the user.
  if (auto form = vixa::StoredFormOf(stored)) {
    if (vixa::PlainTextOf(*form) != std::string(stored)) std::abort();
  }
  return 0;
}
