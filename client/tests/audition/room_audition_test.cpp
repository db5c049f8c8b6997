// Hearing the room owner's audition here: the player its states start,
// keep, pause and drop, the tapped notes and chords, and what a member's
// numbers may make this program render; one state arrives through the room
// test service from the owner.
#include "tolvarine/client/audition/room_audition.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>

#include "../frame/frame_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::client::audition {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;

core::RoomAuditionState passage(bool running = true) {
  core::RoomAuditionState s;
  s.sender = "teacher";
  s.running = running;
  s.bpm = 120;
  s.speed = 1;
  s.instrument = core::AuditionInstrument::Piano;
  for (std::uint32_t i = 0; i < 8; ++i) s.notes.push_back(core::ScoreNote{std::uint8_t(60 + i), i, 4, 1, 4});
  core::DialKeyframe k;
  k.t_secs = 0;
  k.end_secs = 4;
  s.keyframes = {k};
  s.page_index = 1;
  s.elapsed_secs = 0.5f;
  return s;
}

struct Listener {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  Listener() {
    state.audio_output_mode = core::kAudioSimulatedClock;
    state.history.config.username = "ana";
  }
  const void* player() {
    auto& p = app::record_of<room_link::RoomsState>(state).audition_player;
    return p ? p->shared.get() : nullptr;
  }
  bool stopped() {
    return core::score_player_is_stopped(*app::record_of<room_link::RoomsState>(state).audition_player);
  }
  float position() {
    return core::playback_position_secs(*app::record_of<room_link::RoomsState>(state).audition_player);
  }
  // The tempo and instrument the player renders with.
  int bpm() { return app::record_of<room_link::RoomsState>(state).audition_player->bpm; }
  core::PlaybackInstrument instrument() {
    return app::record_of<room_link::RoomsState>(state).audition_player->instrument;
  }
  // How long the player's clip is once its worker has rendered it all; a
  // negative length when it never did within a minute.
  double rendered_secs() {
    auto& shared = *app::record_of<room_link::RoomsState>(state).audition_player->shared;
    const bool rendered = wait_until(
        [&] {
          const std::scoped_lock lock(shared.mutex);
          return shared.rendered_to_end;
        },
        std::chrono::seconds(60));
    if (!rendered) return -1;
    const std::scoped_lock lock(shared.mutex);
    return static_cast<double>(shared.base + shared.samples->size()) / core::kSimulatedSampleRate;
  }
  ~Listener() {
    app::record_of<room_link::RoomsState>(state).audition_player.reset();
    app::record_of<room_link::RoomsState>(state).audition_tap_player.reset();
    app::record_of<playback::NotePlayersRecord>(state).chord.player.reset();
    platform::wait_for_render_workers();
  }
};

TEST(RoomAudition, StatesStartKeepPauseAndDropThePlayer) {
  Listener l;
  audition::apply_room_state(l.state, passage());
  const void* first = l.player();
  ASSERT_TRUE(first);
  // Held, so that a player made later cannot take the first one's place in
  // memory and pass for it.
  const auto first_held = app::record_of<room_link::RoomsState>(l.state).audition_player->shared;
  EXPECT_EQ(app::record_of<room_link::RoomsState>(l.state).audition_slot.kind, core::RoomAuditionSlot::Kind::Player);
  EXPECT_FALSE(l.stopped());
  EXPECT_NEAR(l.position(), 0.5f, 0.25f);
  // The same passage keeps its player; another instrument starts a new one.
  auto same = passage();
  same.elapsed_secs = 1.0f;
  audition::apply_room_state(l.state, same);
  EXPECT_EQ(l.player(), first);
  auto violin = passage();
  violin.instrument = core::AuditionInstrument::Violin;
  audition::apply_room_state(l.state, violin);
  ASSERT_TRUE(l.player());
  EXPECT_EQ(l.instrument(), core::PlaybackInstrument::Violin) << "a new player for the violin";
  // Paused: held at the room's place.
  auto paused = violin;
  paused.is_paused = true;
  paused.elapsed_secs = 2.0f;
  audition::apply_room_state(l.state, paused);
  EXPECT_TRUE(l.stopped());
  EXPECT_NEAR(l.position(), 2.0f, 0.01f);
  // Muted here: it runs on in silence; a state that is not running drops it.
  audition::mute_room_audition(l.state, true);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(l.state).audition_player->shared->muted);
  audition::apply_room_state(l.state, passage(false));
  EXPECT_FALSE(l.player());
  EXPECT_EQ(app::record_of<room_link::RoomsState>(l.state).audition_slot.kind, core::RoomAuditionSlot::Kind::Absent);
}

