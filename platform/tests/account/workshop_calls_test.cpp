// The workshops the signed-in account hosts, fetched from the local test
// service.

#include <gtest/gtest.h>

#include "service/test_service.hpp"
#include "tolvarine/core/account/workshops.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

TEST(WorkshopCalls, TheHostedWorkshopsAndTheFailures) {
  TestService service;
  const std::string token = service.add_user("tess@example.test", "pw", "tess");
  auto& http = service.transport();
  auto none = core::fetch_hosted_workshops(http, service.base_url(), token);
  ASSERT_TRUE(none) << none.error();
  EXPECT_TRUE(none->empty());
  // The second workshop has no id and must be left out without spoiling the rest, so two entries
  // sent give a list of one.
  service.control("POST", "/_test/workshops", R"({"email": "tess@example.test", "workshops": [
      {"id": "w1", "title": "Scales", "status": "current", "participants": [{"user_id": "1", "username": "anna"}]},
      {"title": "no id"}]})");
  // The added slash is checked through the recorded request: the path that arrives must not
  // contain a doubled slash.
  auto list = core::fetch_hosted_workshops(http, service.base_url() + "/", token);
  ASSERT_TRUE(list) << list.error();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].title, "Scales");
  // The status "current" maps to not upcoming.
  EXPECT_FALSE((*list)[0].upcoming);
  const auto requests = service.requests();
  EXPECT_EQ(testing::text_of(requests.back(), "path"), "/api/workshops/hosting-active");
  // The errors are compared in full. A bad status is reported by its number, and a 200 that is not
  // JSON gets a sentence of its own.
  const struct {
    int status;
    const char* body;
    const char* error;
  } failures[] = {{500, "", "hosting workshops: 500"},
                  {200, "not json", "hosting workshops: the reply could not be read"}};
  for (const auto& f : failures) {
    service.script("GET", "/api/workshops/hosting-active", f.status, f.body);
    auto failed = core::fetch_hosted_workshops(http, service.base_url(), token);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), f.error);
  }
  // This 401 is the service's real answer to an unknown token, as the loop's last fetch has used
  // up the scripted reply.
  EXPECT_EQ(core::fetch_hosted_workshops(http, service.base_url(), "wrong").error(), "hosting workshops: 401");
}

}  // namespace
}  // namespace tolvarine::platform
