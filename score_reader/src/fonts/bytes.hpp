#pragma once
// Bounds-checked big-endian reads over font program bytes. Every read answers
// nothing when it would leave the span.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader::font_bytes {

using Bytes = std::span<const std::uint8_t>;

inline bool inside(Bytes b, std::size_t off, std::size_t len) { return off <= b.size() && len <= b.size() - off; }

inline std::optional<std::uint8_t> u8(Bytes b, std::size_t off) {
  if (!inside(b, off, 1)) return std::nullopt;
  return b[off];
}
inline std::optional<std::uint16_t> u16(Bytes b, std::size_t off) {
  if (!inside(b, off, 2)) return std::nullopt;
  return static_cast<std::uint16_t>((b[off] << 8) | b[off + 1]);
}
inline std::optional<std::int16_t> s16(Bytes b, std::size_t off) {
  auto v = u16(b, off);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(*v);
}
inline std::optional<std::uint32_t> u32(Bytes b, std::size_t off) {
  if (!inside(b, off, 4)) return std::nullopt;
  return (std::uint32_t{b[off]} << 24) | (std::uint32_t{b[off + 1]} << 16) | (std::uint32_t{b[off + 2]} << 8) |
         b[off + 3];
}
inline Bytes sub(Bytes b, std::size_t off, std::size_t len) {
  return inside(b, off, len) ? b.subspan(off, len) : Bytes{};
}

// The bytes as text, and as valid UTF-8 (every ill-formed sequence one U+FFFD).
inline std::string_view as_text(Bytes b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }
inline std::string lossy_text(Bytes b) { return base::utf8_lossy(as_text(b)); }

}  // namespace tolvarine::score_reader::font_bytes
