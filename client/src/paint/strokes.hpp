#pragma once
// Drawing pieces that more than one layer of the page uses.

#include <cstdint>
#include <string>

#include "tolvarine/client/paint/page_markup.hpp"

namespace tolvarine::client::paint {

// Dashes of 5 x zoom with gaps of 3 x zoom from s towards e, the last one
// cut at e; nothing when the ends coincide.
void dashed_line(PaintPass& pass, base::Point s, base::Point e, float width, toolkit::Color color);

// How a text beside a mark is placed: by its line box, or by its ink.
enum class TextPlacing : std::uint8_t { LineBox, Ink };

// A bow from s to e through the control point (m.x, m.y + 2 b), m the
// middle of s and e; its articulation just outside the apex.
void bow_with_text(PaintPass& pass, base::Point s, base::Point e, float b, float width, toolkit::Color color,
                   const std::string& text, float text_size, TextPlacing placing = TextPlacing::LineBox);

}  // namespace tolvarine::client::paint
