// The activity page's toolbar and room banner in headless frames: each
// button's request (a new one replacing the old), the row's order on a
// narrow page, the "Mine" toggle's look and the search icon's grey in every
// theme, a Hebrew room name in visual order; and over the page itself,
// "Mine" leaving the user's own comments out and in again, the search typed
// into the field finding comments and room names in any case, the banner
// only while the view is narrowed to a room, and the way back.
#include "tolvarine/client/activity/feed_toolbar.hpp"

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
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/icon_search_field.hpp"

namespace tolvarine::client::activity {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using activity::FeedRequest;
using toolkit::Color;

constexpr Color kAccent{200, 100, 50, 255}, kMuted{90, 90, 90, 255};

std::optional<toolkit::TextShape> text_shape(ui::WidgetRig& rig, std::string_view text) {
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == text) return t;
  return std::nullopt;
}

// The toolbar (and the banner while `room` is set) alone, over a slot.
struct ToolbarRig {
  ui::WidgetRig rig;
  std::optional<FeedRequest> slot;
  std::string search;
  activity::FeedToolbarInputs in;
  std::optional<std::string> room;
  explicit ToolbarRig(float width = 900) {
    rig.window_size = {width, 300};
    in.back_color = kAccent;
    rig.body = [this](toolkit::Context& c) {
      activity::activity_feed_toolbar(c, in, search, slot);
      if (room) activity::feed_room_filter_banner(c, *room, kAccent, kMuted, slot);
    };
    rig.frame();
  }
  void press(std::string_view text) {
    const auto t = text_shape(rig, text);
    ASSERT_TRUE(t) << text;
    rig.click({t->pos.x + 3, t->pos.y + 4});
  }
  // The outlines of the toggle (rounded 17) and of the field (44 high).
  std::optional<toolkit::RectShape> outline(float rounding) {
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rounding.nw == rounding) return r;
    return std::nullopt;
  }
};

TEST(FeedToolbar, EachButtonLeavesItsRequestInPlaceOfTheOneBefore) {
  struct Case {
    const char* label;
    FeedRequest before, expected;
  };
  const Case cases[] = {
      {activity::kBackToDashboard, activity::ToggleMine{}, activity::BackToDashboard{}},
      {activity::kMine, activity::SetRoomFilter{"TRIO01"}, activity::ToggleMine{}},
      {activity::kShowAllRooms, activity::BackToDashboard{}, activity::SetRoomFilter{std::nullopt}},
  };
  for (const Case& c : cases) {
    ToolbarRig f;
    f.room = "Trio";
    f.rig.frame();
    f.slot = c.before;
    f.press(c.label);
    ASSERT_TRUE(f.slot) << c.label;
    EXPECT_EQ(*f.slot, c.expected) << c.label;
  }
  // A click on nothing asks nothing.
  ToolbarRig f;
  f.rig.click({450, 250});
  EXPECT_FALSE(f.slot);
}

TEST(FeedToolbar, TheToggleAndFieldKeepToTheRightEdgeAndTheirOrderWhenNarrow) {
  for (const float width : {900.0f, 300.0f}) {
    ToolbarRig f(width);
    const auto back = text_shape(f.rig, activity::kBackToDashboard);
    const auto toggle = f.outline(17);
    const auto field = f.outline(12);
    ASSERT_TRUE(back && toggle && field) << width;
    const float back_right = back->pos.x + ui::text_extent(activity::kBackToDashboard, 14).x;
    EXPECT_NEAR(toggle->rect.right - toggle->rect.left, f.in.toggle_width, 0.5f);
    EXPECT_NEAR(field->rect.bottom - field->rect.top, 44, 0.5f);
    EXPECT_NEAR(field->rect.right - field->rect.left, f.in.search_width, 0.5f);
    EXPECT_NEAR(field->rect.left, toggle->rect.right + 8, 0.5f) << width;
    EXPECT_GE(toggle->rect.left, back_right - 0.5f) << width;
    if (width > 600) {
      // The window's padding is the same on both sides.
      EXPECT_NEAR(field->rect.right, width - back->pos.x, 0.5f);
    } else {
      EXPECT_NEAR(toggle->rect.left, back_right, 0.5f) << "no space left to push them";
    }
  }
}

