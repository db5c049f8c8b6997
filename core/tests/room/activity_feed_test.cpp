/*
 * Checks a feed that merges the comments in annotation files beside local scores with the cached
 * comments of rooms. Local comments come through collect_local_feed_entries and a FeedFileCache;
 * ActivityFeed::view joins them with room_comments_cache, filters by the query, orders newest
 * first and groups by source. The fixture shares a directory and a list of history items: score()
 * writes a file and adds its item, so it has to run before a test copies `items` into a
 * HistoryConfig. The caches are checked by counting file reads and builds, and by comparing a
 * long-lived feed with one made afresh. The later tests cover the rooms shared with a person and
 * the keys that settle ties.
 */
#include "tolvarine/core/room/activity_feed.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;

// `at` is in milliseconds. Without it the feed dates the comment by its item's last access, or by
// 0 when the room has no item.
CommentData comment(std::string id, std::string author, std::string text, std::optional<std::int64_t> at) {
  CommentData c;
  c.id = std::move(id);
  c.author = std::move(author);
  c.text = std::move(text);
  c.timestamp = at;
  return c;
}

// The room code serves as the item's id, which ties the item to its comments in
// room_comments_cache.
HistoryItem remote_room(std::string code, std::string name) {
  HistoryItem item;
  item.id = std::move(code);
  item.item_type = HistoryItemType::RemoteRoom;
  item.name = std::move(name);
  return item;
}

// Keeps the order of the entries, so comparing the result checks sorting as well as content.
std::vector<std::string> ids(const std::vector<FeedEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.comment_id);
  return out;
}

// The feed's entries for a query as a feed made afresh shows them.
std::vector<FeedEntry> fresh_entries(const HistoryConfig& config, const FeedQuery& query) {
  // A feed that has seen no earlier query can reuse nothing, which makes its answer the yardstick
  // for a long-lived one. The entries are returned by value and outlive it.
  ActivityFeed feed;
  return feed.view(config, query).entries;
}

// `room` stays unset, so these queries never narrow to one room.
FeedQuery feed_query(std::string search, std::optional<std::string> person, std::vector<std::string> codes,
                     std::string username, bool include_own) {
  FeedQuery q;
  q.search = std::move(search);
  q.person = std::move(person);
  q.person_room_codes = std::move(codes);
  q.username = std::move(username);
  q.include_own = include_own;
  return q;
}

class ActivityFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run in parallel apart. Whatever an
    // earlier run left under the same name is removed before the directory is made.
    root = fs::temp_directory_path() / ("activity_feed_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // A recent score with an annotation file of these comments.
  std::string score(const std::string& stem, const std::vector<CommentData>& comments,
                    const std::vector<std::string>& private_ids = {}, std::uint64_t last_accessed = 100) {
    // The PDF is never written. Its path only gives the item's id, the score's title and the place
    // of the annotation file.
    const fs::path pdf = root / (stem + ".pdf");
    SidecarState s;
    // emplace keeps the first of two comments with the same id.
    for (const auto& c : comments) s.comments.emplace(c.id, c);
    for (const auto& id : private_ids) s.private_comments.insert(id);
    // EXPECT rather than ASSERT, because the function returns a value.
    EXPECT_TRUE(save_sidecar(sidecar_path_for(pdf), s));
    HistoryItem item;
    item.id = pdf.string();
    // Last access is in seconds while comments are in milliseconds: the default of 100 appears in
    // the feed as 100'000.
    item.last_accessed = last_accessed;
    items.push_back(item);
    return item.id;
  }
  fs::path root;
  std::vector<HistoryItem> items;
};

