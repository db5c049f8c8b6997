#include "voices/ties.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

// A staff from y 100 to 132, space 8, x 0 to 500; heads 10 wide, 8 tall.
const StaffLines staff{100, 132, 0, 500, 8, 5};

StaffSymbol head(float x, float y, HeadKind kind = HeadKind::Black, float height = 8) {
  return {x, 10, y, height, 0, GlyphSymbol::head_of(kind)};
}
StaffSymbol sharp(float x, float y) { return {x, 6, y, 8, 0, GlyphSymbol::accidental_of(AccidentalKind::Sharp)}; }

// A tie under its heads: the ends lie at the top of the box.
TieCurve under(float x0, float x1, float top = 123) { return {x0, top, x1, top + 3, top}; }

using Pairs = std::map<HeadId, std::optional<HeadId>>;

TEST(Ties, PairsOnOneStep) {
  const TieStyle standard = tie_style(TiePreset::Default);
  struct Case {
    const char* what;
    std::vector<StaffSymbol> symbols;
    TieCurve curve;
    Pairs pairs;
  };
  const Case cases[] = {
      {"two heads on one step", {head(100, 120), head(150, 120)}, under(108, 148), {{1, 0}}},
      {"different steps", {head(100, 120), head(150, 112)}, under(108, 148), {}},
      {"narrower than half a space", {head(100, 120), head(104, 120)}, under(108, 111.9f), {}},
      {"the end nearer the end line wins",
       {head(100, 120), head(150, 120), head(146, 121.5f)},
       under(108, 148),
       {{2, 0}}},
      {"equal distances: the first end", {head(100, 120), head(146, 120), head(147, 120)}, under(108, 148), {{1, 0}}},
      {"a small (grace) start head",
       {head(100, 120, HeadKind::Black, 5), head(150, 120), head(200, 120)},
       under(108, 148),
       {}},
      {"a sharp before the end only", {head(100, 120), sharp(140, 120), head(150, 120)}, under(108, 138), {}},
      {"sharps before both",
       {sharp(90, 120), head(100, 120), sharp(140, 120), head(150, 120)},
       under(108, 138),
       {{3, 1}}},
  };
  for (const Case& c : cases) {
    StaffTies t = read_ties(staff, c.symbols, {c.curve}, standard);
    EXPECT_EQ(t.pairs, c.pairs) << c.what;
  }
  EXPECT_EQ(read_ties(staff, {}, {under(108, 148)}, standard).pairs.size(), 0u);
}

// A curve taller than the staff's ties may be is a tie where the engraver
// sizes the staff's ties by a wider space (a staff set smaller than the
// others, whose ties keep their size).
TEST(Ties, SizedByAnotherSpace) {
  const TieStyle standard = tie_style(TiePreset::Default);
  const std::vector<StaffSymbol> heads = {head(100, 120), head(150, 120)};
  const TieCurve tall{108, 123, 148, 133.4f, 123};  // 1.3 spaces tall
  EXPECT_TRUE(read_ties(staff, heads, {tall}, standard).pairs.empty());
  EXPECT_TRUE(read_ties(staff, heads, {tall}, standard, 8).pairs.empty());
  EXPECT_EQ(read_ties(staff, heads, {tall}, standard, 12).pairs, (Pairs{{1, 0}}));
}

TEST(Ties, AcrossSystems) {
  const TieStyle standard = tie_style(TiePreset::Default);
  // From the previous system into a chord of two heads: the nearer first.
  const std::vector<StaffSymbol> chord = {head(100, 116), head(100, 120), head(200, 120)};
  StaffTies in = read_ties(staff, chord, {under(20, 98, 123)}, standard);
  ASSERT_EQ(in.incoming.size(), 1u);
  EXPECT_EQ(in.incoming[0], (IncomingTie{{1, 0}, 0}));
  EXPECT_TRUE(in.pairs.empty());
  // From the last head to the staff's end.
  StaffTies out = read_ties(staff, chord, {under(208, 495)}, standard);
  EXPECT_EQ(out.outgoing, (std::set<HeadId>{2}));
  // Far from the staff, only a pair counts.
  EXPECT_TRUE(read_ties(staff, chord, {under(208, 495, 190)}, standard).outgoing.empty());
}

TEST(Ties, LaterCurvesAndStyles) {
  // A second curve into the same head replaces the first.
  const std::vector<StaffSymbol> heads = {head(100, 120), head(150, 120), head(200, 120)};
  StaffTies t = read_ties(staff, heads, {under(108, 198), under(158, 198)}, tie_style(TiePreset::Default));
  EXPECT_EQ(t.pairs, (Pairs{{2, 1}}));
  // Under the Betvnfin style a tie only marks its end head as tied in.
  StaffTies b = read_ties(staff, heads, {under(108, 148)}, tie_style(TiePreset::Betvnfin));
  EXPECT_TRUE(b.pairs.empty());
  EXPECT_EQ(b.tied_in, (std::set<HeadId>{1}));
  EXPECT_EQ(tie_head_heights(heads), (std::vector<float>{8, 8, 8}));
}

TEST(Ties, EngraverOfStyle) {
  struct Case {
    TiePreset preset;
    Engraver engraver;
  };
  const Case cases[] = {
      {TiePreset::MuseScore, Engraver::MuseScore}, {TiePreset::MuseScoreJazz, Engraver::MuseScore},
      {TiePreset::Leland, Engraver::MuseScore},    {TiePreset::Maestro, Engraver::Finale},
      {TiePreset::Bravura, Engraver::Dorico},      {TiePreset::Capella, Engraver::Capella},
      {TiePreset::Opus, Engraver::Sibelius},       {TiePreset::OpusOutline, Engraver::Sibelius},
      {TiePreset::Default, Engraver::Other},       {TiePreset::PlainOutline, Engraver::Other},
      {TiePreset::Betvnfin, Engraver::Other},      {TiePreset::TuxGuitar, Engraver::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(engraver_of_tie_style(tie_style(c.preset)), c.engraver) << int(c.preset);
  TieStyle loose_musescore = tie_style(TiePreset::MuseScore);
  loose_musescore.loose_second_pass = true;
  EXPECT_EQ(engraver_of_tie_style(loose_musescore), Engraver::Other);
}

}  // namespace
}  // namespace tolvarine::score_reader
