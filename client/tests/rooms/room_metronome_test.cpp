// The metronome in a live room: the host's metronome announced to the room
// (seen by a real Yjs member), and a member's click track that follows what
// the room's owner announced, muted here on request.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/room_sharing.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_pill.hpp"
#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

std::size_t seen(YjsMember& member, const std::string& name) { return member.seen(name); }

TEST(RoomMetronome, TheHostsMetronomeIsAnnouncedOnlyWhenShared) {
  RoomService service;
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  frame::FrameRig rig;
  auto& s = rig.state();
  s.test_session = true;
  s.headless = true;
  s.audio_output_mode = core::kAudioSimulatedClock;
  s.history.config.username = "teacher";
  s.document.pdf_bytes = rooms::score_pdf();
  s.document.path = "/scores/Etude.pdf";
  rooms::create_room(s, rig.runner.context(), "Etude");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  YjsMember ben(service.url(), code, "ben");
  ASSERT_TRUE(wait_until([&] { return ben.ask("status", "status").find("\"open\":true") != std::string::npos; }));

  // Just for the host: nothing goes to the room.
  metronome::toggle_metronome(s);
  ASSERT_EQ(app::record_of<metronome::MetronomeRuntime>(s).mode, core::MetronomeMode::Local);
  rig.frame();
  // Shared: the pulse trainer, then the state, at once.
  metronome::set_audience(s, core::MetronomeAudience::Everyone);
  EXPECT_TRUE(wait_until([&] { return seen(ben, "MetronomeState") >= 1 && seen(ben, "MetronomePulse") >= 1; }));
  // For the members only, the host's own click becomes a silent clock.
  metronome::set_audience(s, core::MetronomeAudience::Viewers);
  EXPECT_TRUE(metronome::host_click_is_silent(s));
  EXPECT_TRUE(app::record_of<metronome::MetronomeRuntime>(s).click_track.has_value());
  const std::size_t before = seen(ben, "MetronomeState");
  metronome::toggle_metronome(s);  // stopped: the room is told it no longer hears it
  EXPECT_TRUE(wait_until([&] { return seen(ben, "MetronomeState") > before; }));
}

TEST(RoomMetronome, AMemberFollowsTheOwnersMetronomeUntilMutingIt) {
  RoomService service;
  rooms::Teacher teacher(service.url(), "TICK12");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
  frame::FrameRig rig;
  auto& s = rig.state();
  s.test_session = true;
  s.audio_output_mode = core::kAudioSimulatedClock;
  s.history.config.username = "ana";
  rooms::join_room(s, rig.runner.context(), "TICK12");
  ::unsetenv("CRDT_SERVER_URL");
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(s).connected() &&
           !app::record_of<room_link::RoomsState>(s).live.presence_names.names.empty();
  }));

  core::msg::MetronomeState state;
  state.room_code = "TICK12";
  state.user = "teacher";
  state.running = true;
  state.bpm = 96;
  state.beats = 3;
  state.audience = core::MetronomeAudience::Everyone;
  teacher.connection.commands.send(state);
  ASSERT_TRUE(rig.frames_until(
      [&] { return app::record_of<metronome::MetronomeRuntime>(s).mode == core::MetronomeMode::Following; }));
  EXPECT_TRUE(app::record_of<metronome::MetronomeRuntime>(s).click_track.has_value());
  EXPECT_EQ(metronome::tempo_in_force(s), 96);
  // A new tempo retunes the track in place.
  state.bpm = 120;
  teacher.connection.commands.send(state);
  ASSERT_TRUE(rig.frames_until(
      [&] { return core::click_track_tempo(*app::record_of<metronome::MetronomeRuntime>(s).click_track) == 120; }));
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(s).mode, core::MetronomeMode::Following);

  // Muted here: the click stops and stays stopped while the owner plays on.
  metronome::toggle_mute(s);
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(s).mode, core::MetronomeMode::Stopped);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(s).click_track.has_value());
  state.bpm = 100;  // the state that comes now, told by its tempo
  teacher.connection.commands.send(state);
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<metronome::MetronomeRuntime>(s).room.state.bpm == 100; }));
  rig.frame();
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(s).mode, core::MetronomeMode::Stopped);
  // Unmuted: followed again.
  metronome::toggle_mute(s);
  ASSERT_TRUE(rig.frames_until(
      [&] { return app::record_of<metronome::MetronomeRuntime>(s).mode == core::MetronomeMode::Following; }));
  // The owner stops: so does the member's track.
  state.running = false;
  teacher.connection.commands.send(state);
  EXPECT_TRUE(rig.frames_until(
      [&] { return app::record_of<metronome::MetronomeRuntime>(s).mode == core::MetronomeMode::Stopped; }));
}

TEST(RoomMetronome, TheBarsRoomRowStopsAndRejoinsForThisMemberAndTellsTheHostWhoMuted) {
  frame::FrameRig rig;
  auto& s = rig.state();
  s.history.config.username = "ana";
  s.history.config.show_metronome = true;
  app::record_of<metronome::MetronomeRuntime>(s).bar_visible = true;
  s.document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
  app::record_of<room_link::RoomsState>(s).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  auto& room = app::record_of<metronome::MetronomeRuntime>(s).room;
  room.state.user = "ben";
  room.state.running = true;
  room.state.bpm = 96;
  room.state.audience = core::MetronomeAudience::Everyone;
  const auto has = [&](const std::string& text) {
    const auto all = rig.texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  for (int i = 0; i < 3; ++i) rig.frame();  // floating areas size themselves over their first frames
  EXPECT_TRUE(has("ben's metronome · 96 BPM"));
  ASSERT_TRUE(rig.text_at("Stop for me"));
  EXPECT_FALSE(has("Everyone"));  // the audience is the host's choice
  const auto at = *rig.text_at("Stop for me");
  rig.click({at.x + 3, at.y + 3});
  EXPECT_TRUE(room.muted);
  for (int i = 0; i < 3; ++i) rig.frame();
  ASSERT_TRUE(rig.text_at("Rejoin"));
  const auto again = *rig.text_at("Rejoin");
  rig.click({again.x + 3, again.y + 3});
  EXPECT_FALSE(room.muted);

  // The host: who hears it, and who muted it; never the member's chips.
  s.document.room_host = true;
  app::record_of<room_link::RoomsState>(s).live.link.is_host = true;
  room.muted_by = {"ana", "cy"};
  for (int i = 0; i < 3; ++i) rig.frame();
  EXPECT_FALSE(rig.text_at("Stop for me"));
  EXPECT_TRUE(has("Muted by ana, cy"));
  ASSERT_TRUE(rig.text_at("Viewers"));
  const auto viewers = *rig.text_at("Viewers");
  rig.click({viewers.x + 3, viewers.y + 3});
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(s).audience, core::MetronomeAudience::Viewers);
}

}  // namespace
}  // namespace tolvarine::client::rooms
