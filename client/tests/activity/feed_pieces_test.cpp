// The activity feed's drawn pieces in headless frames: the header in its two
// forms, the header row of a group's card (its glyph, title and count), the
// empty state's emblem (strings from a radius of 22, nothing at
// opacity 0), the fret-inlay dots of the cards, the open arrow, and the
// "Rooms in common" choice; the comments' previews and times.
#include "tolvarine/client/activity/feed_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "../ui/widget_rig.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::activity {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using toolkit::CircleShape;
using toolkit::LineShape;
using toolkit::TextShape;

// The strings come back in the order they were painted, from the latest frame alone. Tests compare
// the whole list, so an extra text, or the same texts painted in another order, fails them.
std::vector<std::string> texts_of(ui::WidgetRig& rig) {
  std::vector<std::string> out;
  for (const auto& t : rig.shapes<TextShape>()) out.push_back(t.text);
  return out;
}

TEST(ActivityFeedPieces, HeaderAndEmptyState) {
  ui::WidgetRig rig;
  std::optional<std::string> person;
  rig.body = [&](toolkit::Context& c) { activity::feed_header(c, person); };
  rig.frame();
  EXPECT_EQ(texts_of(rig), (std::vector<std::string>{"My Activity & Scores",
                                                     "All comments across your local scores and collaborative rooms"}));
  // An empty name still counts as a person: the header picks its form by whether the optional
  // holds a value, not by whether the string has characters. So "" gives "Activity with " with
  // nothing after it, where nullopt gave the page's own title.
  person = "";
  rig.frame();
  EXPECT_EQ(texts_of(rig),
            (std::vector<std::string>{"Activity with ", "Shared collaborative rooms and conversation threads"}));
  rig.body = [&](toolkit::Context& c) { activity::empty_message(c, {1, 2, 3, 255}, {4, 5, 6, 255}); };
  rig.frame();
  EXPECT_EQ(texts_of(rig),
            (std::vector<std::string>{"Nothing here yet",
                                      "Comments you make in shared rooms and local scores will collect here."}));
  EXPECT_EQ(rig.shapes<CircleShape>().size(), 3u);  // the emblem's rings, radius 34
  // The 24 lines are what the emblem draws at any opacity that shows; the other 6 are its strings,
  // present here because radius 34 is past the 22 where they begin.
  EXPECT_EQ(rig.shapes<LineShape>().size(), 24u + 6u);
}

TEST(ActivityFeedPieces, TheEmblemHasStringsFromARadiusOf22AndNothingWhenTransparent) {
  struct Case {
    float r, opacity;
    std::size_t lines, circles;
  };
  // The first two cases stand on either side of the string limit: 21 gives 24 lines, 22 gives 24 +
  // 6 = 30. The last two are large enough for strings yet draw nothing; 0.001 is there because it
  // is not zero but comes to about a quarter of one alpha step out of 255, so a plain comparison
  // with 0 would not be enough.
  for (const Case& c : {Case{21, 1, 24, 3}, Case{22, 1, 30, 3}, Case{40, 0, 0, 0}, Case{40, 0.001f, 0, 0}}) {
    ui::WidgetRig rig;
    rig.body = [&](toolkit::Context& ctx) {
      ui::paint_rosette_emblem(ctx, {100, 100}, c.r, c.opacity, core::AppTheme::SonataGold);
    };
    rig.frame();
    EXPECT_EQ(rig.shapes<LineShape>().size(), c.lines) << c.r << " " << c.opacity;
    EXPECT_EQ(rig.shapes<CircleShape>().size(), c.circles) << c.r << " " << c.opacity;
  }
  // The outer ring at full opacity in Nocturn.
  ui::WidgetRig rig;
  rig.body = [](toolkit::Context& ctx) { ui::paint_rosette_emblem(ctx, {100, 100}, 50, 1, core::AppTheme::Nocturn); };
  rig.frame();
  const auto rings = rig.shapes<CircleShape>();
  ASSERT_EQ(rings.size(), 3u);
  // Rings are painted from the outside in, so the index is the order of size. For a radius of 50
  // the inner two are 0.8 and 0.52 of it, 40 and 26.
  EXPECT_FLOAT_EQ(rings[0].radius, 50);
  EXPECT_FLOAT_EQ(rings[0].stroke.width, 3);
  EXPECT_EQ(rings[0].stroke.color, (toolkit::Color{14, 26, 42, 255}));
  EXPECT_FLOAT_EQ(rings[1].radius, 40);
  EXPECT_FLOAT_EQ(rings[2].radius, 26);
}

