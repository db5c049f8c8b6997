/*
 * Checks where marks land on a page and how the small lists behind them are kept. Chord drops are
 * tested against staff boxes taken from a score reading, and keyboard diagrams against the page
 * edges. The click views filter one pattern by hand. The recent symbols are followed from the
 * stored text through parsing and reordering to the file on disk.
 */
#include "tolvarine/core/markup/placement.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;
using score_reader::Carried;
using score_reader::PageNotation;
using score_reader::Staff;

// Page 0 exists without staves and page 2 lies past the end; both give an empty list.
TEST(ChordPlacement, StaffBoxesComeFromThePageStavesInOrder) {
  Carried reading;
  reading.pages.resize(2);
  auto staff = [](float top, float bottom, float x0, float x1) {
    Staff s;
    s.top = top, s.bottom = bottom, s.x0 = x0, s.x1 = x1;
    return s;
  };
  reading.pages[1].staves = {staff(0.2f, 0.3f, 0.1f, 0.9f), staff(0.5f, 0.6f, 0.15f, 0.85f)};
  EXPECT_TRUE(page_staff_boxes(reading, 0).empty());
  // A box is ordered left, top, right, bottom, while the helper above takes top and bottom first.
  EXPECT_EQ(page_staff_boxes(reading, 1),
            (std::vector<StaffBox>{{0.1f, 0.2f, 0.9f, 0.3f}, {0.15f, 0.5f, 0.85f, 0.6f}}));
  EXPECT_TRUE(page_staff_boxes(reading, 2).empty());
}

// A drop snaps when its x lies between the box's sides and its y between 2.5 sizes above the top
// and the bottom. Only y changes, to 0.9 sizes above the top: 200 - 9 = 191 for the first box and
// 230 - 9 = 221 for the second.
TEST(ChordPlacement, DropsNearAStaffLandAboveIt) {
  // Staff from x 100 to 500, y 200 to 240; chord size 10.
  const std::vector<StaffBox> boxes = {{100, 200, 500, 240}, {100, 230, 500, 300}};
  const float s = 10;
  struct Case {
    Point drop;
    Point want;
  } cases[] = {
      {{300, 180}, {300, 191}},  // 2 sizes above the top: 0.9 sizes above it
      {{300, 170}, {300, 170}},  // 3 sizes above: stays
      {{300, 175}, {300, 191}},  // exactly 2.5 sizes above still counts
      {{300, 220}, {300, 191}},  // on the staff
      {{300, 235}, {300, 191}},  // both boxes hold it: the first wins
      {{300, 260}, {300, 221}},  // below the first, on the second
      {{300, 301}, {300, 301}},  // below every bottom: stays
      {{99, 220}, {99, 220}},    // left of the staff
      {{500, 220}, {500, 191}},  // on the right edge
  };
  for (const auto& c : cases) {
    const Point got = place_above_staff_boxes(c.drop, boxes, s);
    EXPECT_EQ(got, c.want) << c.drop.x << "," << c.drop.y;
  }
  EXPECT_EQ(place_above_staff_boxes({300, 180}, {}, s), (Point{300, 180}));
}

