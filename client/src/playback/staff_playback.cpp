/*
 * Starts and stops the playing of a single staff bar. One slot in the note players record serves
 * all staves, so its staff_id tells which one the player belongs to.
 */
#include "tolvarine/client/playback/staff_playback.hpp"

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/core/staff_bars/duration.hpp"
#include "tolvarine/core/staff_bars/notes.hpp"

namespace tolvarine::client::playback {

bool staff_playing(app::AppState& state, std::string_view id) {
  playback::StaffPlayerSlot& slot = app::record_of<playback::NotePlayersRecord>(state).staff;
  return slot.staff_id == id && playback::player_sounding(slot.player);
}

void toggle_staff_playback(app::AppState& state, const std::string& id) {
  if (staff_playing(state, id)) {
    playback::stop_staff(state);
    return;
  }
  // A staff without a bar returns here, before other players are silenced.
  std::optional<core::StaffBarData> bar = tools::get_staff_bar(state, id);
  if (!bar) return;
  const core::PlaybackInstrument instrument = playback::instrument_in_use(state);
  const core::StaffBarDuration length = core::staff_bar_duration(*bar, playback::metronome_tempo(state));
  playback::quiet_players_for_preview(state);
  // The tempo comes from the computed duration, and the same value is stored in slot.bpm, so that
  // the event shown matches what is heard.
  auto started = playback::start_note_playback(state, core::staff_bar_notes(*bar, instrument), length.tempo, instrument,
                                               length.seconds);
  if (!started) {
    playback::show_sound_failure(state, started.error());
    return;
  }
  // The slot is filled only after a successful start.
  playback::StaffPlayerSlot& slot = app::record_of<playback::NotePlayersRecord>(state).staff;
  slot.player.emplace(std::move(*started));
  slot.staff_id = id;
  slot.bar = std::move(bar);
  slot.bpm = length.tempo;
}

}  // namespace tolvarine::client::playback
