/*
 * Shows at the pointer what the active tool is about to do on a page: a ring as wide as the ink, a
 * translucent notation symbol, or a 20 px tool badge. The parts agree through the ImGui cursor
 * shape of the current frame. tool_cursors first reads the shape that was set before it ran and
 * gives way to a grab cursor, and whichever part paints its own pointer hides the system one. The
 * badge slot in ToolState carries the frame number, which keeps a second canvas from painting
 * another badge in the same frame.
 */
#include "tolvarine/client/tools/cursors/cursors.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_ghost.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::tools {
namespace {

constexpr toolkit::Color kHalo{246, 246, 246, 235};
constexpr toolkit::Color kInk{24, 24, 24, 255};
constexpr float kBadgeGlyphSize = 16;

// Takes the first three channels and no opacity, so the ring around a translucent highlighter
// stays fully visible.
toolkit::Color opaque(core::Color c) { return toolkit::rgb(c[0], c[1], c[2]); }

// All four edges count as inside.
bool inside(base::Rect r, base::Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// A one-shot symbol wins over the held one.
std::optional<core::NotationSymbol> armed_notation(const app::AppState& state) {
  if (const auto one_shot = one_shot_notation(state)) return one_shot;
  return held_notation(state);
}

}  // namespace

std::optional<base::Rect> notation_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const auto symbol = armed_notation(state);
  // Every test that can fail stands before the cursor is hidden, so an early return never leaves
  // the user without a pointer.
  if (active_tool(state) != core::Tool::NotationStamp || !symbol || !canvas.response.hovered) return std::nullopt;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!ImGui::IsMousePosValid(&mouse) || !inside(canvas.page_rect, {mouse.x, mouse.y})) return std::nullopt;
  ImGui::SetMouseCursor(ImGuiMouseCursor_None);
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  const core::Color c = r.zelk_color;
  // The symbol as the stamp will draw it: its glyph, its font and its size.
  return paint::notation_symbol(context, ImGui::GetForegroundDrawList(), {mouse.x, mouse.y}, *symbol,
                                r.zelk_size * canvas.scale, toolkit::premultiplied(c[0], c[1], c[2], 210));
}