TEST(FeedToolbar, TheToggleFollowsTheFlagAndTheSearchIconIsTheSameGreyInEveryTheme) {
  for (const auto theme : {core::AppTheme::DarkRosewood, core::AppTheme::IvoryWhite, core::AppTheme::SonataGold,
                           core::AppTheme::Spruce, core::AppTheme::Nocturn}) {
    const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
    const ui::ButtonStyle on = activity::mine_toggle_style(theme, true);
    const ui::ButtonStyle off = activity::mine_toggle_style(theme, false);
    EXPECT_TRUE(on.strong);
    EXPECT_FALSE(off.strong);
    EXPECT_EQ(on.font_size, 13);
    if (theme == core::AppTheme::DarkRosewood) {
      EXPECT_EQ(on.fill, (Color{210, 160, 92, 255}));
      EXPECT_EQ(on.text_color, (Color{38, 26, 14, 255}));
      EXPECT_EQ(on.stroke_color, (Color{232, 182, 101, 255}));
      EXPECT_EQ(off.fill, (Color{20, 17, 16, 255}));
      EXPECT_EQ(off.text_color, (Color{150, 142, 132, 255}));
      EXPECT_EQ(off.stroke_color, (Color{90, 74, 56, 255}));
    } else {
      EXPECT_EQ(on.fill, row(ui::PaletteRow::Accent));
      EXPECT_EQ(on.text_color, row(ui::PaletteRow::OnAccentText));
      EXPECT_EQ(on.stroke_color, row(ui::PaletteRow::AccentHover));
      EXPECT_EQ(off.fill, row(ui::PaletteRow::CardSurface));
      EXPECT_EQ(off.text_color, row(ui::PaletteRow::MutedText));
      EXPECT_EQ(off.stroke_color, row(ui::PaletteRow::Border));
    }

    ToolbarRig f;
    f.rig.theme(theme);
    for (const bool mine : {true, false}) {
      f.in.mine = mine;
      f.rig.frame();
      const auto toggle = f.outline(17);
      ASSERT_TRUE(toggle);
      EXPECT_EQ(toggle->fill, mine ? on.fill : off.fill) << static_cast<int>(theme);
    }
    const auto field = f.outline(12);
    ASSERT_TRUE(field);
    const float cy = (field->rect.top + field->rect.bottom) / 2;
    std::size_t icon_parts = 0;
    for (const auto& c : f.rig.shapes<toolkit::CircleShape>())
      if (std::abs(c.center.x - (field->rect.left + 17)) < 2 && std::abs(c.center.y - cy) < 2) {
        EXPECT_EQ(c.stroke.color, ui::kSearchIconColor) << static_cast<int>(theme);
        ++icon_parts;
      }
    EXPECT_EQ(icon_parts, 1u) << "the magnifier's ring, centred 17 in";
    // The hint shows in the muted colour while the field is empty.
    const auto hint = text_shape(f.rig, activity::kFeedSearchHint);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->color, row(ui::PaletteRow::MutedText));
    EXPECT_EQ(hint->size, 15);
    EXPECT_NEAR(hint->pos.x, field->rect.left + 32, 0.5f);
  }
}

TEST(FeedRoomBanner, AHebrewRoomNameShowsInVisualOrderAfterShowing) {
  const std::string name = "\u05d7\u05d6\u05e8\u05d5\u05ea \u05e2\u05e8\u05d1";  // "rehearsals, evening"
  ToolbarRig f;
  f.room = name;
  f.rig.frame();
  const std::string expected = "Showing " + ui::bidi_display_text(name).str();
  ASSERT_NE(expected, "Showing " + name) << "the display order differs from the stored one";
  const auto label = text_shape(f.rig, expected);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->size, 12);
  EXPECT_EQ(label->color, kMuted);
  const auto show_all = text_shape(f.rig, activity::kShowAllRooms);
  ASSERT_TRUE(show_all);
  EXPECT_EQ(show_all->color, kAccent);
  EXPECT_GT(show_all->pos.x, label->pos.x + ui::text_extent(expected, 12).x);
}

// The page of tess, who shares the room Trio with ben, over the rooms'
// cached comments; its reveal has run.
struct PageRig {
  app::AppState state = app::construct_app_state(test::picker_answered());
  ui::WidgetRig rig;
  lessons::LessonsState& lessons = lessons::lessons_state(state);
  // Drawn `frames` times first, by default for as long as the reveal runs.
  explicit PageRig(int frames = 60, std::optional<std::string> person = std::nullopt) {
    activity::seed_shared_rooms(state);
    lessons.feed_open = true;
    rig.runner.next_input().screen = {0, 0, 1280, 1400};
    rig.window_size = {1100, 1400};
    rig.body = [this](toolkit::Context& c) { activity::activity_page(state, c); };
    if (person) lessons::show_activity_with(state, *person);
    for (int i = 0; i < frames; ++i) rig.frame();
  }
  bool shows(std::string_view text) { return text_shape(rig, text).has_value(); }
  void press(std::string_view text) {
    const auto t = text_shape(rig, text);
    ASSERT_TRUE(t) << text;
    rig.click({t->pos.x + 3, t->pos.y + 4});
    rig.frame();
  }
  // The raised card (radius 24) around the text `inside`, painted last.
  std::optional<toolkit::Rect> card_around(std::string_view inside) {
    const auto t = text_shape(rig, inside);
    if (!t) return std::nullopt;
    std::optional<toolkit::Rect> out;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rounding.nw == 24 && r.rect.left <= t->pos.x && t->pos.x <= r.rect.right && r.rect.top <= t->pos.y &&
          t->pos.y <= r.rect.bottom)
        out = r.rect;
    return out;
  }
  std::vector<std::string> comments() {
    std::vector<std::string> out;
    for (const char* c : {"Bar nine", "Coda slower", "Opening breath", "Alone here"})
      if (shows(c)) out.push_back(c);
    return out;
  }
};

