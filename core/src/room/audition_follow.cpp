/*
 * Keeps a RoomAuditionSlot in step with the audition states and note taps of a room, and returns
 * the steps a caller should apply to its player. No player is touched here. needs_new_room_player
 * compares a state with what remember_room_player stored, so the slot must be recorded after each
 * attempt to start one.
 */
#include "tolvarine/core/room/audition_follow.hpp"

#include <cmath>

#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::core {

// Keyframes, page and elapsed time are left out of the comparison, so a change in those alone
// keeps the current player.
bool needs_new_room_player(const RoomAuditionSlot& slot, const RoomAuditionState& state) {
  return !(slot.kind == RoomAuditionSlot::Kind::Player && slot.notes == state.notes && slot.bpm == state.bpm &&
           slot.speed == state.speed && slot.instrument == state.instrument);
}

std::uint16_t room_audition_tempo(const RoomAuditionState& state) { return scaled_bpm(state.bpm, state.speed); }

float room_audition_end_secs(const RoomAuditionState& state) {
  // This is the end of the whole audition provided the keyframes are in time order.
  return state.keyframes.empty() ? 0.0f : state.keyframes.back().end_secs;
}

void remember_room_player(RoomAuditionSlot& slot, const RoomAuditionState& state, bool started) {
  // After a failed start the values are still stored, but Idle makes needs_new_room_player return
  // true next time.
  slot.kind = started ? RoomAuditionSlot::Kind::Player : RoomAuditionSlot::Kind::Idle;
  slot.sender = state.sender;
  slot.notes = state.notes;
  slot.keyframes = state.keyframes;
  slot.bpm = state.bpm;
  slot.speed = state.speed;
  slot.instrument = state.instrument;
  slot.page_index = state.page_index;
  slot.position = state.elapsed_secs;
  slot.waypoint.reset();
}

std::optional<RoomPlayerSteps> room_player_steps(RoomAuditionSlot& slot, const RoomAuditionState& state,
                                                 bool locally_muted, bool player_stopped, float player_position) {
  if (slot.kind == RoomAuditionSlot::Kind::Absent) return std::nullopt;
  slot.position = state.elapsed_secs;
  slot.pitch_label.reset();
  // An idle slot still takes the new position, but has no player to steer.
  if (slot.kind != RoomAuditionSlot::Kind::Player) return std::nullopt;
  RoomPlayerSteps steps;
  steps.muted = locally_muted;
  if (state.is_paused) {
    steps.stop = true;
    steps.seek_secs = state.elapsed_secs;
    return steps;
  }
  // Small drift is tolerated to avoid constant seeking: a player at 10.0 against a state of 10.2
  // plays on, while one against 10.3 seeks.
  if (player_stopped || std::abs(player_position - state.elapsed_secs) > 0.25f) steps.seek_secs = state.elapsed_secs;
  steps.resume = true;
  return steps;
}

RoomTapSteps follow_room_note_tap(RoomAuditionSlot& slot, std::optional<TapMarker>& marker, std::uint64_t& tap_count,
                                  const RoomAuditionNoteTap& tap, bool locally_muted,
                                  std::chrono::steady_clock::time_point now) {
  RoomTapSteps steps;
  steps.sound = !locally_muted;
  marker = TapMarker{
      tap.pitch_name, now, std::chrono::milliseconds(1250), tap.page_index, Point{tap.waypoint_x, tap.waypoint_y},
      tap.midi};
  ++tap_count;
  // With keyframes on the tapped page the audition is kept and just moved to the tapped onset.
  // Otherwise the slot is replaced by an idle one for this note.
  if (slot.kind != RoomAuditionSlot::Kind::Absent && !slot.keyframes.empty() && slot.page_index == tap.page_index) {
    slot.position = tap.onset_secs;
    if (slot.kind == RoomAuditionSlot::Kind::Player) steps.stop_and_seek_secs = tap.onset_secs;
    return steps;
  }
  // Must be read before the slot is reset on the next line, which loses the old kind.
  steps.drop_player = slot.kind == RoomAuditionSlot::Kind::Player;
  slot = RoomAuditionSlot{};
  slot.kind = RoomAuditionSlot::Kind::Idle;
  slot.sender = tap.sender;
  slot.pitch_label = tap.pitch_name;
  slot.page_index = tap.page_index;
  slot.waypoint = Point{tap.waypoint_x, tap.waypoint_y};
  slot.position = tap.onset_secs;
  slot.instrument = tap.instrument;
  return steps;
}

}  // namespace tolvarine::core
