// Invite keys of typed names, the share panel's title and the line that
// tells how a batch of invitations went.

#include "tolvarine/core/account/invites.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

using Names = std::vector<std::string>;

TEST(InviteNames, TypedNamesBecomeKeysInTextOrder) {
  EXPECT_EQ(parse_usernames("@Ann, bob;  @@CARL\tann"), (Names{"ann", "bob", "carl"}));
  // Any Unicode white space separates; a lone "@" or separators give nothing.
  EXPECT_EQ(parse_usernames("dora\u00a0eve\u2003@ ,;"), (Names{"dora", "eve"}));
  EXPECT_EQ(parse_usernames(""), Names{});
  // Only ASCII letters are lowered; other scripts stay as typed.
  EXPECT_EQ(parse_usernames("ÉMILE Zoë"), (Names{"Émile", "zoë"}));
  EXPECT_EQ(invite_key("  @@Ben "), "ben");
}

TEST(InviteNames, RetainNotInKeepsOrder) {
  Names list{"a", "b", "c", "d"};
  retain_not_in(list, {"c", "a", "x"});
  EXPECT_EQ(list, (Names{"b", "d"}));
  add_missing(list, {"d", "e", "b", "f"});
  EXPECT_EQ(list, (Names{"b", "d", "e", "f"}));
}

TEST(ShareTitle, RoomNamesAgainstTheScore) {
  const struct {
    bool room;
    std::optional<std::string> room_name, score;
    ShareTitle title;
  } cases[] = {
      {false, "Lesson", "Etude", {std::nullopt, "Share this score"}},
      {true, "Sonata No. 3", "sonata no 3", {std::nullopt, "Co-op Session"}},
      {true, "   ", "Etude", {std::nullopt, "Co-op Session"}},
      {true, std::nullopt, "Etude", {std::nullopt, "Co-op Session"}},
      {true, "  Tuesday lesson ", "Etude", {"Co-op Session", "Tuesday lesson"}},
      {true, "Tuesday", std::nullopt, {"Co-op Session", "Tuesday"}},
      // A score name of punctuation reduces to nothing: it names no room.
      {true, "--", "!!", {"Co-op Session", "--"}},
      {true, "Étude Ⅳ", "étude-ⅳ", {std::nullopt, "Co-op Session"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(live_share_title(c.room, c.room_name, c.score), c.title) << c.room_name.value_or("(none)");
}

TEST(SecondaryName, OnlyANameThatSaysSomethingTheTitleDoesNot) {
  using Text = std::optional<std::string>;
  const struct {
    Text primary, first, second, third, shown;
  } cases[] = {
      {"Moonlight Sonata", std::nullopt, "  moonlight-sonata ", " Op. 27 No. 2\u00a0", "Op. 27 No. 2"},
      {std::nullopt, "   ", "\u2003Ana\u2003", "Ben", "Ana"},
      // A title of punctuation alone has no key: nothing is compared with it.
      {"!!!", "!!!", std::nullopt, std::nullopt, "!!!"},
      {"Étude", "\u00c9TUDE", "etude", std::nullopt, "etude"},
      {"Duet", "duet", " DUET ", std::nullopt, std::nullopt},
      {"Duet", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(distinct_secondary_name(c.primary, c.first, c.second, c.third), c.shown) << c.primary.value_or("none");
}

TEST(InviteResult, TextsForEachOutcome) {
  const std::vector<InviteFailure> one{{"cy", "no account has that name"}};
  const std::vector<InviteFailure> two{{"cy", "x"}, {"dan", "y"}};
  EXPECT_EQ(invite_result_text(1, {}), "Invited 1 person.");
  EXPECT_EQ(invite_result_text(3, {}), "Invited 3 people.");
  EXPECT_EQ(invite_result_text(2, two), "Invited 2 people, but not cy, dan.");
  EXPECT_EQ(invite_result_text(0, {}), "Nobody to invite.");
  EXPECT_EQ(invite_result_text(0, one), "cy: no account has that name");
  EXPECT_EQ(invite_result_text(0, two), "Could not invite cy, dan.");
  EXPECT_EQ(invite_result_text(
                std::vector<RoomInviteResult>{{"ben", "invited"}, {"cy", "not_found"}, {"dan", "already_invited"}}),
            "Invited 1 person, but not cy, dan.");
  EXPECT_EQ(invite_result_text(std::vector<RoomInviteResult>{{"dan", "already_invited"}}), "dan: already invited");
}

// The status is compared exactly: another spelling counts as invited.
TEST(InviteResult, HowOneInvitationWent) {
  EXPECT_EQ(invitation_status_text("cy", "accepted"), "cy joined");
  EXPECT_EQ(invitation_status_text("cy", "declined"), "cy declined");
  EXPECT_EQ(invitation_status_text("cy", "pending"), "cy \u2014 invited");
  EXPECT_EQ(invitation_status_text("cy", "Accepted"), "cy \u2014 invited");
  EXPECT_EQ(invitation_status_text("cy", ""), "cy \u2014 invited");
}

}  // namespace
}  // namespace tolvarine::core
