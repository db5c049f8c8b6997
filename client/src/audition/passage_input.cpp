/*
 * Turns the pointer on a page into a new passage, moved edges, or a tap on something the passage
 * shows. passage_audition_input handles one page canvas at a time, and all canvases share the one
 * drag in AuditionRecord, so a drag is tied to the page it began on. begin_drag and follow_drag
 * fill that record, and end_drag hands the region on in page fractions, which passage_frame turns
 * back into screen positions for hit tests. A click goes to tap, which tries its targets in a
 * fixed order.
 */
#include "tolvarine/client/audition/passage_input.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdict_panel.hpp"
#include "tolvarine/client/bar_fixer/handover.hpp"
#include "tolvarine/client/bar_fixer/press.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/audition/bar_loop.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::client::audition {
namespace {

constexpr float kReach = 8;
constexpr float kNoteReach = 9;

ImGuiMouseCursor resize_cursor(audition::PassageEdges e) {
  const bool across = e.left || e.right, along = e.top || e.bottom;
  if (across && !along) return ImGuiMouseCursor_ResizeEW;
  if (along && !across) return ImGuiMouseCursor_ResizeNS;
  return (e.top && e.left) || (e.bottom && e.right) ? ImGuiMouseCursor_ResizeNWSE : ImGuiMouseCursor_ResizeNESW;
}

bool inside(base::Rect r, base::Point p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

// A press on the edges of the shown passage moves them; anywhere else it
// spans a new one.
void begin_drag(app::AppState& state, const tools::CanvasContext& canvas, base::Point p) {
  audition::AuditionDrag& drag = app::record_of<audition::AuditionRecord>(state).drag;
  drag = {};
  drag.active = true;
  drag.page_index = canvas.page_index;
  drag.anchor = canvas.normalised(p);
  const auto frame = passage_frame(state, canvas.page_index, canvas.full_page_rect);
  if (!frame) return;
  const audition::PassageEdges edges = passage_edges_at(*frame, p);
  if (!edges.any()) return;
  const audition::AuditionRegion& r = *app::record_of<audition::AuditionRecord>(state).region;
  drag.edges = edges;
  // The anchor is the side opposite the grabbed one, and fixed serves the axis that is not moved.
  // With a region from 0.2 to 0.8 across and 0.1 to 0.3 down, a press on the bottom edge gives the
  // anchor (0.2, 0.1) and the fixed point (0.8, 0.3). Dragging to (0.5, 0.4) then ends at (0.8,
  // 0.4), so the width stays.
  drag.anchor = {edges.left ? r.right : r.left, edges.top ? r.bottom : r.top};
  drag.fixed = {r.right, r.bottom};
}

void follow_drag(app::AppState& state, const tools::CanvasContext& canvas, base::Point at) {
  audition::AuditionDrag& drag = app::record_of<audition::AuditionRecord>(state).drag;
  if (drag.edges.any()) ImGui::SetMouseCursor(resize_cursor(drag.edges));
  base::Point end = canvas.normalised(at);
  if (drag.edges.any()) {
    if (!drag.edges.left && !drag.edges.right) end.x = drag.fixed.x;
    if (!drag.edges.top && !drag.edges.bottom) end.y = drag.fixed.y;
  }
  const bool on_page = inside(canvas.page_rect, at);
  // Rewritten on every move, so a pointer that leaves the page and comes back counts again.
  // Released off the page, the end carries kOffPage and end_drag selects nothing.
  drag.end = {on_page ? canvas.page_index : audition::AuditionDrag::kOffPage, end};
}

void end_drag(app::AppState& state, const tools::CanvasContext& canvas) {
  // The exchange clears the shared drag before either early return, so no drag outlives its
  // release. The anchor may lie right of or below the end, as when the left edge is moved, and the
  // corners are passed on unsorted.
  const audition::AuditionDrag drag = std::exchange(app::record_of<audition::AuditionRecord>(state).drag, {});
  if (!drag.end || drag.end->first != canvas.page_index) return;
  const base::Point a = drag.anchor, b = drag.end->second;
  audition::select_region(state, canvas.page_index, a.x, a.y, b.x, b.y);
}

base::Rect widened(base::Rect r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// A tap on a bar's fix button (its measure chip) or a thumb above the
// passage (as the page last painted them).
bool verdict_button_tap(app::AppState& state, toolkit::Context& context, base::Point p) {
  audition::VerdictMarks& marks = audition::verdict_marks(state);
  if (!audition::verdict_marks_current(marks)) return false;
  for (const audition::FixHit& hit : marks.fixes)
    if (widened(hit.rect, 2).contains(p)) {
      // A bar that cannot be opened still uses up the tap, so it does not go on to play or stop
      // the passage.
      if (!fix_doubtful_bar(state, hit.staff, hit.bar))
        app::set_status_text(state, "The Bar Fixer could not open bar " + std::to_string(hit.bar) + ".");
      return true;
    }
  for (const audition::ThumbHit& hit : marks.thumbs)
    if (widened(hit.rect, 2).contains(p)) {
      // The command takes no thumb as an argument, so the tapped one travels in marks.press. It is
      // cleared after the call so that a later run does not find an old press.
      marks.press = audition::VerdictPress{hit, {hit.rect.left, hit.rect.bottom}};
      (void)registry::run_command(audition::kBarVerdictPressCommand, state, context);
      marks.press.reset();
      return true;
    }
  return false;
}

// A tap inside a played doubtful bar shows the notes heard in it, or puts
// them away when they show.
bool detected_notes_tap(app::AppState& state, const tools::CanvasContext& canvas, base::Point p) {
  const auto& passage = app::record_of<audition::AuditionRecord>(state).passage;
  if (!passage || passage->page_index != canvas.page_index) return false;
  const base::Point n = canvas.normalised(p);
  for (const core::audition::DoubtfulBar* shown : audition::verdict_bars(*passage)) {
    const core::audition::DoubtfulBar& bar = *shown;
    if (!bar.played_as || n.x < bar.x0 || n.x > bar.x1 || n.y < bar.staff_top || n.y > bar.staff_bottom) continue;
    audition::DetectedPopup& popup = audition::verdict_marks(state).detected;
    // Testing open as well lets a bar closed by one tap be opened by the next, since the popup
    // still remembers its staff and bar. With bar 12 open, a tap on 13 moves the popup there, and
    // a second tap on 13 closes it.
    const bool same = popup.open && popup.staff == bar.staff && popup.bar == bar.bar;
    popup = {!same, bar.staff, bar.bar};
    return true;
  }
  return false;
}

// A tap on a bar of a readable passage loops that bar, or ends its loop.
bool bar_loop_tap(app::AppState& state, const tools::CanvasContext& canvas, base::Point p) {
  const auto& passage = app::record_of<audition::AuditionRecord>(state).passage;
  if (!passage || passage->page_index != canvas.page_index || !passage->readable) return false;
  audition::VerdictMarks& marks = audition::verdict_marks(state);
  const base::Point n = canvas.normalised(p);
  const auto range = core::audition::audition_bar_at(n.x, n.y, marks.bars);
  if (!range) return false;
  marks.loop = core::audition::toggle_audition_loop(marks.loop, *range);
  return true;
}

// The order decides which of several overlapping targets gets the tap. The play button lies above
// the frame, so it must be tested before the outside test that halts the player. Inside the frame,
// a tap that meets no note, played doubtful bar or loopable bar goes to start_playback.
void tap(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas, base::Point p) {
  if (verdict_button_tap(state, context, p)) return;
  const auto frame = passage_frame(state, canvas.page_index, canvas.full_page_rect);
  if (!frame) {
    audition::halt_player(state);
    return;
  }
  if (inside(passage_play_button(*frame), p)) {
    (void)audition::start_playback(state);
    return;
  }
  const base::Point n = canvas.normalised(p);
  // The reach is in screen units but notes are looked up in page fractions: on a page 900 wide, 9
  // becomes 0.01. The floor of 1 avoids a division by zero.
  const float radius = kNoteReach / std::max(canvas.full_page_rect.width(), 1.0f);
  if (audition::tap_passage_note(state, canvas.page_index, n.x, n.y, radius)) return;
  if (detected_notes_tap(state, canvas, p)) return;
  if (!inside(*frame, p)) {
    audition::halt_player(state);
    return;
  }
  if (!bar_loop_tap(state, canvas, p)) (void)audition::start_playback(state);
}

}  // namespace

// Empty when nothing is selected or the selection is on another page. A left side of 0.25 on a
// page 800 wide that starts at 100 gives 300.
std::optional<base::Rect> passage_frame(const app::AppState& state, std::uint64_t page, base::Rect full) {
  const auto& region = app::record_of<audition::AuditionRecord>(state).region;
  if (!region || region->page_index != page) return std::nullopt;
  return base::Rect{region->left * full.width() + full.left, region->top * full.height() + full.top,
                    region->right * full.width() + full.left, region->bottom * full.height() + full.top};
}

audition::PassageEdges passage_edges_at(base::Rect f, base::Point at) {
  audition::PassageEdges e;
  if (at.x < f.left - kReach || at.x > f.right + kReach || at.y < f.top - kReach || at.y > f.bottom + kReach) return e;
  const float dl = std::fabs(at.x - f.left), dr = std::fabs(at.x - f.right);
  const float dt = std::fabs(at.y - f.top), db = std::fabs(at.y - f.bottom);
  // On a narrow passage both sides can be in reach; the nearer wins and a tie goes to the left.
  // With sides at 100 and 110, an x of 106 is 6 from one and 4 from the other, so it takes the
  // right. The vertical pair is judged apart, which is how a corner sets two edges.
  if (dl <= kReach && dl <= dr) e.left = true;
  else if (dr <= kReach) e.right = true;
  if (dt <= kReach && dt <= db) e.top = true;
  else if (db <= kReach) e.bottom = true;
  return e;
}

// A square of 22, flush with the frame's right side and 4 above it. Its lowest 4 units are within
// reach of the top edge, so a drag from there moves the edge while a click still plays.
base::Rect passage_play_button(base::Rect f) { return {f.right - 22, f.top - 26, f.right, f.top - 4}; }

bool fix_doubtful_bar(app::AppState& state, std::uint32_t staff, std::uint32_t bar) {
  if (!app::record_of<audition::AuditionRecord>(state).passage) return false;
  if (!bar_fixer::select_measure(state, nullptr, app::record_of<audition::AuditionRecord>(state).passage->page_index,
                                 bar, staff))
    return false;
  bar_fixer::show_bar_in_fixer(state);
  return true;
}

void passage_audition_input(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  audition::AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  const tools::CanvasResponse& r = canvas.response;
  const std::uint64_t page = canvas.page_index;
  // While a press is held on the page the passage's marks step aside (the
  // bands of one page in the part view each see the press end).
  if (r.primary_down && r.press_origin) a.pressed_page = page;
  else if (!r.primary_down) a.pressed_page.reset();

  // During a drag the cursor is left to follow_drag, which goes by the edges grabbed, not by those
  // now nearest.
  if (r.hovered && !a.drag.active) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const auto frame = passage_frame(state, page, canvas.full_page_rect);
    if (frame && ImGui::IsMousePosValid(&mouse)) {
      const audition::PassageEdges near = passage_edges_at(*frame, {mouse.x, mouse.y});
      if (near.any()) ImGui::SetMouseCursor(resize_cursor(near));
    }
  }
  const std::optional<base::Point> p = canvas.press_point();
  // In this order a frame that starts and moves the drag already records an end, and one that also
  // stops it uses the latest position. The page test keeps other pages from following or ending a
  // drag that is not theirs.
  if (r.drag_started && p) begin_drag(state, canvas, *p);
  if (r.dragged && a.drag.active && a.drag.page_index == page && r.interact_pos)
    follow_drag(state, canvas, *r.interact_pos);
  if (r.drag_stopped && a.drag.active && a.drag.page_index == page) end_drag(state, canvas);
  if (r.clicked && p) tap(state, context, canvas, *p);
}

}  // namespace tolvarine::client::audition
