#pragma once
// Small UTF-8 helpers of the reading store (writing a scalar comes from base).

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

using base::append_utf8;

// The one scalar that valid UTF-8 `s` holds, or none when it holds zero or
// several (the text is taken as already valid UTF-8).
inline std::optional<char32_t> single_scalar(std::string_view s) {
  if (s.empty()) return std::nullopt;
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
  if (s.size() != len) return std::nullopt;
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return c;
}

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {

// Decodes UTF-8 strictly; none for malformed input.
inline std::optional<std::u32string> decode_utf8(std::string_view s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t c, min;
    if (b < 0x80) { len = 1; c = b; min = 0; }
    else if ((b >> 5) == 0x6) { len = 2; c = b & 0x1F; min = 0x80; }
    else if ((b >> 4) == 0xE) { len = 3; c = b & 0x0F; min = 0x800; }
    else if ((b >> 3) == 0x1E) { len = 4; c = b & 0x07; min = 0x10000; }
    else return std::nullopt;
    if (i + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
      auto t = static_cast<unsigned char>(s[i + k]);
      if ((t >> 6) != 0x2) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += len;
  }
  return out;
}

}  // namespace tolvarine::score_reader
