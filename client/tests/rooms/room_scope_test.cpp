// What the program holds of a room goes when the room changes: joining,
// leaving and joining again each start afresh, a reconnection to the same
// room keeps it, and an audition heard in one room stops in the next.
#include "tolvarine/client/rooms/room_scope.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/room_audition.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/playback/output_mode.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

struct ScopeRig {
  frame::FrameRig rig;
  app::AppState& state = rig.state();
  toolkit::Context& context = rig.runner.context();

  void in_room(const std::string& code, core::RoomPhase phase = core::RoomPhase::Joined) {
    app::record_of<room_link::RoomsState>(state).live.link = {phase, code, false, false};
  }
  // Someone seen in the room, a pointer of theirs and a request to present.
  void others_here() {
    auto& live = app::record_of<room_link::RoomsState>(state).live;
    live.presence_seen["ben"] = std::chrono::steady_clock::now();
    live.presence_names.names["ben"] = "Ben";
    live.presence_names.filled = true;
    live.remote_viewports["ben"] = {};
    live.presenter_flashes.push_back({"ben", 0, 0, {}, false});
    live.present_requests.push_back({"1", "Ben"});
    live.present_request_prompt = true;
    live.follow.following_presenter = true;
    app::record_of<room_link::RoomsState>(state).arrival_mark = 1.0;
    app::record_of<room_link::RoomsState>(state).share_panel.outcome = "Invited 2 people.";
  }
  bool reset() {
    const auto& live = app::record_of<room_link::RoomsState>(state).live;
    return live.presence_seen.empty() && !live.presence_names.filled && live.remote_viewports.empty() &&
           live.presenter_flashes.empty() && live.present_requests.empty() && !live.present_request_prompt &&
           !live.follow.following_presenter && !app::record_of<room_link::RoomsState>(state).arrival_mark &&
           !app::record_of<room_link::RoomsState>(state).share_panel.outcome;
  }
  // One step with the others present before it: whether it reset.
  bool step() {
    others_here();
    rooms::room_scope_step(state, context);
    return reset();
  }
};

TEST(RoomScope, EachChangeOfTheRoomResetsOnceAndAReconnectionKeepsIt) {
  ScopeRig s;
  EXPECT_FALSE(s.step()) << "no room, seen as none from the start";
  struct Step {
    const char* what;
    const char* code;
    core::RoomPhase phase;
    bool resets;
  };
  const Step steps[] = {
      {"joining A", "A", core::RoomPhase::Joined, true},       {"staying in A", "A", core::RoomPhase::Joined, false},
      {"leaving A", "A", core::RoomPhase::Left, true},         {"still out", "A", core::RoomPhase::Left, false},
      {"joining A again", "A", core::RoomPhase::Joined, true}, {"going to B", "B", core::RoomPhase::Joined, true},
  };
  for (const Step& st : steps) {
    s.in_room(st.code, st.phase);
    EXPECT_EQ(s.step(), st.resets) << st.what;
  }
  // A reconnection to the same room (the connection counted again) keeps
  // what the room told.
  app::record_of<room_link::RoomsState>(s.state).live.resynced_connection_count += 1;
  EXPECT_FALSE(s.step());
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s.state).live.presence_seen.size(), 1u) << "Ben is still listed";

  // A room started here is reset at once, and its first frames keep what
  // the service tells them.
  s.others_here();
  rooms::begin_room_scope(s.state, s.context, "C");
  EXPECT_TRUE(s.reset());
  s.in_room("C");
  EXPECT_FALSE(s.step());
}

TEST(RoomScope, AnAuditionHeardInOneRoomStopsInTheNext) {
  ScopeRig s;
  s.state.audio_output_mode = core::kAudioSimulatedClock;
  s.state.history.config.username = "ana";
  s.in_room("A");
  rooms::room_scope_step(s.state, s.context);
  core::RoomAuditionState passage;
  passage.sender = "teacher";
  passage.running = true;
  passage.bpm = 120;
  passage.speed = 1;
  for (std::uint32_t i = 0; i < 8; ++i) passage.notes.push_back(core::ScoreNote{std::uint8_t(60 + i), i, 4, 1, 4});
  core::DialKeyframe k;
  k.end_secs = 4;
  passage.keyframes = {k};
  passage.elapsed_secs = 1.5f;
  audition::apply_room_state(s.state, passage);
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s.state).audition_player) << "the owner's audition plays here";
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s.state).audition);
  s.in_room("B");
  rooms::room_scope_step(s.state, s.context);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s.state).audition_player);
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s.state).audition);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s.state).audition_slot.kind, core::RoomAuditionSlot::Kind::Absent);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s.state).audition_slot.position, 0.0f)
      << "the next audition starts from its beginning";
  platform::wait_for_render_workers();
}

}  // namespace
}  // namespace tolvarine::client::rooms
