// The dashboard's activity feed over real annotation files in headless
// frames: the recent score's comments by score (another's private note
// left out), a frame after the first reading nothing again, the search, a
// comment's link only asked about, the empty state, and a long comment
// cut until "Show more".
#include "tolvarine/client/activity/feed_card.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "../first_run.hpp"
#include "../ui/widget_rig.hpp"
#include "shared_rooms.hpp"
#include "tolvarine/client/activity/feed_pieces.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::client::activity {
namespace {

using tolvarine::client::activity::comment;

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

// Only the annotation file is written to disk. No PDF is created, and its path serves just to
// derive the sidecar's path and as the history item's id.
TEST(ActivityFeedCard, ListsTheRecentScoresCommentsAndReadsOnlyChangedFiles) {
  // The process id keeps test processes running at the same time in separate folders, and the
  // removal clears what an earlier process with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("feed_card_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path pdf = root / "Nocturne.pdf";
  core::SidecarState marks;
  // The last argument orders the comments: "Breathe" at 2000 must come before "Mine" at 1000.
  // "Secret" at 3000 is the newest, so it would lead the list if it were let through.
  for (auto c : {comment("c1", "ana", "Breathe", 2000), comment("c2", "ben", "Secret", 3000),
                 comment("c3", "tess", "Mine", 1000), comment("c4", "ben", "[site](https://example.test/a)", 500),
                 comment("c5", "ben", "[run](javascript:alert(1))", 400)})
    marks.comments.emplace(c.id, c);
  // Privacy is kept as a set of comment ids beside the comments. c2 is ben's and the user set
  // below is tess, so this entry alone makes the card leave it out.
  marks.private_comments.insert("c2");
  ASSERT_TRUE(core::save_sidecar(core::sidecar_path_for(pdf), marks));

  app::AppState state = app::construct_app_state(test::picker_answered());
  state.history.config.username = "tess";
  core::HistoryItem item;
  item.id = pdf.string();
  state.history.config.items = {item};

  ui::WidgetRig rig;
  rig.window_size = {600, 580};
  rig.body = [&](toolkit::Context& c) { activity::activity_feed_card(state, c); };
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& t : rig.shapes<toolkit::TextShape>()) out.push_back(t.text);
    return out;
  };
  // Matches a whole painted text, not a part of one. The copy in t is needed because both
  // iterators must come from the same vector.
  auto shows = [&](const std::string& text) {
    const auto t = texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  rig.frame();
  EXPECT_TRUE(shows("My Activity & Scores"));
  EXPECT_TRUE(shows("Nocturne"));
  EXPECT_TRUE(shows("Breathe"));
  EXPECT_TRUE(shows("Mine"));
  EXPECT_FALSE(shows("Secret"));
  // Newest first within the score.
  const auto t = texts();
  // Both searches run over the one copy t. A missing "Mine" would give the end iterator and pass
  // here, which is why its presence is checked first.
  EXPECT_LT(std::find(t.begin(), t.end(), "Breathe"), std::find(t.begin(), t.end(), "Mine"));

  // Both counters add up over the feed's life, so after the first frame and these five they must
  // still stand at 1: later frames reuse the built feed.
  const core::ActivityFeed& feed = lessons::lessons_state(state).feed;
  for (int i = 0; i < 5; ++i) rig.frame();
  EXPECT_EQ(feed.files().reads(), 1u);
  EXPECT_EQ(feed.builds(), 1u);

  // The capitals check that the search ignores case, as the comment itself is written "Breathe".
  lessons::lessons_state(state).feed_search = "BREATHE";
  rig.frame();
  EXPECT_TRUE(shows("Breathe"));
  EXPECT_FALSE(shows("Mine"));
  // A link in a comment only asks, and only for the safe kinds.
  lessons::lessons_state(state).feed_search.clear();
  // The click below takes its position from painted shapes, so a frame has to bring the link's
  // comment back after the search is cleared.
  rig.frame();
  for (const auto& shape : rig.shapes<toolkit::TextShape>())
    if (shape.text == "site") rig.click({shape.pos.x + 2, shape.pos.y + 3});
  const comments::CommentLinkQuestion* question = comments::find_comment_link_question(state);
  ASSERT_TRUE(question) << ::testing::PrintToString(texts());
  EXPECT_EQ(question->address, "https://example.test/a");
  // Another kind of address stays plain text, and a click asks nothing.
  bool plain = false;
  for (const auto& shape : rig.shapes<toolkit::TextShape>())
    if (shape.text.find("javascript:") != std::string::npos) {
      plain = true;
      rig.click({shape.pos.x + 2, shape.pos.y + 3});
      break;
    }
  // Without this flag the loop could find no such text, click nothing and still let the next check
  // pass.
  EXPECT_TRUE(plain);
  // The question from the first link is still there with its old address; a question raised by the
  // second click would show another one.
  EXPECT_EQ(comments::find_comment_link_question(state)->address, "https://example.test/a");

  lessons::lessons_state(state).feed_search = "nowhere";
  rig.frame();
  EXPECT_TRUE(shows("Nothing here yet"));
  fs::remove_all(root);
}

