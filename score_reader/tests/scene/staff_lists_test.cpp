// The rules over the shapes of a page drawn as paths.

#include "scene/staff_lists.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tolvarine::score_reader {
namespace {

TEST(AccidentalAboveDropped, FarAboveTheStaffWithAWeakMatch) {
  const StaffLines staff{100, 120, 50, 450, 5, 5};  // top line 100, space 5
  PagePrimitives texts, no_texts;
  texts.texts.push_back({"Allegro", {0, 0, 0.1f, 0.01f}, 0.01f});
  struct Case {
    const char* name;
    const char* family;
    const PagePrimitives* page;
    float y, score;
    bool dropped;
  };
  const Case cases[] = {
      {"abcm2ps: 2 spaces above, weak", "abcm2ps", &texts, 90, 0.7f, true},
      {"abcm2ps: 1 space above", "abcm2ps", &texts, 95, 0.7f, false},
      {"abcm2ps: a strong match", "abcm2ps", &texts, 90, 0.85f, false},
      {"another family: 3 spaces above, weak, no text", "Bravura", &no_texts, 85, 0.6f, true},
      {"another family: 1.8 spaces above", "Bravura", &no_texts, 91, 0.6f, false},
      {"another family: the page has text", "Bravura", &texts, 85, 0.6f, false},
      {"another family: score 0.7", "Bravura", &no_texts, 85, 0.7f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(accidental_above_dropped(c.family, *c.page, c.y, c.score, staff), c.dropped);
  }
  // On MuseScore and LilyPond pages an accidental more than a space above the
  // staff goes when it belongs to no note, whatever its score; the check of
  // the page's shapes is asked only then.
  struct StrayCase {
    const char* name;
    float y;
    bool musescore_or_lilypond, stray, dropped, asked;
  };
  const StrayCase stray_cases[] = {
      {"1.5 spaces above, stray", 92.5f, true, true, true, true},
      {"1.5 spaces above, a note's", 92.5f, true, false, false, true},
      {"half a space above, stray", 97.5f, true, true, false, false},
      {"another engraver, stray", 92.5f, false, true, false, false},
  };
  for (const StrayCase& c : stray_cases) {
    SCOPED_TRACE(c.name);
    bool asked = false;
    const auto stray = [&] {
      asked = true;
      return c.stray;
    };
    EXPECT_EQ(accidental_above_dropped("Bravura", texts, c.y, 0.95f, staff, c.musescore_or_lilypond, stray), c.dropped);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST(FilledColumns, TheSetColumnsOfEveryRow) {
  using Cols = std::optional<std::pair<unsigned, unsigned>>;
  EXPECT_EQ(filled_columns({0, 0}), Cols{});
  EXPECT_EQ(filled_columns({0x3C, 0}), (Cols{{2, 5}}));                // row 0: columns 2 to 5
  EXPECT_EQ(filled_columns({0x0100, 0x80ull << 56}), (Cols{{0, 7}}));  // row 1 column 0, row 15 column 7
  EXPECT_EQ(filled_columns({0x18ull << 24, 0x10}), (Cols{{3, 4}}));
}

TEST(StrayHeads, MoreThanSixSpacesFromTheirStaff) {
  // A page of 500 by 800 points; staff lines 100 to 120 (space 5).
  PagePrimitives page;
  PagePass pass;
  pass.staves = {{100, 120, 50, 450, 5, 5}};
  pass.page_size = {500, 800};
  pass.primitives = &page;
  const auto add = [&](GlyphSymbol symbol, float y, std::optional<std::size_t> staff) {
    TextGlyph g;
    g.x = 100.0f / 500, g.y = y / 800, g.extent = 10.0f / 500;
    pass.symbols.push_back({staff, std::nullopt, page.glyphs.size(), symbol});
    page.glyphs.push_back(g);
  };
  const GlyphSymbol head = GlyphSymbol::head_of(HeadKind::Black);
  add(head, 145, 0);                                     // 5 spaces below
  add(head, 155, 0);                                     // 7 spaces below
  add(head, 60, 0);                                      // 8 spaces above
  add(head, 155, std::nullopt);                          // on no staff
  add(GlyphSymbol::rest_of(RestKind::Quarter), 155, 0);  // no head
  const std::vector<StrayHead> stray = stray_heads(pass);
  ASSERT_EQ(stray.size(), 2u);
  EXPECT_EQ(stray[0].staff, 0u);
  EXPECT_FLOAT_EQ(stray[0].x0, 100);
  EXPECT_FLOAT_EQ(stray[0].x1, 110);
  EXPECT_FLOAT_EQ(stray[0].y, 155);
  EXPECT_FLOAT_EQ(stray[1].y, 60);
}

}  // namespace
}  // namespace tolvarine::score_reader
