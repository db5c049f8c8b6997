#pragma once
// Staff bars in the markup document, as every staff tool feature changes
// them: placing, reading and storing a bar (each store one undo step), edits
// through the staff bar edit service, the current staff, the selected note
// and its moves, and the time signature.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/client/records/staff_state.hpp"
#include "tolvarine/core/staff_bars/edit.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// A bar of the armed settings at (x, y) in PDF points, to a drag end when
// given; it becomes the current staff. Its id.
std::string place_staff_bar(app::AppState& state, std::uint16_t page, float x, float y, std::optional<float> drag_end_x,
                            float page_width, float page_height);
std::optional<core::StaffBarData> get_staff_bar(app::AppState& state, std::string_view id);
void store_staff_bar(app::AppState& state, const core::StaffBarData& bar);
// True when the edit changed the bar and it was stored.
bool edit_staff_bar(app::AppState& state, std::string_view id, const core::StaffEdit& edit);
// Moving to another bar drops the note selection; the bar becomes the
// pressed item.
void set_current_staff(app::AppState& state, const std::string& id);
std::optional<std::pair<records::StaffNoteSelection, core::StaffBarData>> selected_staff_note(app::AppState& state);
// The selected event one place earlier (-1) or later (+1), the selection
// following it.
bool move_selected_staff_note(app::AppState& state, int delta);
// Arms the time (none clears it) and sets it on the pressed or current bar;
// an invalid time changes nothing.
bool set_staff_time(app::AppState& state, std::optional<core::TimeSig> time);

// The armed settings: read, and changed with the settings saved at once.
const core::StaffArmed& staff_armed(const app::AppState& state);
void change_staff_armed(app::AppState& state, const core::StaffArmed& armed);

// The note card's edits. A step move (+-1 a step, +-7 an octave) of the
// selected head, the selection following the head; the selected event's
// stem turned the other way; the selected head, or the event when it is its
// only head or no head is selected, deleted and the selection cleared.
bool move_selected_staff_head(app::AppState& state, int steps);
bool flip_selected_staff_stem(app::AppState& state);
bool delete_selected_staff_note(app::AppState& state);

}  // namespace tolvarine::client::tools
