// The scene's font decisions: the music font of the path-drawn heads of
// Verovio pages, the head offsets of two font families, the legacy symbol
// fonts, the slur engraver and repeated shapes.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "page/page_pass.hpp"
#include "pdf_test_support.hpp"
#include "scene/scene_fonts.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(OutlineHeadFont, VerovioPagesDrawnAsPaths) {
  const struct {
    const char* file;
    std::optional<std::string> want;
  } cases[] = {{"vrv_piece.pdf", "Leipzig"}, {"vrv_bravura.pdf", "Bravura"}, {"ly_piano.pdf", std::nullopt}};
  for (const auto& c : cases) {
    auto score = open_pdf_document(testing::read_fixture(c.file));
    ASSERT_TRUE(score) << c.file;
    const PagePrimitives page = read_pdf_page(*score, 0).value();
    const PagePass pass = run_page_pass(page);
    // Every staff is marked and the last argument accepts every template, so neither narrows the
    // search. The LilyPond page still gives no font.
    const std::vector<bool> all(pass.staves.size(), true);
    const auto got = outline_head_font(page.shapes, pass.page_size[0], pass.page_size[1], pass.staves, all,
                                       {1.2f, 0.95f}, page.engraver, [](const OutlineTemplate&) { return true; });
    EXPECT_EQ(got, c.want) << c.file;
  }
}

// MuseJazz and Finale Jazz differ in their answer, so the word Jazz alone must not make a font
// legacy.
TEST(SceneFonts, NamesAndOffsets) {
  const struct {
    const char* font;
    bool legacy;
  } fonts[] = {{"MuseJazz", false}, {"Maestro", true}, {"Finale Jazz", true}, {"Bravura", false}, {"Sonata", true}};
  for (const auto& f : fonts) EXPECT_EQ(is_legacy_symbol_font(f.font), f.legacy) << f.font;
  TextGlyph head;
  head.font = "Bravura";
  head.unicode = 0xE0A4;
  EXPECT_FALSE(head_centre_offset(head));
  head.font = "OpusStd";
  // The one glyph is reused: the code point set for Bravura stays, while the font and the marked
  // name change. The offset depends on the font family and the kind of head.
  head.glyph_name = std::string(kOverrideMarker) + "head-half";
  EXPECT_EQ(head_centre_offset(head), 0.352f);
  head.font = "HelsinkiStd";
  head.glyph_name = std::string(kOverrideMarker) + "head-black";
  EXPECT_EQ(head_centre_offset(head), 0.310f);
}

TEST(ChooseSlurEngraver, FetaHeadsAreLilyPonds) {
  const TieStyle other{};
  // The default style must point to no engraver; otherwise the checks below would not show that
  // the head font or the producer decides. Either one is enough for LilyPond.
  ASSERT_EQ(engraver_of_tie_style(other), Engraver::Other);
  EXPECT_EQ(choose_slur_engraver(other, EngraverProfile::of("Acme"), "Feta"), Engraver::LilyPond);
  EXPECT_EQ(choose_slur_engraver(other, EngraverProfile::of("LilyPond 2.24"), std::nullopt), Engraver::LilyPond);
  EXPECT_EQ(choose_slur_engraver(other, EngraverProfile::of("Acme"), "Bravura"), Engraver::Other);
}

TEST(DropDuplicateShapes, WithinATenThousandth) {
  ShapeRecord a;
  a.box = {0.1f, 0.1f, 0.2f, 0.2f};
  ShapeRecord b = a;
  // Half the tolerance away, so b counts as a copy of a and is dropped; c differs by 0.001 in its
  // bottom edge and stays.
  b.box.left += 0.00005f;
  ShapeRecord c = a;
  c.box.bottom += 0.001f;
  const ShapeRecord shapes[] = {a, b, c};
  EXPECT_EQ(drop_duplicate_shapes(shapes), (std::vector<ShapeRecord>{a, c}));
}