TEST(ActivityFeedPieces, FretInlaysDoubleOnTheTwelfthAndTwentyFourth) {
  // The index is a card's place in the list, from 0, and walks the marked frets of a neck: 3, 5,
  // 7, 9, 12, 15, 17, 19, 21, 24. Index 4 is thus the twelfth and 9 the twenty-fourth, both
  // double. Past the end the marks start over: 10 is single like 0, and 14 is double like 4.
  for (const auto& [index, dots] :
       std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {3, 1}, {4, 2}, {9, 2}, {10, 1}, {14, 2}}) {
    ui::WidgetRig rig;
    rig.body = [&](toolkit::Context& c) { activity::fret_inlay_mark(c, {50, 50}, index, core::AppTheme::Spruce); };
    rig.frame();
    const auto circles = rig.shapes<CircleShape>();
    EXPECT_EQ(circles.size(), dots) << index;
    for (const auto& circle : circles) EXPECT_FLOAT_EQ(circle.radius, 2.5f);
  }
}

TEST(ActivityFeedPieces, TheOpenArrowPointsUpAndRight) {
  ui::WidgetRig rig;
  rig.body = [](toolkit::Context& c) { activity::paint_open_arrow(c, {0, 0, 20, 20}, {9, 9, 9, 255}); };
  rig.frame();
  const auto lines = rig.shapes<LineShape>();
  ASSERT_EQ(lines.size(), 1u);
  // The shaft runs between 0.28 and 0.72 of the 20-point square, so 5.6 to 14.4 on both axes.
  // Screen y grows downwards, which is why the end that points up has the smaller y.
  EXPECT_FLOAT_EQ(lines[0].a.x, 5.6f);
  EXPECT_FLOAT_EQ(lines[0].a.y, 14.4f);
  EXPECT_FLOAT_EQ(lines[0].b.x, 14.4f);
  EXPECT_FLOAT_EQ(lines[0].b.y, 5.6f);
  EXPECT_FLOAT_EQ(lines[0].stroke.width, 1.6f);
  const auto heads = rig.shapes<toolkit::PathShape>();
  ASSERT_EQ(heads.size(), 1u);
  ASSERT_EQ(heads[0].points.size(), 3u);
  // Each arm of the head is 0.62 of the shaft's 8.8 points along one axis, 5.456: the first point
  // lies left of the tip at x = 8.944, the last one below it at y = 11.056.
  EXPECT_NEAR(heads[0].points[0].x, 14.4f - 0.62f * 8.8f, 1e-4);
  EXPECT_NEAR(heads[0].points[2].y, 5.6f + 0.62f * 8.8f, 1e-4);
}

// The rooms in common over the rooms given, in a theme: the room chosen, the
// room the user is in, and what the section asked for.
struct RoomsRig {
  // The body captures `this` and reads the fields anew in each frame, so a test changes `chosen`
  // or `live` and runs another frame to see the effect. For the same reason the rig must stay
  // where it was built: a copy or a moved one would still draw from the old object's fields.
  ui::WidgetRig rig;
  std::vector<core::RoomActivitySummary> rooms;
  std::optional<std::string> chosen, live;
  std::optional<activity::ChooseRoom> pending;
  std::optional<activity::JoinRoomAsked> join;
  RoomsRig(core::AppTheme theme, std::vector<core::RoomActivitySummary> list) : rooms(std::move(list)) {
    rig.theme(theme);
    rig.body = [this](toolkit::Context& c) { activity::rooms_filter(c, chosen, pending, rooms, live, join); };
  }
};

