/*
 * Pins the table of stamp ink boxes and the hit test that goes with it. The first test reads the
 * whole table and checks its keys, the number of rows per key prefix and the order of the notation
 * rows. The second looks up a few symbols, compares their half extents with literal values and
 * probes the edges of the scaled box. A row added to the table must be added to the counts here
 * too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/settings/values.hpp"

using namespace tolvarine::core;

namespace {

std::size_t rows_with_prefix(std::string_view prefix) {
  std::size_t n = 0;
  for (const StampInkBox& row : stamp_ink_boxes()) n += row.key.starts_with(prefix);
  return n;
}

}  // namespace

TEST(StampInkBoxes, EveryKindIsCompleteAndInOrder) {
  const auto rows = stamp_ink_boxes();
  EXPECT_EQ(rows.size(), 173u);
  std::set<std::string_view> keys;
  for (const StampInkBox& row : rows) EXPECT_TRUE(keys.insert(row.key).second) << "repeated " << row.key;
  // The counts add up to the 173 rows expected above, so a row with any other prefix fails the
  // test even if its key is unique.
  const std::pair<std::string_view, std::size_t> kinds[] = {
      {"zelk:", 5}, {"lh:", 6}, {"string:", 1}, {"accidental:", 3}, {"piano:", 35}, {"violin:", 24}, {"notation:", 99}};
  for (const auto& [prefix, count] : kinds) EXPECT_EQ(rows_with_prefix(prefix), count) << prefix;

  // The notation rows close the table, one per symbol in variant order.
  ASSERT_GE(rows.size(), enum_count<NotationSymbol>());
  // The check above must come first: with a table shorter than the enum this unsigned subtraction
  // would wrap round to a huge index.
  const std::size_t first = rows.size() - enum_count<NotationSymbol>();
  for (std::size_t i = 0; i < enum_count<NotationSymbol>(); ++i)
    EXPECT_EQ(rows[first + i].key, "notation:" + std::string(enum_names<NotationSymbol>[i]));
  for (const StampInkBox& row : rows) EXPECT_TRUE(row.half_width > 0 && row.half_height > 0) << row.key;
}

TEST(StampInkBoxes, MeasuredNotationBoxesSizeTheHitBox) {
  struct Case {
    NotationSymbol symbol;
    float hw, hh;
  } cases[] = {
      {NotationSymbol::Staccato, 0.058f, 0.058f},
      {NotationSymbol::Tenuto, 0.503f, 0.03f},
      {NotationSymbol::PocoAPoco, 1.614f, 0.218f},
      {NotationSymbol::TrebleClef, 0.245f, 0.695f},     // the clef drawn at 0.8 of the size
      {NotationSymbol::QuarterNoteUp, 0.168f, 0.513f},  // a music-font glyph
      {NotationSymbol::DottedQuarterNoteUp, 0.268f, 0.513f},
      {NotationSymbol::DynamicMF, 0.548f, 0.39f},
      {NotationSymbol::Loco, 0.566f, 0.24f},
  };
  const float size = 20;
  const Point centre{0, 0};  // edges then lie exactly at the scaled extents
  for (const Case& c : cases) {
    EXPECT_EQ(stamp_half_extent(c.symbol), (HalfExtent{c.hw, c.hh})) << enum_name(c.symbol);
    const float dx = c.hw * size, dy = c.hh * size;
    EXPECT_TRUE(stamp_hit(c.symbol, {centre.x + dx, centre.y}, size, centre)) << enum_name(c.symbol);
    // A corner counts as a hit, so the area is a full rectangle with its edges included. Staccato
    // at size 20 reaches 0.058 * 20 = 1.16 from the centre, and 1.17 is already outside.
    EXPECT_TRUE(stamp_hit(c.symbol, {centre.x - dx, centre.y + dy}, size, centre)) << enum_name(c.symbol);
    EXPECT_FALSE(stamp_hit(c.symbol, {centre.x + dx + 0.01f, centre.y}, size, centre)) << enum_name(c.symbol);
    EXPECT_FALSE(stamp_hit(c.symbol, {centre.x, centre.y - dy - 0.01f}, size, centre)) << enum_name(c.symbol);
  }
  // A dotted note is wider than its plain note by the space and the dot.
  EXPECT_GT(stamp_half_extent(NotationSymbol::DottedHalfNoteUp).first,
            stamp_half_extent(NotationSymbol::HalfNoteUp).first);
}