TEST_F(ActivityFeedTest, ReadsTheRecentScoresAnnotationFiles) {
  const std::string etude = score("Etude", {comment("c1", "Ben", "Breathe", 5000), comment("c2", "Ben", "Late", {})});
  score("Private",
        {comment("p1", "Ben", "his note", 1), comment("p2", "Ana", "my note", 2), comment("p3", " Ana", "x", 3)},
        {"p1", "p2", "p3"});
  HistoryItem missing;
  missing.id = (root / "Gone.pdf").string();
  items.push_back(missing);
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // feed reads it.
  std::ofstream(root / "Broken.zelk") << "not an annotation file";
  HistoryItem broken;
  broken.id = (root / "Broken.pdf").string();
  items.push_back(broken);

  // The same cache serves two user names below, so what it keeps must not depend on who is asking;
  // private notes are sorted out on each call.
  FeedFileCache cache;
  const auto entries = collect_local_feed_entries(items, "Ana", cache);
  // Someone else's private note and one whose author only looks alike are
  // left out; missing and broken files leave their scores out.
  EXPECT_EQ(ids(entries), (std::vector<std::string>{"c1", "c2", "p2"}));
  EXPECT_EQ(entries[0].source, FeedSource(FeedLocal{etude, "Etude"}));
  EXPECT_EQ(entries[1].timestamp_ms, 100'000);  // the item's last access
  // With a blank user name every private note is left out.
  EXPECT_EQ(ids(collect_local_feed_entries(items, "  ", cache)), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(ActivityFeedTest, AFileIsReadAgainOnlyWhenItChanged) {
  const std::string etude = score("Etude", {comment("c1", "Ben", "Breathe", 5000)});
  score("Sonata", {comment("s1", "Ben", "Forte", 6000)});
  FeedFileCache cache;
  EXPECT_EQ(collect_local_feed_entries(items, "Ana", cache).size(), 2u);
  // One read for each of the two files; the five further calls must leave the count as it is.
  EXPECT_EQ(cache.reads(), 2u);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(collect_local_feed_entries(items, "Ana", cache).size(), 2u);
  EXPECT_EQ(cache.reads(), 2u);
  // A new save of one file (a later modification time) is read again.
  SidecarState s;
  for (auto c : {comment("c1", "Ben", "Breathe", 5000), comment("c9", "Cy", "New", 7000)}) s.comments.emplace(c.id, c);
  const fs::path sidecar = sidecar_path_for(fs::path(etude));
  ASSERT_TRUE(save_sidecar(sidecar, s));
  // The save may land within the same tick of the file system's clock as the first one. Moving the
  // time two seconds on makes the change certain to be seen.
  fs::last_write_time(sidecar, fs::last_write_time(sidecar) + std::chrono::seconds(2));
  EXPECT_EQ(ids(collect_local_feed_entries(items, "Ana", cache)), (std::vector<std::string>{"c1", "c9", "s1"}));
  // Only the changed file is read again; the other score still comes from the cache.
  EXPECT_EQ(cache.reads(), 3u);
  // A removed file drops its score at once.
  fs::remove(sidecar);
  EXPECT_EQ(ids(collect_local_feed_entries(items, "Ana", cache)), (std::vector<std::string>{"s1"}));
}

TEST_F(ActivityFeedTest, FiltersMergesAndGroups) {
  const std::string etude = score("Etude", {comment("c1", "Ben", "Breathe", 5000), comment("c2", "Ana", "mine", 4000)});
  HistoryItem room;
  room.id = "ROOM1";
  room.item_type = HistoryItemType::RemoteRoom;
  // A blank name counts as none, so the thread below is titled by the room's code.
  room.name = "  ";
  room.last_accessed = 9;
  items.push_back(room);
  // c1 stands here as well as in the local file, with the same time, to show which copy is kept.
  // GONE has no history item, so its undated comment has no last access to fall back on.
  std::map<std::string, std::vector<CommentData>> cache_of_rooms{
      {"ROOM1", {comment("c1", "Ben", "Breathe", 5000), comment("r2", "Cy", "Shared", {})}},
      {"GONE", {comment("g1", "Cy", "old", {})}}};
  HistoryConfig config;
  config.items = items;
  config.room_comments_cache = cache_of_rooms;

  const auto mixed = fresh_entries(config, feed_query("", std::nullopt, {}, "Ana", true));
  // The copy of c1 in the room wins over the local one at the same time.
  ASSERT_EQ(ids(mixed), (std::vector<std::string>{"r2", "c1", "c2", "g1"}));
  EXPECT_FALSE(mixed[1].is_local());
  EXPECT_EQ(mixed[0].timestamp_ms, 9000);
  EXPECT_EQ(mixed[3].timestamp_ms, 0);

  const struct {
    const char* search;
    std::optional<std::string> person;
    std::vector<std::string> codes;
    bool include_own;
    // Searching for "etude" still finds c1, though the room's copy wins in the full list: the
    // filter runs before copies are merged, so the local copy is the only one left. A person
    // matches as author without regard to case or outer blanks, and rooms in common bring in all
    // their comments, whoever wrote them.
    std::vector<std::string> ids;
  } cases[] = {
      {"", std::nullopt, {}, false, {"r2", "c1", "g1"}},
      {"BREATHE", std::nullopt, {}, true, {"c1"}},
      {"etude", std::nullopt, {}, true, {"c1", "c2"}},  // the local title
      {"room1", std::nullopt, {}, true, {"r2", "c1"}},
      {"", std::string("Ana"), {}, true, {}},  // no local entry for a person
      {"", std::string(" cy "), {}, true, {"r2", "g1"}},
      {"", std::string("Dee"), {"room1"}, true, {"r2", "c1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(fresh_entries(config, feed_query(c.search, c.person, c.codes, "Ana", c.include_own))), c.ids)
        << c.search;

  const auto threads = group_feed_threads(mixed);
  ASSERT_EQ(threads.size(), 3u);
  EXPECT_EQ(threads[0].title, "Room ROOM1");
  EXPECT_EQ(threads[0].latest_ms, 9000);
  // c1 was kept as the room's copy, so the local thread holds c2 alone.
  EXPECT_EQ(ids(threads[0].entries), (std::vector<std::string>{"r2", "c1"}));
  EXPECT_EQ(threads[1].title, "Etude");
  EXPECT_TRUE(threads[1].is_local);
  EXPECT_EQ(threads[2].title, "Room GONE");
  EXPECT_EQ(feed_source_key(mixed[0]), "room:ROOM1");
}

TEST_F(ActivityFeedTest, TheViewIsBuiltAgainOnlyWhenItsSourcesChange) {
  const std::string etude = score("Etude", {comment("c1", "Ben", "Breathe", 5000)});
  HistoryConfig config;
  config.items = items;
  ActivityFeed feed;
  FeedQuery query;
  query.username = "Ana";
  EXPECT_EQ(ids(feed.view(config, query).entries), (std::vector<std::string>{"c1"}));
  for (int frame = 0; frame < 3; ++frame) (void)feed.view(config, query);
  // The first view builds and the three repeats do not.
  EXPECT_EQ(feed.builds(), 1u);
  // A new search, a room's cached comment, a changed file: each builds again.
  query.search = "nothing like it";
  EXPECT_TRUE(feed.view(config, query).entries.empty());
  query.search.clear();
  // The cleared search and the new comment reach the feed in the same view and cost one build
  // together.
  config.room_comments_cache["ROOM1"] = {comment("r1", "Cy", "Hi", 9000)};
  EXPECT_EQ(ids(feed.view(config, query).entries), (std::vector<std::string>{"r1", "c1"}));
  SidecarState s;
  for (auto c : {comment("c1", "Ben", "Breathe", 5000), comment("c2", "Cy", "More", 6000)}) s.comments.emplace(c.id, c);
  const fs::path sidecar = sidecar_path_for(fs::path(etude));
  ASSERT_TRUE(save_sidecar(sidecar, s));
  fs::last_write_time(sidecar, fs::last_write_time(sidecar) + std::chrono::seconds(2));
  EXPECT_EQ(ids(feed.view(config, query).entries), (std::vector<std::string>{"r1", "c2", "c1"}));
  // One build each for the first view, the search, the room's comment and the changed file.
  EXPECT_EQ(feed.builds(), 4u);
  EXPECT_EQ(feed.view(config, query).threads.size(), 2u);
  EXPECT_EQ(feed.builds(), 4u);
}

// Queries one after another (search keystrokes, the own comments, a person)
// filter the comments the view gathered as the lists made afresh would, and
// a changed file or room is searched in its new words.
TEST_F(ActivityFeedTest, EachQueryShowsWhatFreshListsWouldShow) {
  // The sharp s in c3 is split off from the "e" after it because a hex escape takes in every hex
  // digit that follows, and "e" is one.
  const std::string etude = score("\xC3\x89tude",
                                  {comment("c1", "Ben", "Breathe", 5000), comment("c2", "Ana", "mine", 4000),
                                   comment("c3", " Cy ",
                                           "Stra\xC3\x9F"
                                           "e **bass**",
                                           4500)});
  score("Sonata", {comment("s1", "Ben", "Forte here", 6000)});
  HistoryConfig config;
  config.items = items;
  config.items.push_back(remote_room("ROOM1", "Quartet"));
  // c1 is in both the score and the room, so each step also has to merge the two copies alike.
  config.room_comments_cache["ROOM1"] = {comment("c1", "Ben", "Breathe", 5000), comment("r1", "Dee", "Bass up", 8000)};
  ActivityFeed feed;
  FeedQuery query;
  query.username = "Ana";
  // The lambda captures by reference, so each call sees the query and config as they stand then.
  // The one feed lives through all steps, and anything it wrongly carries over from the last query
  // shows as a difference.
  const auto expect_fresh = [&](const std::string& what) {
    EXPECT_EQ(feed.view(config, query).entries, fresh_entries(config, query)) << what;
  };
  // The search grows letter by letter, then changes to unrelated words, other cases, letters
  // beyond ASCII and persons, so results can neither just be narrowed nor just be kept. The steps
  // ask only for agreement with a fresh feed, not for particular hits.
  const struct {
    const char* search;
    bool include_own;
    std::optional<std::string> person;
  } steps[] = {
      {"", true, std::nullopt},           {"b", true, std::nullopt},       {"ba", true, std::nullopt},
      {"bas", true, std::nullopt},        {"bass", true, std::nullopt},    {" BASS ", false, std::nullopt},
      {"\xC3\x89TU", true, std::nullopt}, {"quartet", true, std::nullopt}, {"room", true, std::nullopt},
      {"strasse", true, std::nullopt},    {"b", true, std::string("dee")}, {"", true, std::string("Ben")},
  };
  for (const auto& step : steps) {
    query.search = step.search;
    query.include_own = step.include_own;
    query.person = step.person;
    expect_fresh(step.search);
  }
  query.person.reset();
  // The file and the room change under the same search.
  query.search = "bass";
  expect_fresh("before");
  // The new file no longer has c3, which matched "bass", and gains c4, which does. A feed that
  // searched the old words would show the wrong one.
  SidecarState s;
  for (auto c : {comment("c1", "Ben", "Breathe", 5000), comment("c4", "Cy", "More bass", 7000)})
    s.comments.emplace(c.id, c);
  const fs::path sidecar = sidecar_path_for(fs::path(etude));
  ASSERT_TRUE(save_sidecar(sidecar, s));
  fs::last_write_time(sidecar, fs::last_write_time(sidecar) + std::chrono::seconds(2));
  expect_fresh("a changed file");
  config.room_comments_cache["ROOM1"].push_back(comment("r2", "Eve", "BASSOON", 9000));
  expect_fresh("a room's new comment");
  // Checked against fixed ids too, since agreement alone would also hold if both feeds were wrong
  // in the same way.
  EXPECT_EQ(ids(feed.view(config, query).entries), (std::vector<std::string>{"r2", "r1", "c4"}));
}

TEST_F(ActivityFeedTest, ThePersonViewListsTheRoomsInCommonAndNarrowsToOne) {
  (void)score("Etude", {comment("l1", "Ben", "Local, by Ben", 9000)});
  HistoryConfig config;
  config.items = items;
  HistoryItem trio;
  trio.id = "TRIO01";
  trio.item_type = HistoryItemType::RemoteRoom;
  trio.name = "Trio";
  trio.members = {"ana", " BEN "};
  config.items.push_back(trio);
  // Ben is listed with "duo002" while the cache below has "DUO002": codes have to match without
  // regard to case.
  config.connected_users = {{"ben", 0, {"duo002", "TRIO01"}}, {"cy", 0, {"CYS003"}}};
  config.room_comments_cache["TRIO01"] = {comment("t1", "ana", "In the trio", 3000)};
  config.room_comments_cache["DUO002"] = {comment("d1", "ana", "In the duo", 4000)};
  config.room_comments_cache["BENS04"] = {comment("b1", "Ben", "Ben's own room", 2000)};
  config.room_comments_cache["CYS003"] = {comment("y1", "cy", "Not with Ben", 5000)};

  // Seen together, a member of a recent room, a commenter: each room once,
  // in the first form met; nobody's name shares nothing.
  EXPECT_EQ(person_room_codes(config, "  Ben"), (std::vector<std::string>{"duo002", "TRIO01", "BENS04"}));
  EXPECT_TRUE(person_room_codes(config, " ").empty());

  ActivityFeed feed;
  FeedQuery query;
  query.username = "ana";
  query.person = "Ben";
  // The codes are worked out by the caller and belong to this person; they have to be set again
  // whenever `person` changes.
  query.person_room_codes = person_room_codes(config, "Ben");
  const FeedView& all = feed.view(config, query);
  // Ben wrote only b1; the other two are here because their rooms are shared. His local comment is
  // the newest of all and still stays out.
  EXPECT_EQ(ids(all.entries), (std::vector<std::string>{"d1", "t1", "b1"})) << "no local score, no other room";
  ASSERT_EQ(all.rooms.size(), 3u);
  // The summary keeps the code in the form met first, and with no history item the title is made
  // from it.
  EXPECT_EQ(all.rooms[0], (RoomActivitySummary{"duo002", "Room duo002", 1, 4000, false}));
  EXPECT_EQ(all.rooms[1].title, "Trio");

  struct Case {
    std::optional<std::string> room;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"trio01", {"t1"}}, {"DUO002", {"d1"}}, {"CYS003", {"d1", "t1", "b1"}}, {{}, {"d1", "t1", "b1"}}};
  for (const Case& c : cases) {
    query.room = c.room;
    const FeedView& view = feed.view(config, query);
    // A room that is not among those in common, such as CYS003, is ignored and all shared rooms
    // are shown, just as with no room set.
    EXPECT_EQ(ids(view.entries), c.ids) << c.room.value_or("all");
    EXPECT_EQ(view.rooms.size(), 3u) << "the rooms stay listed";
  }
  query.person.reset();
  // Without a person there are no rooms to list, even though the codes are still in the query.
  EXPECT_TRUE(feed.view(config, query).rooms.empty());
}

TEST(PersonRooms, EachRoomOnceCountedTitledAndNewestFirst) {
  auto entry = [](std::string id, std::string code, std::optional<std::string> name, std::int64_t at) {
    FeedEntry e;
    e.source = FeedRoom{std::move(name), std::move(code)};
    e.comment_id = std::move(id);
    e.timestamp_ms = at;
    return e;
  };
  FeedEntry local;
  local.source = FeedLocal{"/scores/a.pdf", "a"};
  local.comment_id = "l1";
  local.timestamp_ms = 9000;
  const std::vector<FeedEntry> entries = {
      entry("c1", "abc123", std::nullopt, 50), entry("c2", "ABC123", std::string("  Trio  "), 70),
      entry("c3", "QQQ999", std::nullopt, 70), entry("c4", "ZED000", std::string("zeta"), -5), local};
  auto room = [](std::string id, std::optional<std::string> name, bool hosted, HistoryItemType type) {
    HistoryItem item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.hosted = hosted;
    item.item_type = type;
    return item;
  };
  // The first item for QQQ999 has a blank name and the second is hosted. The expected summary has
  // the default title, not "later name", yet counts as hosted.
  const std::vector<HistoryItem> items = {room("qqq999", std::string("  "), false, HistoryItemType::RemoteRoom),
                                          room("QQQ999", std::string("later name"), true, HistoryItemType::RemoteRoom),
                                          room("ZED000", std::string("Zed's room"), false, HistoryItemType::LocalPdf)};
  const auto rooms = summarize_person_rooms({" ABC123 ", "abc123", "", "QQQ999", "zed000", "NONE00"}, items, entries);
  // Of the six codes the blank one is dropped, and the two spellings of ABC123 become one once
  // trimmed and compared without case. NONE00 is listed although it has no comments.
  ASSERT_EQ(rooms.size(), 4u);
  // Equal times: by the lower-cased title ("room qqq999" < "trio").
  EXPECT_EQ(rooms[0], (RoomActivitySummary{"QQQ999", "Room QQQ999", 1, 70, true}));
  // Both spellings count towards the two comments, the later time of 70 is kept, and the name
  // found on an entry is trimmed.
  EXPECT_EQ(rooms[1], (RoomActivitySummary{"ABC123", "Trio", 2, 70, false}));
  // Equal times again (no comments, and comments from before 1970 count as 0).
  EXPECT_EQ(rooms[2], (RoomActivitySummary{"NONE00", "Room NONE00", 0, 0, false}));
  // A local score's name is no room's name; the entries' name is.
  EXPECT_EQ(rooms[3], (RoomActivitySummary{"zed000", "zeta", 1, 0, false}));

  // The entries keep the order given, here the older one first; the filter does not sort.
  EXPECT_EQ(ids(room_feed_entries(entries, "Abc123")), (std::vector<std::string>{"c1", "c2"}));
  // A local entry is never taken for a room's, even when the code equals its path.
  EXPECT_TRUE(room_feed_entries(entries, "/scores/a.pdf").empty());
}

// A room code's key is its full Unicode upper case, so that a tie between two
// copies of a comment goes to the same room whatever case its code is in.
TEST(FeedSourceKey, RaisesEveryLetterOfARoomCode) {
  auto room_entry = [](std::string code, std::string text) {
    FeedEntry e;
    e.source = FeedRoom{std::nullopt, std::move(code)};
    e.comment_id = "c1";
    e.text = std::move(text);
    e.timestamp_ms = 100;
    return e;
  };
  const struct {
    const char* code;
    const char* key;
  } cases[] = {
      {"room1", "room:ROOM1"},
      {"stra\xC3\x9F"
       "e",
       "room:STRASSE"},                               // ß becomes SS
      {"\xC3\xA4rger", "room:\xC3\x84RGER"},          // ä becomes Ä
      {"\xCF\x83\xCE\xB1", "room:\xCE\xA3\xCE\x91"},  // σα becomes ΣΑ
      {"A\xFF"
       "b",
       "room:A\xFF"
       "B"},  // an invalid byte stays
      {"", "room:"},
  };
  for (const auto& c : cases) EXPECT_EQ(feed_source_key(room_entry(c.code, "")), c.key) << c.code;
  FeedEntry local;
  local.source = FeedLocal{
      "/scores/stra\xC3\x9F"
      "e.pdf",
      "x"};
  // A local key keeps its path byte for byte; only room codes are raised.
  EXPECT_EQ(feed_source_key(local),
            "local:/scores/stra\xC3\x9F"
            "e.pdf");

  // Equal times and kinds: the smaller key wins. "SS" sorts before "SZ",
  // where the code's own bytes would not.
  HistoryConfig copies;
  copies.room_comments_cache["sz"] = {comment("c1", "Ben", "from sz", 100)};
  // The lower-case "sz" starts with byte 0x73, below the sharp s's 0xC3, so comparing the codes as
  // written would keep the other copy.
  copies.room_comments_cache["\xC3\x9F"] = {comment("c1", "Ben", "from \xC3\x9F", 100)};
  const auto kept = fresh_entries(copies, feed_query("", std::nullopt, {}, "", true));
  // The two copies share id, author and time and differ only in text, which tells below which one
  // was kept.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text, "from \xC3\x9F");
}

}  // namespace
}  // namespace tolvarine::core
