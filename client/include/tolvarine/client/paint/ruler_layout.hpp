#pragma once
// A metric ruler's drawing (core::RulerLayout, in ruler units) put on the
// screen: segments, then texts, then music-font glyphs, each placed at the
// origin plus its point times the scale.

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

struct ImDrawList;

namespace tolvarine::client::paint {

// The colour of a tint: 0 the ruler's ink, 1 to 4 the fixed greys and rail
// colours. A tint above 4 is drawn as 4 (`text` false) or as 1 (`text`).
toolkit::Color ruler_tint_color(std::uint8_t tint, toolkit::Color ink, bool text);

// Paints the layout and answers its rectangle on the screen: the given
// width by the layout's vertical extent, from the origin.
base::Rect paint_ruler_layout(toolkit::Context& context, ImDrawList* layer, base::Point origin, float width,
                              const core::RulerLayout& layout, toolkit::Color ink, float scale);

}  // namespace tolvarine::client::paint
