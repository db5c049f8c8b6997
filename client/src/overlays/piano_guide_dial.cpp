/*
 * Lets the style of a pending piano guide be chosen on a dial round the guide's end before the
 * guide is written. The pending guide in ToolState is the shared state: while it is set, the
 * overlay of its page draws a preview and watches the mouse. A press inside the dial moves it to
 * phase 1, and the release then picks a style and commits. A press elsewhere on the page commits
 * with the remembered style, and Escape drops the guide unwritten.
 */
#include "tolvarine/client/overlays/piano_guide_dial.hpp"

#include <imgui.h>

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/dials/choice_dials.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::overlays {

std::optional<std::string> commit_pending_piano_guide(app::AppState& state) {
  auto& pending = app::record_of<records::ToolState>(state).ranges.pending_piano_guide;
  if (!pending) return std::nullopt;
  // The guide is copied out before the reset destroys it. From then on nothing is pending, even if
  // new_piano_guide returns none.
  const records::PendingPianoGuide guide = *pending;
  pending.reset();
  return tools::new_piano_guide(state, guide.kind, guide.page, guide.start, guide.end,
                                app::record_of<records::ToolState>(state).remembered.piano_guide_style);
}

bool choose_piano_guide_style(app::AppState& state, core::PianoGuideKind kind, float dx, float dy) {
  const auto sector = core::piano_guide_dial_sector(kind, dx, dy);
  // An offset that hits no sector leaves the remembered style and the settings as they were.
  if (!sector) return false;
  auto& r = app::record_of<records::ToolState>(state).remembered;
  r.piano_guide_style = core::set_piano_guide_style_part(r.piano_guide_style, kind, *sector);
  r.piano_guide_width = core::clamp_stamp_scale(r.piano_guide_width);
  // A settings file that cannot be written keeps the choice for this run.
  (void)records::remember_tool_style(app::record_of<core::LoadedSettings>(state), r, records::ToolStyle::PianoGuide);
  return true;
}

namespace {

// The guide as the pointer's offset from its end would write it, and the
// dial round that end.
void paint_pending_guide(app::AppState& state, toolkit::Context& context, const OverlayInput& input,
                         const records::PendingPianoGuide& pending, base::Point anchor, base::Point offset) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  core::PianoGuideData guide;
  guide.page_index = pending.page;
  guide.kind = pending.kind;
  guide.start = pending.start;
  guide.end = pending.end;
  guide.style = r.piano_guide_style;
  // The same sector lookup and part setter as in choose_piano_guide_style, applied to a copy: the
  // preview shows the style a release here would choose, without touching the remembered one.
  if (const auto sector = core::piano_guide_dial_sector(pending.kind, offset.x, offset.y))
    guide.style = core::set_piano_guide_style_part(guide.style, pending.kind, *sector);
  guide.color = r.piano_guide_color;
  guide.width = r.piano_guide_width;
  const float zoom = input.zoom;
  const base::Rect& page = input.page_rect;
  // The layout works in unzoomed page units: a page 1200 wide on screen at zoom 2 is laid out as
  // 600 wide, and the zoom is handed to the paint call.
  const core::DiagramShapes shapes = core::layout_piano_guide(guide, page.width() / zoom, page.height() / zoom);
  paint::CanvasOutput output;
  const paint::PagePaintInput paint_input{{}, page, input.clip_rect, zoom, input.page_index};
  paint::PaintPass pass(state, context, output, paint_input, nullptr);
  paint::instrument_diagram(pass, {page.left, page.top}, shapes, guide.color, zoom);
  tools::paint_piano_guide_style_dial(tools::DialPainter{context, ImGui::GetForegroundDrawList()}, anchor, offset,
                                      pending.kind);
}

}  // namespace

bool piano_guide_dial_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  auto& pending = app::record_of<records::ToolState>(state).ranges.pending_piano_guide;
  if (!pending || pending->page != input.page_index) return false;
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
    pending.reset();
    return false;
  }
  const ImGuiIO& io = ImGui::GetIO();
  const base::Point anchor = on_screen(input, pending->end);
  // Without a valid mouse position the pointer counts as standing on the anchor, so the offset is
  // zero.
  const base::Point pointer = ImGui::IsMousePosValid(&io.MousePos) ? base::Point{io.MousePos.x, io.MousePos.y} : anchor;
  context.request_repaint();
  bool written = false;
  if (pending->phase == 0 && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    const base::Point press{io.MouseClickedPos[0].x, io.MouseClickedPos[0].y};
    if (std::hypot(press.x - anchor.x, press.y - anchor.y) <= core::kPianoGuideDialRadius) {
      pending->phase = 1;
      pending->press = press;
    } else if (input.clip_rect.contains(press) && !chrome::point_over_chrome(context, press)) {
      written = commit_pending_piano_guide(state).has_value();
    }
  } else if (pending->phase == 1 && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
    // The result is not needed: a release that hits no sector still commits, with the style
    // remembered before.
    choose_piano_guide_style(state, pending->kind, pointer.x - anchor.x, pointer.y - anchor.y);
    written = commit_pending_piano_guide(state).has_value();
  }
  // A commit above has emptied the optional this refers to, so the test must come after it.
  if (pending)
    paint_pending_guide(state, context, input, *pending, anchor, {pointer.x - anchor.x, pointer.y - anchor.y});
  return written;
}

}  // namespace tolvarine::client::overlays
