/*
 * Covers who counts as the same person in a room and what is built on that: display names, the
 * list of people, join and leave notices, and the list of recent contacts with its delayed save. A
 * PresenceNames remembers the list it was last given, so the notice steps depend on their order.
 * The save test passes in its own times, so it checks the one-second limit without waiting.
 */
#include "tolvarine/core/room/presence.hpp"
#include "tolvarine/core/room/people_names.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

const LocalNames kMe = local_names("me", nullptr, std::nullopt);

TEST(RoomNames, DisplayNamesAndWhoIsAnotherPerson) {
  // The first field wins if it has text and is returned untouched. Next comes the second field,
  // trimmed, then the part of the address before "@". With nothing before the "@" the name is
  // "Anonymous".
  EXPECT_EQ(user_display_name({"", " Ann ", "x@y"}), "Ann");
  EXPECT_EQ(user_display_name({"", std::nullopt, "bo@example.org"}), "bo");
  EXPECT_EQ(user_display_name({"", std::nullopt, "@example.org"}), "Anonymous");
  EXPECT_EQ(user_display_name({" Dee ", "dee", "d@e"}), " Dee ");

  const SignedInAccount account{"Ana Lima", "ana", "a@b"};
  const LocalNames signed_in = local_names("ana-local", &account, "Student");
  // The account's full name comes before the local name and the third argument; without an
  // account, as in the next check, the third argument comes before the local name.
  EXPECT_EQ(signed_in.identity, "Ana Lima");
  EXPECT_EQ(local_names("me", nullptr, "Student").identity, "Student");
  // One match each for the account's full name, the local name and the account's short name,
  // whatever the case or outer spaces.
  for (const char* same : {" ana lima ", "ANA-LOCAL", "Ana"}) EXPECT_FALSE(is_other_person(same, signed_in)) << same;
  EXPECT_TRUE(is_other_person("ben", signed_in));
  // Two blank names do not match, or people without a name would be taken for one another.
  EXPECT_FALSE(names_match_ignore_case("  ", "  "));
}

