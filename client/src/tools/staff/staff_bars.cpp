/*
 * Holds the operations on staff bars: placing, loading, editing, and changing the selected note.
 * Edits go through edit_staff_bar, which loads a copy of the bar, lets core compute a changed one
 * and stores that whole. Tool state keeps only the bar id and the event and head indices, so
 * selected_staff_note checks them against the document before each use. The armed values, which
 * new bars start from, live in the history settings and are saved whenever they change.
 */
#include "tolvarine/client/tools/staff/staff_bars.hpp"

#include <algorithm>
#include <limits>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"

namespace tolvarine::client::tools {

namespace maps = core::markup_maps;

const core::StaffArmed& staff_armed(const app::AppState& state) { return state.history.config.last_staff_armed; }

// Takes a full set of armed values, so a caller changing one field copies staff_armed, edits the
// copy and passes it back. The new values apply in memory whatever the outcome of the save.
void change_staff_armed(app::AppState& state, const core::StaffArmed& armed) {
  state.history.config.last_staff_armed = armed;
  (void)core::save_history_config(state.history);
}

// Stores the new bar before making it current, so the selection refers to a bar that has already
// been handed to the document. Returns the new id.
std::string place_staff_bar(app::AppState& state, std::uint16_t page, float x, float y, std::optional<float> drag_end_x,
                            float page_width, float page_height) {
  const core::StaffBarData bar = core::new_staff_bar(new_prefixed_id<core::StaffBarData>(),
                                                     state.history.config.username, page, x, y, drag_end_x, page_width,
                                                     page_height, staff_armed(state));
  store_staff_bar(state, bar);
  set_current_staff(state, bar.id);
  return bar.id;
}

std::optional<core::StaffBarData> get_staff_bar(app::AppState& state, std::string_view id) {
  return core::load_staff_bar_from_doc(*state.document.markup_doc, maps::staff_bars, id);
}

void store_staff_bar(app::AppState& state, const core::StaffBarData& bar) { store_placed_record(state, bar); }

// Returns false, and stores nothing, when the bar is gone or when core reports no change. Callers
// use the result to tell whether the document was edited.
bool edit_staff_bar(app::AppState& state, std::string_view id, const core::StaffEdit& edit) {
  const auto bar = get_staff_bar(state, id);
  if (!bar) return false;
  const auto changed = core::staff_bar_edit(*bar, edit);
  if (!changed) return false;
  store_staff_bar(state, *changed);
  return true;
}

void set_current_staff(app::AppState& state, const std::string& id) {
  records::StaffToolState& s = app::record_of<records::ToolState>(state).staff;
  // The note selection holds indices into one bar, so it is dropped when another bar becomes
  // current and kept when the same bar is pressed again.
  if (s.current_staff != id) s.note_selection.reset();
  s.current_staff = id;
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::StaffBar, id};
}

// Returns the selection with a freshly loaded copy of its bar, or nothing if the bar is gone or
// now has too few events. On success event_index is in range, but head_index is not checked here;
// callers that use it must do so.
std::optional<std::pair<records::StaffNoteSelection, core::StaffBarData>> selected_staff_note(app::AppState& state) {
  const auto& sel = app::record_of<records::ToolState>(state).staff.note_selection;
  if (!sel) return std::nullopt;
  auto bar = get_staff_bar(state, sel->bar_id);
  if (!bar || sel->event_index >= bar->events.size()) return std::nullopt;
  return std::pair{*sel, std::move(*bar)};
}

bool move_selected_staff_note(app::AppState& state, int delta) {
  const auto note = selected_staff_note(state);
  if (!note) return false;
  const auto& [sel, bar] = *note;
  // Signed arithmetic lets a move before the start show up as negative. With event 0 and delta -1
  // the target is -1 and is refused, where an unsigned index would wrap to a huge value.
  const long to = static_cast<long>(sel.event_index) + delta;
  if (to < 0 || to >= static_cast<long>(bar.events.size())) return false;
  if (!edit_staff_bar(state, sel.bar_id, core::staff_edit::Move{sel.event_index, static_cast<std::size_t>(to)}))
    return false;
  // The selection follows the note to its new place, so repeated moves carry the same note along.
  app::record_of<records::ToolState>(state).staff.note_selection->event_index = static_cast<std::size_t>(to);
  return true;
}

