/*
 * Starts players for single notes and short groups of notes, and looks after the staff and chord
 * slots in NotePlayersRecord. Each start goes through on_state_clock, so a simulated clock reaches
 * new players as well. A preview first quiets the other players, then starts its own, and fills
 * the chord slot only on success. The per-frame step empties a slot once its player has finished,
 * so a filled slot tells the rest of the code that something is playing.
 */
#include "tolvarine/client/playback/note_players.hpp"

#include <chrono>
#include <mutex>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::client::playback {

namespace {

// A chord's notes last half a whole note: a second at this tempo.
constexpr std::uint16_t kChordPreviewBpm = 120;

// A player on the simulated clock reads the state's clock, as every player
// of the state does.
Result<platform::ScorePlayer, std::string> on_state_clock(app::AppState& state,
                                                          Result<platform::ScorePlayer, std::string> started) {
  // A failed start passes through untouched, so callers still get the error text.
  if (!started) return started;
  if (auto& clock = started->clock; clock && app::record_of<playback::ScorePlaybackRecord>(state).simulated_now) {
    // The time source is swapped under the clock's own mutex. `last` is then read from the new
    // source, so that it and later readings belong to the same clock.
    const std::scoped_lock lock(clock->mutex);
    clock->now = app::record_of<playback::ScorePlaybackRecord>(state).simulated_now;
    clock->last = clock->now();
  }
  return started;
}

}  // namespace

// An instrument fixed in the settings wins over the toolbars. Without one, the guitar toolbar is
// asked before the violin toolbar, so with both shown the answer is the guitar, and with neither
// it is the piano.
core::PlaybackInstrument instrument_in_use(const app::AppState& state) {
  const core::HistoryConfig& config = state.history.config;
  if (config.audition_instrument.fixed) return *config.audition_instrument.fixed;
  if (app::record_of<records::ToolbarState>(state).guitar_toolbar_shown)
    return core::PlaybackInstrument::ClassicalGuitar;
  if (app::record_of<records::ToolbarState>(state).violin_toolbar_shown) return core::PlaybackInstrument::Violin;
  return core::PlaybackInstrument::Piano;
}

std::uint16_t metronome_tempo(const app::AppState& state) {
  return core::sanitize_metronome_config(state.history.config.metronome).bpm;
}

Result<platform::ScorePlayer, std::string> start_note_playback(app::AppState& state, std::vector<core::ScoreNote> notes,
                                                               std::uint16_t bpm, core::PlaybackInstrument instrument,
                                                               float length_secs, float start_secs) {
  return on_state_clock(state, platform::start_rendered_note_playback(state.audio_output_mode, std::move(notes), bpm,
                                                                      instrument, length_secs, start_secs));
}

Result<platform::ScorePlayer, std::string> start_single_note(app::AppState& state, std::uint8_t midi, float length_secs,
                                                             core::PlaybackInstrument instrument) {
  return on_state_clock(state, platform::start_note_player(state.audio_output_mode, midi, length_secs, instrument));
}

// An empty slot counts as silent, so callers need no check of their own.
bool player_sounding(std::optional<platform::ScorePlayer>& player) {
  return player && !core::score_player_is_finished(*player);
}

void show_sound_failure(app::AppState& state, const std::string& error) {
  app::set_status_text(state, "\u26A0\uFE0F " + error);
}

// Player, staff and bar are cleared together, so no id is left naming a staff that has no player.
void stop_staff(app::AppState& state) {
  StaffPlayerSlot& s = app::record_of<playback::NotePlayersRecord>(state).staff;
  s.player.reset();
  s.staff_id.reset();
  s.bar.reset();
}

void stop_chord_preview(app::AppState& state) {
  ChordPlayerSlot& c = app::record_of<playback::NotePlayersRecord>(state).chord;
  c.player.reset();
  c.stamp_id.reset();
}

void quiet_players_for_preview(app::AppState& state) {
  stop_other_players(state);
  // The passage player is stopped but stays in its slot along with its plan, unlike the staff and
  // chord players, whose slots are emptied.
  if (auto& passage = app::record_of<playback::ScorePlaybackRecord>(state).slot.player;
      passage && !core::score_player_is_stopped(*passage))
    core::score_player_stop(*passage);
}

bool play_chord_preview(app::AppState& state, std::string stamp_id, std::vector<core::ScoreNote> notes,
                        core::PlaybackInstrument instrument, bool muted) {
  // The other players are quieted before the start is tried, so after a failure they stay silent
  // and the status text shows why.
  quiet_players_for_preview(state);
  auto started = start_note_playback(state, std::move(notes), kChordPreviewBpm, instrument, 0);
  if (!started) {
    show_sound_failure(state, started.error());
    return false;
  }
  // Muting comes before the player is stored. A muted preview still fills the slot and runs to its
  // end, so it can be toggled off like an audible one.
  if (muted) core::set_score_player_muted(*started, true);
  ChordPlayerSlot& c = app::record_of<playback::NotePlayersRecord>(state).chord;
  c.player.emplace(std::move(*started));
  c.stamp_id = std::move(stamp_id);
  return true;
}

void step_note_players(app::AppState& state, toolkit::Context& context) {
  NotePlayersRecord& p = app::record_of<playback::NotePlayersRecord>(state);
  if (p.staff.player && !player_sounding(p.staff.player)) stop_staff(state);
  if (p.chord.player && !player_sounding(p.chord.player)) stop_chord_preview(state);
  // Checked after the finished slots are emptied. While a slot is filled, a frame is asked for
  // within 50 ms, so the end of a sound is noticed even when the user does nothing; with both
  // empty, no more frames are requested.
  if (p.staff.player || p.chord.player) context.request_repaint_after(std::chrono::milliseconds(50));
}

}  // namespace tolvarine::client::playback
