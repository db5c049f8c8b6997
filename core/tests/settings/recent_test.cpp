/*
 * Exercises the list of recent items inside a HistoryConfig, the hosted-room migration and the
 * feedback reporter id, all in memory. note_history_item gets the time as its last argument, so
 * order and trimming do not depend on the clock. It adds or refreshes an entry, sorts the list and
 * cuts it to its limits in one call.
 */
#include <gtest/gtest.h>

#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::core {
namespace {

using T = HistoryItemType;

// The suffix tells a room from a document with the same id, so one list of strings shows both
// order and identity.
std::vector<std::string> ids(const HistoryConfig& c) {
  std::vector<std::string> out;
  for (const auto& it : c.items) out.push_back(it.id + (it.item_type == T::RemoteRoom ? "@room" : ""));
  return out;
}

TEST(RecentItems, RefreshKeepsOneEntryWithLaterTimeAndUnarchives) {
  HistoryConfig c;
  note_history_item(c, "/a.pdf", T::LocalPdf, 1.0f, std::nullopt, std::nullopt, 100);
  c.items[0].archived = true;
  c.items[0].tags = {"keep"};
  // The same id and type refresh the entry in place of adding one: time and zoom are taken over
  // and the archived mark is cleared, but the user's tags stay.
  note_history_item(c, "/a.pdf", T::LocalPdf, 2.0f, std::nullopt, std::nullopt, 200);
  ASSERT_EQ(c.items.size(), 1u);
  EXPECT_EQ(c.items[0].last_accessed, 200u);
  EXPECT_FALSE(c.items[0].archived);
  EXPECT_EQ(c.items[0].zoom_factor, 2.0f);
  EXPECT_EQ(c.items[0].tags, std::vector<std::string>{"keep"});
}

TEST(RecentItems, AbsentOwnerAndNameKeepTheStoredOnes) {
  HistoryConfig c;
  note_history_item(c, "ROOM1", T::RemoteRoom, 1.0f, "ann", "Duets", 10);
  // An absent value means not known, not empty, so owner, name and zoom all survive this refresh.
  note_history_item(c, "ROOM1", T::RemoteRoom, std::nullopt, std::nullopt, std::nullopt, 20);
  ASSERT_EQ(c.items.size(), 1u);
  EXPECT_EQ(c.items[0].owner, "ann");
  EXPECT_EQ(c.items[0].name, "Duets");
  EXPECT_EQ(c.items[0].zoom_factor, 1.0f);
}

TEST(RecentItems, IdentityIsIdAndType) {
  HistoryConfig c;
  note_history_item(c, "X", T::LocalPdf, 1.0f, {}, {}, 10);
  note_history_item(c, "X", T::RemoteRoom, 1.0f, {}, {}, 20);
  EXPECT_EQ(ids(c), (std::vector<std::string>{"X@room", "X"}));
  // The type is part of the identity, so removing the room leaves the document "X" alone.
  remove_history_item(c, "X", T::RemoteRoom);
  EXPECT_EQ(ids(c), std::vector<std::string>{"X"});
  remove_history_item(c, "x", T::LocalPdf);  // exact match only
  EXPECT_EQ(ids(c), std::vector<std::string>{"X"});
}

TEST(RecentItems, NewestFirstAndEqualTimesKeepTheirOrder) {
  HistoryConfig c;
  note_history_item(c, "a", T::LocalPdf, {}, {}, {}, 5);
  note_history_item(c, "b", T::LocalPdf, {}, {}, {}, 5);
  note_history_item(c, "c", T::LocalPdf, {}, {}, {}, 7);
  note_history_item(c, "d", T::LocalPdf, {}, {}, {}, 5);
  // "d" comes in last with time 5 and goes behind "a" and "b", which have the same time. An
  // unstable sort could swap the three.
  EXPECT_EQ(ids(c), (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST(RecentItems, LimitsTenDocumentsTenRoomsAndEveryHostedRoom) {
  HistoryConfig c;
  std::uint64_t now = 1000;
  for (int i = 0; i < 15; ++i) {
    HistoryItem hosted;
    hosted.id = "H" + std::to_string(i);
    hosted.item_type = T::RemoteRoom;
    // Older than all that follows, so trimming by age alone would drop the hosted rooms first.
    hosted.last_accessed = 1;
    hosted.hosted = true;
    c.items.push_back(hosted);
  }
  // The time rises with each call: documents get 1001 to 1011 and rooms 1012 to 1022. With eleven
  // of each against a limit of ten, doc0 and room0 are the ones to go.
  for (int i = 0; i < 11; ++i) note_history_item(c, "doc" + std::to_string(i), T::LocalPdf, 1.0f, {}, {}, ++now);
  for (int i = 0; i < 11; ++i) note_history_item(c, "room" + std::to_string(i), T::RemoteRoom, 1.0f, {}, {}, ++now);
  std::size_t docs = 0, rooms = 0, hosted = 0;
  for (const auto& it : c.items) {
    if (it.item_type == T::LocalPdf) ++docs;
    else if (it.hosted) ++hosted;
    else ++rooms;
  }
  EXPECT_EQ(docs, 10u);
  EXPECT_EQ(rooms, 10u);
  EXPECT_EQ(hosted, 15u);
  auto has = [&](const std::string& id) {
    return std::any_of(c.items.begin(), c.items.end(), [&](const HistoryItem& it) { return it.id == id; });
  };
  EXPECT_FALSE(has("doc0"));   // the oldest document went
  EXPECT_FALSE(has("room0"));  // the oldest room that is not hosted went
  EXPECT_TRUE(has("doc1"));
  EXPECT_TRUE(has("room1"));
  EXPECT_TRUE(has("H14"));
}

TEST(RecentItems, HostedRoomMigrationComparesOwnerExactly) {
  HistoryConfig c;
  c.hosted_migrated = false;
  c.username = "Ann";
  for (auto [id, owner] : {std::pair{"R1", "Ann"}, {"R2", "ann"}}) {
    HistoryItem it;
    it.id = id;
    it.item_type = T::RemoteRoom;
    it.owner = owner;
    c.items.push_back(it);
  }
  // The owner equals the username, but the type is left at its default and not set to a room, so
  // the entry must not become hosted.
  HistoryItem doc;
  doc.id = "/Ann.pdf";
  doc.owner = "Ann";
  c.items.push_back(doc);
  EXPECT_TRUE(migrate_hosted_rooms(c));
  EXPECT_TRUE(c.items[0].hosted);
  EXPECT_FALSE(c.items[1].hosted);
  EXPECT_FALSE(c.items[2].hosted);
  EXPECT_TRUE(c.hosted_migrated);
  // The flag set by the first run makes the second do nothing and report no change, so a caller
  // need not save again.
  EXPECT_FALSE(migrate_hosted_rooms(c));
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

TEST(ReporterId, CreatedOnceAsVersion7AndReplacedWhenNotAUuid) {
  HistoryConfig c;
  EXPECT_TRUE(ensure_reader_feedback_reporter_id(c));
  const std::string id = c.reader_feedback_reporter_id;
  ASSERT_EQ(id.size(), 36u);
  // In the 8-4-4-4-12 layout the third group starts at 8+1+4+1 = 14, and its first digit is the
  // version.
  EXPECT_EQ(id[14], '7');
  // False means that the stored id was usable and stays; only text that is not a UUID is replaced.
  EXPECT_FALSE(ensure_reader_feedback_reporter_id(c));
  EXPECT_EQ(c.reader_feedback_reporter_id, id);
  c.reader_feedback_reporter_id = "hand-edited";
  EXPECT_TRUE(ensure_reader_feedback_reporter_id(c));
  EXPECT_NE(c.reader_feedback_reporter_id, "hand-edited");
}

}  // namespace
}  // namespace tolvarine::core
