#pragma once
// The outlines of the music glyphs that corrections and transposed drawings
// burn into PDF pages: 57 glyphs of Bravura addressed by their SMuFL code
// points, in font units (250 to a staff space, y up, origin at the glyph's
// SMuFL origin).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolvarine::score_reader {

enum class PathKind : std::uint16_t { Move = 0, Line = 1, Curve = 2, Close = 3 };

// Move and line use the first point; a curve has its two control points and
// its end point; close uses none. Unused coordinates are 0.
struct PathCommand {
  std::uint16_t kind = 0;  // a PathKind
  std::array<std::int16_t, 6> points{};
  friend bool operator==(const PathCommand&, const PathCommand&) = default;
};

// The outline of a code point, or none for a code point without one.
std::optional<std::span<const PathCommand>> glyph_outline(std::uint32_t code_point);

// The outline as PDF path operators ("m", "l", "c", "h", one to a line, no
// line feed after the last), scaled by size / 250 and moved to (x, y): size
// is one staff space in PDF units, y grows upward. None without an outline.
std::optional<std::string> glyph_path_text(std::uint32_t code_point, float x, float y, float size);

}  // namespace tolvarine::score_reader
