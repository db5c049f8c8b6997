// The activity page's groups of comments in headless frames: each group a
// card of its own, newest first and 16 points apart, its header, the fading
// rule 4 points under it and a hairline with 8 points either side between
// two comments (none in a group of one, nothing after the last); the
// "activity_empty" card with its message centred; the cards revealed at
// consecutive positions after the banner, or after the rooms in common.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../first_run.hpp"
#include "../ui/widget_rig.hpp"
#include "shared_rooms.hpp"
#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"

namespace tolvarine::client::activity {

using namespace tolvarine;
using namespace tolvarine::client;
using base::Rect;
using toolkit::TextShape;

// The page of tess over the rooms' cached comments: cy's room alone (the
// newest, not in the recent list), the duo with one comment of ben's, the
// trio with ben's and tess's; ben shares the trio and the duo.
struct GroupsPage {
  app::AppState state = app::construct_app_state(test::picker_answered());
  ui::WidgetRig rig;
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  explicit GroupsPage(float available = 640, std::optional<std::string> person = std::nullopt) {
    activity::seed_shared_rooms(state);
    lessons.feed_open = true;
    if (person) lessons::show_activity_with(state, *person);
    rig.runner.next_input().screen = {0, 0, 1280, 1400};
    rig.context().make_current();
    rig.window_size = {available + 2 * ImGui::GetStyle().WindowPadding.x, 1400};
    rig.body = [this](toolkit::Context& c) { activity::activity_page(state, c); };
  }
  std::optional<TextShape> text(std::string_view wanted) {
    for (const auto& t : rig.shapes<TextShape>())
      if (t.text == wanted) return t;
    return std::nullopt;
  }
  // The raised cards (radius 24), top to bottom.
  std::vector<Rect> cards() {
    std::vector<Rect> out;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rounding.nw == 24) out.push_back(r.rect);
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    return out;
  }
  // The innermost raised card around the text.
  std::optional<Rect> card_of(std::string_view inside) {
    const auto t = text(inside);
    if (!t) return std::nullopt;
    for (const Rect& r : cards())
      if (r.left <= t->pos.x && t->pos.x <= r.right && r.top <= t->pos.y && t->pos.y <= r.bottom) return r;
    return std::nullopt;
  }
  // The hairlines between comments inside `card`.
  std::vector<Rect> hairlines(const Rect& card) {
    std::vector<Rect> out;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.bottom - r.rect.top == 1 && r.fill == toolkit::premultiplied(0x5A, 0x49, 0x12, 0x28) &&
          r.rect.top > card.top && r.rect.bottom < card.bottom)
        out.push_back(r.rect);
    return out;
  }
  // The top of the fading rule's first band inside `card`.
  std::optional<float> rule_top(const Rect& card) {
    const toolkit::Color c = ui::fading_rule_color(ui::effective_app_theme(rig.context()));
    std::optional<float> top;
    for (const auto& m : rig.shapes<toolkit::MeshShape>())
      if (m.vertices.size() == 8 && m.vertices[2].color == c && m.vertices[0].pos.y > card.top &&
          m.vertices[0].pos.y < card.bottom)
        top = std::min(top.value_or(m.vertices[0].pos.y), m.vertices[0].pos.y);
    return top;
  }
  // The open buttons (24 points round) inside `card`, top to bottom.
  std::vector<toolkit::CircleShape> buttons(const Rect& card) {
    std::vector<toolkit::CircleShape> out;
    for (const auto& c : rig.shapes<toolkit::CircleShape>())
      if (c.radius == 12 && c.center.y > card.top && c.center.y < card.bottom) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.center.y < b.center.y; });
    return out;
  }
  // The bottom of a comment's one-line text.
  float text_bottom(std::string_view comment) {
    const auto t = text(comment);
    EXPECT_TRUE(t) << comment;
    return t ? t->pos.y + ui::text_extent(t->text, t->size).y : 0;
  }
};