// The feed of a user who shares rooms with ben and cy, with no local score.
struct PersonFeedRig {
  app::AppState state = app::construct_app_state(test::picker_answered());
  ui::WidgetRig rig;
  // Only TRIO01 has a history item with a name and members. The other rooms exist just as cached
  // comments, so DUO002 counts as shared with ben through his comment there, while CYS003 and
  // ZED004 have none of his.
  PersonFeedRig() {
    auto& config = state.history.config;
    config.username = "tess";
    core::HistoryItem trio;
    trio.id = "TRIO01";
    trio.item_type = core::HistoryItemType::RemoteRoom;
    trio.name = "Trio";
    trio.members = {"tess", "ben"};
    config.items = {trio};
    config.room_comments_cache["TRIO01"] = {comment("t1", "ben", "Trio bar nine", 3000),
                                            comment("t2", "tess", "Trio coda", 2500)};
    config.room_comments_cache["DUO002"] = {comment("d1", "ben", "Duo opening", 4000)};
    config.room_comments_cache["CYS003"] = {comment("y1", "cy", "Cy alone", 5000)};
    std::string sung;
    // Sixty times three characters gives 180, the one comment here long enough to be cut.
    for (int i = 0; i < 60; ++i) sung += "la ";
    config.room_comments_cache["ZED004"] = {comment("z1", "zed", sung, 100)};
    rig.runner.next_input().screen = {0, 0, 1280, 1400};  // every comment is drawn
    rig.window_size = {600, 1400};
    // The body keeps a pointer to this object, so a PersonFeedRig must not be copied or moved once
    // built.
    rig.body = [this](toolkit::Context& c) { activity::activity_feed_card(state, c); };
    rig.frame();
  }
  std::size_t count(std::string_view text) {
    std::size_t n = 0;
    for (const auto& t : rig.shapes<toolkit::TextShape>()) n += t.text == text;
    return n;
  }
  // Returns a copy of the first exact match, which stays usable after later frames have painted
  // new shapes.
  std::optional<toolkit::TextShape> shown(std::string_view text) {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return t;
    return std::nullopt;
  }
  // A failed ASSERT leaves only this helper, and the calling test runs on. The frame after the
  // click makes its effect visible to the next lookup.
  void press(std::string_view text) {
    const auto t = shown(text);
    ASSERT_TRUE(t) << text;
    rig.click({t->pos.x + 2, t->pos.y + 3});
    rig.frame();
  }
};

TEST(ActivityFeedCard, AnAuthorLeadsToTheActivitySharedWithThemAndOneRoomOfIt) {
  PersonFeedRig f;
  EXPECT_TRUE(f.shown("Cy alone"));
  // The user's own name leads nowhere; another's does.
  f.press("tess");
  EXPECT_FALSE(lessons::lessons_state(f.state).feed_person);
  f.press("ben");
  EXPECT_EQ(lessons::lessons_state(f.state).feed_person, "ben");
  EXPECT_TRUE(f.shown("Activity with ben"));
  EXPECT_TRUE(f.shown("Rooms in common"));
  EXPECT_TRUE(f.shown("All rooms"));
  EXPECT_TRUE(f.shown("DUO002 \u00b7 1 comment"));
  EXPECT_TRUE(f.shown("TRIO01 \u00b7 2 comments"));
  EXPECT_TRUE(f.shown("Trio coda")) << "the user's own comment in a shared room";
  EXPECT_FALSE(f.shown("Cy alone")) << "a room ben is not in";

  f.press("Trio");
  // The row is pressed by its name "Trio", but the choice is stored as the room's id.
  EXPECT_EQ(lessons::lessons_state(f.state).feed_room, "TRIO01");
  EXPECT_TRUE(f.shown("Trio bar nine"));
  EXPECT_FALSE(f.shown("Duo opening"));
  EXPECT_TRUE(f.shown("DUO002 \u00b7 1 comment")) << "the other rooms stay to choose from";
  f.press("All rooms");
  EXPECT_FALSE(lessons::lessons_state(f.state).feed_room);
  EXPECT_TRUE(f.shown("Duo opening"));

  // The banner holds no way back: the page's toolbar leads to the
  // dashboard, whose "My activity" shows the user's own activity again.
  EXPECT_FALSE(f.shown("\u2190 My activity"));
  lessons::lessons_state(f.state).feed_person.reset();
  lessons::lessons_state(f.state).feed_room.reset();
  // The fields were changed directly, so the painted texts follow only after another frame.
  f.rig.frame();
  EXPECT_TRUE(f.shown("My Activity & Scores"));
  EXPECT_TRUE(f.shown("Cy alone"));
  EXPECT_FALSE(f.shown("Rooms in common"));
}

