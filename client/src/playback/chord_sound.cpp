#include "tolvarine/client/playback/chord_sound.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/room_sharing.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"

namespace tolvarine::client::playback {

void toggle_chord_preview(app::AppState& state, const std::string& stamp_id, bool playing) {
  if (playing) {
    app::stop_chord_preview(state);
    return;
  }
  const auto stamp = tools::read_chord_stamp(state, stamp_id);
  if (!stamp) return;
  const std::uint8_t audience = app::record_of<tools::ToolState>(state).stamps.chord_audience;
  const bool hosting = app::hosts_room(app::record_of<app::DocumentRecord>(state));
  const core::PlaybackInstrument instrument = app::instrument_in_use(state);
  if (hosting && audience != 0) app::share_chord_with_room(state, *stamp, instrument);
  app::play_chord_preview(state, stamp_id, core::chord_audition_notes(stamp->chord), instrument,
                          hosting && audience == 1);
}

}  // namespace tolvarine::client::playback
