#pragma once
// UTF-8 checks shared by the JSON reader and writer.

#include <cstddef>
#include <cstdint>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::base::json::detail {

// The length (2 to 4) of the well-formed UTF-8 sequence that starts with the
// non-ASCII byte s[0], or 0 when the bytes there are not one (overlong forms,
// surrogates and code points above U+10FFFF are not).
inline std::size_t utf8_sequence_length(const unsigned char* s, std::size_t available) {
  const unsigned char c = s[0];
  if (c >= 0xC2 && c <= 0xDF) return available >= 2 && (s[1] & 0xC0) == 0x80 ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (available < 3 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80) return 0;
    if (c == 0xE0 && s[1] < 0xA0) return 0;   // overlong
    if (c == 0xED && s[1] >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (available < 4 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80 || (s[3] & 0xC0) != 0x80) return 0;
    if (c == 0xF0 && s[1] < 0x90) return 0;   // overlong
    if (c == 0xF4 && s[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

using base::append_utf8;

}  // namespace tolvarine::base::json::detail
