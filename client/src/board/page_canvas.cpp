#include "tolvarine/client/board/page_canvas.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/overlays/page_overlays.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/cursors/cursors.hpp"
#include "tolvarine/client/tools/eraser/eraser.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/tools/mover/mover.hpp"
#include "tolvarine/client/tools/ranges/range_input.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/stamp_input.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/tools/text/text_input.hpp"
#include "tolvarine/client/tools/view_requests.hpp"
#include "tolvarine/client/tools/voice/voice_input.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"

namespace tolvarine::client::board {
namespace {

// The area of the page inside the visible rectangle; zero when they do not
// overlap.
float visible_area(base::Rect page, base::Rect visible) {
  const float w = std::min(page.right, visible.right) - std::max(page.left, visible.left);
  const float h = std::min(page.bottom, visible.bottom) - std::max(page.top, visible.top);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// The page's interaction area: clicks and drags of every button, the drag
// remembered in the widget memory between frames. While the pointer is over
// it or held by it, a key after a button's change waits for the next frame:
// the program's keys are read before the page, and a tool's key pressed as
// a stroke ends must not change the tool the stroke is kept with.
tools::CanvasResponse sense_page(toolkit::Context& context, const std::string& name, base::Rect rect) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiID id = window->GetID(name.c_str());
  const ImRect bb(ImVec2(rect.left, rect.top), ImVec2(rect.right, rect.bottom));
  tools::CanvasResponse r;
  if (!ImGui::ItemAdd(bb, id)) return r;
  bool hovered = false, held = false;
  const bool pressed = ImGui::ButtonBehavior(
      bb, id, &hovered, &held,
      ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight | ImGuiButtonFlags_MouseButtonMiddle);
  const ImGuiIO& io = ImGui::GetIO();
  ImGuiStorage* memory = ImGui::GetStateStorage();
  bool* was_dragging = memory->GetBoolRef(id, false);
  const bool dragging = held && ImGui::GetActiveID() == id && ImGui::IsMouseDragging(ImGuiMouseButton_Left);
  if (hovered || held) context.keys_wait_for_buttons();
  r.hovered = hovered;
  r.drag_started = dragging && !*was_dragging;
  r.dragged = dragging;
  r.drag_stopped = *was_dragging && !dragging;
  r.clicked = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Left) && !*was_dragging;
  r.secondary_clicked = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Right);
  r.middle_clicked = pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Middle);
  r.double_clicked = hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  *was_dragging = dragging;
  r.primary_down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
  r.primary_pressed = hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
  r.shift = io.KeyShift;
  r.time = ImGui::GetTime();
  if (ImGui::IsMousePosValid(&io.MousePos) && (hovered || held || r.drag_stopped || pressed)) {
    r.interact_pos = base::Point{io.MousePos.x, io.MousePos.y};
    r.delta = {io.MouseDelta.x, io.MouseDelta.y};
  }
  if (held && r.primary_down) {
    r.press_origin = base::Point{io.MouseClickedPos[0].x, io.MouseClickedPos[0].y};
    r.press_time = io.MouseClickedTime[0];
  }
  return r;
}

// A finger held still on the page is a long touch, which the tools take as
// a secondary click at the place it came down.
void sense_long_touch(toolkit::Context& context, base::Rect rect, tools::CanvasResponse& r) {
  const auto at = toolkit::frame_long_touch(context);
  if (!at || !rect.contains(*at)) return;
  r.secondary_clicked = true;
  if (!r.interact_pos) r.interact_pos = *at;
}

