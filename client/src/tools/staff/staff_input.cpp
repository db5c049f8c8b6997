/*
 * Turns one canvas's pointer events into edits of staff bars: a drag on bare paper draws a new
 * bar, a drag on one of the first three handles moves or resizes a bar, and a click selects,
 * writes a note, toggles the sound or places a bar. staff_tool_input runs start, move, stop and
 * click in that order, and they share the drag and the preview in the staff tool's state. Moves
 * only refresh the preview; the release works it out once more and writes. Pointer positions are
 * page fractions, while drags and layout are in page points.
 */
#include "tolvarine/client/tools/staff/staff_input.hpp"

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"

namespace tolvarine::client::tools {

namespace {

struct StaffPressHit {
  std::string id;
  std::uint8_t part = 0;
  core::StaffHit hit;
};

// Parts 0 to 2 can be dragged, 3 to 6 answer only to a click. drag_start, click and
// staff_drag_preview test these numbers directly, so a renumbering has to reach all three.
std::uint8_t staff_part(const core::StaffHit& hit) {
  using K = core::StaffHitKind;
  switch (hit.kind) {
    case K::Handle:
      switch (hit.handle) {
        case core::StaffHandle::Left: return 0;
        case core::StaffHandle::Right: return 1;
        case core::StaffHandle::Scale: return 2;
        case core::StaffHandle::Corner: return 3;
      }
      return 3;
    case K::Head: return 4;
    case K::Rest: return 5;
    default: return 6;
  }
}

// The floor keeps the divisions by the scale finite: a scale of 0 is taken as 0.01.
float clamped_scale(float scale) { return std::max(scale, 0.01f); }

// The bar under a page fraction, with the hit reduced to its part number. The read transaction
// closes with the inner block, before the callers write to the document.
std::optional<StaffPressHit> bar_at(app::AppState& state, const CanvasContext& canvas, core::Point n) {
  const auto& current = app::record_of<records::ToolState>(state).staff.current_staff;
  std::optional<core::StaffBarAt> at;
  {
    auto txn = state.document.markup_doc->read();
    at = core::find_staff_bars_at(txn, n.x, n.y, canvas.page_index, canvas.full_page_rect.width(),
                                  canvas.full_page_rect.height(), clamped_scale(canvas.scale),
                                  current ? std::optional<std::string_view>(*current) : std::nullopt);
  }
  if (!at) return std::nullopt;
  return StaffPressHit{at->id, staff_part(at->hit), at->hit};
}

// A page 1200 pixels wide at scale 2 is 600 points wide, so n.x = 0.5 gives 300.
base::Point page_points_of(const CanvasContext& canvas, core::Point n) {
  const float s = clamped_scale(canvas.scale);
  return {n.x * canvas.full_page_rect.width() / s, n.y * canvas.full_page_rect.height() / s};
}

base::Point page_size_points(const CanvasContext& canvas) {
  const float s = clamped_scale(canvas.scale);
  return {canvas.full_page_rect.width() / s, canvas.full_page_rect.height() / s};
}

void drag_start(app::AppState& state, const CanvasContext& canvas) {
  const auto anchor = canvas.press_point();
  if (!anchor || !canvas.page_rect.contains(*anchor)) return;
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  // Cleared before the hit test, so a press on a part that cannot be dragged leaves no active drag
  // behind.
  s.drag = {};
  s.preview.reset();
  const core::Point n = clamped_page_point(canvas.full_page_rect, *anchor);
  const auto hit = bar_at(state, canvas, n);
  const base::Point start = page_points_of(canvas, n);
  if (!hit) {
    s.drag = {std::nullopt, true, std::nullopt, records::kNewStaffPart, start, canvas.page_index};
    return;
  }
  if (hit->part > 2) return;
  // The bar as it was at the press is kept in the drag: each preview applies the whole distance to
  // this copy, so the moves of single frames do not add up.
  auto bar = get_staff_bar(state, hit->id);
  set_current_staff(state, hit->id);
  s.drag = {hit->id, true, std::move(bar), hit->part, start, canvas.page_index};
}

bool drag_stop(app::AppState& state, const CanvasContext& canvas) {
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  const auto& r = canvas.response;
  std::optional<core::StaffBarData> preview;
  if (r.interact_pos) {
    preview = staff_drag_preview(state, clamped_page_point(canvas.full_page_rect, *r.interact_pos),
                                 {canvas.full_page_rect.width(), canvas.full_page_rect.height()}, canvas.scale);
  }
  // The preview above reads s.drag, so the drag is emptied only after it. From here on every
  // return leaves the tool with no drag and no preview.
  const records::StaffDrag drag = std::exchange(s.drag, {});
  s.preview.reset();
  if (!preview) return false;
  if (!drag.target) {
    const base::Point end = page_points_of(canvas, clamped_page_point(canvas.full_page_rect, *r.interact_pos));
    const base::Point size = page_size_points(canvas);
    place_staff_bar(state, drag.page, drag.start.x, drag.start.y, end.x, size.x, size.y);
    return true;
  }
  const auto now = get_staff_bar(state, *drag.target);
  // Nothing is written when the bar has gone meanwhile or already equals the result of the drag.
  if (!now || *now == *preview) return false;
  store_staff_bar(state, *preview);
  return true;
}

// The armed note at the slot: inserted, or with chords armed added as a
// tone to the note whose column holds the click.
bool write_note(app::AppState& state, const CanvasContext& canvas, const StaffPressHit& hit, core::Point n) {
  const auto bar = get_staff_bar(state, hit.id);
  if (!bar) return false;
  const core::StaffArmed& armed = staff_armed(state);
  auto& selection = app::record_of<records::ToolState>(state).staff.note_selection;
  if (!armed.rest && armed.chord) {
    const float s = clamped_scale(canvas.scale);
    // Distance from the bar's position in points, to be compared with the columns: n.x 0.5 and a
    // bar at 0.25 on a 600-point page give 300 - 150 = 150.
    const float x = n.x * canvas.full_page_rect.width() / s - bar->pos.x * canvas.full_page_rect.width() / s;
    const core::StaffLayout layout = core::layout_staff_bar(*bar);
    for (std::size_t j = 0; j < layout.columns.size(); ++j) {
      // Both edges count as inside, so an edge shared by two columns belongs to the earlier one.
      // With no column under the click the loop runs out and the note is inserted below.
      if (x < layout.columns[j].start_x || x > layout.columns[j].end_x) continue;
      if (!edit_staff_bar(state, hit.id, core::staff_edit::AddHead{j, armed.accidental, hit.hit.step})) return false;
      const auto after = get_staff_bar(state, hit.id);
      const auto& heads = after->events[j].heads;
      // The new tone is found by its step, since the edit decides its place among the heads; if
      // none matches, the selection names the event without a head.
      const auto it = std::find_if(heads.begin(), heads.end(),
                                   [&](const core::StaffHead& h) { return h.step == hit.hit.step; });
      const bool found = it != heads.end();
      selection = records::StaffNoteSelection{found, found ? static_cast<std::size_t>(it - heads.begin()) : 0, hit.id,
                                              j};
      return true;
    }
  }
  const core::StaffEvent e = core::make_staff_event(armed, hit.hit.step);
  // A slot past the last event is brought back to the end: slot 5 in a bar of 3 events inserts at
  // 3.
  const std::size_t index = std::min(hit.hit.insertion, bar->events.size());
  if (!edit_staff_bar(state, hit.id, core::staff_edit::Insert{e.heads, e.dotted, e.value, index})) return false;
  selection = records::StaffNoteSelection{!e.heads.empty(), 0, hit.id, index};
  return true;
}

// True means that a bar was placed or a note written. Selecting a head or a rest and toggling the
// sound report false, though the bar hit still becomes the current staff.
bool click(app::AppState& state, const CanvasContext& canvas) {
  const auto& r = canvas.response;
  if (!r.interact_pos || !canvas.page_rect.contains(*r.interact_pos)) return false;
  const core::Point n = clamped_page_point(canvas.full_page_rect, *r.interact_pos);
  const auto hit = bar_at(state, canvas, n);
  if (!hit) {
    const base::Point at = page_points_of(canvas, n);
    const base::Point size = page_size_points(canvas);
    place_staff_bar(state, canvas.page_index, at.x, at.y, std::nullopt, size.x, size.y);
    return true;
  }
  set_current_staff(state, hit->id);
  auto& selection = app::record_of<records::ToolState>(state).staff.note_selection;
  switch (hit->part) {
    case 4: selection = records::StaffNoteSelection{true, hit->hit.head, hit->id, hit->hit.event}; return false;
    case 5: selection = records::StaffNoteSelection{false, 0, hit->id, hit->hit.event}; return false;
    case 3: registry::toggle_staff_sound(state, hit->id); return false;
    case 6: return write_note(state, canvas, *hit, n);
    default: return false;
  }
}

}  // namespace

// The bar that the drag would leave at n, without storing it. The moving preview and the release
// both use it, so an existing bar is stored the way it was shown.
std::optional<core::StaffBarData> staff_drag_preview(app::AppState& state, core::Point n, base::Point page_px,
                                                     float scale) {
  const records::StaffDrag& d = app::record_of<records::ToolState>(state).staff.drag;
  if (!d.active) return std::nullopt;
  const float s = clamped_scale(scale);
  const base::Point size{page_px.x / s, page_px.y / s};
  const base::Point at{n.x * size.x, n.y * size.y};
  if (!d.target) {
    core::StaffBarData bar = core::new_staff_bar("preview", state.history.config.username, d.page, d.start.x, d.start.y,
                                                 at.x, size.x, size.y, staff_armed(state));
    return bar;
  }
  if (!d.bar_at_start) return std::nullopt;
  const core::StaffBarData& b = *d.bar_at_start;
  const float dx = at.x - d.start.x, dy = at.y - d.start.y;
  std::optional<core::StaffBarData> out;
  switch (d.part) {
    case 0:
      // MoveBy gets page fractions: 30 points on a 600-point page are 0.05. The floor of 1 avoids
      // dividing by a page size of zero.
      out = core::staff_bar_edit(b, core::staff_edit::MoveBy{dx / std::max(size.x, 1.0f), dy / std::max(size.y, 1.0f)});
      break;
    case 1: out = core::staff_bar_edit(b, core::staff_edit::SetSize{b.length + dx, b.space}); break;
    default: {
      // The size handle stands four spaces above the middle line at the
      // bar's end: it takes the length and the height with it.
      const float height = 4 * b.space - dy;
      // Page y grows downward, so pulling up makes dy negative and the staff taller: space 6 and
      // dy -8 give height 32 and space 8.
      out = core::staff_bar_edit(b, core::staff_edit::SetSize{b.length + dx, height / 4});
      break;
    }
  }
  return out ? out : std::optional<core::StaffBarData>(b);
}

bool staff_tool_input(app::AppState& state, const CanvasContext& canvas) {
  if (active_tool(state) != core::Tool::Staff || editing_locked(state)) return false;
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  const auto& r = canvas.response;
  bool changed = false;
  if (r.drag_started) drag_start(state, canvas);
  // The drag is shared state, so the page test keeps the canvas of another page from moving it.
  if (r.dragged && s.drag.active && s.drag.page == canvas.page_index && r.interact_pos) {
    s.preview = staff_drag_preview(state, clamped_page_point(canvas.full_page_rect, *r.interact_pos),
                                   {canvas.full_page_rect.width(), canvas.full_page_rect.height()}, canvas.scale);
  }
  if (r.drag_stopped && s.drag.active && s.drag.page == canvas.page_index) changed |= drag_stop(state, canvas);
  if (r.clicked) changed |= click(state, canvas);
  return changed;
}

}  // namespace tolvarine::client::tools
