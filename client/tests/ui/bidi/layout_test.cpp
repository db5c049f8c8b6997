#include "tolvarine/client/ui/bidi/layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tolvarine::client::ui;

namespace tolvarine::client::ui {

namespace {

// Every glyph 10 points wide, so that positions read off directly.
const Advance kTen = [](char32_t) { return 10.0F; };

std::vector<float> lefts(const TextRow& row) {
  std::vector<float> out;
  for (const auto& g : row.glyphs) out.push_back(g.x);
  return out;
}

using Spans = std::vector<std::pair<float, float>>;

}  // namespace

TEST(BidiLayout, CaretPositionsFollowTheGlyphsOnScreen) {
  struct Case {
    const char* text;
    std::vector<float> caret_before;  // record i's left x: the caret before character i
    std::vector<float> widths;
    float end;  // the caret after the row's last character
  };
  const Case cases[] = {
      // A right-to-left word: record 0 starts at its right edge and runs leftwards.
      {"\u05D0\u05D1\u05D2", {30, 20, 10}, {-10, -10, -10}, 0},
      // Lam-alef is one glyph, split into two halves: the caret can stand in its middle.
      {"\u0644\u0627", {10, 5}, {-5, -5}, 0},
      // Left-to-right text, then a right-to-left run (right-aligned rows: no shift for one row).
      {"ab \u05D0\u05D1", {0, 10, 20, 50, 40}, {10, 10, 10, -10, -10}, 30},
      // A right-to-left line with digits: the number reads left to right at the left end.
      {"\u05D0 12", {40, 30, 0, 10}, {-10, -10, 10, 10}, 20},
  };
  for (const auto& c : cases) {
    const auto block = layout_bidi_editable_text(kTen, c.text, 0);
    ASSERT_EQ(block->rows.size(), 1u) << c.text;
    const TextRow& row = block->rows[0];
    std::vector<float> widths;
    for (const auto& g : row.glyphs) widths.push_back(g.width);
    EXPECT_EQ(lefts(row), c.caret_before) << c.text;
    EXPECT_EQ(widths, c.widths) << c.text;
    EXPECT_EQ(row.right, c.end) << c.text;
  }
}

TEST(BidiLayout, RightToLeftLinesWrapBeforeTheyAreReordered) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float wrap;
    const char* text;
    const char* display;
  };
  const Case cases[] = {
      {60, "\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5", "\u05D3\u05D2 \u05D1\u05D0\n\u05D5\u05D4"},
      {50, "\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5", "\u05D1\u05D0\n\u05D3\u05D2\n\u05D5\u05D4"},
      // A first word wider than the limit stays whole on its row.
      {100, "\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0 \u05D1",
       "\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\u05D0\n\u05D1"},
      {0, "\u05D0\u05D1 \u05D2\u05D3", "\u05D3\u05D2 \u05D1\u05D0"},
      {-5, "\u05D0\u05D1 \u05D2\u05D3", "\u05D3\u05D2 \u05D1\u05D0"},
      {nan, "\u05D0\u05D1 \u05D2\u05D3", "\u05D3\u05D2 \u05D1\u05D0"},
      {inf, "\u05D0\u05D1 \u05D2\u05D3", "\u05D3\u05D2 \u05D1\u05D0"},
      {60, "ab cd ef gh", "ab cd ef gh"},  // without right-to-left text the string is kept
  };
  for (const auto& c : cases) EXPECT_EQ(layout_bidi_text(kTen, c.text, c.wrap)->display, c.display) << c.wrap;

  // The wrapped right-to-left line: two rows at the right edge, and the
  // editor's records cover every logical character, the space at the break
  // included in the count.
  const auto block = layout_bidi_editable_text(kTen, "\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5", 60);
  ASSERT_EQ(block->rows.size(), 2u);
  EXPECT_EQ(block->rows[0].glyphs.size(), 5u);
  EXPECT_EQ(block->rows[1].left, 30);
  EXPECT_EQ(lefts(block->rows[1]), (std::vector<float>{50, 40}));
}

TEST(BidiLayout, EveryRowOfAMixedTextStandsAtTheRightEdge) {
  const auto block = layout_bidi_text(kTen, "abcd\n\u05D0\u05D1", 0);
  ASSERT_EQ(block->rows.size(), 2u);
  EXPECT_EQ(block->rows[0].left, 0);
  EXPECT_EQ(block->rows[1].left, 20);
  EXPECT_EQ(block->rows[1].right, 40);
  const auto plain = layout_bidi_text(kTen, "abcd\nab", 0);
  EXPECT_EQ(plain->rows[1].right, 20);  // left-to-right texts stay left-aligned
  const auto editable = layout_bidi_editable_text(kTen, "abcd\n\u05D0\u05D1\n", 0);
  ASSERT_EQ(editable->rows.size(), 3u);
  EXPECT_EQ(lefts(editable->rows[0]), (std::vector<float>{0, 10, 20, 30}));
  EXPECT_EQ(lefts(editable->rows[1]), (std::vector<float>{40, 30}));
}

TEST(BidiLayout, SelectionSpans) {
  struct Case {
    const char* text;
    std::size_t low, high;
    Spans spans;
  };
  const Case cases[] = {
      {"\u05D0\u05D1\u05D2\u05D3\u05D4", 1, 4, {{10, 40}}},  // adjacent on screen: one span
      {"ab \u05D0\u05D1", 1, 4, {{10, 30}, {40, 50}}},       // across the runs: two pieces
      {"ab \u05D0\u05D1", 1, 5, {{10, 50}}},
      {"ab \u05D0\u05D1", 2, 2, {}},
      {"ab \u05D0\u05D1", 7, 9, {}},
      {"ab \u05D0\u05D1", 4, 9, {{30, 40}}},  // clamped to the row
  };
  for (const auto& c : cases) {
    const auto block = layout_bidi_editable_text(kTen, c.text, 0);
    EXPECT_EQ(selection_spans(block->rows[0], c.low, c.high), c.spans) << c.text << " " << c.low;
  }
}

}  // namespace tolvarine::client::ui
