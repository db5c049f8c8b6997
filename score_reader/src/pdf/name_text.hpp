#pragma once
// Small text tests of the font and glyph name classifiers.

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/base/hex.hpp"

namespace tolvarine::score_reader::name_text {

// ASCII letters in lower case, the other bytes as they are (what the C
// locale's tolower does, inline: every glyph's font name is lowered).
inline std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
inline bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
inline bool contains(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

// One or more hexadecimal digits (either case) and nothing else.
inline bool all_hex(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (base::hex_digit_value(c) < 0) return false;
  return true;
}

// The value of one or more hexadecimal digits; none for anything else or a
// value past 32 bits.
inline std::optional<std::uint32_t> hex_number(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    const int d = base::hex_digit_value(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint64_t>(d);
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

// "TT", hexadecimal digits, then "t00" or "o00": the names printer drivers
// give the TrueType fonts they embed (TT1A2Bt00).
inline bool is_truetype_driver_name(std::string_view n) {
  if (n.size() < 6 || n.substr(0, 2) != "TT") return false;
  const std::string_view tail = n.substr(n.size() - 3);
  return (tail == "t00" || tail == "o00") && all_hex(n.substr(2, n.size() - 5));
}

}  // namespace tolvarine::score_reader::name_text
