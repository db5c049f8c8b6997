// The private badge, the author menu and the comments' sort dropdown in
// headless frames: what each shows per theme, what a click answers, and the
// sort list opened, chosen from, and closed by Escape without a change.
#include "tolvarine/client/ui/comment_editor/comment_widgets.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using core::CommentSortOrder;

namespace tolvarine::client::ui {
namespace {

// Finds the first painted text that equals `text` in full, so with several equal texts the
// earliest painted one wins. An empty result also serves as the check that something is not on
// screen. The shape is returned as a copy and can still be used after later frames.
std::optional<toolkit::TextShape> text_shape(WidgetRig& rig, std::string_view text) {
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == text) return t;
  return std::nullopt;
}
// A point a little inside the text's top left corner, so a click lands on the widget holding it: a
// text at {40, 10} is clicked at {42, 13}.
Point on(const toolkit::TextShape& t) { return {t.pos.x + 2, t.pos.y + 3}; }

TEST(CommentWidgets, ThePrivateBadgeIsAnAmberPill) {
  WidgetRig rig([](toolkit::Context& c) { (void)ui::private_badge(c, "Private note"); });
  rig.frame();
  const auto label = text_shape(rig, "Private note");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->size, 10);
  EXPECT_EQ(label->color, ui::kPrivateBadgeText);
  const auto rects = rig.shapes<toolkit::RectShape>();
  // Found by its fill alone, so neither the paint order nor the number of rectangles matters.
  const auto pill = std::find_if(rects.begin(), rects.end(),
                                 [](const toolkit::RectShape& r) { return r.fill == ui::kPrivateBadgeFill; });
  ASSERT_NE(pill, rects.end());
  EXPECT_EQ(pill->rounding.nw, 4);
  EXPECT_FLOAT_EQ(label->pos.x - pill->rect.left, 5);
  EXPECT_FLOAT_EQ(label->pos.y - pill->rect.top, 1);
}

TEST(CommentWidgets, TheAuthorMenuAnswersTheButtonClicked) {
  struct Case {
    bool blocked;
    core::AppTheme theme;
    const char* second;
    toolkit::Color danger;
    ui::AuthorMenuChoice answer;
  };
  const Case cases[] = {
      {false, core::AppTheme::SonataGold, "Block", {184, 46, 30, 255}, ui::AuthorMenuChoice::Block},
      {true, core::AppTheme::DarkRosewood, "Unblock", {214, 106, 84, 255}, ui::AuthorMenuChoice::Unblock},
      {true, core::AppTheme::Nocturn, "Unblock", {204, 52, 52, 255}, ui::AuthorMenuChoice::Unblock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    // Each call of the widget adds its answer, empty ones included. The vector stands before the
    // rig because the rig's body refers to it.
    std::vector<std::optional<ui::AuthorMenuChoice>> answers;
    WidgetRig rig([&](toolkit::Context& ctx) { answers.push_back(ui::comment_author_menu(ctx, c.blocked)); });
    rig.theme(c.theme);
    rig.frame();
    const auto report = text_shape(rig, "Report");
    const auto second = text_shape(rig, c.second);
    ASSERT_TRUE(report && second);
    EXPECT_EQ(second->color, c.danger);
    EXPECT_EQ(report->size, 11);
    EXPECT_GT(second->pos.x, report->pos.x) << "on one row";
    EXPECT_EQ(second->pos.y, report->pos.y);
    // Drops the answers gathered before the click, so the count below covers this click alone.
    answers.clear();
    rig.click(on(*second));
    // Exactly one: an answer repeated on a later frame would run the choice twice.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), c.answer), 1);
    answers.clear();
    rig.click(on(*report));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), ui::AuthorMenuChoice::Report), 1);
    // The rest must be empty: of four answers, one is Report and three are nullopt.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), std::nullopt), static_cast<long>(answers.size()) - 1);
  }
}