// Each dot pairs a distance in semitones with a finger. The lowest bit of the hand value picks the
// left hand, so 3 reads as left and 2 as right. The five-finger pattern mirrors exactly, but the
// triads need their own fingers: the middle note of the first inversion takes 3 in the left hand
// and 2 in the right.
TEST(KeyboardDiagram, FingeringTable) {
  using K = std::vector<KeyDot>;
  struct Case {
    KeyboardPreset pattern;
    std::uint32_t hand;
    K want;
  } cases[] = {
      {KeyboardPreset::Triad1st, 1, {{4, 5}, {7, 3}, {12, 1}}},
      {KeyboardPreset::Triad1st, 0, {{4, 1}, {7, 2}, {12, 5}}},
      {KeyboardPreset::FiveFinger, 0, {{0, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 5}}},
      {KeyboardPreset::FiveFinger, 3, {{0, 5}, {2, 4}, {4, 3}, {5, 2}, {7, 1}}},  // lowest bit only
      {KeyboardPreset::TriadRoot, 1, {{0, 5}, {4, 3}, {7, 1}}},
      {KeyboardPreset::Triad2nd, 1, {{7, 5}, {12, 2}, {16, 1}}},
      {KeyboardPreset::Triad2nd, 2, {{7, 1}, {12, 3}, {16, 5}}},
      {KeyboardPreset::Octave, 0, {{0, 1}, {12, 5}}},
      {KeyboardPreset::Octave, static_cast<std::uint32_t>(KeyboardHand::Left), {{0, 5}, {12, 1}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keyboard_scale_fingering(c.pattern, c.hand), c.want) << static_cast<int>(c.pattern) << " " << c.hand;
}

// The position is the diagram's top-left corner as a fraction of the page. At scale 1 two octaves
// measure 109 by 46, so on a page 600 wide x may reach 1 - 109/600, about 0.818. A coordinate that
// is not finite becomes 0, so infinity goes to the left edge and not to the right one.
TEST(KeyboardDiagram, PositionKeepsTheWholeDiagramOnThePage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Point wanted;
    std::uint8_t octaves;
    float scale, width, height;
    Point want;
  } cases[] = {
      {{1, 1}, 2, 1, 600, 800, {1 - 109.0f / 600, 1 - 46.0f / 800}},
      {{1, 1}, 2, 3, 600, 800, {1 - 109.0f * 1.5f / 600, 1 - 46.0f * 1.5f / 800}},  // scale treated as 1.5
      {{1, 0.5f}, 3, 0.1f, 600, 800, {1 - 158.0f * 0.5f / 600, 0.5f}},              // and at least 0.5
      {{1, 0.5f}, 2, nan, 600, 800, {1 - 109.0f / 600, 0.5f}},                      // not finite: 1
      {{0.2f, 0.3f}, 2, 1, 600, 800, {0.2f, 0.3f}},
      {{-1, nan}, 2, 1, 600, 800, {0, 0}},
      {{inf, 2}, 2, 1, 600, 800, {0, 1 - 46.0f / 800}},
      {{0.5f, 0.5f}, 2, 1, 50, 0, {0, 0}},  // larger than the page: the top-left corner
  };
  for (const auto& c : cases) {
    const Point got = clamp_keyboard_diagram_position(c.wanted, c.octaves, c.scale, c.width, c.height);
    EXPECT_FLOAT_EQ(got.x, c.want.x) << c.wanted.x << " " << int(c.octaves) << " " << c.scale;
    EXPECT_FLOAT_EQ(got.y, c.want.y) << c.wanted.y << " " << int(c.octaves) << " " << c.scale;
  }
}

TEST(RulerClicks, HandViews) {
  auto track = [](std::vector<std::uint8_t> sounds) {
    ClickPattern p{{}, 2000, 2};
    std::uint32_t t = 0;
    // Braced values are evaluated left to right, so the second one sees the raised time: the first
    // event is at 100 with number 1.
    for (auto s : sounds) p.events.push_back({t += 100, t / 100, 20, s});
    return p;
  };
  const ClickPattern all = track({2, 0, 3, 1, 0, 4, 1});
  // View 0 and the unknown view 7 return the pattern unchanged.
  EXPECT_EQ(filter_clicks_by_hand(all, 0), all);
  EXPECT_EQ(filter_clicks_by_hand(all, 7), all);

  const ClickPattern top = filter_clicks_by_hand(all, 1);
  ClickPattern want = all;
  // View 1 drops the events with sound 1. Sound 2 belongs to both views and is rewritten to the
  // view's own sound, here 0; sounds 3 and 4 pass through as they are.
  want.events = {all.events[0], all.events[1], all.events[2], all.events[4], all.events[5]};
  want.events[0].sound = 0;
  EXPECT_EQ(top, want);

  const ClickPattern bottom = filter_clicks_by_hand(all, 2);
  // Taking the events from the full pattern again undoes the sound change made for the other view.
  // This view drops sound 0 and turns 2 into 1.
  want.events = {all.events[0], all.events[2], all.events[3], all.events[5], all.events[6]};
  want.events[0].sound = 1;
  EXPECT_EQ(bottom, want);
}

// Names match in any letter case, and unknown, empty or repeated ones are skipped. Spaces are not
// trimmed, so " Staccato" is an unknown name.
TEST(NotationRecent, ParsingStoredLists) {
  using S = NotationSymbol;
  using L = std::vector<S>;
  struct Case {
    const char* text;
    L want;
  } cases[] = {
      {"fermata,bogus,Fermata", {S::Fermata}},
      {"", {}},
      {"Staccato,,TRILL", {S::Staccato, S::Trill}},
      {" Staccato,Trill ", {}},  // no trimming
      {"Loco,DynamicPPP", {S::Loco, S::DynamicPPP}},
      {"Fermata,Accent,Marcato,Tenuto,Staccato,Staccatissimo,Trill,Mordent,Turn", {}},
  };
  // Nine names are stored and eight are kept, so the last one, Turn, is lost.
  cases[5].want = {S::Fermata, S::Accent, S::Marcato, S::Tenuto, S::Staccato, S::Staccatissimo, S::Trill, S::Mordent};
  for (const auto& c : cases) EXPECT_EQ(notation_palette_keys(c.text), c.want) << c.text;
}

TEST(NotationRecent, PushMovesToFrontAndKeepsEight) {
  using S = NotationSymbol;
  std::vector<S> recent = {S::Accent, S::Trill, S::Coda};
  // A symbol already in the list is moved, so the length stays three.
  push_recent_notation_symbol(recent, S::Trill);
  EXPECT_EQ(recent, (std::vector<S>{S::Trill, S::Accent, S::Coda}));
  EXPECT_EQ(join_notation_symbol_names(recent), "Trill,Accent,Coda");

  recent = {S::Fermata, S::Accent, S::Marcato, S::Tenuto, S::Staccato, S::Staccatissimo, S::Trill, S::Mordent};
  // A new symbol in a full list pushes out the last one, Mordent.
  push_recent_notation_symbol(recent, S::Loco);
  EXPECT_EQ(recent, (std::vector<S>{S::Loco, S::Fermata, S::Accent, S::Marcato, S::Tenuto, S::Staccato,
                                    S::Staccatissimo, S::Trill}));
  EXPECT_EQ(join_notation_symbol_names({}), "");
}

TEST(NotationRecent, RememberRewritesTheListAndSavesAtOnce) {
  // The process id keeps test runs that overlap from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("notation_recent_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  LoadedSettings settings{default_history_config(), dir / "history.json"};
  settings.config.username = "ann";
  settings.config.notation_recent = "staccato,bogus,Coda,STACCATO";
  ASSERT_TRUE(remember_notation_symbol(settings, NotationSymbol::Coda));
  // The stored text is parsed before the push, which drops the unknown name and the repeat and
  // restores the usual spelling.
  EXPECT_EQ(settings.config.notation_recent, "Coda,Staccato");
  // Reading the file back shows that the list was written, not just changed in memory.
  EXPECT_EQ(load_history_config(settings.path).config.notation_recent, "Coda,Staccato");

  // A save that cannot be made is reported.
  LoadedSettings nowhere{settings.config, dir / "missing" / "history.json"};
  EXPECT_FALSE(remember_notation_symbol(nowhere, NotationSymbol::Fermata));
  // The list in memory keeps the new symbol even though the save failed.
  EXPECT_EQ(nowhere.config.notation_recent, "Fermata,Coda,Staccato");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::core