TEST(RoomAudition, ATappedNoteShowsItsNameMovesThePlayerOnItsPageAndIdlesItElsewhere) {
  Listener l;
  audition::apply_room_state(l.state, passage());
  audition::mute_room_audition(l.state, true);
  core::RoomAuditionNoteTap tap{"teacher", 1, 64, "E4", 0.25f, 0.5f, core::AuditionInstrument::Piano, 1.5f};
  audition::apply_room_note_tap(l.state, tap);
  // Muted: nothing sounds, but the name shows and the player moves there.
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(l.state).audition_tap_player);
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash->label, "E4");
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash->page_index, 1u);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash->x, 0.25f);
  const std::uint64_t key = app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash->key;
  EXPECT_TRUE(l.stopped());
  EXPECT_NEAR(l.position(), 1.5f, 0.01f);
  // Unmuted, a tap on another page sounds and leaves the slot idle.
  audition::mute_room_audition(l.state, false);
  tap.page_index = 3;
  audition::apply_room_note_tap(l.state, tap);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(l.state).audition_tap_player);
  EXPECT_FALSE(l.player());
  EXPECT_EQ(app::record_of<room_link::RoomsState>(l.state).audition_slot.kind, core::RoomAuditionSlot::Kind::Idle);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(l.state).note_flash->key, key + 1);
}

TEST(RoomAudition, ChordsSoundForOthersAloneAndNotWhileMuted) {
  struct Case {
    const char* what;
    std::string sender;
    bool host;
    bool muted;
    bool sounds;
  } cases[] = {
      {"another member", "teacher", false, false, true},
      {"the user's own", "ana", false, false, false},
      {"while hosting", "teacher", true, false, false},
      {"muted here", "teacher", false, true, false},
  };
  for (const auto& c : cases) {
    Listener l;
    app::record_of<room_link::RoomsState>(l.state).live.link = {core::RoomPhase::Joined, "R1", c.host, false};
    app::record_of<room_link::RoomsState>(l.state).audition_muted = c.muted;
    audition::play_room_chord(l.state, c.sender,
                              {c.sender, "chord-1", 0, {60, 64, 67}, core::AuditionInstrument::Piano, "C"});
    EXPECT_EQ(app::record_of<playback::NotePlayersRecord>(l.state).chord.player.has_value(), c.sounds) << c.what;
  }
}

// A member's numbers are bounded before they play: an hour-long note, an
// end a billion seconds away and a place that is not a number make a clip of
// at most the renderer's longest note and a trailing rest, played from 0.
TEST(RoomAudition, AMembersLongNoteAndFarEndRenderABoundedClip) {
  Listener l;
  auto huge = passage();
  huge.bpm = 30;
  huge.notes = {core::ScoreNote{60, 0, 1, 480, 1}};  // 480 whole notes at 30 a minute: an hour
  huge.keyframes.back().end_secs = 1e9f;
  huge.elapsed_secs = std::numeric_limits<float>::quiet_NaN();
  audition::apply_room_state(l.state, huge);
  ASSERT_TRUE(l.player());
  EXPECT_EQ(app::record_of<room_link::RoomsState>(l.state).audition->elapsed_secs, 0.0f);
  auto& shared = *app::record_of<room_link::RoomsState>(l.state).audition_player->shared;
  ASSERT_TRUE(wait_until(
      [&] {
        const std::scoped_lock lock(shared.mutex);
        return shared.rendered_to_end;
      },
      std::chrono::seconds(60)));
  const std::scoped_lock lock(shared.mutex);
  const double secs = static_cast<double>(shared.base + shared.samples->size()) / core::kSimulatedSampleRate;
  EXPECT_LE(secs, 32.0 + 2.0 + audition::kRoomAuditionTrailingSecs);
  EXPECT_GE(secs, 32.0);
}

// The owner's times are at the owner's speed: at half speed the eight
// quarter notes at 120 a minute last eight seconds here too, and a new speed
// starts a new player.
TEST(RoomAudition, TheOwnersSpeedIsPlayedHere) {
  Listener l;
  auto slow = passage();
  slow.speed = 0.5f;
  audition::apply_room_state(l.state, slow);
  ASSERT_TRUE(l.player());
  EXPECT_EQ(l.bpm(), 60) << "120 a minute at half speed";
  EXPECT_GE(l.rendered_secs(), 7.9);
  // At the owner's full speed the new player's clip is half as long.
  audition::apply_room_state(l.state, passage());
  ASSERT_TRUE(l.player());
  EXPECT_EQ(l.bpm(), 120);
  const double secs = l.rendered_secs();
  EXPECT_GE(secs, 3.9);
  EXPECT_LT(secs, 7.9);
}

// The room owner's state comes through the room: a guest's program plays it.
TEST(RoomAudition, TheOwnersStateThroughTheRoomStartsThePlayerHere) {
  RoomService service;
  rooms::Teacher teacher(service.url(), "AUDIT1");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  frame::FrameRig rig;
  auto& s = rig.state();
  s.history.config.username = "ana";
  s.test_session = true;
  s.audio_output_mode = core::kAudioSimulatedClock;
  rooms::join_room(s, rig.runner.context(), "AUDIT1");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).connected() &&
           app::record_of<room_link::RoomsState>(s).live.presence_names.names.count("teacher") > 0;
  }));
  teacher.connection.commands.send(
      core::msg::AuditionState{"AUDIT1", "teacher", core::encode_audition_state(passage())});
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).audition_player.has_value(); }));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).audition_slot.sender, "teacher");
  teacher.connection.commands.send(
      core::msg::AuditionState{"AUDIT1", "teacher", core::encode_audition_state(passage(false))});
  ASSERT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(s).audition_player.has_value(); }));
  platform::wait_for_render_workers();
}

}  // namespace
}  // namespace tolvarine::client::audition