TEST(CommentWidgets, TheSortDropdownSetsTheOrderAndEscapeLeavesIt) {
  CommentSortOrder order = CommentSortOrder::Newest;
  int changes = 0;
  // The dropdown writes the chosen order into `order` through the reference and returns true when
  // a choice was made, which `changes` counts.
  WidgetRig rig([&](toolkit::Context& c) { changes += ui::comments_sort_dropdown(c, order) ? 1 : 0; });
  rig.frame();
  const auto caption = text_shape(rig, "Sort:");
  const auto current = text_shape(rig, "Newest");
  ASSERT_TRUE(caption && current);
  const auto rects = rig.shapes<toolkit::RectShape>();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect.height(), 26);
  EXPECT_EQ(rects[0].rounding.nw, 6);
  EXPECT_FLOAT_EQ(caption->pos.x - rects[0].rect.left, 20);
  // While the order is Newest, "Position" is painted by the open list alone, so its presence tells
  // open from closed.
  EXPECT_FALSE(text_shape(rig, "Position")) << "closed";

  // Open, then Escape: nothing changes and the list goes.
  rig.click(on(*current));
  rig.frame();
  ASSERT_TRUE(text_shape(rig, "Position"));
  rig.key(toolkit::Key::Escape);
  rig.frame();
  EXPECT_FALSE(text_shape(rig, "Position"));
  EXPECT_EQ(order, CommentSortOrder::Newest);

  // Choosing the current order closes the list and keeps the order.
  rig.click(on(*current));
  rig.frame();
  // With the list open "Newest" is painted twice and text_shape would give only the first, so all
  // of them are gathered.
  std::vector<toolkit::TextShape> newest;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == "Newest") newest.push_back(t);
  ASSERT_EQ(newest.size(), 2u) << "the button's and the list's";
  // The list is painted after the button, so the last one is the list's row.
  rig.click(on(newest.back()));
  rig.frame();
  EXPECT_EQ(order, CommentSortOrder::Newest);
  EXPECT_FALSE(text_shape(rig, "Position"));

  // Another order is taken and shown on the button.
  rig.click(on(*text_shape(rig, "Newest")));
  rig.frame();
  // Must hold before the next line, which dereferences the same lookup.
  ASSERT_TRUE(text_shape(rig, "Position"));
  rig.click(on(*text_shape(rig, "Position")));
  rig.frame();
  EXPECT_EQ(order, CommentSortOrder::Position);
  // Counted over the whole test: choosing Newest again counts although the order stays the same,
  // then Position; the openings and Escape add nothing.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(text_shape(rig, "Position"));
  // "Position" is now the button's own text, so another option has to show that the list is gone.
  EXPECT_FALSE(text_shape(rig, "Oldest")) << "closed again";
}

TEST(CommentWidgets, TheSortListTicksTheCurrentOrder) {
  // The options are drawn without their button, so no click is needed to open them.
  WidgetRig rig([](toolkit::Context& c) { (void)ui::comments_sort_options(c, CommentSortOrder::Oldest, 180); });
  rig.frame();
  const auto oldest = text_shape(rig, "Oldest");
  const auto newest = text_shape(rig, "Newest");
  ASSERT_TRUE(oldest && newest);
  EXPECT_LT(newest->pos.y, oldest->pos.y);
  // The current row's tint and its check mark, in the accent.
  const auto rects = rig.shapes<toolkit::RectShape>();
  // One rectangle in all: the rows that are not current paint no background.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_LE(rects[0].rect.top, oldest->pos.y);
  EXPECT_GE(rects[0].rect.bottom, oldest->pos.y + 10);
  int check = 0;
  for (const auto& l : rig.shapes<toolkit::LineShape>())
    if (l.stroke.width == 1.6f && l.stroke.color == toolkit::Color{210, 160, 92, 255}) ++check;
  // One check mark is two strokes, so a second ticked row would make four.
  EXPECT_EQ(check, 2);
}

}  // namespace
}  // namespace tolvarine::client::ui
