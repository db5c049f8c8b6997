#pragma once
// The round icon button of the panels and dialogs (their close buttons among
// others): a circle in the theme's colours with a glyph painted inside.

#include <functional>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::screens {

// Paints a glyph into the square it is given, in the given colour.
using GlyphPainter = std::function<void(toolkit::Context&, toolkit::Rect, toolkit::Color)>;

// A square of `side` points that takes clicks, drawn as a circle of radius
// side / 2; the glyph goes into the square of 0.58 × side round its centre,
// in `glyph_color` (the theme's hover colour while hovered). Shows the
// pointing hand while hovered.
ui::Response round_icon_button(toolkit::Context& context, std::string_view key, const GlyphPainter& glyph,
                               toolkit::Color glyph_color, float side);

}  // namespace tolvarine::client::screens
