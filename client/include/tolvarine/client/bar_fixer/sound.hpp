#pragma once
// The bar fixer's sound in the program: the selected bar played and paused
// (`toggle_bar_playback`), a single note sounded on its own (a tapped note,
// `play_single_note`) and "Play this note" walking the bar note by note.
// One thing sounds at a time: these players start after the others stop,
// and stop_other_players stops them.

#include <cstdint>
#include <utility>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::bar_fixer {

// The length of a single tapped note, handed to the note player.
inline constexpr float kSingleNoteSecs = 0.45f;

// The bar player is there, has not played to its end and is not paused.
bool bar_player_playing(app::AppState& state);

// Play: starts the selected bar (with the bars the session reaches), or
// resumes a paused one whose notes have not changed. Pause: holds it and
// keeps how far it got in the bar's progress. Whether the bar sounds now.
bool toggle_bar_playback(app::AppState& state);

// The bar's position and length in seconds as the card shows them: live
// while it plays, else as it was left.
std::pair<float, float> bar_progress_shown(app::AppState& state);

// Sounds one MIDI note on the instrument (0 classical guitar, 1 piano, 2
// violin); a failure leaves its "⚠️ " text and no player.
void play_single_note(app::AppState& state, std::uint8_t midi, std::uint8_t instrument);

// "Play this note": the selected note sounds, or the next one when it was
// the note played last; the page turns to a note on another page. Whether
// a note sounds.
bool bar_fixer_play_note(app::AppState& state, toolkit::Context* context);

// Drops the bar and note players (part of stop_other_players).
void stop_players(app::AppState& state);

// What every bar fixer call does after the session is back: the note it
// left pending sounds (an octave lower on the classical guitar when the
// session asks), and a bar that was sounding starts again when the view
// changed between the bar as printed and as marked.
void after_bar_fixer_call(app::AppState& state, bool was_comparing_printed);

// The frame's step (part of step_note_players): a note player that has
// played to its end is dropped; repaints while the bar or a note sounds.
void step_players(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