TEST(RoomNames, ThePeopleOfARoomEachOnceAndTheUserUnderTheirOwnName) {
  using Names = std::vector<std::string>;
  const struct {
    Names names;
    const char* user;
    std::optional<std::string> second;
    Names people;
  } cases[] = {
      {{"alice", "Alice ", "bob", "BOB", ""}, "alice", std::nullopt, {"alice", "bob"}},
      // The user stands as given, untrimmed, wherever met first.
      {{"ben", " ALICE", "alice"}, " alice ", std::nullopt, {"ben", " alice "}},
      // A match of the second name only: the user once, under the first name.
      {{"kim", "  Ana  ", "ana", "Lee"}, "Ana Lima", "ana", {"kim", "Ana Lima", "Lee"}},
      // A blank user name: a match of the second name adds nothing.
      {{"ana", "ben"}, "  ", "ANA", {"ben"}},
      // Without a user name nobody is the user, and blanks never are.
      {{"  ", "ana", "ana "}, "", std::nullopt, {"ana"}},
      // Letters outside ASCII are told apart by their bytes.
      {{"\u00c9lise", "\u00e9lise"}, "", std::nullopt, {"\u00c9lise", "\u00e9lise"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(room_people_names(c.names, c.user, c.second), c.people) << ::testing::PrintToString(c.names);
}

TEST(RoomPresence, DiffsNoticesAndSummaries) {
  PresenceNames names;
  auto diff = presence_diff(names, {" Ana ", "ana", "Ben", ""});
  // " Ana " and "ana" are one person, kept trimmed in the spelling met first, and the blank entry
  // is skipped.
  EXPECT_EQ(diff.joined, (std::vector<std::string>{"Ana", "Ben"}));
  EXPECT_TRUE(diff.left.empty());
  EXPECT_TRUE(diff.first);
  // The first list describes the room as it was found, so it gives a connection notice instead of
  // naming people as joined.
  EXPECT_EQ(build_presence_notice(diff, "Quartet", kMe)->text, "Connected to Quartet");

  diff = presence_diff(names, {"Ben"});
  EXPECT_EQ(diff.left, (std::vector<std::string>{"Ana"}));
  EXPECT_FALSE(diff.first);
  auto left = build_presence_notice(diff, "Quartet", kMe);
  EXPECT_EQ(left->text, "Ana left the stand");
  EXPECT_EQ(left->kind, PresenceNoticeKind::Left);
  EXPECT_FALSE(left->title);

  diff = presence_diff(names, {"Ben", "Cy", "Dee", "Eve", "me"});
  // Four names are new, but the user's own is not counted, which leaves three. Ben was already
  // there.
  EXPECT_EQ(build_presence_notice(diff, "", kMe)->text, "3 people joined the stand");
  EXPECT_EQ(names_summary({"Ana", "Ben"}), "Ana and Ben");

  // Alone on the first list: no notice.
  PresenceNames alone;
  EXPECT_FALSE(build_presence_notice(presence_diff(alone, {"ME"}), "x", kMe));
  EXPECT_EQ(room_label(std::string("   "), "ABC123"), "room ABC123");
  EXPECT_EQ(room_label(std::string(" Strings "), "ABC123"), "Strings");
}

TEST(RoomPresence, ConnectedUsersAreCappedNewestFirst) {
  std::vector<ConnectedUserRecord> users;
  // Neither a blank name nor the user's own, in any case, is recorded, and the result says so.
  EXPECT_FALSE(record_connected_user(users, "  ", "R1", "me", 5));
  EXPECT_FALSE(record_connected_user(users, "ME", "R1", "me", 5));
  // One user more than the cap, each newer than the last, so the final insertion has to push out
  // the oldest.
  for (std::uint64_t i = 0; i < 21; ++i)
    EXPECT_TRUE(record_connected_user(users, "u" + std::to_string(i), "", "me", 100 + i));
  ASSERT_EQ(users.size(), kMaxConnectedUsers);
  EXPECT_EQ(users.front().username, "u20");
  EXPECT_EQ(users.back().username, "u1");  // u0, the oldest, is gone

  // Three meetings with one person make one record: the first spelling stays, trimmed, "r1" counts
  // as the room R1 already listed, and the time moves on to the latest, 202.
  record_connected_user(users, " Ana ", "R1", "me", 200);
  record_connected_user(users, "ANA", "r1", "me", 201);
  record_connected_user(users, "ana", "R2", "me", 202);
  EXPECT_EQ(users.front().username, "Ana");
  EXPECT_EQ(users.front().shared_rooms, (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(users.front().last_connected, 202u);
}

TEST(RoomPresence, TheSettingsFileIsWrittenAtMostOnceASecondAndAFailureIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("room_presence_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  LoadedSettings settings(default_history_config(), dir / "settings.json");
  SettingsWriteThrottle throttle;
  const auto t0 = std::chrono::steady_clock::now();

  // True also covers having nothing to do or being too early; false is kept for a write that
  // failed.
  EXPECT_TRUE(save_connected_users_if_due(throttle, settings, t0));
  EXPECT_FALSE(fs::exists(settings.path));  // nothing pending
  throttle.pending = true;
  EXPECT_TRUE(save_connected_users_if_due(throttle, settings, t0));
  EXPECT_TRUE(fs::exists(settings.path));

  throttle.pending = true;
  // With the file gone, its presence after a call shows whether that call wrote it.
  fs::remove(settings.path);
  EXPECT_TRUE(save_connected_users_if_due(throttle, settings, t0 + std::chrono::milliseconds(999)));
  EXPECT_FALSE(fs::exists(settings.path));  // not yet: the last write is less than a second old
  EXPECT_TRUE(throttle.pending);
  EXPECT_TRUE(save_connected_users_if_due(throttle, settings, t0 + std::chrono::seconds(1)));
  EXPECT_TRUE(fs::exists(settings.path));
  EXPECT_FALSE(throttle.pending);

  // A folder that cannot be written: the failure comes back and the change stays pending.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  } else {
    // Permission bits do not stop root, so the write is made to fail through a folder that does
    // not exist.
    settings.path = dir / "missing-folder" / "settings.json";
  }
  throttle.pending = true;
  // Two seconds after the last write at one second, so the limit has passed and a write is really
  // tried.
  EXPECT_FALSE(save_connected_users_if_due(throttle, settings, t0 + std::chrono::seconds(3)));
  EXPECT_TRUE(throttle.pending);
  // The write permission has to come back first, or the folder's contents could not be removed.
  fs::permissions(dir, fs::perms::owner_all);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::core
