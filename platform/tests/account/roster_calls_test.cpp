// The teacher's roster calls against the local test service.

#include <gtest/gtest.h>

#include "service/test_service.hpp"
#include "tolvarine/core/account/roster.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

// The test runs as one story on a single service: the student created here is later listed, opened
// and used to provoke refusals, so the order matters.
TEST(RosterCalls, StudentsAreListedAddedAndOpened) {
  TestService service;
  const std::string token = service.add_user("tess@example.test", "pw", "tess");
  auto& http = service.transport();
  const std::string& base = service.base_url();
  // An empty roster is a successful reply holding no students, so the result is tested before the
  // list inside it.
  auto empty = core::list_students(http, base, token);
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->empty());
  auto sam = core::create_student(http, base, token, "Sam", "violin", "ROOM42");
  ASSERT_TRUE(sam) << sam.error();
  EXPECT_EQ(sam->student_name, "Sam");
  EXPECT_EQ(sam->room_code, "ROOM42");
  EXPECT_NE(sam->join_url.find("/join/"), std::string::npos);
  // The base address may end in a slash; the call must still reach the same path.
  auto listed = core::list_students(http, base + "/", token);
  ASSERT_TRUE(listed) << listed.error();
  ASSERT_EQ(listed->size(), 1u);
  auto folder = core::student_detail(http, base, token, sam->id);
  ASSERT_TRUE(folder) << folder.error();
  // The whole record is compared, so the folder must repeat what creation returned.
  EXPECT_EQ(folder->student, *sam);
  EXPECT_TRUE(folder->lessons.empty());
  // The service's own words for a refusal; a reply of another shape is an error.
  EXPECT_EQ(core::create_student(http, base, token, " ", "", "").error(), "Enter the student's name.");
  EXPECT_EQ(core::student_detail(http, base, token, 999).error(), "That student is not on your roster.");
  EXPECT_EQ(core::list_students(http, base, "wrong").error(), "Sign in again.");
  // This is valid JSON with status 200 but without the expected key, and the error has to name
  // that key.
  service.script("GET", "/api/teacher/students", 200, R"({"pupils": []})");
  auto odd = core::list_students(http, base, token);
  ASSERT_FALSE(odd);
  EXPECT_NE(odd.error().find("students"), std::string::npos) << odd.error();
}

}  // namespace
}  // namespace tolvarine::platform