TEST(ActivityPage, MineLeavesTheUsersOwnCommentsOutAndBringsThemBack) {
  PageRig f;
  EXPECT_TRUE(f.lessons.feed_include_own);
  EXPECT_TRUE(f.shows("Coda slower"));
  f.press(activity::kMine);
  EXPECT_FALSE(f.lessons.feed_include_own);
  EXPECT_FALSE(f.shows("Coda slower"));
  EXPECT_TRUE(f.shows("Bar nine")) << "another's comment in the same room stays";
  f.press(activity::kMine);
  EXPECT_TRUE(f.lessons.feed_include_own);
  EXPECT_TRUE(f.shows("Coda slower"));
}

TEST(ActivityPage, TheSearchFindsCommentsAndRoomNamesInAnyCase) {
  PageRig f;
  // Typed into the toolbar's field.
  f.press(activity::kFeedSearchHint);
  f.rig.frame({toolkit::TextEvent{"TRIO"}});
  f.rig.frame();
  EXPECT_EQ(f.lessons.feed_search, "TRIO");
  EXPECT_EQ(f.comments(), (std::vector<std::string>{"Bar nine", "Coda slower"})) << "the room named Trio";
  EXPECT_FALSE(f.shows(activity::kFeedSearchHint)) << "the hint leaves once something is typed";
  struct Case {
    const char* search;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"evening", {"Opening breath"}},          // a room's name
      {"BREATH", {"Opening breath"}},           // a comment's text
      {"cys0", {"Alone here"}},                 // a room's code
      {"  bar  ", {"Bar nine"}},                // trimmed
      {"BEN", {"Opening breath", "Bar nine"}},  // an author
      {"", {"Alone here", "Opening breath", "Bar nine", "Coda slower"}},
      {"nowhere", {}},
  };
  for (const Case& c : cases) {
    f.lessons.feed_search = c.search;
    f.rig.frame();
    std::vector<std::string> expected = c.shown;
    std::vector<std::string> got = f.comments();
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << '"' << c.search << '"';
  }
  EXPECT_TRUE(f.shows("Nothing here yet"));
}

TEST(ActivityPage, TheRoomBannerShowsOnlyWhileNarrowedAndShowAllRoomsWidensTheView) {
  PageRig f;
  auto banner = [&] {
    for (const auto& t : f.rig.shapes<toolkit::TextShape>())
      if (t.text.starts_with("Showing ")) return std::optional<std::string>(t.text);
    return std::optional<std::string>();
  };
  EXPECT_FALSE(banner()) << "the user's own activity";
  lessons::show_activity_with(f.state, "ben");
  f.rig.frame();
  EXPECT_FALSE(banner()) << "all of ben's rooms";
  f.lessons.feed_room = "CYS003";  // not a room shared with ben
  f.rig.frame();
  EXPECT_FALSE(banner());
  f.lessons.feed_room = "trio01";
  f.rig.frame();
  EXPECT_EQ(banner(), "Showing Trio");
  EXPECT_EQ(f.comments(), (std::vector<std::string>{"Bar nine", "Coda slower"}));
  f.press(activity::kShowAllRooms);
  EXPECT_FALSE(f.lessons.feed_room);
  EXPECT_EQ(f.lessons.feed_person, "ben") << "still ben's activity";
  EXPECT_FALSE(banner());
  EXPECT_TRUE(f.shows("Opening breath"));
}

TEST(ActivityPage, BackToDashboardClosesThePageAndForgetsThePerson) {
  PageRig f;
  lessons::show_activity_with(f.state, "ben");
  f.lessons.feed_room = "TRIO01";
  f.rig.frame();
  EXPECT_TRUE(f.shows("Activity with ben"));
  EXPECT_FALSE(f.shows("\u2190 My activity")) << "the toolbar is the way back";
  f.press(activity::kBackToDashboard);
  EXPECT_FALSE(f.lessons.feed_open);
  EXPECT_FALSE(f.lessons.feed_person);
  EXPECT_FALSE(f.lessons.feed_room);
}

