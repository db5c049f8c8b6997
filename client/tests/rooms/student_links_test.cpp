// Only a room's host hands out student links into it: two signed-in
// programs in one room of the local services, the host's room window
// offering "Add Student" and a member's not, the member's request refused
// by the program and by the service alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "room/peers.hpp"
#include "room_program.hpp"
#include "room_teacher.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_window.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using rooms::frames_until;
using rooms::RoomProgram;

class StudentLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    ana_token = sign_in(ana, "ana@example.test");
    ben_token = sign_in(ben, "ben@example.test");
    auto& s = ana.state();
    s.document.pdf_bytes = rooms::score_pdf();
    s.document.path = "/scores/Lesson.pdf";
    rooms::create_room(s, ana.rig.runner.context(), "Lesson");
    ASSERT_TRUE(app::is_room(s.document)) << s.document.status_text.value_or("");
    code = std::get<app::RoomDocument>(s.document.source).room_code;
    ASSERT_TRUE(frames_until({&ana}, [&] { return ana.rooms().connected(); }));
    rooms::join_room(ben.state(), ben.rig.runner.context(), code);
    ASSERT_TRUE(frames_until({&ana, &ben}, [&] { return ben.in_room(); }));
  }
  void TearDown() override {
    for (RoomProgram* p : {&ana, &ben}) account::wait_for_jobs(p->state());
    ::unsetenv("CRDT_SERVER_URL");
  }
  std::string sign_in(RoomProgram& program, const std::string& email) {
    auto& s = program.state();
    const std::string token = api.add_user(email, "pw", s.history.config.username);
    account::ui_state(s).transport = api.shared_transport();
    account::ui_state(s).base_url = [this] { return api.base_url(); };
    auto store = std::make_unique<platform::MemoryCredentialStore>();
    EXPECT_TRUE(store->save({token, email}));
    s.credentials = std::move(store);
    EXPECT_TRUE(frames_until({&program}, [&] { return account::signed_in(s) != nullptr; }));
    return token;
  }
  bool students_posted() {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "method") == "POST" &&
          platform::testing::text_of(r, "path") == "/api/teacher/students")
        return true;
    return false;
  }
  bool shows(RoomProgram& p, const std::string& text) {
    const auto t = p.rig.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The room's window open and settled.
  void open_window(RoomProgram& p) {
    rooms::open_room_window(p.state());
    ASSERT_TRUE(frames_until({&p}, [&] { return shows(p, "Copy Link"); }));
  }

  platform::testing::RoomService rooms_service;
  platform::testing::TestService api;
  RoomProgram ana{"ana", {0, 0, 1200, 900}};
  RoomProgram ben{"ben", {0, 0, 1200, 900}};
  std::string ana_token, ben_token, code;
};

TEST_F(StudentLinks, OnlyTheHostIsOfferedAddStudent) {
  open_window(ana);
  EXPECT_TRUE(shows(ana, "Add Student"));
  open_window(ben);
  EXPECT_FALSE(shows(ben, "Add Student")) << ::testing::PrintToString(ben.rig.texts());
  // A request that reaches the window all the same is refused there.
  auto& window = rooms::room_window_state(ben.rig.runner.context());
  window.action = rooms::room_window::AddStudent{"Eve", "", code};
  ben.rig.frame();
  EXPECT_EQ(window.share_error, std::string(rooms::kOnlyTheHostAddsStudents));
  ben.rig.frame();
  EXPECT_TRUE(shows(ben, rooms::kOnlyTheHostAddsStudents));
  for (int i = 0; i < 3; ++i) ben.rig.frame();
  EXPECT_FALSE(students_posted());
  EXPECT_FALSE(window.share_link);
}

// The service checks who asks: a member's request for a student of the
// host's room is refused, the host's is granted, and the refused one left
// no student whose link could be opened.
TEST_F(StudentLinks, TheServiceRefusesAMembersStudentForTheHostsRoom) {
  // The service knows the room as Ana's once her program tells it.
  const auto hosted = [&] {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/rooms/recent" &&
          platform::testing::text_of(r, "body").find(code) != std::string::npos &&
          platform::testing::text_of(r, "body").find("\"hosted\":true") != std::string::npos)
        return true;
    return false;
  };
  ASSERT_TRUE(frames_until({&ana, &ben}, hosted));
  const auto refused = core::create_student(api.transport(), api.base_url(), ben_token, "Eve", "", code);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("Only the room's host can add students to it."), std::string::npos) << refused.error();
  const auto roster = core::list_students(api.transport(), api.base_url(), ben_token);
  ASSERT_TRUE(roster) << roster.error();
  EXPECT_TRUE(roster->empty());
  const auto granted = core::create_student(api.transport(), api.base_url(), ana_token, "Eve", "", code);
  ASSERT_TRUE(granted) << granted.error();
  EXPECT_EQ(granted->room_code, code);
}

}  // namespace
}  // namespace tolvarine::client::rooms
