#include "tolvarine/client/tools/cursors/cursors.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/tools/magic_pen/dial_press.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::tools {
namespace {

constexpr toolkit::Color kHalo{246, 246, 246, 235};
constexpr toolkit::Color kInk{24, 24, 24, 255};

toolkit::Color opaque(core::Color c) { return toolkit::rgb(c[0], c[1], c[2]); }

bool inside(base::Rect r, base::Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

std::optional<core::NotationSymbol> armed_notation(const app::AppState& state) {
  if (const auto one_shot = one_shot_notation(state)) return one_shot;
  return held_notation(state);
}

}  // namespace

std::optional<base::Rect> notation_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const auto symbol = armed_notation(state);
  if (active_tool(state) != core::Tool::NotationStamp || !symbol || !canvas.response.hovered) return std::nullopt;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!ImGui::IsMousePosValid(&mouse) || !inside(canvas.page_rect, {mouse.x, mouse.y})) return std::nullopt;
  ImGui::SetMouseCursor(ImGuiMouseCursor_None);
  const auto& r = state.tools.remembered;
  const core::Color c = r.zelk_color;
  return paint::paint_text_ink_anchored(context, ImGui::GetForegroundDrawList(), mouse.x, mouse.y, paint::kCentred,
                                        core::notation_symbol_info(*symbol).glyph,
                                        paint::notation_glyph_font(*symbol, r.zelk_size * canvas.scale),
                                        toolkit::premultiplied(c[0], c[1], c[2], 210));
}

void tool_cursors(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  const core::Tool tool = active_tool(state);
  const CanvasResponse& r = canvas.response;
  if (tool == core::Tool::None || editing_locked(state) || !(r.hovered || r.dragged)) return;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!ImGui::IsMousePosValid(&mouse)) return;
  const base::Point p{mouse.x, mouse.y};
  if (!inside(canvas.page_rect, p)) return;
  const auto cursor = ImGui::GetMouseCursor();
  if (cursor == ImGuiMouseCursor_Hand || cursor == ImGuiMouseCursor_ResizeAll) return;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  const auto& remembered = state.tools.remembered;
  const bool ink = tool == core::Tool::Pen || tool == core::Tool::Highlighter ||
                   (tool == core::Tool::MagicPen && magic_pen_draws(state));
  float ring = 0;
  if (ink) {
    const bool highlighter = tool == core::Tool::Highlighter;
    const float w = highlighter ? std::max(remembered.highlighter_thickness, 6.0f) : remembered.pen_thickness;
    ring = w * canvas.scale * 0.5f;
    const core::Color colour = highlighter ? remembered.highlighter_color : remembered.pen_color;
    ImGui::SetMouseCursor(ImGuiMouseCursor_None);
    context.paint_clipped({toolkit::CircleShape{p, ring + 0.5f, {}, {1.0f, opaque(colour)}}}, canvas.page_rect, layer);
    context.paint_clipped({toolkit::CircleShape{p, ring + 1.75f, {}, {1.5f, {220, 220, 220, 220}}}}, canvas.page_rect,
                          layer);
  }
  auto& slot = state.tools.cursor_badge;
  if (!state.history.config.tool_cursor || slot.frame == ImGui::GetFrameCount()) return;
  // An armed notation symbol shows its ghost instead.
  if (tool == core::Tool::NotationStamp && armed_notation(state)) return;
  const auto badge = core::tool_cursor_badge(tool);
  if (!badge) return;
  ImGui::SetMouseCursor(ImGuiMouseCursor_None);
  base::Point top_left{p.x - 20 * badge->hotspot_x, p.y - 20 * badge->hotspot_y};
  if (ink) {
    const float k = (ring + 2) * 0.70710677f;
    top_left = {p.x + k - 20 * badge->hotspot_x, p.y - k - 20 * badge->hotspot_y};
  } else if (badge->badge) {
    top_left = {p.x + 3, p.y - 23};
  }
  slot = {ImGui::GetFrameCount(), core::tool_byte(tool), p, {top_left.x, top_left.y, top_left.x + 20, top_left.y + 20}};
  if (!badge->glyph.empty()) {
    const std::string glyph(badge->glyph);
    const ImVec2 size = ImGui::CalcTextSize(glyph.c_str());
    const base::Point at{top_left.x + (20 - size.x) / 2, top_left.y + (20 - size.y) / 2};
    const base::Point halo[] = {{-1, 0},        {1, 0},        {0, -1},       {0, 1},
                                {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
    for (base::Point d : halo)
      layer->AddText(ImVec2(at.x + d.x, at.y + d.y), IM_COL32(kHalo.r, kHalo.g, kHalo.b, kHalo.a), glyph.c_str());
    layer->AddText(ImVec2(at.x, at.y), IM_COL32(kInk.r, kInk.g, kInk.b, kInk.a), glyph.c_str());
  }
  if (badge->badge) {
    for (auto [width, colour] : {std::pair{3.0f, kHalo}, std::pair{1.0f, kInk}}) {
      context.paint({toolkit::LineShape{{p.x - 3.5f, p.y}, {p.x + 3.5f, p.y}, {width, colour}}}, layer);
      context.paint({toolkit::LineShape{{p.x, p.y - 3.5f}, {p.x, p.y + 3.5f}, {width, colour}}}, layer);
    }
  }
}

}  // namespace tolvarine::client::tools
