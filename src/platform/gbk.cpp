#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace vixa::platform {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 if it is not one.
std::size_t Utf8SequenceLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;        // no overlong forms
    if (b0 == 0xED) hi = 0x9F;        // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;        // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;        // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < len) return 0;
  const auto b1 = static_cast<unsigned char>(s[1]);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80 || b > 0xBF) return 0;
  }
  return len;
}

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as possible, appending to `out`; advances `in`. Returns the errno
  // of the stop (0 when everything was converted).
  int Run(std::string_view& in, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // initial shift state
    while (!in.empty()) {
      char buf[1024];
      char* src = const_cast<char*>(in.data());
      std::size_t srcLeft = in.size();
      char* dst = buf;
      std::size_t dstLeft = sizeof buf;
      const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      const int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
      out.append(buf, static_cast<std::size_t>(dst - buf));
      in.remove_prefix(in.size() - srcLeft);
      if (err != 0 && err != E2BIG) return err;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = Utf8SequenceLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

std::string Utf8ToGbk(std::string_view utf8, bool* exact) {
  thread_local Converter conv("GBK", "UTF-8");
  std::string out;
  out.reserve(utf8.size());
  bool clean = true;
  while (!utf8.empty()) {
    if (conv.ok() && conv.Run(utf8, out) == 0) break;
    // Stopped at a character GBK cannot hold, or at bytes that are no UTF-8 at all: one '?'
    // for the whole character, or for each stray byte.
    clean = false;
    out.push_back('?');
    const std::size_t n = Utf8SequenceLength(utf8);
    utf8.remove_prefix(n == 0 ? 1 : n);
    if (!conv.ok()) {
      // Without a converter only ASCII passes through.
      while (!utf8.empty() && static_cast<unsigned char>(utf8[0]) < 0x80) {
        out.push_back(utf8[0]);
        utf8.remove_prefix(1);
      }
    }
  }
  if (exact) *exact = clean;
  return out;
}

std::string GbkToUtf8(std::string_view gbk, bool* exact) {
  thread_local Converter conv("UTF-8", "GBK");
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2);
  bool clean = true;
  while (!gbk.empty()) {
    if (conv.ok() && conv.Run(gbk, out) == 0) break;
    // Stopped at a byte that starts no GBK character (or a lead byte cut off at the end).
    clean = false;
    out.append(kReplacementUtf8);
    gbk.remove_prefix(1);
    if (!conv.ok()) {
      while (!gbk.empty() && static_cast<unsigned char>(gbk[0]) < 0x80) {
        out.push_back(gbk[0]);
        gbk.remove_prefix(1);
      }
    }
  }
  if (exact) *exact = clean;
  return out;
}

}  // namespace vixa::platform
