// Metrics of a range of glyph ids from the loca, hmtx and glyf bytes of a
// TrueType program, each table possibly shorter than the font claims.
#include <gtest/gtest.h>

#include "tolvarine/score_reader/fonts/truetype.hpp"

namespace tolvarine::score_reader {
namespace {

using Bytes = std::vector<std::uint8_t>;

void be16(Bytes& b, int v) { b.push_back(std::uint8_t(v >> 8)), b.push_back(std::uint8_t(v)); }
void be32(Bytes& b, std::uint32_t v) { be16(b, int(v >> 16)), be16(b, int(v & 0xffff)); }

// Glyph 0 empty, glyph 1 a box from (-2048, 0) to (2048, 1024) with two
// contours, glyph 2 another box; advances 1024 and 2048, then the last entry.
struct Tables {
  Bytes loca, hmtx, glyf;
  Tables(bool long_loca) {
    for (int c : {2, 1}) {
      be16(glyf, c);
      for (int v : {-2048, 0, 2048, 1024}) be16(glyf, v);
    }
    const std::uint32_t offsets[] = {0, 0, 10, 20};
    for (std::uint32_t o : offsets) long_loca ? be32(loca, o) : be16(loca, int(o / 2));
    for (int a : {1024, 2048}) be16(hmtx, a), be16(hmtx, 0);
  }
  TrueTypeMetricTables view(std::uint16_t hmetrics, std::uint16_t upem, bool long_loca) const {
    return {loca, hmtx, glyf, hmetrics, upem, long_loca};
  }
};

TEST(GlyphRangeMetrics, ScalingOffsetsAndShortTables) {
  for (bool long_loca : {false, true}) {
    const Tables t(long_loca);
    auto rows = gid_range_metrics(t.view(2, 2048, long_loca), 0, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (CodeMetrics{{0, 0, 0, 0}, 0, 500}));  // empty glyph: its advance
    EXPECT_EQ(rows[1], (CodeMetrics{{-1000, 0, 1000, 500}, 2, 1000}));
    EXPECT_EQ(rows[2], (CodeMetrics{{-1000, 0, 1000, 500}, 1, 1000}));  // past numberOfHMetrics: the last advance
    for (std::uint16_t upem : {0, 1000})
      EXPECT_EQ(gid_range_metrics(t.view(2, upem, long_loca), 1, 2)[0]->advance, 2048) << upem;  // as stored
    EXPECT_TRUE(gid_range_metrics(t.view(2, 2048, long_loca), 3, 3).empty());
    EXPECT_TRUE(gid_range_metrics(t.view(2, 2048, long_loca), 3, 1).empty());
    for (const auto& row : gid_range_metrics(t.view(0, 2048, long_loca), 0, 3)) EXPECT_FALSE(row);
    // A glyf table cut inside glyph 2's header loses that row only; a loca
    // table without the entry after the last glyph loses the last row.
    Tables cut(long_loca);
    cut.glyf.resize(15);
    rows = gid_range_metrics(cut.view(2, 2048, long_loca), 0, 3);
    EXPECT_TRUE(rows[0] && rows[1]);
    EXPECT_FALSE(rows[2]);
    Tables short_loca(long_loca);
    short_loca.loca.resize(short_loca.loca.size() - 1);
    rows = gid_range_metrics(short_loca.view(2, 2048, long_loca), 0, 3);
    EXPECT_TRUE(rows[1]);
    EXPECT_FALSE(rows[2]);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
