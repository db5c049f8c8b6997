#pragma once
// Signs that none of the program's fonts has (a pause button, a stopwatch,
// a speaker, a crown...), drawn by our own code as plain monochrome
// pictures, and the marks that take no room in any text (variation
// selectors, the zero-width joiner).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvarine::client::ui {

// One sign drawn at one size: its coverage (0 none .. 255 full) row by row
// from the top, placed against the pen on the baseline, all in pixels.
struct DrawnGlyph {
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width x height
  float left = 0;                      // from the pen to the first column
  float top = 0;                       // from the baseline up to the first row
  float advance = 0;
};

// Every character drawn so, in ascending order.
std::span<const char32_t> drawn_signs();
bool is_drawn_sign(char32_t c);

// The picture of `c` for a font of `em` pixels to the em: about one em
// wide, standing on the baseline a little taller than a capital letter.
// None when `c` is not a drawn sign or the size is not positive.
std::optional<DrawnGlyph> draw_sign(char32_t c, float em);

// U+FE0E, U+FE0F and U+200D: they ask for a presentation or join signs and
// draw nothing themselves.
std::span<const char32_t> invisible_marks();
bool is_invisible_mark(char32_t c);

}  // namespace tolvarine::client::ui