TEST(ActivityFeedPieces, RoomsInCommonChoosesARoomOrAll) {
  // The two rooms cover both forms of the second line: a count of 1 reads "1 comment", a count of
  // 0 reads "No comments yet" instead of "0 comments".
  RoomsRig f(core::AppTheme::SonataGold, {{"TRIO01", "Trio", 1, 50, false}, {"DUO002", "Room DUO002", 0, 0, true}});
  ui::WidgetRig& rig = f.rig;
  std::optional<std::string>& chosen = f.chosen;
  std::optional<activity::ChooseRoom>& pending = f.pending;
  rig.frame();
  const auto texts = texts_of(rig);
  for (const char* t : {"Rooms in common", "All rooms", "Trio", "TRIO01 \u00b7 1 comment", "Room DUO002",
                        "DUO002 \u00b7 No comments yet"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // What is selected: "All rooms" with nothing chosen; a chosen code in
  // lower case selects its room.
  auto selected_label = [&] {
    // Selection shows only as colour, so it is read back from the accent-coloured texts of the two
    // label sizes. The size test keeps accent text of other sizes out of the list.
    std::vector<std::string> out;
    for (const auto& t : rig.shapes<TextShape>())
      if ((t.size == 13 || t.size == 14) && t.color == ui::palette(ui::PaletteRow::Accent, core::AppTheme::SonataGold))
        out.push_back(t.text);
    return out;
  };
  EXPECT_EQ(selected_label(), (std::vector<std::string>{"All rooms"}));
  chosen = "trio01";
  rig.frame();
  EXPECT_EQ(selected_label(), (std::vector<std::string>{"Trio"}));
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == "Room DUO002") rig.click({t.pos.x + 2, t.pos.y + 2});
  EXPECT_EQ(pending, (activity::ChooseRoom{"DUO002"}));
  // A choice already waiting is kept.
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == "All rooms") rig.click({t.pos.x + 2, t.pos.y + 2});
  EXPECT_EQ(pending, (activity::ChooseRoom{"DUO002"}));
  // Emptying the optional plays the part of whoever carries out the request. Until that happens
  // the first choice stands, and later clicks are ignored, as the click on "All rooms" just was.
  pending.reset();
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == "All rooms") rig.click({t.pos.x + 2, t.pos.y + 2});
  // Two levels of "nothing" matter here: an empty `pending` means no click is waiting, while a
  // ChooseRoom that holds nullopt is a real request to show all rooms.
  EXPECT_EQ(pending, (activity::ChooseRoom{std::nullopt}));
  EXPECT_FALSE(f.join) << "choosing a room joins nothing";
}

// The rows of the rooms in common: each room an "activity_room" card whose
// row has the badge, the texts and "Join"; a click on "Join" asks for the
// room and chooses nothing, and the room the user is in has no "Join".
TEST(ActivityFeedPieces, EachRoomInCommonIsACardWithItsJoinButton) {
  RoomsRig f(core::AppTheme::Spruce, {{"TRIO01", "Trio", 1, 50, false}, {"DUO002", "Evening duo", 2, 40, false}});
  ui::WidgetRig& rig = f.rig;
  std::optional<activity::ChooseRoom>& pending = f.pending;
  std::optional<activity::JoinRoomAsked>& join = f.join;
  // Labels are collected in paint order, which follows the list of rooms, so joins()[0] is the
  // trio's button and joins()[1] the duo's. Call it again after a frame, since the positions are
  // those of the frame last drawn.
  const auto joins = [&] {
    std::vector<TextShape> out;
    for (const auto& t : rig.shapes<TextShape>())
      if (t.text == activity::kJoinRoom) out.push_back(t);
    return out;
  };
  rig.frame();
  ASSERT_EQ(joins().size(), 2u);
  // Spruce grains the rooms' cards: they are inset cards (radius 14).
  std::size_t cards = 0;
  // Adds 1 for each rounded rectangle of radius 14. The check below is "at least 2" because other
  // shapes of the section may share that radius.
  for (const auto& r : rig.shapes<toolkit::RectShape>()) cards += r.rounding.nw == 14;
  EXPECT_GE(cards, 2u);
  rig.click({joins()[1].pos.x + 2, joins()[1].pos.y + 2});
  EXPECT_EQ(join, (activity::JoinRoomAsked{"DUO002"}));
  EXPECT_FALSE(pending) << "the button keeps its click from the card";
  // The card elsewhere chooses its room.
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == "DUO002 \u00b7 2 comments") rig.click({t.pos.x + 2, t.pos.y + 2});
  EXPECT_EQ(pending, (activity::ChooseRoom{"DUO002"}));
  // In the trio now: its badge turns green and it has nothing to join.
  f.live = "trio01";
  // The live code is given in lower case while the room's is "TRIO01", so this frame also shows
  // that the two are matched without regard to case.
  rig.frame();
  const auto left = joins();
  ASSERT_EQ(left.size(), 1u);
  for (const auto& t : rig.shapes<TextShape>()) {
    if (t.text == "Trio") {
      EXPECT_GT(left[0].pos.y, t.pos.y) << "the button left is the duo's, under the trio";
    }
  }
  // The badge's centre dot is found by its radius, 0.16 of the badge's 11, or 1.76, with a small
  // tolerance for float rounding. The fills come in row order: green for the trio, where the user
  // is, then accent for the duo.
  std::vector<toolkit::Color> dots;
  for (const auto& c : rig.shapes<CircleShape>())
    if (std::abs(c.radius - 0.16f * 11) < 1e-3f) dots.push_back(c.fill);
  EXPECT_EQ(dots, (std::vector<toolkit::Color>{ui::palette(rig.context(), ui::PaletteRow::Green),
                                               ui::palette(rig.context(), ui::PaletteRow::Accent)}));
}

