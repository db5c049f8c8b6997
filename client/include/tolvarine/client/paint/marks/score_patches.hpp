#pragma once
// Score patches over the page picture: the white-out of what was printed
// wrongly, the staff lines and strokes drawn again through it, and the
// corrected glyph in the music font.

#include <cstdint>
#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/score_patch.hpp"

struct ImDrawList;

namespace tolvarine::client::paint {

// The SMuFL code point a patch draws; none for glyphs it does not draw.
std::optional<std::uint32_t> score_patch_code_point(const core::GlyphType& glyph);

// One patch over the page shown at `page` (screen points), its glyph and
// an inserted slur's strokes in `color`.
void paint_score_patch(toolkit::Context& context, ImDrawList* layer, const core::ScorePatch& patch, base::Rect page,
                       toolkit::Color color);

}  // namespace tolvarine::client::paint
