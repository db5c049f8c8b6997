/*
 * Paints two kinds of room mark on a page: other people's pointers with their names, and warm
 * spots with rings for arrivals. Both painters read the live room record, skip entries that belong
 * to another page and add shapes to the paint pass. The arrival looks are worked out afresh from
 * the stored flashes and the flash clock, so no animation state is kept here.
 */
#include "tolvarine/client/rooms/room_marks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/toasts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client::rooms {

namespace {

std::uint8_t alpha_byte(float alpha) {
  // Clamped before scaling, because a value outside 0 to 1 would wrap when narrowed to a byte. An
  // alpha of 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

}  // namespace

void paint_room_pointers(paint::PaintPass& pass) {
  constexpr toolkit::Color kDot{0, 150, 255, 255};
  constexpr toolkit::Color kName{0, 0, 0, 255};
  constexpr float kNameSize = 14.0f;
  for (const auto& [name, where] : app::record_of<room_link::RoomsState>(pass.app).live.remote_viewports) {
    if (where.page_index != pass.input.page_index || !where.cursor) continue;
    // Cursor positions are fractions of the page. One outside it is pinned to the nearest edge, so
    // an x of 1.2 is drawn at 1.
    const toolkit::Point p = pass.screen(
        base::Point{std::clamp(where.cursor->x, 0.0f, 1.0f), std::clamp(where.cursor->y, 0.0f, 1.0f)});
    pass.add({toolkit::CircleShape{p, 5.0f, kDot, {}}});
    const toolkit::TextLayout laid = pass.context.lay_out_text(name, kNameSize);
    pass.add({toolkit::TextShape{{p.x + 10, p.y - laid.layout.height() / 2}, name, kNameSize, kName}});
  }
}

// Builds the spot as a fan of triangles around one coloured centre vertex. The rim vertices keep
// the default colour, so the warm tone blends away towards the edge; a plain filled circle would
// have one flat colour.
std::pair<toolkit::MeshShape, toolkit::CircleShape> arrival_marker_shapes(toolkit::Point centre,
                                                                          const core::ArrivalMarkerLook& look,
                                                                          toolkit::Color warm) {
  constexpr std::uint32_t kSteps = 48;
  toolkit::MeshShape spot;
  spot.vertices.reserve(1 + kSteps);
  spot.indices.reserve(3 * kSteps);
  spot.vertices.push_back({centre, {}, toolkit::premultiplied(warm.r, warm.g, warm.b, alpha_byte(look.marker_alpha))});
  for (std::uint32_t i = 0; i < kSteps; ++i) {
    const double angle = static_cast<double>(i) / kSteps * 2 * std::numbers::pi;
    spot.vertices.push_back({{centre.x + look.marker_radius * static_cast<float>(std::cos(angle)),
                              centre.y + look.marker_radius * static_cast<float>(std::sin(angle))},
                             {},
                             {}});
  }
  // Vertex 0 is the centre and the rim is 1 to 48. The modulo closes the fan: i = 1 gives 0, 1, 2
  // and i = 48 gives 0, 48, 1.
  for (std::uint32_t i = 1; i <= kSteps; ++i) spot.indices.insert(spot.indices.end(), {0, i, i % kSteps + 1});
  const toolkit::CircleShape ring{centre,
                                  look.ring_radius,
                                  {},
                                  {2.0f, toolkit::premultiplied(warm.r, warm.g, warm.b, alpha_byte(look.ring_alpha))}};
  return {std::move(spot), ring};
}

void paint_arrival_markers(paint::PaintPass& pass) {
  const std::vector<core::ArrivalMarkerLook> looks = core::arrival_markers_at(
      app::record_of<room_link::RoomsState>(pass.app).live.arrival_flashes, room_flash_ms(pass.context));
  if (looks.empty()) return;
  const bool dark = ui::current_app_theme(pass.context) == core::AppTheme::DarkRosewood;
  const toolkit::Color warm = dark ? toolkit::Color{251, 191, 36, 255} : toolkit::Color{245, 158, 11, 255};
  for (const core::ArrivalMarkerLook& look : looks) {
    if (look.page_index != pass.input.page_index) continue;
    // A look's position goes through the view mapping before the screen one, unlike the pointers'
    // page fractions, which go straight to the screen.
    auto [spot, ring] = arrival_marker_shapes(pass.screen(pass.view({look.x, look.y})), look, warm);
    pass.add({std::move(spot)});
    pass.add({ring});
  }
}

}  // namespace tolvarine::client::rooms