// The window width whose page is `available` wide inside the padding.
float window_for(ui::WidgetRig& rig, float available) {
  rig.context().make_current();
  return available + 2 * ImGui::GetStyle().WindowPadding.x;
}

TEST(ActivityPage, AWidePageSetsTheRoomsInCommonInAColumnBesideTheComments) {
  struct Case {
    float available;  // the page's width inside the window
    bool wide;
    float rooms_width;  // 0.38 of (W - 24) for the column's W, at most 380
  };
  const Case cases[] = {
      {1084, true, 0.38f * (1084 - 72 - 24)},  // W = 1012
      {1040, true, 0.38f * (1040 - 72 - 24)},  // the narrowest wide page
      {1600, true, 380},                       // W = 1400, capped
      {1039, false, 0},
      {640, false, 0},
  };
  for (const Case& c : cases) {
    PageRig f(0, "ben");
    f.rig.window_size.x = window_for(f.rig, c.available);
    f.rig.wait(1);
    const auto banner = f.card_around("Activity with ben");
    const auto rooms = f.card_around("All rooms");
    const auto list = f.card_around("Opening breath");  // the first group's card
    ASSERT_TRUE(banner && rooms && list) << c.available;
    ASSERT_NE(*rooms, *list) << "the rooms have a card of their own";
    EXPECT_NEAR(rooms->left, banner->left, 0.5f) << c.available;
    EXPECT_NEAR(list->right, banner->right, 0.5f) << c.available;
    EXPECT_NEAR(rooms->top, banner->bottom + 16, 0.5f) << c.available;
    if (c.wide) {
      EXPECT_NEAR(rooms->right - rooms->left, c.rooms_width, 0.5f) << c.available;
      EXPECT_NEAR(list->left, rooms->right + 24, 1.0f) << c.available << " (laid out on whole points)";
      EXPECT_NEAR(list->top, rooms->top, 0.5f) << c.available;
    } else {
      EXPECT_NEAR(rooms->right, banner->right, 0.5f) << c.available;
      EXPECT_NEAR(list->left, banner->left, 0.5f) << c.available;
      EXPECT_NEAR(list->top, rooms->bottom + 16, 0.5f) << c.available;
    }
    // A choice in the column narrows the comments, which stay beside it.
    const auto trio = text_shape(f.rig, "Trio");
    ASSERT_TRUE(trio);
    f.rig.click({trio->pos.x + 3, trio->pos.y + 4});
    f.rig.frame();
    EXPECT_EQ(f.lessons.feed_room, "TRIO01") << c.available;
    EXPECT_FALSE(f.shows("Opening breath")) << c.available;
  }
}

TEST(ActivityPage, TheRoomsAreRevealedAtTheThirdSectionsTimeAndTheCommentsAfterThem) {
  // Each card arrives 6 points lower than its place and rises as it fades
  // in; the banner's card is the second section, the rooms the third. The
  // space above a card is laid out on whole points, rounded down.
  struct Case {
    std::optional<std::string> person;
    float available;
    int rooms_index, list_index;  // -1: no rooms card
  };
  const Case cases[] = {
      {"ben", 1084, 2, 3},          // beside the comments
      {"ben", 640, 2, 3},           // above them
      {std::nullopt, 1084, -1, 2},  // the user's own activity has no rooms in common
  };
  for (const Case& c : cases) {
    PageRig f(0, c.person);
    f.rig.window_size.x = window_for(f.rig, c.available);
    const std::string banner_text = c.person ? "Activity with ben" : "My Activity & Scores";
    // The reveal's clock starts with the first frame.
    for (int frame = 0; frame <= 24; ++frame) {
      f.rig.frame();
      const double elapsed = frame / 60.0;
      const auto banner = f.card_around(banner_text);
      // The first group's card: the duo shared with ben, else cy's room.
      const auto list = f.card_around(c.person ? "Opening breath" : "Alone here");
      ASSERT_TRUE(banner && list) << frame;
      const auto lowered = [&](float measured, int index) {
        const float expected = 6 * (1 - library::reveal_eased(elapsed, index));
        return measured <= expected + 0.01f && measured > expected - 1;
      };
      float list_top = banner->bottom + 16;
      if (c.rooms_index >= 0) {
        const auto rooms = f.card_around("All rooms");
        ASSERT_TRUE(rooms) << frame;
        EXPECT_TRUE(lowered(rooms->top - (banner->bottom + 16), c.rooms_index))
            << c.available << " frame " << frame << ": " << rooms->top - (banner->bottom + 16);
        if (c.available < 1040) list_top = rooms->bottom + 16;
      }
      EXPECT_TRUE(lowered(list->top - list_top, c.list_index))
          << c.available << " frame " << frame << ": " << list->top - list_top;
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::activity