// Copies far apart in the page's order, copies whose left edges lie just
// inside and just outside the tolerance, and shapes without a finite left
// edge: each kept exactly when no shape kept before it has the same box.
TEST(DropDuplicateShapes, CopiesAnywhereInThePage) {
  auto shape = [](float left, float top, float right, float bottom) {
    ShapeRecord s;
    s.box = {left, top, right, bottom};
    return s;
  };
  // A NaN equals nothing, itself included, so the two identical NaN shapes below are both kept.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<ShapeRecord> shapes = {
      shape(0.5f, 0.1f, 0.6f, 0.2f),     shape(0.1f, 0.1f, 0.2f, 0.2f),     shape(0.30005f, 0.3f, 0.4f, 0.4f),
      shape(0.3f, 0.3f, 0.4f, 0.4f),  // near the one before
      shape(0.50009f, 0.1f, 0.6f, 0.2f), shape(0.50011f, 0.1f, 0.6f, 0.2f), shape(0.1f, 0.1f, 0.2f, 0.25f),
      shape(nan, 0.1f, 0.2f, 0.2f),      shape(nan, 0.1f, 0.2f, 0.2f),      shape(inf, 0.1f, 0.2f, 0.2f),
      shape(0.1f, 0.10005f, 0.2f, 0.2f), shape(0.50015f, 0.1f, 0.6f, 0.2f),  // near 0.50011 alone
  };
  // Only kept shapes count as earlier copies. Shape 4 is 0.00009 from shape 0 and is dropped;
  // shape 5 is 0.00011 from shape 0 and stays, although it is close to the dropped 4. Shape 11
  // then falls to shape 5, and shape 10 falls to shape 1 by its top edge. Shape 6 shares three
  // edges with shape 1 but differs in the bottom one.
  const std::vector<std::size_t> kept = {0, 1, 2, 5, 6, 7, 8, 9};
  std::vector<ShapeRecord> expected;
  for (std::size_t i : kept) expected.push_back(shapes[i]);
  const std::vector<ShapeRecord> got = drop_duplicate_shapes(shapes);
  // The loop indexes both lists, so unequal sizes must stop the test here.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Bytes are compared because a NaN edge would fail an ordinary comparison even when the right
    // shape was kept.
    EXPECT_EQ(std::memcmp(&got[i].box, &expected[i].box, sizeof(FracRect)), 0) << i;
  }
}

// The point at y 170 is 30 points from both staves, so distance cannot choose. The last two
// arguments do: y 150 is below staff 0 and gives staff 1, y 190 is above staff 1 and gives staff
// 0, and y 250 is below staff 1, where no staff follows.
TEST(StaffNearAcross, OnlyTheSideOfTheReference) {
  const std::vector<StaffLines> staves = {{100, 140, 50, 550, 10, 5}, {200, 240, 50, 550, 10, 5}};
  EXPECT_EQ(staff_near_across(staves, 300, 170, 6, 0, 0, 0, 150), 1u);
  EXPECT_EQ(staff_near_across(staves, 300, 170, 6, 0, 0, 1, 190), 0u);
  EXPECT_EQ(staff_near_across(staves, 300, 170, 6, 0, 0, 1, 250), std::nullopt);
  EXPECT_EQ(staff_near_masked(staves, 300, 170, 6, 0, 0, {false, true}), 1u);
}

TEST(MostCommonBaseName, TotalsOverTheBaseNameThenOwnCounts) {
  using T = std::optional<NameTotal>;
  // Music-1 and Music-22 total 2 + 2 = 4 and beat Bravura's 3. They tie with each other in total
  // and own count, so the later one wins. Without a reference all totals are 0 and Bravura's own 3
  // decides.
  const std::vector<NameCount> tally = {{"Music-1", 2}, {"Bravura", 3}, {"Music-22", 2}};
  struct Case {
    const char* name;
    std::vector<NameCount> candidates, reference;
    T start, best;
  };
  // Only a hyphen followed by digits is cut off: Font-A and Font- gain nothing from the 5 counted
  // for Font, and their totals stay 0.
  const Case cases[] = {
      {"Music-1 and Music-22 count as Music", tally, tally, std::nullopt, NameTotal{"Music-22", 4, 2}},
      {"no reference: the own count decides", tally, {}, std::nullopt, NameTotal{"Bravura", 0, 3}},
      {"equal totals and counts: the later wins",
       {{"A", 1}, {"B", 1}},
       {{"A", 1}, {"B", 1}},
       std::nullopt,
       NameTotal{"B", 1, 1}},
      {"a start that no candidate beats", tally, tally, NameTotal{"Old", 9, 1}, NameTotal{"Old", 9, 1}},
      {"Font-A and Font- keep their names",
       {{"Font-A", 1}, {"Font-", 1}},
       {{"Font", 5}},
       std::nullopt,
       NameTotal{"Font-", 0, 1}},
      {"no candidates", {}, tally, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(most_common_base_name(c.candidates, c.reference, c.start), c.best);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
