// A recap's practise link with its rehearsal's window, followed by the
// student's program: the room is joined through the room test service and
// the timeline replays the marks made in that rehearsal, or says that
// nothing was marked in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "../frame/frame_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/recap.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::lessons {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;

// A stroke id made at `ms` (the time of its version-7 UUID).
std::string stroke_at(std::uint64_t ms) {
  char id[64];
  std::snprintf(id, sizeof id, "stroke-%08llx-%04llx-7000-8000-000000000001", static_cast<unsigned long long>(ms >> 16),
                static_cast<unsigned long long>(ms & 0xffff));
  return id;
}

struct LessonReplay : ::testing::Test {
  RoomService service;
  rooms::Teacher teacher{service.url(), "REPLAY1"};
  frame::FrameRig rig;
  void SetUp() override {
    ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
    for (const std::uint64_t ms : {1'000'000ull, 2'000'000ull, 2'000'500ull, 3'000'000ull}) {
      core::StrokeData stroke;
      stroke.id = stroke_at(ms);
      stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
      core::store_record_in_doc(teacher.doc, core::markup_maps::strokes, stroke.id, stroke);
    }
    teacher.frame();
    auto& s = rig.state();
    s.history.config.username = "ana";
    s.test_session = true;
    app::record_of<room_link::RoomsState>(s).command_line_read = true;
  }
  // The student follows the link: the room is joined and its pages come.
  void follow(const std::string& link) {
    auto& s = rig.state();
    app::record_of<room_link::RoomsState>(s).join_links.push_back(link);
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    rig.frame();
    ::unsetenv("CRDT_SERVER_URL");
  }
};

TEST_F(LessonReplay, TheMarksOfTheLinksRehearsalAreReplayed) {
  follow("https://localhost/join/REPLAY1?from=1999000&until=2500000");
  auto& s = rig.state();
  ASSERT_TRUE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s) &&
              app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->replay_request);
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<timeline::TimelineState>(s).open; }));
  EXPECT_FALSE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->replay_request);
  EXPECT_TRUE(app::record_of<timeline::TimelineState>(s).playing);
  ASSERT_TRUE(app::record_of<timeline::TimelineState>(s).position);
  EXPECT_EQ(*app::record_of<timeline::TimelineState>(s).position, 2'000'000u - 1)
      << "just before the rehearsal's first mark";
  EXPECT_EQ(timeline::timeline_showing(app::record_of<timeline::TimelineState>(s)), 1u);
  for (int i = 0; i < 30; ++i) rig.runner.frame({}, {}, 0.05);
  EXPECT_GT(timeline::timeline_showing(app::record_of<timeline::TimelineState>(s)), 1u) << "it plays on";
}

TEST_F(LessonReplay, ARehearsalWithoutMarksGivesUpAfterTenSeconds) {
  follow("https://localhost/join/REPLAY1?from=5000000&until=6000000");
  auto& s = rig.state();
  ASSERT_TRUE(rig.frames_until([&] { return !s.document.page_sizes.empty(); }));
  for (int i = 0; i < 9; ++i) rig.runner.frame({}, {}, 1.0);
  EXPECT_TRUE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->replay_request)
      << "still waiting for the room's marks";
  for (int i = 0; i < 3; ++i) rig.runner.frame({}, {}, 1.0);
  EXPECT_FALSE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->replay_request);
  EXPECT_EQ(s.document.status_text, std::string(lessons::kNothingToReplay));
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
}

}  // namespace
}  // namespace tolvarine::client::lessons
