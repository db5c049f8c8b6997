/*
 * Exercises the slot that tracks the player of a room's running audition. Remembering a player
 * fills the slot from the state; later states are compared with it to keep, seek, pause or replace
 * that player. Tapped notes go through the same kind of slot, and also leave a marker and raise a
 * counter. Both tests carry one slot from step to step, so the order of calls matters.
 */
#include "tolvarine/core/room/audition_follow.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

RoomAuditionState running_state() {
  RoomAuditionState s;
  s.sender = "host";
  s.running = true;
  s.bpm = 90;
  s.instrument = AuditionInstrument::Piano;
  ScoreNote note;
  note.midi = 60;
  s.notes = {note};
  // This keyframe ends at 2.5 s, which is where the passage's end of 2.5 s comes from.
  s.keyframes = {DialKeyframe{0, 2.5f, 0, 0, 0, 0, 0, 0, {}}};
  s.page_index = 1;
  s.elapsed_secs = 1.0f;
  return s;
}

TEST(RoomAuditionFollowing, PlayersAreKeptSeekedPausedAndReplaced) {
  RoomAuditionSlot slot;
  RoomAuditionState state = running_state();
  EXPECT_TRUE(needs_new_room_player(slot, state));
  EXPECT_EQ(room_audition_end_secs(state), 2.5f);
  remember_room_player(slot, state, true);
  EXPECT_FALSE(needs_new_room_player(slot, state));
  state.instrument = AuditionInstrument::Violin;
  EXPECT_TRUE(needs_new_room_player(slot, state));
  // Back to the remembered instrument, so the steps below apply to a kept player.
  state.instrument = AuditionInstrument::Piano;

  // 0.2 s off: no seek; 0.3 s off or stopped: seek; then it plays on.
  EXPECT_EQ(room_player_steps(slot, state, false, false, 1.2f), (RoomPlayerSteps{false, false, std::nullopt, true}));
  EXPECT_EQ(room_player_steps(slot, state, true, false, 1.3f), (RoomPlayerSteps{true, false, 1.0f, true}));
  EXPECT_EQ(room_player_steps(slot, state, false, true, 1.0f), (RoomPlayerSteps{false, false, 1.0f, true}));
  // A pause seeks even when the player already stands at the room's 1.0 s.
  state.is_paused = true;
  EXPECT_EQ(room_player_steps(slot, state, false, false, 1.0f), (RoomPlayerSteps{false, true, 1.0f, false}));

  // A player that failed leaves the slot idle: no steps come back, and the next check asks for a
  // new player.
  RoomAuditionSlot failed;
  remember_room_player(failed, state, false);
  EXPECT_EQ(failed.kind, RoomAuditionSlot::Kind::Idle);
  EXPECT_FALSE(room_player_steps(failed, state, false, false, 0));
  EXPECT_TRUE(needs_new_room_player(failed, state));
}

TEST(RoomAuditionFollowing, TappedNotesMarkMoveOrReplaceThePlayer) {
  RoomAuditionSlot slot;
  remember_room_player(slot, running_state(), true);
  std::optional<TapMarker> marker;
  std::uint64_t taps = 0;
  const auto now = std::chrono::steady_clock::now();
  // Page 1 is also the remembered passage's page, so the existing player is moved to the tap's
  // onset, 1.75 s.
  RoomAuditionNoteTap tap{"host", 1, 64, "E4", 0.5f, 0.25f, AuditionInstrument::Piano, 1.75f};

  // Muted: nothing sounds, but the marker is left and the player moves.
  EXPECT_EQ(follow_room_note_tap(slot, marker, taps, tap, true, now), (RoomTapSteps{false, 1.75f, false}));
  EXPECT_EQ(marker->midi, 64);
  EXPECT_EQ(marker->lifetime, std::chrono::milliseconds(1250));
  EXPECT_EQ(slot.position, 1.75f);
  EXPECT_EQ(taps, 1u);

  tap.page_index = 4;  // another page than the passage's: the player goes, the slot waits at the tap
  EXPECT_EQ(follow_room_note_tap(slot, marker, taps, tap, false, now), (RoomTapSteps{true, std::nullopt, true}));
  EXPECT_EQ(slot.kind, RoomAuditionSlot::Kind::Idle);
  EXPECT_EQ(slot.pitch_label, "E4");
  EXPECT_EQ(slot.bpm, 0);
  EXPECT_TRUE(slot.keyframes.empty());
  EXPECT_EQ(taps, 2u);
}

}  // namespace
}  // namespace tolvarine::core