TEST(ActivityGroups, EachGroupIsACardOfItsOwnNewestFirst) {
  GroupsPage f;
  f.rig.wait(1);
  const auto cards = f.cards();
  ASSERT_EQ(cards.size(), 4u) << "the banner and three groups";
  const auto cy = f.card_of("Alone here"), duo = f.card_of("Opening breath"), trio = f.card_of("Bar nine");
  ASSERT_TRUE(cy && duo && trio);
  EXPECT_EQ(*cy, cards[1]);
  EXPECT_EQ(*duo, cards[2]);
  EXPECT_EQ(*trio, cards[3]);
  EXPECT_EQ(f.card_of("Coda slower"), trio) << "a group's comments share its card";
  for (std::size_t i = 1; i < cards.size(); ++i) {
    EXPECT_NEAR(cards[i].top, cards[i - 1].bottom + 16, 0.01f) << i;
    EXPECT_EQ(cards[i].left, cards[0].left) << i;
    EXPECT_EQ(cards[i].right, cards[0].right) << i;
  }
  // Each header names its group and counts its comments, in its own card.
  const struct {
    const char* title;
    const char* count;
    Rect card;
  } headers[] = {{"Room CYS003", "1 comment", *cy}, {"Evening duo", "1 comment", *duo}, {"Trio", "2 comments", *trio}};
  for (const auto& h : headers) {
    EXPECT_EQ(f.card_of(h.title), h.card) << h.title;
    const auto title = f.text(h.title);
    ASSERT_TRUE(title) << h.title;
    EXPECT_EQ(title->size, 16);
    EXPECT_EQ(title->color, ui::palette(f.rig.context(), ui::PaletteRow::StrongText));
    std::size_t counts = 0;
    for (const auto& t : f.rig.shapes<TextShape>())
      if (t.text == h.count && t.pos.y > h.card.top && t.pos.y < h.card.bottom) {
        ++counts;
        EXPECT_GT(t.pos.x, h.card.right - 100) << h.title << ": the count keeps to the right";
      }
    EXPECT_EQ(counts, 1u) << h.title;
  }
}

TEST(ActivityGroups, AHairlineStandsOnlyBetweenTwoCommentsOfAGroup) {
  GroupsPage f;
  f.rig.wait(1);
  const auto one = f.card_of("Opening breath"), two = f.card_of("Bar nine");
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(f.hairlines(*one).empty()) << "a group of one comment";
  EXPECT_TRUE(f.hairlines(f.card_of("Alone here").value()).empty());
  const struct {
    Rect card;
    const char* last;  // the text of the card's last comment
  } groups[] = {{*one, "Opening breath"}, {*two, "Coda slower"}};
  for (const auto& g : groups) {
    // The header row (26 high) at the card's margin, the rule 4 under it
    // (its first band 1 into its 13 points), then the first comment.
    const auto rule = f.rule_top(g.card);
    ASSERT_TRUE(rule);
    EXPECT_NEAR(*rule, g.card.top + 16 + 26 + 4 + 1, 0.01f);
    // The comment's header row (its open button centred in 26 points) 13
    // points under the rule.
    const auto buttons = f.buttons(g.card);
    ASSERT_FALSE(buttons.empty());
    EXPECT_NEAR(buttons[0].center.y - 13, *rule - 1 + 13, 0.01f);
    // Nothing after the last comment but the card's margin.
    EXPECT_NEAR(g.card.bottom, f.text_bottom(g.last) + 16, 0.01f) << g.last;
  }
  const auto lines = f.hairlines(*two);
  ASSERT_EQ(lines.size(), 1u);
  const auto buttons = f.buttons(*two);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_NEAR(lines[0].top, f.text_bottom("Bar nine") + 8, 0.01f) << "8 under the first comment";
  EXPECT_NEAR(buttons[1].center.y - 13, lines[0].bottom + 8, 0.01f) << "the next comment 8 under the line";
  EXPECT_EQ(lines[0].left, two->left + 18);
  EXPECT_EQ(lines[0].right, two->right - 18);
}

TEST(ActivityGroups, ACommentsHeaderIsOneRowAcrossItsCard) {
  // The fret of its place, the author, the page, then at the right end the
  // time 8 points before the open button, all centred on a row 26 high; 4
  // points under it the text.
  GroupsPage f;
  f.state.history.config.room_comments_cache["CYS003"][0].author = "  ";
  f.rig.wait(1);
  const struct {
    const char* comment;
    const char* author;  // none: a blank name shows nothing
  } cases[] = {{"Bar nine", "ben"}, {"Coda slower", "tess"}, {"Alone here", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    const auto card = f.card_of(c.comment);
    ASSERT_TRUE(card);
    const auto body = f.text(c.comment);
    const float row_top = body->pos.y - 4 - 26;
    const float middle = row_top + 13;
    const auto centred = [&](const TextShape& t) {
      EXPECT_NEAR(t.pos.y + ui::text_extent(t.text, t.size).y / 2, middle, 0.01f) << t.text;
    };
    std::optional<toolkit::CircleShape> button;
    for (const auto& b : f.buttons(*card))
      if (std::abs(b.center.y - middle) < 0.01f) button = b;
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->center.x + 12, card->right - 18, 0.01f) << "at the row's right end";
    std::vector<TextShape> row;
    for (const auto& t : f.rig.shapes<TextShape>())
      if (t.pos.y > row_top && t.pos.y < row_top + 26 && t.pos.x > card->left && t.pos.x < card->right)
        row.push_back(t);
    std::sort(row.begin(), row.end(), [](const TextShape& a, const TextShape& b) { return a.pos.x < b.pos.x; });
    ASSERT_EQ(row.size(), c.author ? 3u : 2u);
    for (const auto& t : row) centred(t);
    std::size_t i = 0;
    if (c.author) {
      EXPECT_EQ(row[0].text, c.author);
      EXPECT_EQ(row[0].size, 13);
      EXPECT_EQ(row[0].pos.x, card->left + 18 + 10 + 8) << "8 after the fret's slot";
      ++i;
    } else {
      EXPECT_EQ(row[0].pos.x, card->left + 18 + 10 + 8) << "the page takes the name's place";
    }
    EXPECT_EQ(row[i].text, "Page 1");
    EXPECT_EQ(row[i].size, 11);
    const TextShape& time = row[i + 1];
    EXPECT_EQ(time.size, 11);
    EXPECT_NEAR(time.pos.x + ui::text_extent(time.text, 11).x, button->center.x - 12 - 8, 0.01f);
    EXPECT_NEAR(body->pos.x, card->left + 18, 0.01f) << "the text from the card's margin";
  }
}