TEST(ActivityFeedCard, ARoomInCommonIsJoinedFromItsRow) {
  PersonFeedRig f;
  f.press("ben");
  const auto second = f.shown("DUO002 \u00b7 1 comment");
  ASSERT_TRUE(second);
  std::optional<toolkit::TextShape> join;
  // The button's caption does not say which room it belongs to, so it is picked by height, within
  // 20 units of the DUO002 line.
  for (const auto& t : f.rig.shapes<toolkit::TextShape>())
    if (t.text == activity::kJoinRoom && std::abs(t.pos.y - second->pos.y) < 20) join = t;
  ASSERT_TRUE(join) << "the duo's row has its button";
  f.rig.click({join->pos.x + 2, join->pos.y + 3});
  f.rig.frame();
  EXPECT_EQ(std::vector<std::string>(app::record_of<room_link::RoomsState>(f.state).join_links.begin(),
                                     app::record_of<room_link::RoomsState>(f.state).join_links.end()),
            std::vector<std::string>{"tolvarine://join/DUO002"})
      << "asked for as an opened link would be";
  EXPECT_FALSE(lessons::lessons_state(f.state).feed_room) << "joining chooses nothing";
}

TEST(ActivityFeedCard, TheOpenButtonAsksForTheCommentInItsScore) {
  PersonFeedRig f;
  // The open buttons, top to bottom: the first card is cy's, the newest.
  const auto page = f.shown("Page 1");
  ASSERT_TRUE(page);
  std::optional<toolkit::CircleShape> button;
  // Keeps the first circle of radius 12, relying on the cards being painted from the top down.
  // Cy's comment, at 5000, precedes ben's at 4000.
  for (const auto& c : f.rig.shapes<toolkit::CircleShape>())
    if (c.radius == 12 && !button) button = c;
  ASSERT_TRUE(button);
  // With the page text at y 100, the button's centre may lie from 98 to 114.
  EXPECT_NEAR(button->center.y, page->pos.y + 6, 8) << "beside the page";
  f.rig.click(button->center);
  const auto& opening = lessons::lessons_state(f.state).feed_opening;
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->entry.comment_id, "y1");
  EXPECT_EQ(opening->entry.source, (core::FeedSource{core::FeedRoom{std::nullopt, "CYS003"}}));
  // The click only records which comment to open; the card itself does not begin the opening.
  EXPECT_FALSE(opening->started);
}

}  // namespace
}  // namespace tolvarine::client::activity

namespace tolvarine::client::activity {
namespace {

TEST(ActivityFeedCard, ALongCommentOpensWithShowMoreAndClosesWithShowLess) {
  PersonFeedRig f;
  // A reference, so the checks below see each press change the set.
  const std::set<std::string>& expanded = lessons::lessons_state(f.state).feed_expanded;
  // The ending "la..." has five characters, so the size test asks for some text before it. The
  // whole comment has no dots and never matches.
  auto ends_cut = [&] {
    for (const auto& t : f.rig.shapes<toolkit::TextShape>())
      if (t.text.size() > 5 && t.text.ends_with("la...")) return true;
    return false;
  };
  EXPECT_EQ(f.count(activity::kShowMore), 1u) << "only the long comment is cut";
  EXPECT_EQ(f.count(activity::kShowLess), 0u);
  EXPECT_TRUE(ends_cut());
  f.press(activity::kShowMore);
  // Expansion is remembered by comment id, and "Show less" takes the id out again, leaving the set
  // empty.
  EXPECT_EQ(expanded, (std::set<std::string>{"z1"}));
  f.rig.frame();
  EXPECT_EQ(f.count(activity::kShowMore), 0u) << "it stays whole over frames";
  EXPECT_EQ(f.count(activity::kShowLess), 1u);
  EXPECT_FALSE(ends_cut());
  f.press(activity::kShowLess);
  EXPECT_TRUE(expanded.empty());
  EXPECT_EQ(f.count(activity::kShowMore), 1u);
  EXPECT_TRUE(ends_cut());
}

}  // namespace
}  // namespace tolvarine::client::activity
