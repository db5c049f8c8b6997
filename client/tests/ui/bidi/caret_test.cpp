#include "tolvarine/client/ui/bidi/caret.hpp"

#include <gtest/gtest.h>

using namespace tolvarine::client;
using namespace tolvarine::client::ui;

namespace tolvarine::client::ui {

TEST(BidiCaret, PressingPlacesTheCaretAtTheNearestBoundary) {
  // "אבג": records at 30, 20, 10 running leftwards; the end boundary at 0.
  const auto rtl = layout_bidi_editable_text([](char32_t) { return 10.0F; }, "\u05D0\u05D1\u05D2", 0);
  const TextRow& row = rtl->rows.at(0);
  struct Case {
    float x;
    std::size_t caret;
  };
  const Case cases[] = {
      {45, 0},                   // right of the text: before the first character
      {-8, 3},                   // left of it: after the last
      {25, 0},                   // halfway between two boundaries: the lower index
      {19, 1}, {14, 2}, {5, 2},  // a tie with the end keeps the character boundary
      {4, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(caret_index_at(row, c.x), c.caret) << c.x;
  EXPECT_EQ(caret_index_at(TextRow{}, 12), 0u);
}

TEST(BidiCaret, WordBounds) {
  struct Case {
    const char* text;
    std::size_t index, start, end;
  };
  const Case cases[] = {
      {"\u05E9\u05DC\u05D5\u05DD, \u05E2\u05D5\u05DC\u05DD", 2, 0, 5},  // the comma belongs to the word
      {"\u05E9\u05DC\u05D5\u05DD, \u05E2\u05D5\u05DC\u05DD", 7, 6, 10},
      {"ab\u00A0cd", 4, 3, 5},
      {"ab cd", 2, 0, 2},
      {"ab cd", 99, 3, 5},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(word_bounds_at(c.text, c.index), std::make_pair(c.start, c.end)) << c.text << " " << c.index;
}

TEST(BidiCaret, SelectionColourAtHalfStrength) {
  EXPECT_EQ(half_strength({255, 255, 255, 255}), (toolkit::Color{188, 188, 188, 128}));
  EXPECT_EQ(half_strength({0, 0, 0, 0}), (toolkit::Color{0, 0, 0, 0}));
  EXPECT_EQ(half_strength({90, 140, 220, 100}), (toolkit::Color{64, 101, 161, 50}));
}

}  // namespace tolvarine::client::ui
