// The workshops section of the share panel in headless frames, against the
// local test service: the hosted workshops fetched when the panel opens,
// students picked by chip or by the whole group, the group's access, and
// the room shared with them invited.
#include "tolvarine/client/lessons/workshops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "../first_answer_late.hpp"
#include "../rooms/room_rig.hpp"
#include "room/peers.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::lessons {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using core::WorkshopGroup;

constexpr const char* kWorkshops = R"({"email": "tess@example.test", "workshops": [
  {"id": "w1", "title": "Bach Suites for Cello", "instrument": "Cello", "status": "current",
   "participants": [{"user_id": "1", "username": "anna", "display_name": "Anna"},
                    {"user_id": "2", "username": "ben"}, {"user_id": "3", "display_name": "Cleo"}],
   "waitlisted": [{"user_id": "4", "username": "dora"}]},
  {"id": "w2", "title": "Sight-reading", "status": "planned", "participants": []}]})";

class WorkshopSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    auto& s = rig.state();
    s.document.pdf_bytes = page_pdf_test::one_page_pdf("", "0 0 0 rg 100 400 400 4 re f");
    s.document.path = "/scores/Suite.pdf";
    const std::string token = api.add_user("tess@example.test", "pw", "tess");
    s.history.config.username = "tess";
    platform::MemoryCredentialStore store;
    (void)store.save({token, "tess@example.test"});
    s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
  }
  void TearDown() override { ::unsetenv("CRDT_SERVER_URL"); }
  void open_panel() {
    ASSERT_TRUE(registry::run_command("share panel", rig.state(), rig.runner.context()));
    rig.frame();
  }
  core::WorkshopSharing& sharing() { return lessons::workshop_sharing(rig.state()); }
  void click(const std::string& text, float dx = 2, float dy = 4) {
    rig.frame();
    const auto at = rig.text_at(text);
    ASSERT_TRUE(at) << text << " in " << ::testing::PrintToString(rig.texts());
    rig.click({at->x + dx, at->y + dy});
  }

  platform::testing::RoomService rooms_service;
  platform::testing::TestService api;
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
};

TEST_F(WorkshopSection, AnEmptyListHidesTheSection) {
  // A workshop an earlier list held; the service hosts none now.
  core::HostedWorkshop earlier;
  earlier.id = "w0";
  earlier.title = "Scales at Dawn";
  sharing().hosted_workshops = {earlier};
  open_panel();
  ASSERT_TRUE(rig.frames_until([&] { return sharing().hosted_workshops.empty(); })) << "the service's empty list came";
  rig.frame();
  EXPECT_FALSE(program.shows(lessons::kYourWorkshops));
  EXPECT_FALSE(program.shows("Scales at Dawn"));
  EXPECT_TRUE(program.shows("Invite people"));
}

// The list fetched asks for a frame of its own: an idle window shows it
// without waiting for the user's next input.
TEST_F(WorkshopSection, AFetchedListAsksForAFrame) {
  api.control("POST", "/_test/workshops", kWorkshops);
  // Signed in; a frame leaves its repaint handle.
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] { return account::service_access(rig.state()).has_value(); }));
  const auto asked_from_elsewhere = std::make_shared<std::atomic<bool>>(false);
  rig.runner.context().repaint_signal()->set_waker([asked_from_elsewhere, ui = std::this_thread::get_id()] {
    if (std::this_thread::get_id() != ui) *asked_from_elsewhere = true;
  });
  lessons::request_hosted_workshops(rig.state());
  const auto replies = lessons::lessons_state(rig.state()).workshop_replies;
  const auto arrived = [&] {
    std::lock_guard lock(replies->mutex);
    return !replies->lists.empty();
  };
  EXPECT_TRUE(platform::testing::wait_until(arrived));
  EXPECT_TRUE(platform::testing::wait_until([&] { return asked_from_elsewhere->load(); }));
  rig.runner.context().repaint_signal()->set_waker({});
  rig.frame();
  EXPECT_EQ(sharing().hosted_workshops.size(), 2u);
}

