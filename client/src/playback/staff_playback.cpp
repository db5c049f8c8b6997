#include "tolvarine/client/playback/staff_playback.hpp"

#include <utility>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/core/staff_bars/duration.hpp"
#include "tolvarine/core/staff_bars/notes.hpp"

namespace tolvarine::client::tools {

bool staff_playing(app::AppState& state, std::string_view id) {
  app::StaffPlayerSlot& slot = app::record_of<app::NotePlayersRecord>(state).staff;
  return slot.staff_id == id && app::player_sounding(slot.player);
}

void toggle_staff_playback(app::AppState& state, const std::string& id) {
  if (staff_playing(state, id)) {
    app::stop_staff_playback(state);
    return;
  }
  std::optional<core::StaffBarData> bar = get_staff_bar(state, id);
  if (!bar) return;
  const core::PlaybackInstrument instrument = app::instrument_in_use(state);
  const core::StaffBarDuration length = core::staff_bar_duration(*bar, app::metronome_tempo(state));
  app::quiet_players_for_preview(state);
  auto started = app::start_note_playback(state, core::staff_bar_notes(*bar, instrument), length.tempo, instrument,
                                          length.seconds);
  if (!started) {
    app::show_sound_failure(state, started.error());
    return;
  }
  app::StaffPlayerSlot& slot = app::record_of<app::NotePlayersRecord>(state).staff;
  slot.player.emplace(std::move(*started));
  slot.staff_id = id;
  slot.bar = std::move(bar);
  slot.bpm = length.tempo;
}

}  // namespace tolvarine::client::tools
