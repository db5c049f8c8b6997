#pragma once
// The colour choice of the tool pages: a row of five named swatches and an
// "Any colour" button whose popup holds the toolkit's colour picker. The
// widgets only edit the colour they are given (straight RGBA bytes) and tell
// whether it changed; the page stores it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::chrome {

struct ColourSwatch {
  std::string_view name;
  std::uint8_t r = 0, g = 0, b = 0;
};
// "Graphite", "Ink blue", "Red", "Gold", "Green".
std::span<const ColourSwatch> tool_swatches();
// The piano pages': "Graphite", "RH blue", "LH amber", "Red", "Gold", "Green".
std::span<const ColourSwatch> piano_swatches();

// The swatches 4 points apart (one selected when its red, green and blue
// equal the colour's; a click keeps the opacity), then the "Any colour"
// button. True when the colour was chosen this frame, the same one too.
bool swatch_picker(toolkit::Context& context, core::Color& colour);
// The same over other swatches, the "Any colour" button under its own id.
bool swatch_picker(toolkit::Context& context, core::Color& colour, std::span<const ColourSwatch> swatches,
                   std::string_view any_colour_id);

class PageRow;
// The caption "Color" and the swatch picker as the next items of a row.
bool colour_choice_row(toolkit::Context& context, PageRow& row, core::Color& colour);

// A 26 by 18 button showing the colour opaque; a click opens or closes the
// popup "CUSTOM COLOUR" with the colour's hex and the toolkit's picker (with
// an opacity control when `with_opacity`). True when the picker changed it.
bool any_colour_button(toolkit::Context& context, std::string_view id_text, core::Color& colour,
                       bool with_opacity = true);

// A swatch of the colour (tooltip "Colour"); a click opens or closes the
// popup of the five swatches (a click keeps the opacity), the colour's hex
// and the toolkit's picker with opacity. True when the colour changed.
bool color_choice_button(toolkit::Context& context, std::string_view id_text, core::Color& colour);

// "#3A3A3C": the colour's red, green and blue in upper-case hex.
std::string hex_colour_text(const core::Color& colour);

}  // namespace tolvarine::client::chrome