// Each list is fetched on a thread of its own: the first asked for,
// answered after a newer one, leaves the newer list on the panel.
TEST_F(WorkshopSection, AnOlderListAnsweredLastChangesNothing) {
  api.control("POST", "/_test/workshops", kWorkshops);
  const auto late = std::make_shared<tolvarine::client::test_support::FirstAnswerLate>(api.shared_transport(), "GET",
                                                                                       "/api/workshops/hosting-active");
  const tolvarine::client::test_support::LetGoAtTheEnd let_go_at_the_end{late};
  account::ui_state(rig.state()).transport = late;
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] { return account::service_access(rig.state()).has_value(); }));
  lessons::request_hosted_workshops(rig.state());
  ASSERT_TRUE(platform::testing::wait_until([&] { return late->holding(); }));
  // The class is over; the service hosts only the sight-reading workshop.
  api.control("POST", "/_test/workshops", R"({"email": "tess@example.test", "workshops": [
      {"id": "w2", "title": "Sight-reading", "status": "planned", "participants": []}]})");
  lessons::request_hosted_workshops(rig.state());
  ASSERT_TRUE(rig.frames_until([&] { return sharing().hosted_workshops.size() == 1u; }));
  // The older answer, in the queue the frames take it from.
  late->let_go();
  const auto replies = lessons::lessons_state(rig.state()).workshop_replies;
  ASSERT_TRUE(platform::testing::wait_until([&] {
    std::lock_guard lock(replies->mutex);
    return !replies->lists.empty();
  }));
  rig.frame();
  ASSERT_EQ(sharing().hosted_workshops.size(), 1u) << "the older list of two came last";
  EXPECT_EQ(sharing().hosted_workshops[0].id, "w2");
}

TEST_F(WorkshopSection, StudentsPickedFromAClassAreInvitedWithTheGroupsAccess) {
  api.add_user("anna@example.test", "pw", "anna");
  api.add_user("ben@example.test", "pw", "ben");
  api.add_user("dora@example.test", "pw", "dora");
  api.control("POST", "/_test/workshops", kWorkshops);
  open_panel();
  ASSERT_TRUE(rig.frames_until([&] { return program.shows(lessons::kYourWorkshops); }));
  for (const char* text : {"LIVE NOW", "UPCOMING", "Bach Suites for Cello", "Confirmed · 3", "Waiting list · 1", "Anna",
                           "@ben", "Cleo", "Pick students, or tick to invite all 2", "No participants yet"})
    EXPECT_TRUE(program.shows(text)) << text;
  // A chip picks one student; a participant without a username cannot be picked.
  click("Anna");
  EXPECT_TRUE(program.shows("1 of 2 selected"));
  click("Cleo");
  EXPECT_EQ(sharing().selection.at({"w1", WorkshopGroup::Confirmed}), (std::set<std::string>{"anna"}));
  // The waiting list's tick box (left of its label) takes the whole group.
  rig.frame();
  const auto label = rig.text_at("Waiting list · 1");
  ASSERT_TRUE(label);
  rig.click({label->x - 6 - 8.5f, label->y + 5});
  EXPECT_EQ(core::group_tick_state(sharing(), "w1", WorkshopGroup::Waitlisted), core::GroupTick::Everyone);
  EXPECT_TRUE(program.shows("Selected"));
  // The class may annotate; the waiting list follows along.
  click("Edit");
  EXPECT_TRUE(core::group_has_edit_access(sharing(), "w1", WorkshopGroup::Confirmed));
  rig.frame();
  EXPECT_TRUE(program.shows_words("anna, dora will be invited when you share."));

  click("Share room");
  auto& s = rig.state();
  ASSERT_TRUE(app::is_room(s.document));
  ASSERT_TRUE(
      rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).share_panel.outcome.has_value(); }));
  EXPECT_EQ(*app::record_of<room_link::RoomsState>(s).share_panel.outcome, "Invited 2 people.");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  std::string body;
  for (const auto& r : api.requests())
    if (platform::testing::text_of(r, "path") == "/api/rooms/" + code + "/invite")
      body = platform::testing::text_of(r, "body");
  EXPECT_NE(body.find(R"({"can_edit":true,"username":"anna"})"), std::string::npos) << body;
  EXPECT_NE(body.find(R"({"can_edit":false,"username":"dora"})"), std::string::npos) << body;
  // The share empties the selection; the access choice stays for the next one.
  EXPECT_TRUE(sharing().selection.empty());
  EXPECT_TRUE(core::group_has_edit_access(sharing(), "w1", WorkshopGroup::Confirmed));
}

}  // namespace
}  // namespace tolvarine::client::lessons
