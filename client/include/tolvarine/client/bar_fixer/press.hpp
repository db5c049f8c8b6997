#pragma once
// Presses on the page under the bar fixer and the note tools acting on what
// is selected. A tap means what the inspector's tab makes of it: a note or
// bar in Notes, the unnamed sign under the point in Signs, the font of the
// text under it in Fonts, the handle between two lines in Lines. A press
// that becomes a drag takes up a note and moves it by staff steps.

#include <cstdint>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/patch_engine/note_patches.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// A tap at a point of a page (page fractions) with the bar fixer as the
// tool; whether it hit anything.
// `now_ms` stamps a join or split of lines stored by the Lines tab.
bool bar_fixer_press(app::AppState& state, toolkit::Context* context, std::uint64_t page, float x, float y,
                     std::int64_t now_ms);

// The start of a drag on the page, the drag's frames with the pointer's
// height (a page fraction) and its end, which makes the move one step of
// the bar fixer's history.
void pointer_down(app::AppState& state, toolkit::Context* context, std::uint64_t page, float x, float y);
void bar_fixer_drag(app::AppState& state, toolkit::Context* context, float y);
void drag_end(app::AppState& state, toolkit::Context* context);
// Whether a drag of the bar fixer is moving a note.
bool bar_fixer_dragging(const app::AppState& state);

// A press on a passage's measure chip: the measure numbered `bar` among the
// bars of `staff` on the page (from 1) selected in the bar fixer's session,
// and then the score's playback reset; whether it was selected (false, the
// selection kept, without that measure or a reading).
bool select_measure(app::AppState& state, toolkit::Context* context, std::uint64_t page, std::uint32_t bar,
                    std::uint32_t staff);

// One note tool on the selection (a placed note, a drafted slur or the
// selected read note), recorded as one step of the history.
void apply_to_selection(app::AppState& state, toolkit::Context* context, const core::NoteEdit& edit);
// The selected or last placed note moved by diatonic steps (up positive).
void step_note(app::AppState& state, toolkit::Context* context, std::int8_t steps);
// The length ring's and the pitch entry's choices for the selected read
// note, each one step when the session takes it.
void set_note_length(app::AppState& state, toolkit::Context* context, std::uint32_t num, std::uint32_t den);
void set_note_pitch(app::AppState& state, toolkit::Context* context, std::string_view text);
// Delete under the bar fixer: erases what is selected there; false (nothing
// done) when the bar fixer is not the tool or has nothing to erase.
bool delete_key(app::AppState& state, toolkit::Context* context);

}  // namespace tolvarine::client::bar_fixer
