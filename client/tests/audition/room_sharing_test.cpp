// The host's passage audition heard in the room: what a real Yjs member of
// the room receives while the host plays, pauses, taps a note and stops, for
// each audience the host picks, and what sounds on the host's own device.

#include "tolvarine/client/audition/room_sharing.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "../frame/frame_rig.hpp"
#include "../playback/playback_rig.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"

namespace tolvarine::client::audition {
namespace {

using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

struct HostedAudition : ::testing::Test {
  RoomService service;
  frame::FrameRig rig;
  playback::HandClock clock;
  std::string code;
  std::optional<YjsMember> ben;

  app::AppState& s() { return rig.state(); }
  void SetUp() override {
    auto& state = s();
    clock.attach(state);
    state.test_session = true;
    state.headless = true;
    state.history.config.username = "teacher";
    state.history.config.audition_bpm = 120;
    playback::open_three_pages(state);
    state.document.path = "/scores/three_pages.pdf";
    app::record_of<records::ToolState>(state).active_tool = records::kPassageAuditionTool;
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    rooms::create_room(state, rig.runner.context(), "Etude");
    ::unsetenv("CRDT_SERVER_URL");
    ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(state).connected(); }));
    code = std::get<app::RoomDocument>(state.document.source).room_code;
    ben.emplace(service.url(), code, "ben");
    // Bars 1 and 2 of page 0.
    const auto& page = state.document.reading->pages[0];
    audition::select_region(state, 0, page.measures.front().x0, page.staves[0].top, page.measures.back().x1,
                            page.staves[0].bottom);
    ASSERT_TRUE(app::record_of<audition::AuditionRecord>(state).passage &&
                app::record_of<audition::AuditionRecord>(state).passage->readable);
  }
  void TearDown() override {
    app::record_of<audition::AuditionRecord>(s()).player.reset();
    app::record_of<audition::AuditionRecord>(s()).note_player.reset();
    platform::wait_for_render_workers();
  }
  std::optional<core::RoomAuditionState> room_state() {
    return core::decode_audition_state(ben->last_text("AuditionState", "state_json"));
  }
  bool muted() {
    return app::record_of<audition::AuditionRecord>(s()).player &&
           app::record_of<audition::AuditionRecord>(s()).player->shared->muted;
  }
};

TEST_F(HostedAudition, PlayPauseTapAndStopReachTheRoomThatHearsIt) {
  auto& state = s();
  ASSERT_TRUE(audition::hosts_joined_room(state));
  // "Just me": the room hears nothing.
  ASSERT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(playback::player_rendered(app::record_of<audition::AuditionRecord>(state).player));
  clock.advance(1.0f);
  audition::pause_playback(state);
  rig.frame();

  // "Both": the room is told at once what plays (paused at one second).
  audition::set_audience(state, audition::kAuditionBoth);
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionState") >= 1; }));
  EXPECT_EQ(ben->seen("AuditionState"), 1u) << "nothing was sent for the host alone";
  auto paused = room_state();
  ASSERT_TRUE(paused);
  const auto& passage = *app::record_of<audition::AuditionRecord>(state).passage;
  EXPECT_EQ(paused->sender, "teacher");
  EXPECT_TRUE(paused->running);
  EXPECT_TRUE(paused->is_paused);
  EXPECT_NEAR(paused->elapsed_secs, 1.0f, 0.05f);
  EXPECT_EQ(paused->bpm, 120);
  EXPECT_EQ(paused->notes, passage.score_notes);
  EXPECT_EQ(paused->keyframes.size(), passage.keyframes.size());
  EXPECT_FALSE(muted());

  // Resumed, it runs; a tapped note reaches the room and sounds here too.
  ASSERT_TRUE(audition::start_playback(state));
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionState") >= 2; }));
  EXPECT_FALSE(room_state()->is_paused);
  const core::audition::PassageNote note = passage.notes[2];
  ASSERT_TRUE(audition::tap_passage_note(state, 0, note.x, note.y, 0.01f));
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(state).note_player);
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionNoteTap") >= 1 && ben->seen("AuditionState") >= 3; }));
  const auto tap = core::decode_note_tap(ben->last_text("AuditionNoteTap", "tap_json"));
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->pitch_name, "E4");
  EXPECT_EQ(tap->midi, note.midi);
  EXPECT_EQ(tap->onset_secs, note.onset_secs);
  EXPECT_EQ(tap->waypoint_x, note.x);
  const auto moved = room_state();
  EXPECT_TRUE(moved->is_paused) << "the tap holds the audition at the note";
  EXPECT_EQ(moved->elapsed_secs, note.onset_secs);

  // "Room": the room hears a stop, then the audition again; this device is
  // silent, and a tapped note sounds only in the room.
  const std::size_t before = ben->seen("AuditionState");
  audition::set_audience(state, audition::kAuditionRoom);
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionState") >= before + 2; }));
  EXPECT_TRUE(room_state()->running);
  EXPECT_TRUE(muted());
  app::record_of<audition::AuditionRecord>(state).note_player.reset();
  ASSERT_TRUE(audition::tap_passage_note(state, 0, note.x, note.y, 0.01f));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).note_player);
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionNoteTap") >= 2; }));

  // Stopped: the room's audition ends. The state the tap above sent may
  // still be on its way, so the wait is for the room to hear the stop.
  audition::halt_player(state);
  ASSERT_TRUE(wait_until([&] {
    const auto last = room_state();
    return last && !last->running;
  }));
  const auto stopped = room_state();
  EXPECT_FALSE(stopped->running);
  EXPECT_TRUE(stopped->notes.empty());
}

TEST_F(HostedAudition, BackToJustMeTheRoomIsToldItStoppedAndTheHostHearsItAgain) {
  auto& state = s();
  audition::set_audience(state, audition::kAuditionRoom);
  ASSERT_TRUE(audition::start_playback(state));
  EXPECT_TRUE(muted());
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionState") >= 2; }));
  audition::set_audience(state, audition::kAuditionJustMe);
  ASSERT_TRUE(wait_until([&] { return ben->seen("AuditionState") >= 3; }));
  EXPECT_FALSE(room_state()->running);
  EXPECT_FALSE(muted());
  // Playing on for the host alone sends nothing more.
  audition::pause_playback(state);
  ASSERT_TRUE(audition::start_playback(state));
  audition::halt_player(state);
  for (int i = 0; i < 10; ++i) rig.frame();
  EXPECT_EQ(ben->seen("AuditionState"), 3u);
}

// A member who does not host the room keeps the audition to themself, and
// the audience picker shows only to the host.
TEST(AuditionRoomSharing, OnlyTheRoomsHostSharesTheAudition) {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  state.document.source = app::RoomDocument{"ROOM42", {}, 1};
  app::record_of<room_link::RoomsState>(state).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  app::record_of<audition::AuditionRecord>(state).room_audience = audition::kAuditionRoom;
  EXPECT_FALSE(audition::hosts_joined_room(state));
  EXPECT_FALSE(audition::shared_with_room(state));
  EXPECT_FALSE(audition::for_room_only(state));
  state.document.room_host = app::record_of<room_link::RoomsState>(state).live.link.is_host = true;
  EXPECT_TRUE(audition::for_room_only(state));
  app::record_of<room_link::RoomsState>(state).live.link.phase = core::RoomPhase::Left;
  EXPECT_FALSE(audition::for_room_only(state)) << "a room left no longer silences the host";
}

}  // namespace
}  // namespace tolvarine::client::audition
