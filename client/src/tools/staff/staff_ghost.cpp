/*
 * Draws the note or rest about to be placed under the mouse, in place of the cursor. staff_ghost
 * checks the tool, lock, drag and mouse state, finds the bar below the pointer, picks a glyph from
 * the armed values and paints it. It records the frame in the shared cursor badge slot, which
 * limits the badge to one per frame even if several canvases ask.
 */
#include "tolvarine/client/tools/staff/staff_ghost.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"

namespace tolvarine::client::tools {
namespace {

// Whole to sixty-fourth.
constexpr std::array<std::string_view, 7> kNotes{"\uE1D2", "\uE1D3", "\uE1D5", "\uE1D7", "\uE1D9", "\uE1DB", "\uE1DD"};
// Indexed by the same value as kNotes, so both tables need the same order and length.
constexpr std::array<std::string_view, 7> kRests{"\uE4E3", "\uE4E4", "\uE4E5", "\uE4E6", "\uE4E7", "\uE4E8", "\uE4E9"};

}  // namespace

std::string_view staff_value_glyph(const core::StaffArmed& armed) {
  // A value beyond the table falls back to its last entry: with seven glyphs, 9 is read as index
  // 6.
  const auto i = std::min<std::size_t>(static_cast<std::size_t>(armed.value), kNotes.size() - 1);
  return armed.rest ? kRests[i] : kNotes[i];
}

// Over a bar the glyph appears even if the ghost is not armed; elsewhere ghost_armed is required.
std::optional<std::string_view> staff_ghost_glyph(const app::AppState& state, bool over_bar) {
  if (active_tool(state) != core::Tool::Staff ||
      !(over_bar || app::record_of<records::ToolState>(state).staff.ghost_armed))
    return std::nullopt;
  return staff_value_glyph(staff_armed(state));
}

// Returns the painted rectangle, or nothing when no ghost was drawn.
std::optional<base::Rect> staff_ghost(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& slot = tools.cursor_badge;
  if (active_tool(state) != core::Tool::Staff || editing_locked(state) || slot.frame == ImGui::GetFrameCount() ||
      tools.staff.drag.active || !canvas.response.hovered)
    return std::nullopt;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!ImGui::IsMousePosValid(&mouse) || !canvas.page_rect.contains({mouse.x, mouse.y})) return std::nullopt;
  const base::Point p{mouse.x, mouse.y};
  const base::Point n = canvas.normalised(p);
  const auto& current = tools.staff.current_staff;
  std::optional<core::StaffBarAt> at;
  {
    // The read transaction ends with this block, before get_staff_bar goes to the document below.
    // The scale passed on is kept at 0.01 or more, so it cannot be zero.
    auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
    at = core::find_staff_bars_at(txn, n.x, n.y, canvas.page_index, canvas.full_page_rect.width(),
                                  canvas.full_page_rect.height(), std::max(canvas.scale, 0.01f),
                                  current ? std::optional<std::string_view>(*current) : std::nullopt);
  }
  // On a bar's body, handles or play control a press moves or plays it.
  if (at && at->hit.kind == core::StaffHitKind::Handle) return std::nullopt;
  const auto glyph = staff_ghost_glyph(state, at.has_value());
  if (!glyph) return std::nullopt;
  const core::StaffArmed& armed = staff_armed(state);
  float size = armed.space;
  // Over a bar the ghost takes that bar's spacing, so it matches the notes already there;
  // otherwise it uses the armed spacing.
  if (at)
    if (const auto bar = get_staff_bar(state, at->id)) size = bar->space;
  // Hidden only once a glyph is certain to be drawn, so the early returns leave the pointer
  // visible.
  ImGui::SetMouseCursor(ImGuiMouseCursor_None);
  // SMuFL fonts make one em four staff spaces, hence the factor: a space of 10 at scale 1.5 gives
  // a font size of 60.
  const base::Rect painted = paint::text_ink_anchored(
      context, ImGui::GetForegroundDrawList(), p.x, p.y, {}, *glyph, {size * 4 * canvas.scale, std::string(ui::kSmufl)},
      toolkit::premultiplied(armed.color[0], armed.color[1], armed.color[2], 210));
  // Marks this frame as taken; another call in the same frame stops at the check at the top.
  slot = {ImGui::GetFrameCount(), core::tool_byte(core::Tool::Staff), p, painted};
  return painted;
}

}  // namespace tolvarine::client::tools
