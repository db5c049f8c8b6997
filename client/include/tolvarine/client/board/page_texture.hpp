#pragma once
// Drawing a page image: a textured quad over a screen rectangle whose
// texture corners follow the view's crop and quarter turns.

#include <array>
#include <cstdint>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/page.hpp"

struct ImDrawList;

namespace tolvarine::client::board {

// The image corners shown at the target's top-left, top-right, bottom-right
// and bottom-left corners for a page seen through `crop` (its rectangle and
// rotation).
std::array<base::Point, 4> page_texture_uvs(const core::DocumentCrop& crop);
// The same for the whole page turned clockwise by quarter turns (0 to 3).
std::array<base::Point, 4> quarter_turn_uvs(std::uint8_t quarter_turns);

// Four vertices at the target's corners (top-left first, clockwise) with
// these texture corners and the tint, triangles (0, 1, 2) and (0, 2, 3).
toolkit::MeshShape page_quad(toolkit::TextureId texture, base::Rect target, const std::array<base::Point, 4>& uvs,
                             toolkit::Color tint);

// Paints the page image into `target`, turned by quarter turns, under the
// layer's clip rectangle cut to `clip`.
void paint_page_texture(toolkit::Context& context, ImDrawList* layer, toolkit::TextureId texture, base::Rect clip,
                        base::Rect target, std::uint8_t quarter_turns, toolkit::Color tint);

}  // namespace tolvarine::client::board
