/*
 * Sends the host's own audition to the room: the passage with its playing state, and single note
 * taps. The audience setting decides who hears it, and the two predicates built on
 * hosts_joined_room turn that setting into "shared" and "silent here". share_state takes a
 * snapshot of the current audition record, so callers change the record first and share
 * afterwards, except when they announce a stop.
 */
#include "tolvarine/client/audition/room_sharing.hpp"

#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"

namespace tolvarine::client::audition {

bool hosts_joined_room(const app::AppState& state) {
  return app::hosts_room(state.document) && app::record_of<room_link::RoomsState>(state).live.link.joined();
}

bool shared_with_room(const app::AppState& state) {
  // The audience alone is not enough: outside a joined room that this user hosts, the audition
  // counts as private whatever the setting says.
  return app::record_of<audition::AuditionRecord>(state).room_audience != kAuditionJustMe && hosts_joined_room(state);
}

bool for_room_only(const app::AppState& state) {
  return app::record_of<audition::AuditionRecord>(state).room_audience == kAuditionRoom && hosts_joined_room(state);
}

void share_state(app::AppState& state, std::uint8_t kind) {
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  const core::RoomLink& link = app::record_of<room_link::RoomsState>(state).live.link;
  // Checks the link but not the audience, so callers test shared_with_room themselves.
  if (!link.joined() || link.room_code.empty() || !commands) return;
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  const std::optional<core::audition::AuditionPassage>& passage = a.passage;
  core::RoomAuditionState out;
  out.sender = state.history.config.username;
  // A selection runs as soon as there is a passage, a player share also needs a player, and
  // kShareStopped never runs.
  out.running = passage && (kind == kShareSelection || (kind == kSharePlayer && a.player));
  out.is_paused = a.player && core::score_player_is_stopped(*a.player);
  out.bpm = 0;
  out.speed = 1.0f;
  out.instrument = core::AuditionInstrument::Piano;
  if (passage) {
    out.bpm = passage->bpm;
    out.speed = passage->speed;
    out.instrument = static_cast<core::AuditionInstrument>(passage->instrument);
    out.page_index = passage->page_index;
    // Notes and keyframes travel only with a running state; a stop message carries just the
    // passage's settings and page.
    if (out.running) {
      out.notes = passage->score_notes;
      out.keyframes = passage->keyframes;
    }
  }
  // A stopped or absent player has no moving position to read, so the remembered resume point is
  // sent instead.
  out.elapsed_secs = a.player && !out.is_paused ? core::playback_position_secs(*a.player) : a.resume_secs;
  (void)commands.send(core::msg::AuditionState{link.room_code, out.sender, core::encode_audition_state(out)});
}

void set_audience(app::AppState& state, std::uint8_t audience) {
  AuditionRecord& a = app::record_of<audition::AuditionRecord>(state);
  if (audience == a.room_audience) return;
  // The stop must go out while the old audience is still set, since shared_with_room reads it.
  // Going from one shared audience to another sends a stop and then the player's state; going to
  // just me sends the stop alone.
  if (shared_with_room(state)) share_state(state, kShareStopped);
  a.room_audience = audience;
  // Worked out after the change: when only the room should hear, the local player keeps running
  // muted, so its position can still be shared.
  const bool silent = for_room_only(state);
  if (a.player) core::set_score_player_muted(*a.player, silent);
  if (silent) playback::stop_chord_preview(state);
  if (shared_with_room(state)) share_state(state, kSharePlayer);
}

void share_note_tap(app::AppState& state, const core::audition::PassageNote& note, std::uint8_t midi) {
  auto& commands = app::record_of<room_link::RoomsState>(state).connection.commands;
  if (!shared_with_room(state) || !commands || !app::record_of<audition::AuditionRecord>(state).passage) return;
  core::RoomAuditionNoteTap tap;
  tap.sender = state.history.config.username;
  tap.page_index = app::record_of<audition::AuditionRecord>(state).passage->page_index;
  tap.midi = midi;
  tap.pitch_name = note.name;
  tap.waypoint_x = note.x;
  tap.waypoint_y = note.y;
  tap.instrument = static_cast<core::AuditionInstrument>(
      app::record_of<audition::AuditionRecord>(state).passage->instrument);
  // The onset lets the receivers place their own clip player at the tapped note.
  tap.onset_secs = note.onset_secs;
  const std::string& code = app::record_of<room_link::RoomsState>(state).live.link.room_code;
  (void)commands.send(core::msg::AuditionNoteTap{code, tap.sender, core::encode_note_tap(tap)});
}

}  // namespace tolvarine::client::audition