// The existing item under the pointer that the active tool may take.
void hover_pick(app::AppState& state, toolkit::Context& context, tools::CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  const tools::CanvasResponse& r = canvas.response;
  std::optional<base::Point> at = r.interact_pos;
  if (r.primary_down && r.press_origin) at = r.press_origin;
  if (!at) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    if (ImGui::IsMousePosValid(&mouse)) at = base::Point{mouse.x, mouse.y};
  }
  const base::Rect& page = canvas.page_rect;
  if (!at || at->x < page.left || at->x > page.right || at->y < page.top || at->y > page.bottom) return;
  // A piano guide waiting on its style dial keeps the pointer.
  if (t.ranges.pending_piano_guide) return;
  const core::Tool tool = tools::active_tool(state);
  const base::Point p = canvas.normalised(*at);
  canvas.hover_point = *at;
  const core::MarkupPickContext pick = tools::build_pick_context(state);
  auto& d = state.document;
  std::optional<core::MarkupKind> hit;
  {
    auto txn = d.markup_doc->read();
    const float w = canvas.full_page_rect.width(), h = canvas.full_page_rect.height();
    if (tool != core::Tool::MaskingTape &&
        core::covering_tape_at(txn, pick, canvas.page_index, p.x, p.y, w, h, canvas.scale))
      return;
    hit = core::hit_test_markup(
        p, canvas.page_index, w, h, canvas.scale, txn,
        [&](std::string_view id, std::string_view author) { return core::editable_item_filter(pick, id, author); });
  }
  if (hit && !core::tool_may_pick(tool, *hit, d.markup)) hit.reset();
  if (!hit) {
    if (r.drag_started || r.clicked) {
      t.selection.reset();
      t.context_item.reset();
    }
    // A context click on a bar of a read score asks for the bar menu.
    if (r.secondary_clicked) (void)registry::registry().run_page_input(tools::kBarMenuInput, state, context, canvas);
    return;
  }
  if (r.hovered && !r.dragged) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if ((r.drag_started || (r.clicked && tool != core::Tool::MaskingTape)) && !t.selection) {
    t.selection = hit;
    // A press on a fingering or string stamp takes it rather than placing one.
    if (tool == core::Tool::ZelkStamp || tool == core::Tool::LhStamp || tool == core::Tool::StringStamp)
      t.stamps.gesture = {};
  }
  if (r.secondary_clicked && !tools::editing_locked(state)) {
    t.selection = hit;
    t.context_item = hit;
    t.context_item_pos = *at;
  }
  canvas.hover_consumed = true;
}

// The eraser's and the mover's part of the frame.
bool markup_walk(app::AppState& state, const tools::CanvasContext& canvas) {
  tools::markup_double_clicks(state, canvas);
  bool changed = tools::eraser_step(state, canvas);
  changed |= tools::mover_drag_step(state, canvas);
  if (canvas.response.drag_stopped && app::record_of<records::ToolState>(state).selection &&
      tools::active_tool(state) != core::Tool::Eraser) {
    state.document.markup_undo->stop_capturing();
    changed = true;
  }
  return changed;
}