// An empty time is valid and means no time signature; an invalid one is refused before anything
// changes. The armed time is updated even when there is no bar to edit, so false does not mean
// that nothing happened.
bool set_staff_time(app::AppState& state, std::optional<core::TimeSig> time) {
  if (time && !core::is_valid_time_sig(time->num, time->den)) return false;
  core::StaffArmed armed = staff_armed(state);
  armed.time = time;
  change_staff_armed(state, armed);
  std::optional<std::string> target;
  const auto& pressed = app::record_of<records::ToolState>(state).selection;
  if (pressed && pressed->variant == core::MarkupVariant::StaffBar) target = pressed->id;
  else target = app::record_of<records::ToolState>(state).staff.current_staff;
  if (!target) return false;
  return edit_staff_bar(state, *target, core::staff_edit::SetTime{time});
}

bool move_selected_staff_head(app::AppState& state, int steps) {
  const auto note = selected_staff_note(state);
  if (!note || !note->first.head_selected) return false;
  const auto& [sel, bar] = *note;
  const auto& heads = bar.events[sel.event_index].heads;
  if (sel.head_index >= heads.size()) return false;
  // The sum is formed as int and limited before narrowing: step 125 moved by 5 gives 130 and is
  // stored as 127 instead of wrapping to a negative step.
  const int wanted = std::clamp(heads[sel.head_index].step + steps, int{std::numeric_limits<std::int8_t>::min()},
                                int{std::numeric_limits<std::int8_t>::max()});
  const auto step = static_cast<std::int8_t>(wanted);
  if (!edit_staff_bar(state, sel.bar_id, core::staff_edit::SetStep{sel.event_index, sel.head_index, step}))
    return false;
  auto& kept = *app::record_of<records::ToolState>(state).staff.note_selection;
  // The edit may change the order of the heads, so the bar is loaded again and the moved head is
  // found by its step, not by its old index.
  const auto after = get_staff_bar(state, sel.bar_id);
  const auto& moved = after->events[sel.event_index].heads;
  const auto it = std::find_if(moved.begin(), moved.end(), [&](const core::StaffHead& h) { return h.step == step; });
  // If no head has that step the head selection is turned off, and head_index becomes one past the
  // last head. Readers therefore check head_selected before using the index.
  kept.head_selected = it != moved.end();
  kept.head_index = static_cast<std::size_t>(it - moved.begin());
  return true;
}

bool flip_selected_staff_stem(app::AppState& state) {
  const auto note = selected_staff_note(state);
  if (!note) return false;
  const auto& [sel, bar] = *note;
  // The stem list may be shorter than the event list; an event without an entry counts as Auto.
  const core::StemDirection stored = sel.event_index < bar.stems.size() ? bar.stems[sel.event_index]
                                                                        : core::StemDirection::Auto;
  // The flip starts from the direction in effect, not the stored one. An Auto stem that comes out
  // as Up is stored as Down, and from then on the direction is explicit.
  const bool up = core::effective_stem(bar.events[sel.event_index], stored) == core::StemDirection::Up;
  return edit_staff_bar(
      state, sel.bar_id,
      core::staff_edit::SetStem{sel.event_index, up ? core::StemDirection::Down : core::StemDirection::Up});
}

bool delete_selected_staff_note(app::AppState& state) {
  const auto note = selected_staff_note(state);
  if (!note) return false;
  const auto& [sel, bar] = *note;
  core::StaffEdit edit = core::staff_edit::RemoveEvent{sel.event_index};
  // A single head goes only if another remains. With three heads and one selected, two are left;
  // with one head the whole event is removed.
  if (sel.head_selected && bar.events[sel.event_index].heads.size() >= 2)
    edit = core::staff_edit::RemoveHead{sel.event_index, sel.head_index};
  if (!edit_staff_bar(state, sel.bar_id, edit)) return false;
  // Cleared only after a successful edit, since the indices would now point at another event or
  // head.
  app::record_of<records::ToolState>(state).staff.note_selection.reset();
  return true;
}

}  // namespace tolvarine::client::tools