// The icon goes into box, while pointer matters just for the small cross, so the two can stand
// apart.
void paint_tool_cursor_badge(toolkit::Context& context, ImDrawList* layer, const core::ToolCursorBadge& badge,
                             base::Point pointer, base::Rect box) {
  ui::RailIcon icon = ui::rail_entry(core::tool_byte(badge.tool)).icon;
  // A glyph of the badge's own replaces the rail icon, and being non-empty it sends paint_icon
  // down the text path below.
  if (!badge.glyph.empty()) icon = {badge.glyph, ui::IconKind::None};
  const auto paint_icon = [&](base::Point shift, toolkit::Color colour) {
    const base::Rect at{box.left + shift.x, box.top + shift.y, box.right + shift.x, box.bottom + shift.y};
    if (icon.glyph.empty()) {
      for (auto& shape : ui::icon_shapes(icon.painter, at, colour)) context.paint(std::move(shape), layer);
      return;
    }
    const base::Point extent = ui::text_extent(icon.glyph, kBadgeGlyphSize);
    const base::Point c = ui::center(at);
    context.paint({toolkit::TextShape{
                      {c.x - extent.x / 2, c.y - extent.y / 2}, std::string(icon.glyph), kBadgeGlyphSize, colour}},
                  layer);
  };
  // The diagonal shifts are 0.7 on each axis, a length of about 0.99, so the halo is nearly even
  // all round. All eight copies go down before the ink copy, which would otherwise be covered.
  const base::Point halo[] = {{-1, 0},        {1, 0},        {0, -1},       {0, 1},
                              {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
  for (base::Point d : halo) paint_icon(d, kHalo);
  paint_icon({0, 0}, kInk);
  if (!badge.badge) return;
  const base::Point p = pointer;
  // The cross is painted twice, wide in the halo colour and then thin in ink, leaving a 1 px light
  // edge along each arm.
  for (auto [width, colour] : {std::pair{3.0f, kHalo}, std::pair{1.0f, kInk}}) {
    context.paint({toolkit::LineShape{{p.x - 3.5f, p.y}, {p.x + 3.5f, p.y}, {width, colour}}}, layer);
    context.paint({toolkit::LineShape{{p.x, p.y - 3.5f}, {p.x, p.y + 3.5f}, {width, colour}}}, layer);
  }
}

void tool_cursors(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  auto& tools = app::record_of<records::ToolState>(state);
  const core::Tool tool = active_tool(state);
  const CanvasResponse& r = canvas.response;
  if (tool == core::Tool::None || editing_locked(state) || !(r.hovered || r.dragged)) return;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!ImGui::IsMousePosValid(&mouse)) return;
  const base::Point p{mouse.x, mouse.y};
  if (!inside(canvas.page_rect, p)) return;
  // Must be read before this function sets a cursor itself. ImGui starts each frame with the
  // arrow, so a hand or resize shape here was asked for earlier in this frame.
  const auto cursor = ImGui::GetMouseCursor();
  const bool grab = cursor == ImGuiMouseCursor_Hand || cursor == ImGuiMouseCursor_ResizeAll;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  const auto& remembered = tools.remembered;
  const bool ink = !grab && (tool == core::Tool::Pen || tool == core::Tool::Highlighter ||
                             (tool == core::Tool::MagicPen && records::magic_pen_draws(state)));
  float ring = 0;
  if (ink) {
    const bool highlighter = tool == core::Tool::Highlighter;
    // The floor of 6 is the one start_stroke applies, so the ring matches the stroke to come. A
    // highlighter of 4 at scale 1.5 gives w = 6 and ring = 4.5.
    const float w = highlighter ? std::max(remembered.highlighter_thickness, 6.0f) : remembered.pen_thickness;
    ring = w * canvas.scale * 0.5f;
    const core::Color colour = highlighter ? remembered.highlighter_color : remembered.pen_color;
    ImGui::SetMouseCursor(ImGuiMouseCursor_None);
    // The two radii differ by 1.25, half of each line width (0.5 + 0.75), so the coloured line and
    // the grey one touch without overlapping.
    context.paint_clipped({toolkit::CircleShape{p, ring + 0.5f, {}, {1.0f, opaque(colour)}}}, canvas.page_rect, layer);
    context.paint_clipped({toolkit::CircleShape{p, ring + 1.75f, {}, {1.5f, {220, 220, 220, 220}}}}, canvas.page_rect,
                          layer);
  }
  // Stands before the arrow test below, which has to see the cursor shape as this call leaves it.
  staff_ghost(state, context, canvas);
  auto& slot = tools.cursor_badge;
  // The ring above is not bound by this test: it shows even with the badge setting off.
  if (!app::record_of<core::LoadedSettings>(state).config.tool_cursor || slot.frame == ImGui::GetFrameCount()) return;
  // An armed notation symbol shows its ghost instead.
  if (tool == core::Tool::NotationStamp && armed_notation(state)) return;
  // Another pointer (grab, text, hidden by a ghost) keeps the badge away.
  if (!ink && ImGui::GetMouseCursor() != ImGuiMouseCursor_Arrow) return;
  const auto badge = core::tool_cursor_badge(tool);
  if (!badge) return;
  ImGui::SetMouseCursor(ImGuiMouseCursor_None);
  // The hotspot is a fraction of the 20 px box. With the pointer at (100, 100), a hotspot of (0,
  // 1) gives a top left of (100, 80), so the lower left corner touches the pointer.
  base::Point top_left{p.x - 20 * badge->hotspot_x, p.y - 20 * badge->hotspot_y};
  if (ink) {
    // Moves the hotspot up and right at 45 degrees to a circle 2 px outside the ring; 0.7071 is
    // the sine and cosine of that angle. A ring of 4.5 gives k of about 4.6, so the badge leaves
    // the ink area free.
    const float k = (ring + 2) * 0.70710677f;
    top_left = {p.x + k - 20 * badge->hotspot_x, p.y - k - 20 * badge->hotspot_y};
  } else if (badge->badge) {
    // The box then ends 3 px above and starts 3 px right of the pointer, clear of the cross
    // painted there.
    top_left = {p.x + 3, p.y - 23};
  }
  const base::Rect box{top_left.x, top_left.y, top_left.x + 20, top_left.y + 20};
  paint_tool_cursor_badge(context, layer, *badge, p, box);
  slot = {ImGui::GetFrameCount(), core::tool_byte(tool), p, box};
}

}  // namespace tolvarine::client::tools
