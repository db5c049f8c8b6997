#pragma once
// The bar fixer's commands behind the inspector's review and placing
// controls: confirming the selected bar or left-out note and taking it back,
// the same-issue offer, the note and rest values to place and their dot, the
// playback speed and note names kept in the settings, and closing the tool.

#include <cstdint>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// "Whole bar looks correct" and "Mark it in doubt again".
void bar_fixer_confirm_bar(app::AppState& state, toolkit::Context* context);
void bar_fixer_unconfirm_bar(app::AppState& state, toolkit::Context* context);
// "This note is correct" and "Leave it out again".
void bar_fixer_confirm_note(app::AppState& state, toolkit::Context* context);
void bar_fixer_unconfirm_note(app::AppState& state, toolkit::Context* context);
// The same-issue tick: confirming the selected bar also confirms the other
// bars in doubt for its reason (or no longer does).
void bar_fixer_offer_same_issue(app::AppState& state, bool offer);
// Whether the tick is shown ticked for the selected bar.
bool same_issue_offered(const core::BarFixerSession& session);

// The value to place next as a note or a rest; the same again stops
// placing.
void choose_note_value(app::AppState& state, toolkit::Context* context, std::uint32_t value);
void choose_rest_value(app::AppState& state, toolkit::Context* context, std::uint32_t value);
void toggle_dot(app::AppState& state, toolkit::Context* context);
// "Slur" turns the slur tool on or off; "Flip" bends the drafted slur the
// other way.
void toggle_slur(app::AppState& state, toolkit::Context* context);
void flip_slur(app::AppState& state, toolkit::Context* context);

// Stores the playback speed (clamped to 0.25 to 3, 1 for NaN) and saves the
// settings when it changed; a failed save is told on the status line.
void set_audition_speed(app::AppState& state, float speed);
// Letters to solfege names and back, saved at once.
void toggle_audition_note_names(app::AppState& state);

// The bar at a point of a page (a fraction of the page), as the reader
// numbers it; none off the bars, on a page not read or without a reading.
std::optional<core::BarLocation> bar_at(app::AppState& state, std::uint64_t page, float x, float y);

// Every frame while the bar fixer is the tool: the session takes up the
// current reading (a new one renumbers its bars) and commits its edit.
void refresh_session(app::AppState& state);

// "Undo last join or split": takes back the open score's last system edit
// of the current page from the account's overrides and saves them; with
// none the status line says so and nothing is saved.
void undo_system_edit(app::AppState& state, std::int64_t now_ms);

// The inspector's way out: a read-only room drops the draft; otherwise a
// draft is applied first, and when that fails the tool stays (false). Then
// the tool goes back to the passage audition when it was entered from it,
// or to none.
bool close_bar_fixer(app::AppState& state, toolkit::Context* context);

}  // namespace tolvarine::client::bar_fixer
