#pragma once
// The players that sound a few notes for this user alone beside the score
// player: the staff tool's bar and the chord tool's chord. One player sounds
// at a time: starting one stops the others and holds a passage that plays,
// and playing the score stops them (stop_other_players).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/playback/score_audio.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::playback {

// The staff bar being played: its id, a copy of it as it was when it
// started and the tempo it plays at.
struct StaffPlayerSlot {
  std::optional<platform::ScorePlayer> player;
  std::optional<std::string> staff_id;
  std::optional<core::StaffBarData> bar;
  std::uint16_t bpm = 0;
};

// The chord stamp whose chord sounds.
struct ChordPlayerSlot {
  std::optional<platform::ScorePlayer> player;
  std::optional<std::string> stamp_id;
};

struct NotePlayersRecord {
  StaffPlayerSlot staff;
  ChordPlayerSlot chord;
};

// The instrument sound is played in for this user: the settings' audition
// instrument, else the classical guitar while the guitar toolbar shows, the
// violin while the violin toolbar shows, else the piano.
core::PlaybackInstrument instrument_in_use(const app::AppState& state);

// The tempo the metronome is set to (its saved preferences made valid).
std::uint16_t metronome_tempo(const app::AppState& state);

// Renders and plays `notes` through the state's audio output (on the
// simulated clock the state's players read, when it uses no device), not
// looping, from `start_secs`; the device layer's error text when it cannot
// start.
Result<platform::ScorePlayer, std::string> start_note_playback(app::AppState& state, std::vector<core::ScoreNote> notes,
                                                               std::uint16_t bpm, core::PlaybackInstrument instrument,
                                                               float length_secs, float start_secs = 0);

// One note of `length_secs` (at most 1.5 s) in the same way.
Result<platform::ScorePlayer, std::string> start_single_note(app::AppState& state, std::uint8_t midi, float length_secs,
                                                             core::PlaybackInstrument instrument);

// A player is there and has not played to its end.
bool player_sounding(std::optional<platform::ScorePlayer>& player);

// "⚠️ " and the error on the status line, with the time.
void show_sound_failure(app::AppState& state, const std::string& error);

// The staff player is dropped (its output closes) and forgets its bar.
void stop_staff(app::AppState& state);
// The chord player is dropped and forgets its stamp.
void stop_chord_preview(app::AppState& state);
// Before a note player starts: every player but the score's stops
// (stop_other_players) and a passage that plays is held where it is.
void quiet_players_for_preview(app::AppState& state);

// Plays a chord stamp's notes together (half a whole note at 120 beats a
// minute), in silence when `muted` (the room hears it instead), after the
// other note players stop; the failure on the status line. True when it
// plays.
bool play_chord_preview(app::AppState& state, std::string stamp_id, std::vector<core::ScoreNote> notes,
                        core::PlaybackInstrument instrument, bool muted);

// The frame's step: a player that played to its end is dropped, repaints
// while one sounds; the bar fixer's players step with them.
void step_note_players(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::playback
