#pragma once
// Music glyphs placed by their SMuFL box, and text lines whose flat and
// sharp signs are drawn as music glyphs.

#include <cstdint>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

struct ImDrawList;

namespace tolvarine::client::paint {

// One glyph of the "smufl" family at size 4 x `staff_space`, its SMuFL origin
// at (x, y) whatever the font's own metrics; a code point without a known box
// stands with its bottom-left corner on (x, y). Nothing without the family or
// for a staff space not above 0.
void smufl_glyph(toolkit::Context& context, ImDrawList* layer, char32_t code_point, float x, float y, float staff_space,
                 toolkit::Color color);

// A line of the proportional family on the baseline at `y`, its "♭" and "♯"
// drawn as the SMuFL flat and sharp.
void text_with_accidentals(toolkit::Context& context, ImDrawList* layer, std::string_view text, float x, float y,
                           float size, toolkit::Color color);

}  // namespace tolvarine::client::paint
