/*
 * Draws a coloured glow along the inside edges of the board while the arrival pulse runs.
 * draw_room_glow reads the pulse level for the current time and passes it with the theme to
 * glow_frame, which builds four gradient trapezoids; glow_frame_opacity sets their strength. No
 * state is kept here, so each frame is worked out afresh.
 */
#include "tolvarine/client/rooms/room_glow.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/toasts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/core/room/arrival_board.hpp"

namespace tolvarine::client::rooms {

float glow_frame_opacity(float level, bool dark) {
  // Clamping would let NaN through, and rounding it to an integer later has no defined result.
  if (std::isnan(level)) return 0;
  // Levels above 1.2 add nothing: the peak is 0.66 in the dark theme and 0.54 in the light one.
  return std::clamp(std::clamp(level, 0.0f, 1.2f) * (dark ? 0.55f : 0.45f), 0.0f, 1.0f);
}

std::vector<toolkit::Shape> glow_frame(toolkit::Rect rect, float level, bool dark) {
  // Half the shorter side is the limit, so the inner rectangle cannot turn inside out: a rectangle
  // 40 wide gets a depth of at most 20.
  const float depth = std::min({28.0f, rect.width() / 2, rect.height() / 2});
  const auto alpha = static_cast<std::uint8_t>(std::lround(glow_frame_opacity(level, dark) * 255));
  const toolkit::Color edge = dark ? toolkit::premultiplied(251, 191, 36, alpha)
                                   : toolkit::premultiplied(245, 158, 11, alpha);
  std::vector<toolkit::Shape> out;
  if (!(depth > 0) || alpha == 0) return out;
  // One trapezoid per side, from the outer edge in the colour to the same
  // edge of the inner rectangle, clear.
  const toolkit::Rect in{rect.left + depth, rect.top + depth, rect.right - depth, rect.bottom - depth};
  // Each inner point must belong to the outer point in the same place, or the quad would cross
  // itself. Neighbouring sides share their corner points and so meet on the diagonal.
  const auto side = [&](toolkit::Point a, toolkit::Point b, toolkit::Point inner_a, toolkit::Point inner_b) {
    toolkit::MeshShape mesh;
    ui::add_gradient_quad(mesh, edge, {}, {a, b}, {inner_a, inner_b});
    out.push_back({std::move(mesh)});
  };
  side({rect.left, rect.top}, {rect.right, rect.top}, {in.left, in.top}, {in.right, in.top});
  side({rect.right, rect.bottom}, {rect.left, rect.bottom}, {in.right, in.bottom}, {in.left, in.bottom});
  side({rect.left, rect.bottom}, {rect.left, rect.top}, {in.left, in.bottom}, {in.left, in.top});
  side({rect.right, rect.top}, {rect.right, rect.bottom}, {in.right, in.top}, {in.right, in.bottom});
  return out;
}

void draw_room_glow(const app::AppState& state, toolkit::Context& context) {
  if (!app::record_of<room_link::RoomsState>(state).live.link.joined()) return;
  // The arrival board asks for the frames while its pulse runs.
  const float level = core::arrival_pulse_level(app::record_of<room_link::RoomsState>(state).live.arrival_flashes.pulse,
                                                room_flash_ms(context));
  if (!(level > 0)) return;
  // Before the board has a viewport the glow runs around the whole screen.
  const toolkit::Rect where = app::record_of<records::BoardRecord>(state).board_viewport.value_or(
      context.input().screen);
  const bool dark = ui::effective_app_theme(context) == core::AppTheme::DarkRosewood;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  for (auto& shape : glow_frame(where, level, dark)) context.paint(std::move(shape), layer);
}

}  // namespace tolvarine::client::rooms