TEST(ActivityFeedPieces, ACommonRoomRowsJoinButton) {
  // The badge, the texts 8 after it and "Join" at the right end (its
  // rectangle returned), on a row as high as its tallest item.
  struct Case {
    std::optional<std::string> join_code;
    std::optional<std::string> second;
    float height;
  };
  // Each case lets a different item set the row's height: the button's 34 points, then the two
  // lines of text, then the 22-point badge beside a single line. A height of 0 is a marker for
  // "measure the lines", since that height depends on the font.
  const Case cases[] = {
      {"KQ7RZT", "KQ7RZT \u00b7 1 comment", 34},
      {std::nullopt, "KQ7RZT \u00b7 1 comment", 0},  // as high as the two lines
      {std::nullopt, std::nullopt, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.join_code.value_or("no code"));
    ui::WidgetRig rig;
    // A request is already waiting, so the click at the end can show that a new join replaces it.
    // This is the opposite of a room choice, where the earlier one is kept.
    std::optional<activity::JoinRoomAsked> pending = activity::JoinRoomAsked{"EARLIER"};
    std::optional<toolkit::Rect> button;
    toolkit::Point start, end;
    float width = 0;
    const activity::CommonRoom room{"\u05e9\u05dc\u05d5\u05dd hall", c.second, c.join_code};
    rig.body = [&](toolkit::Context& ctx) {
      // The cursor is read before and after the row, inside the frame, to measure the height the
      // row takes in the layout. ImGui adds the item spacing after an item, so the check below
      // subtracts it.
      start = {ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y};
      width = ImGui::GetContentRegionAvail().x;
      button = activity::common_room_row(ctx, room, pending);
      end = {ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y};
    };
    rig.frame();
    // ImGui's style and the text measurements belong to the current context, so it has to be made
    // current before they are read outside a frame.
    rig.context().make_current();
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float two_lines = ui::text_extent("A", 14).y + ui::text_extent("A", 11).y;
    const float height = c.height > 0 ? c.height : two_lines;
    EXPECT_NEAR(end.y - start.y - spacing, height, 0.01f);
    const auto texts = rig.shapes<TextShape>();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, ui::bidi_display_text(room.name).str()) << "in display order";
    EXPECT_EQ(texts[0].size, 14);
    EXPECT_EQ(texts[0].pos.x, start.x + 22 + 8);
    EXPECT_EQ(button.has_value(), c.join_code.has_value());
    if (!button) continue;
    EXPECT_NEAR(button->right, start.x + width, 0.01f);
    EXPECT_GE(button->width(), 54);
    EXPECT_GE(button->height(), 34);
    // Clicking the middle of the returned rectangle shows that it is in screen coordinates and is
    // the area that really takes the click, not just the drawn outline.
    rig.click(ui::middle(*button));
    EXPECT_EQ(pending, (activity::JoinRoomAsked{"KQ7RZT"})) << "in place of the earlier request";
  }
}

}  // namespace
}  // namespace tolvarine::client::activity