TEST(ActivityGroups, NothingToShowIsTheEmptyCardWithItsMessageCentred) {
  // Narrow enough for the explanation to take two lines.
  GroupsPage f(300);
  f.lessons.feed_search = "nowhere";
  f.rig.wait(1);
  const auto cards = f.cards();
  ASSERT_EQ(cards.size(), 2u) << "the banner and the empty card";
  const auto card = f.card_of("Nothing here yet");
  ASSERT_EQ(card, cards[1]);
  EXPECT_FALSE(f.text("Trio"));
  const float middle = (card->left + card->right) / 2;
  const auto title = f.text("Nothing here yet");
  EXPECT_NEAR(title->pos.x + ui::text_extent(title->text, 16).x / 2, middle, 0.5f);
  std::vector<TextShape> body;
  for (const auto& t : f.rig.shapes<TextShape>())
    if (t.pos.y > title->pos.y && t.size == 13) body.push_back(t);
  ASSERT_GE(body.size(), 2u);
  std::string joined;
  for (const auto& line : body) {
    joined += (joined.empty() ? "" : " ") + line.text;
    EXPECT_NEAR(line.pos.x + ui::text_extent(line.text, 13).x / 2, middle, 0.5f) << line.text;
    EXPECT_EQ(line.color, ui::palette(f.rig.context(), ui::PaletteRow::MutedText));
  }
  EXPECT_EQ(joined, "Comments you make in shared rooms and local scores will collect here.");
  std::vector<toolkit::CircleShape> rings;
  for (const auto& ring : f.rig.shapes<toolkit::CircleShape>())
    if (ring.center.y > card->top && ring.center.y < card->bottom) rings.push_back(ring);
  ASSERT_EQ(rings.size(), 3u) << "the emblem";
  for (const auto& ring : rings) {
    EXPECT_NEAR(ring.center.x, middle, 0.5f);
    EXPECT_NEAR(ring.center.y, card->top + 16 + 16 + 36, 0.5f);
  }
}

TEST(ActivityGroups, TheCardsAreRevealedAtConsecutivePositions) {
  // Each card arrives up to 6 points lower than its place (laid out on
  // whole points, rounded down) and rises as it fades in; the first group
  // is the third section, or the fourth after the rooms in common.
  struct Case {
    float available;
    std::optional<std::string> person, search;
    std::vector<std::string> firsts;  // a comment of each card, top to bottom
    int first;
  };
  const Case cases[] = {
      {640, std::nullopt, std::nullopt, {"Alone here", "Opening breath", "Bar nine"}, 2},
      {640, "ben", std::nullopt, {"Opening breath", "Bar nine"}, 3},   // the rooms above
      {1084, "ben", std::nullopt, {"Opening breath", "Bar nine"}, 3},  // the rooms beside
      {640, std::nullopt, "nowhere", {"Nothing here yet"}, 2},
  };
  for (const Case& c : cases) {
    GroupsPage f(c.available, c.person);
    if (c.search) f.lessons.feed_search = *c.search;
    const std::string banner_text = c.person ? "Activity with ben" : "My Activity & Scores";
    for (int frame = 0; frame <= 30; ++frame) {
      f.rig.frame();
      const double elapsed = frame / 60.0;
      const auto banner = f.card_of(banner_text);
      ASSERT_TRUE(banner) << frame;
      float above = banner->bottom;
      if (c.person && c.available < 1040) above = f.card_of("All rooms").value().bottom;
      for (std::size_t i = 0; i < c.firsts.size(); ++i) {
        const auto card = f.card_of(c.firsts[i]);
        ASSERT_TRUE(card) << c.firsts[i] << " frame " << frame;
        const float expected = 6 * (1 - library::reveal_eased(elapsed, c.first + static_cast<int>(i)));
        const float measured = card->top - (above + 16);
        EXPECT_TRUE(measured <= expected + 0.01f && measured > expected - 1)
            << c.available << " " << c.firsts[i] << " frame " << frame << ": " << measured << " for " << expected;
        above = card->bottom;
      }
    }
  }
}

}  // namespace tolvarine::client::activity
