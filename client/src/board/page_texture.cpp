/*
 * Turns a page by its texture coordinates alone: the quad's corners stay on the target rectangle,
 * and the turn goes into the crop from which the coordinates are computed.
 */
#include "tolvarine/client/board/page_texture.hpp"

#include "tolvarine/core/markup/doc/page_geometry.hpp"

namespace tolvarine::client::board {

std::array<base::Point, 4> page_texture_uvs(const core::DocumentCrop& crop) {
  return core::full_page_rect_in_view(crop);
}

std::array<base::Point, 4> quarter_turn_uvs(std::uint8_t quarter_turns) {
  // The remainder is taken first, so 5 turns count as 1 and give 90 degrees.
  const auto degrees = static_cast<std::uint16_t>((quarter_turns % 4) * 90);
  return page_texture_uvs(core::DocumentCrop{0, 0, 1, 1, degrees});
}

toolkit::MeshShape page_quad(toolkit::TextureId texture, base::Rect r, const std::array<base::Point, 4>& uvs,
                             toolkit::Color tint) {
  toolkit::MeshShape mesh;
  // Clockwise from the top left; uvs must follow the same order, as the two are paired by index.
  const base::Point corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], uvs[i], tint});
  mesh.indices = {0, 1, 2, 0, 2, 3};
  mesh.texture = texture;
  return mesh;
}

void paint_page_texture(toolkit::Context& context, ImDrawList* layer, toolkit::TextureId texture, base::Rect clip,
                        base::Rect target, std::uint8_t quarter_turns, toolkit::Color tint) {
  context.paint_clipped({page_quad(texture, target, quarter_turn_uvs(quarter_turns), tint)}, clip, layer);
}

}  // namespace tolvarine::client::board