void page_canvas(app::AppState& state, toolkit::Context& context, const records::PagePlacement& placement,
                 base::Rect visible, records::BoardFrameReport& report) {
  auto& b = app::record_of<records::BoardRecord>(state);
  const base::Rect shown = placement.shown;
  const base::Rect full = placement.page_rect;
  const bool plain = !placement.strip.has_value();
  tools::search_highlights(state, context, placement.page, full, visible);
  if (plain) b.page_rects.push_back(shown);
  if (plain) b.page_places[placement.page] = full;
  if (shown.intersects(visible)) {
    b.visible_pages.push_back(placement.page);
    const float area = visible_area(shown, visible);
    if (area > report.most_visible_area) {
      report.most_visible_area = area;
      report.most_visible_page = placement.page;
    }
  }
  if (plain) tools::serve_view_requests(state, placement.page, shown, full, visible, report);
  // The pointer over the page, normalised to the whole page.
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (ImGui::IsMousePosValid(&mouse) && ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
      mouse.x >= shown.left && mouse.x < shown.right && mouse.y >= shown.top && mouse.y < shown.bottom &&
      full.width() > 0 && full.height() > 0) {
    report.has_pointer = true;
    report.pointer_page = placement.page;
    report.pointer_pos = {(mouse.x - full.left) / full.width(), (mouse.y - full.top) / full.height()};
  }
  if (placement.page > 0xFFFF || full.width() <= 0 || full.height() <= 0) return;
  tools::CanvasContext canvas;
  canvas.full_page_rect = full;
  canvas.page_rect = shown;
  canvas.page_index = static_cast<std::uint16_t>(placement.page);
  const auto& d = state.document;
  if (placement.page < d.page_sizes.size()) {
    const auto turns = core::quarter_turns_from_degrees(d.document_crop_cache.rotation_degrees);
    canvas.scale = tools::canvas_scale(full, d.page_sizes[placement.page], turns % 2 == 1);
  }
  overlays::OverlayInput overlay{full, shown, canvas.scale, canvas.page_index, false, visible};
  std::string name = "pdf_canvas_" + std::to_string(placement.page);
  if (placement.strip) name += "_" + std::to_string(*placement.strip);
  canvas.canvas_id = ImGui::GetID(name.c_str());
  const registry::Registry& features = registry::registry();
  // A press on a tape's play button is the button's alone.
  if (features.run_page_input(tools::kTapePlayInput, state, context, canvas)) {
    if (tools::active_tool(state) != core::Tool::None) canvas.response = sense_page(context, name, shown);
    if (overlays::show_page(state, context, overlay)) report.markup_changed = true;
    context.request_repaint();
    return;
  }
  // Without a tool a drag on the page scrolls the board: the page takes the
  // pointer only for the score dial's handle.
  if (tools::active_tool(state) == core::Tool::None) {
    if (features.run_page_input(tools::kScoreDialPointerInput, state, context, canvas))
      canvas.response = sense_page(context, name, shown);
    (void)features.run_page_input(tools::kScoreDialInput, state, context, canvas);
    // A text box typed before the tool was put down is written.
    tools::text_editor_overlay(state, context, canvas);
    if (overlays::show_page(state, context, overlay)) report.markup_changed = true;
    return;
  }
  canvas.response = sense_page(context, name, shown);
  sense_long_touch(context, shown, canvas.response);
  if (features.run_page_input(tools::kScoreDialInput, state, context, canvas)) {
    tools::text_editor_overlay(state, context, canvas);
    if (overlays::show_page(state, context, overlay)) report.markup_changed = true;
    return;
  }
  (void)features.run_page_input(tools::kScorePlaybackInput, state, context, canvas);
  hover_pick(state, context, canvas);
  // A middle click brings the notation toolbar back.
  if (canvas.response.middle_clicked && !app::record_of<records::ToolbarState>(state).show_notation_toolbar) {
    app::record_of<records::ToolbarState>(state).show_notation_toolbar = state.history.config.show_notation_toolbar =
        true;
    (void)core::save_history_config(state.history);
  }
  // An armed notation symbol: its ghost, and a click stamps it.
  const bool stamped = tools::armed_notation_step(state, context, canvas);
  bool changed = features.run_page_input(tools::kMagicPenInput, state, context, canvas) || stamped;
  // A press a dial used up reaches no tool.
  if (!app::record_of<records::ToolState>(state).canvas_press.press_consumed && !stamped) {
    changed |= features.run_page_input(tools::kBarFixerInput, state, context, canvas);
    changed |= tools::ink_input(state, context, canvas);
    changed |= tools::voice_highlight_input(state, canvas);
    changed |= tools::text_tap(state, canvas);
    changed |= tools::stamp_tool_input(state, context, canvas);
    changed |= tools::range_tool_taps(state, canvas);
    changed |= tools::item_taps(state, context, canvas);
    changed |= tools::range_tool_drags(state, context, canvas);
    changed |= features.run_page_input(tools::kPassageAuditionInput, state, context, canvas);
    changed |= markup_walk(state, canvas);
  }
  tools::text_editor_overlay(state, context, canvas);
  overlay.page_dragged = canvas.response.dragged;
  changed |= overlays::show_page(state, context, overlay);
  tools::tool_cursors(state, context, canvas);
  if (changed) {
    report.markup_changed = true;
    context.request_repaint();
  }
}

}  // namespace
}  // namespace tolvarine::client::board

namespace tolvarine::client::board {

void page_canvas_ui(app::AppState& state, toolkit::Context& context, const records::PagePlacement& placement,
                    base::Rect visible, records::BoardFrameReport& report) {
  board::page_canvas(state, context, placement, visible, report);
}

}  // namespace tolvarine::client::board
