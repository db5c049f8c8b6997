// What the program keeps of a student's lesson link and pass: one
// resolution per token in flight, the lesson kept for the claim, a claim
// only with an address and never twice at once, and the answers applied.
#include "tolvarine/core/account/student_access.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// The tests compare this lesson as a whole, so a field lost between the answer, the stored state
// and the claim makes them fail.
const LessonInvitation kLesson{"lesson", "Sam", "ROOM42", "sam-1", "guest", "Tess"};

TEST(StudentAccess, ATokenInFlightIsAskedForOnce) {
  StudentAccess access;
  EXPECT_TRUE(begin_lesson_link(access, "sam-1"));
  // False tells the caller to send no request. The token stays in flight until
  // take_lesson_link_result is given an answer.
  EXPECT_FALSE(begin_lesson_link(access, "sam-1")) << "the same link again before the answer";
  // A failure is kept and forgets the token: the same link asks again.
  EXPECT_FALSE(take_lesson_link_result(access, {tl::unexpected(std::string("gone"))}));
  EXPECT_EQ(access.link_error, "gone");
  EXPECT_FALSE(access.token_in_flight);
  EXPECT_TRUE(begin_lesson_link(access, "sam-1"));
  EXPECT_FALSE(access.link_error) << "a new try forgets the old failure";
  // A lesson goes two ways: it is returned for the caller to act on and stored in `access.lesson`,
  // where begin_claim later finds it.
  const auto outcome = take_lesson_link_result(access, {LessonLinkOutcome{kLesson}});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(std::get<LessonInvitation>(*outcome), kLesson);
  EXPECT_EQ(access.lesson, kLesson);
  // A room to join directly keeps the lesson known before.
  EXPECT_TRUE(begin_lesson_link(access, "other-2"));
  EXPECT_EQ(take_lesson_link_result(access, {LessonLinkOutcome{JoinRoomCode{"ABC123"}}}),
            LessonLinkOutcome{JoinRoomCode{"ABC123"}});
  EXPECT_EQ(access.lesson, kLesson);
}

TEST(StudentAccess, AClaimNeedsTheLessonThePromptAndAnAddress) {
  struct Case {
    const char* name;
    bool lesson, prompt, busy;
    const char* email;
    std::optional<std::string> claimed;  // the address sent
  };
  // Each of the first four rows breaks one condition and meets the others, so a refusal points to
  // that condition. The address is trimmed before it is tested: three spaces become empty and are
  // refused.
  const Case cases[] = {
      {"no lesson", false, true, false, "sam@example.test", std::nullopt},
      {"no prompt", true, false, false, "sam@example.test", std::nullopt},
      {"busy", true, true, true, "sam@example.test", std::nullopt},
      {"spaces only", true, true, false, "   ", std::nullopt},
      {"an address", true, true, false, "  sam@example.test ", "sam@example.test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StudentAccess access;
    if (c.lesson) access.lesson = kLesson;
    // "old error" is a marker: a refused claim must leave it in place, an accepted one must clear
    // it.
    if (c.prompt) access.prompt = StudentPassPrompt{c.email, std::string("old error"), std::nullopt, c.busy};
    const auto request = begin_claim(access);
    // This has to be an ASSERT: past it, a request implies that `c.claimed` holds an address,
    // which is dereferenced below.
    ASSERT_EQ(request.has_value(), c.claimed.has_value());
    if (!request) {
      if (access.prompt) {
        EXPECT_EQ(access.prompt->error_message, "old error") << "nothing changed";
      }
      continue;
    }
    EXPECT_EQ(request->email, *c.claimed);
    EXPECT_EQ(request->lesson, kLesson);
    // begin_claim marks the prompt busy itself, and that mark is what makes the second call below
    // return nothing.
    EXPECT_TRUE(access.prompt->claim_busy);
    EXPECT_FALSE(access.prompt->error_message);
    EXPECT_FALSE(begin_claim(access)) << "not twice at once";
  }
}

TEST(StudentAccess, TheClaimsAnswerAndClosing) {
  StudentAccess access;
  access.lesson = kLesson;
  // The prompt starts out busy, as begin_claim would leave it, so that take_claim_result has a
  // claim to finish.
  access.prompt = StudentPassPrompt{"sam@example", std::nullopt, std::nullopt, true};
  take_claim_result(access, {tl::unexpected(std::string("Enter a valid email address."))});
  // A failure ends the busy state and keeps the typed address, so it can be corrected and sent
  // again.
  EXPECT_EQ(*access.prompt, (StudentPassPrompt{"sam@example", "Enter a valid email address.", std::nullopt, false}));
  access.prompt->claim_busy = true;
  take_claim_result(access, {std::string("Ready.")});
  // Success clears the earlier error as it sets its own message, so the two never show together
  // here.
  EXPECT_EQ(*access.prompt, (StudentPassPrompt{"sam@example", std::nullopt, "Ready.", false}));
  close_student_pass(access);
  EXPECT_FALSE(access.prompt);
  EXPECT_FALSE(access.lesson);
  // With no prompt left there is nowhere to put the answer, and taking it must not open a new one.
  take_claim_result(access, {std::string("late")});
  EXPECT_FALSE(access.prompt) << "an answer after closing is dropped";
}

TEST(StudentAccess, TheNumberOfALinksQuery) {
  // The result is the first query value that is entirely a number, whatever its key. For
  // `a=&b=x7&c=0012` the empty value and x7 are passed over and 0012 gives 12. Whatever follows #
  // is not part of the query. A sign is not accepted, and twenty nines exceed the 64-bit maximum
  // of 18446744073709551615, so that row gives nullopt instead of a wrapped number.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"https://x.test/join/sam-1?t=42", 42},
      {"https://x.test/join/sam-1?name=sam&page=3#t=9", 3},
      {"https://x.test/join/sam-1?a=&b=x7&c=0012", 12},
      {"https://x.test/join/sam-1#t=9", std::nullopt},
      {"https://x.test/join/sam-1?t=-4&u=99999999999999999999", std::nullopt},
      {"https://x.test/join/sam-1", std::nullopt},
  };
  for (const auto& [link, number] : cases) EXPECT_EQ(link_query_number(link), number) << link;
}

}  // namespace
}  // namespace tolvarine::core
