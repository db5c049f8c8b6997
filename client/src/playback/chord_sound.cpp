/*
 * Plays or ends the preview of a chord stamp and, for a host, passes the chord on to the joined
 * room. A toggle either empties the chord slot or reads the stamp, picks the instrument, sends the
 * chord if the audience setting asks for it, and starts the local player last. The room message
 * and the local sound come from the same stamp and the same instrument.
 */
#include "tolvarine/client/playback/chord_sound.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"

namespace tolvarine::client::playback {

namespace {

// A chord stamp's chord sent to the joined room for its members to hear
// (nothing without a joined room or a connection).
void share_chord_with_room(app::AppState& state, const core::ChordStampData& stamp,
                           core::PlaybackInstrument instrument) {
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  const core::RoomLink& link = app::record_of<room_link::RoomsState>(state).live.link;
  if (!link.joined() || link.room_code.empty() || !commands) return;
  const std::string json = core::chord_audition_for_stamp(stamp, state.history.config.username,
                                                          static_cast<core::AuditionInstrument>(instrument));
  // A chord without notes makes no message.
  if (auto message = core::chord_audition_message(link.room_code, json)) (void)commands.send(std::move(*message));
}

}  // namespace

void toggle_chord_preview(app::AppState& state, const std::string& stamp_id, bool playing) {
  if (playing) {
    // The stamp id plays no part here: there is one chord slot, so whichever preview it holds is
    // ended.
    playback::stop_chord_preview(state);
    return;
  }
  const auto stamp = tools::read_chord_stamp(state, stamp_id);
  // A stamp that cannot be read ends the call before any player is touched, so what sounds now
  // goes on.
  if (!stamp) return;
  const std::uint8_t audience = app::record_of<records::ToolState>(state).stamps.chord_audience;
  const bool hosting = app::hosts_room(app::record_of<app::DocumentRecord>(state));
  const core::PlaybackInstrument instrument = playback::instrument_in_use(state);
  // For a host, audience 0 sends nothing, 1 sends the chord and mutes the local player, and other
  // values send it and let it sound here too. Without hosting, the setting has no effect and the
  // chord is heard locally.
  if (hosting && audience != 0) share_chord_with_room(state, *stamp, instrument);
  playback::play_chord_preview(state, stamp_id, core::chord_audition_notes(stamp->chord), instrument,
                               hosting && audience == 1);
}

}  // namespace tolvarine::client::playback