namespace tolvarine::client::activity {
namespace {

TEST(ActivityFeedPieces, CommentPreviews) {
  using activity::CommentPreview;
  // 50 + 1 + 49 characters over two lines: within both limits, so it is kept whole, line break
  // included.
  const std::string two_lines = std::string(50, 'a') + "\n" + std::string(49, 'b');
  // The cut at 140 falls after the first of the three spaces. That trailing space is dropped
  // before the dots are added, leaving 139 letters and "...".
  const std::string long_line = std::string(139, 'x') + "   " + std::string(58, 'y');
  // Accented letters and emoji count one each: 141 of them are cut to 140.
  std::string accents;
  // 139 letters of two bytes and one four-byte emoji are 140 characters but 282 bytes, so a limit
  // counted in bytes would cut the text, possibly inside a character.
  for (int i = 0; i < 139; ++i) accents += "\u00e9";
  const struct {
    std::string text;
    CommentPreview preview;
  } cases[] = {
      {two_lines, {two_lines, false}},
      {"  Bar 12\nrushed\nagain  ", {"Bar 12\nrushed...", true}},
      {"one\n  \nthree", {"one...", true}},
      {long_line, {std::string(139, 'x') + "...", true}},
      {accents + "\U0001F3B5", {accents + "\U0001F3B5", false}},
      {accents + "\U0001F3B5\U0001F3B5", {accents + "\U0001F3B5...", true}},
      {" \n\t ", {"", false}},
      {"  Breathe  ", {"Breathe", false}},
  };
  // The flag in each expected preview tells whether text was left out. Trimming the outer white
  // space does not count, so "  Breathe  " and a blank comment are both uncut, while a third line
  // sets it, even when the second line is blank and vanishes from the preview.
  for (const auto& c : cases)
    EXPECT_EQ(activity::comment_preview_text(c.text, activity::kCommentPreviewLimit), c.preview) << c.text;
}

TEST(ActivityFeedPieces, CommentTimesInTheLocalZone) {
  const char* saved = std::getenv("TZ");
  // The value is copied at once because setenv may invalidate the pointer getenv returned. The
  // pointer itself is used later only to tell an unset variable from an empty one.
  const std::string before = saved ? saved : "";
  ::setenv("TZ", "UTC-1", 1);  // one hour east
  ::tzset();
  const struct {
    std::int64_t ms;
    const char* text;
  } cases[] = {{0, "01:00 Jan 01"}, {-1, "00:59 Jan 01"}, {999, "01:00 Jan 01"}, {1709474700000, "15:05 Mar 03"}};
  for (const auto& c : cases) EXPECT_EQ(activity::comment_time_text(c.ms), c.text) << c.ms;
  // The zone belongs to the whole process, so it is put back for the tests that follow. The loop
  // above uses EXPECT rather than ASSERT, so a failed case does not return before this point.
  if (saved) ::setenv("TZ", before.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace tolvarine::client::activity

namespace tolvarine::client::activity {
namespace {

TEST(ActivityFeedPieces, TheBannerShowsWhoseActivityOnADisc) {
  ui::WidgetRig rig;
  std::optional<std::string> person;
  rig.body = [&](toolkit::Context& c) { activity::banner_header(c, person); };
  const struct {
    std::optional<std::string> person;
    ui::PaletteRow glyph;
  } cases[] = {{std::nullopt, ui::PaletteRow::Green}, {"ben", ui::PaletteRow::Accent}};
  for (const auto& c : cases) {
    person = c.person;
    rig.frame();
    // The disc is a 40-point square with its corners rounded by 20, so it is recorded as a
    // rectangle. That leaves the figure's head as the only circle in the frame.
    const auto rects = rig.shapes<toolkit::RectShape>();
    ASSERT_EQ(rects.size(), 1u);
    const toolkit::RectShape& disc = rects[0];
    EXPECT_FLOAT_EQ(disc.rect.width(), 40);
    EXPECT_FLOAT_EQ(disc.rect.height(), 40);
    EXPECT_FLOAT_EQ(disc.rounding.nw, 20);
    EXPECT_EQ(disc.fill, ui::palette(rig.context(), ui::PaletteRow::Panel));
    const auto head = rig.shapes<CircleShape>();
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].stroke.color, ui::palette(rig.context(), c.glyph));
    EXPECT_NEAR(head[0].center.x, ui::middle(disc.rect).x, 0.01);
    // The header stands 12 points right of the disc.
    const auto texts = rig.shapes<TextShape>();
    ASSERT_FALSE(texts.empty());
    EXPECT_FLOAT_EQ(texts[0].pos.x, disc.rect.right + 12);
  }
}

}  // namespace
}  // namespace tolvarine::client::activity

namespace tolvarine::client::activity {
namespace {

TEST(ActivityFeedPieces, TheGroupHeaderMarksScoresAndRoomsAndCountsTheComments) {
  for (const auto& [count, text] : std::vector<std::pair<std::size_t, std::string>>{
           {0, "0 comments"}, {1, "1 comment"}, {2, "2 comments"}, {12, "12 comments"}})
    EXPECT_EQ(activity::group_count_text(count), text) << count;

  core::FeedThread group;
  group.title = "Nocturne";
  // Two blank entries are enough: the header takes only their number from the list.
  group.entries.resize(2);
  toolkit::Point start, available;
  ui::WidgetRig rig;
  rig.body = [&](toolkit::Context& c) {
    start = {ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y};
    available = {ImGui::GetContentRegionAvail().x, ImGui::GetContentRegionAvail().y};
    activity::comment_group_header(c, group, {7, 8, 9, 255});
  };
  const struct {
    bool local;
    std::size_t paths, circles;  // the document glyph's outline and fold, or the badge's rings
  } kinds[] = {{true, 2, 0}, {false, 0, 3}};
  for (const auto& k : kinds) {
    group.is_local = k.local;
    rig.frame();
    const auto paths = rig.shapes<toolkit::PathShape>();
    const auto circles = rig.shapes<CircleShape>();
    EXPECT_EQ(paths.size(), k.paths) << k.local;
    EXPECT_EQ(circles.size(), k.circles) << k.local;
    // The colour passed to the header must reach the document glyph's strokes. For a room there
    // are no paths and this loop checks nothing; the rings are checked for place instead, centred
    // in the 26-point square.
    for (const auto& p : paths) EXPECT_EQ(p.stroke.color, (toolkit::Color{7, 8, 9, 255}));
    for (const auto& circle : circles) {
      EXPECT_FLOAT_EQ(circle.center.x, start.x + 13);
      EXPECT_FLOAT_EQ(circle.center.y, start.y + 13);
    }
  }
  // The title 8 points past the glyph, centred on the 26-point row; the
  // count's tag at the right end.
  const auto texts = rig.shapes<TextShape>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Nocturne");
  EXPECT_FLOAT_EQ(texts[0].size, 16);
  EXPECT_EQ(texts[0].color, ui::palette(rig.context(), ui::PaletteRow::StrongText));
  EXPECT_FLOAT_EQ(texts[0].pos.x, start.x + 26 + 8);
  EXPECT_NEAR(texts[0].pos.y, start.y + (26 - ui::text_extent("Nocturne", 16).y) / 2, 0.01);
  EXPECT_EQ(texts[1].text, "2 comments");
  EXPECT_EQ(texts[1].color, ui::palette(rig.context(), ui::PaletteRow::MutedText));
  // The shapes are still those of the loop's last frame, the room's form. The count's tag is its
  // only rectangle, so it can be taken by index here and for the long title.
  const auto tags = rig.shapes<toolkit::RectShape>();
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_NEAR(tags[0].rect.right, start.x + available.x, 0.01);
  EXPECT_NEAR(ui::middle(tags[0].rect).y, start.y + 13, 0.01);

  // A long title ends in an ellipsis short of the count; a right-to-left
  // one is shown in display order.
  group.title = std::string(300, 'W');
  rig.frame();
  auto shown = rig.shapes<TextShape>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].text.ends_with("\u2026")) << shown[0].text;
  EXPECT_LE(shown[0].pos.x + ui::text_extent(shown[0].text, 16).x, rig.shapes<toolkit::RectShape>()[0].rect.left - 8);
  group.title = "\u05e9\u05dc\u05d5\u05dd 12";
  rig.frame();
  shown = rig.shapes<TextShape>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, ui::bidi_display_text(group.title).str());
  // Without this, a title left in its stored order could pass the check above if the display
  // conversion changed nothing.
  EXPECT_NE(shown[0].text, group.title);
}

}  // namespace
}  // namespace tolvarine::client::activity
