#include "voices/slur_pieces.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

using Kind = SlurEnd::Kind;

// Staff from y 100 to 132, space 8, right end 500; page 1000 x 1000 points.
const StaffLines staff{100, 132, 0, 500, 8, 5};

StaffSymbol head(float x, float y, float height = 8) {
  return {x, 10, y, height, 0, GlyphSymbol::head_of(HeadKind::Black)};
}

// A curve above two heads whose ends lie `gap` above the head centres.
SlurCurve above_heads(float x0, float x1, float end_y) { return {{x0, end_y - 8, x1, end_y, end_y}, end_y, end_y}; }

struct Reader {
  std::vector<StaffSymbol> symbols;
  std::vector<std::optional<StemEnd>> stems;
  TieStyle style = tie_style(TiePreset::Default);
  std::vector<SlurPiece> read(const std::vector<SlurCurve>& curves, const std::vector<PagePoint>& tuplets = {}) const {
    return read_slur_pieces(SlurStaff(staff, symbols, stems, style, 1000, 1000), curves, tuplets);
  }
};

TEST(SlurPieces, EndsOnHeadsAndStems) {
  Reader r;
  r.symbols = {head(100, 120), head(200, 120)};
  auto pieces = r.read({above_heads(105, 205, 120 - 1.6f)});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0].above);
  EXPECT_FALSE(pieces[0].tie);
  EXPECT_EQ(pieces[0].left, (SlurEnd{Kind::Anchors, {{0.105f, 0.12f}}}));
  EXPECT_EQ(pieces[0].right.kind, Kind::Anchors);
  EXPECT_EQ(pieces[0].box, (FracRect{0.105f, (120 - 1.6f - 8) / 1000, 0.205f, (120 - 1.6f) / 1000}));

  // Too close to the heads (0.05 space): only a stem pointing up reaches.
  auto close = r.read({above_heads(105, 205, 120 - 0.4f)});
  EXPECT_EQ(close[0].left.kind, Kind::Nowhere);
  r.stems = {StemEnd{109, 96}};
  close = r.read({above_heads(105, 205, 96 - 2)});
  EXPECT_EQ(close[0].left.kind, Kind::Anchors);

  // The far bound is the larger of far and preset_mark_2.
  Reader far;
  far.symbols = r.symbols;
  far.style = tie_style(TiePreset::MuseScore);  // far 1.0, preset_mark_2 2.5
  EXPECT_EQ(far.read({above_heads(105, 205, 120 - 2.4f * 8)})[0].left.kind, Kind::Anchors);
}

TEST(SlurPieces, EndsWithoutHeads) {
  Reader r;  // no heads: open to the left, open to the right near the end
  auto pieces = r.read({above_heads(20, 490, 90), above_heads(20, 300, 90)});
  EXPECT_EQ(pieces[0].left.kind, Kind::OpenLeft);
  EXPECT_EQ(pieces[0].right.kind, Kind::OpenRight);
  EXPECT_EQ(pieces[1].right.kind, Kind::Nowhere);
  r.symbols = {{295, 10, 100, 8, 0, GlyphSymbol::rest_of(RestKind::Quarter)}};
  EXPECT_EQ(r.read({above_heads(20, 300, 90)})[0].right.kind, Kind::Rest);
}

TEST(SlurPieces, ChordsGraceNotesAndBetween) {
  Reader chord;  // three heads of one chord with aligned stems: nearest first
  chord.symbols = {head(100, 128), head(100, 112), head(100, 120)};
  chord.stems = {StemEnd{109, 106}, StemEnd{109, 106}, StemEnd{109, 106}};
  SlurEnd end = chord.read({above_heads(105, 205, 104)})[0].left;
  ASSERT_EQ(end.kind, Kind::Anchors);
  EXPECT_EQ(end.anchors, (std::vector<PagePoint>{{0.105f, 0.112f}, {0.105f, 0.12f}, {0.105f, 0.128f}}));

  Reader between;  // two heads of different chords, centres half a head apart
  between.symbols = {head(100, 120), head(105, 112)};
  EXPECT_EQ(between.read({above_heads(106, 205, 108)})[0].left.kind, Kind::Between);

  for (auto [height, kind] : {std::pair{5.6f, Kind::Grace}, std::pair{6.4f, Kind::Anchors}}) {
    Reader grace;
    grace.symbols = {head(100, 120, height), head(200, 120), head(300, 120)};
    EXPECT_EQ(grace.read({above_heads(105, 205, 118)})[0].left.kind, kind) << height;
  }
}

TEST(SlurPieces, TiesAndTupletBrackets) {
  Reader r;
  r.symbols = {head(100, 120), head(150, 120)};
  // Below the heads from just right of the first to just left of the second.
  auto tie = r.read({{{108, 123, 148, 126, 123}, 123, 123}});
  EXPECT_TRUE(tie[0].tie);
  EXPECT_FALSE(tie[0].above);

  Reader t;
  t.symbols = {head(100, 120), head(200, 120)};
  const SlurCurve curve = above_heads(105, 205, 118);  // apex at y 110
  EXPECT_TRUE(t.read({curve}, {{155, 110 - 16}})[0].tuplet);
  EXPECT_FALSE(t.read({curve}, {{155, 110 - 24}})[0].tuplet);
}

}  // namespace
}  // namespace tolvarine::score_reader
