// A student's join link and the free student pass against the local test
// service: the teacher's link resolved to the lesson, the pass claimed with
// the guest pass it gave, and the service's refusals in its own words.

#include <gtest/gtest.h>

#include "service/test_service.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/account/student_access.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

TEST(StudentAccessCalls, ATeachersLinkLeadsToTheLessonAndItsPassIsClaimed) {
  TestService service;
  const std::string token = service.add_user("tess@example.test", "pw", "tess");
  auto& http = service.transport();
  const std::string& base = service.base_url();
  auto sam = core::create_student(http, base, token, "Sam", "violin", "ROOM42");
  ASSERT_TRUE(sam) << sam.error();

  auto resolved = core::resolve_lesson_link(http, base + "/", sam->slug);
  ASSERT_TRUE(resolved) << resolved.error();
  const auto* lesson = std::get_if<core::LessonInvitation>(&*resolved);
  ASSERT_NE(lesson, nullptr);
  EXPECT_EQ(lesson->student_name, "Sam");
  EXPECT_EQ(lesson->room_code, "ROOM42");
  EXPECT_EQ(lesson->slug, sam->slug);
  EXPECT_EQ(lesson->teacher_name, "tess");
  EXPECT_FALSE(lesson->guest_token.empty());

  // The service's words for a bad address and a forged pass; then the pass.
  EXPECT_EQ(core::claim_student_pass(http, base, "sam-at-home", *lesson).error(), "Enter a valid email address.");
  core::LessonInvitation forged = *lesson;
  forged.guest_token = "0000";
  EXPECT_EQ(core::claim_student_pass(http, base, "sam@example.test", forged).error(), "That guest pass is not valid.");
  auto claimed = core::claim_student_pass(http, base, "sam@example.test", *lesson);
  ASSERT_TRUE(claimed) << claimed.error();
  EXPECT_NE(claimed->find("sam@example.test"), std::string::npos) << *claimed;
  auto listed = core::list_students(http, base, token);
  ASSERT_TRUE(listed && listed->size() == 1u);
  EXPECT_TRUE(listed->front().claimed) << "the teacher's roster shows the pass";

  EXPECT_EQ(core::resolve_lesson_link(http, base, "nobody-9").error(), "This lesson link is not valid any more.");
}

TEST(StudentAccessCalls, RepliesOfOtherShapes) {
  TestService service;
  auto& http = service.transport();
  const std::string& base = service.base_url();
  struct Case {
    const char* body;
    std::optional<core::LessonLinkOutcome> outcome;  // none: an error
  };
  const Case cases[] = {
      {R"({"room_code": "ABC123"})", core::JoinRoomCode{"ABC123"}},
      {R"({"room_code": "ABC123", "guest_token": "g", "teacher_name": 7})",
       core::LessonInvitation{"", "", "ABC123", "", "g", ""}},
      {R"({"guest_token": "g"})", std::nullopt},
      {R"([1, 2])", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    service.script("GET", "/api/join/resolve/blue-b2", 200, c.body);
    auto got = core::resolve_lesson_link(http, base, "blue-b2");
    if (c.outcome) {
      ASSERT_TRUE(got) << got.error();
      EXPECT_EQ(*got, *c.outcome);
    } else {
      EXPECT_FALSE(got);
    }
  }
  // A success without words of its own gets the program's.
  service.script("POST", "/api/join/claim", 200, "{}");
  EXPECT_EQ(core::claim_student_pass(http, base, "a@b.test", core::LessonInvitation{}),
            core::student_pass_ready_text("a@b.test"));
}

}  // namespace
}  // namespace tolvarine::platform
