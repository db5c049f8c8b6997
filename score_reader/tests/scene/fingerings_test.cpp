// Fingerings found among a page's words and glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/fingerings.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

// A page of 500 by 800 points with one staff: lines at y 200 to 220 (space
// 5), x 50 to 450.
struct Page {
  PagePrimitives primitives;
  PagePass pass;

  Page() {
    pass.staves = {{200, 220, 50, 450, 5, 5}};
    pass.page_size = {500, 800};
  }
  // A whole text run; y is its baseline, the box 8 points high.
  void word(std::string text, float x0, float x1, float baseline, float size = 8) {
    pass.words.push_back({std::nullopt, std::move(text), 0, x0, baseline - 8, x1, baseline, size, baseline, 1, 0});
  }
  void stem(float x, float top, float bottom) {
    primitives.vertical_lines.push_back({x / 500, top / 800, bottom / 800});
  }
  void circle(float x0, float y0, float x1, float y1) {
    primitives.round_shapes.push_back({x0 / 500, y0 / 800, x1 / 500, y1 / 800});
  }
  void head(float x, float y) {
    TextGlyph g;
    g.font = "Emmentaler-20";
    g.x = x / 500, g.y = y / 800, g.extent = 6.0f / 500, g.size = 20.0f / 800;
    pass.symbols.push_back({std::size_t{0}, std::nullopt, primitives.glyphs.size(), GlyphSymbol::head_of({})});
    primitives.glyphs.push_back(g);
  }
  PageFingeringScan scan() {
    pass.primitives = &primitives;
    return detect_fingerings(pass);
  }
};

std::vector<std::string> texts(const PageFingeringScan& s) {
  std::vector<std::string> out;
  for (const auto& f : s.fingerings.fingerings) out.push_back(f.text);
  return out;
}

TEST(Fingerings, StackedWordsSplitUnlessAStemOrADynamicHoldsThem) {
  struct Case {
    const char* name;
    const char* text;
    bool stem;
    std::vector<std::string> words;  // the working word list
  };
  const Case cases[] = {
      {"a chord fingering", "135", false, {"1", "3", "5"}},  {"the same at a stem", "135", true, {"135"}},
      {"right-hand letters", "pim", false, {"p", "i", "m"}}, {"a dynamic", "ppp", false, {"ppp"}},
      {"digits above six", "178", false, {"178"}},           {"too long", "12345", false, {"12345"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.word(c.text, 200, 212, 190);
    if (c.stem) page.stem(199, 195, 230);
    const PageFingeringScan s = page.scan();
    std::vector<std::string> words;
    for (const PageWord& w : s.words) words.push_back(w.text);
    EXPECT_EQ(words, c.words);
    if (words.size() == 3) {
      EXPECT_FLOAT_EQ(s.words[1].x0, 204);
      EXPECT_FLOAT_EQ(s.words[1].x1, 208);
      EXPECT_EQ(s.words[2].group, 1u);  // 1 + the index of the first piece
    }
  }
}

TEST(Fingerings, DigitsLettersAndStringNumbers) {
  using C = FingeringCategory;
  struct Case {
    const char* name;
    const char* text;
    float x, baseline;
    bool circled;
    std::vector<std::string> found;
    C category = C::LeftHand;
  };
  const Case cases[] = {
      {"a 2 above a note", "2", 200, 195, false, {"2"}},
      {"a 2 above the staff start: a bar number", "2", 55, 195, false, {}},
      {"a 6 outside a circle", "6", 200, 195, false, {}},
      {"a 3 far above the staff", "3", 200, 160, false, {}},
      {"a 3 far above the staff in a circle", "3", 200, 160, true, {"3"}, C::StringNumber},
      {"a right-hand letter", "p", 200, 232, false, {"p"}, C::RightHand},
      {"a string mark", "\u2462", 200, 232, false, {"\u2462"}, C::StringNumber},
      {"a parenthesised string", "(2)", 200, 232, false, {"(2)"}, C::StringNumber},
      {"a thumb", "T", 200, 195, false, {"T"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.head(190, 210);
    page.word(c.text, c.x, c.x + 4, c.baseline);
    if (c.circled) page.circle(c.x - 3, c.baseline - 11, c.x + 7, c.baseline + 1);
    const PageFingeringScan s = page.scan();
    EXPECT_EQ(texts(s), c.found);
    if (!c.found.empty()) {
      EXPECT_EQ(s.fingerings.fingerings[0].category, c.category);
      EXPECT_EQ(s.fingerings.fingerings[0].staff_index, 0u);
    }
  }
}

TEST(Fingerings, ATimeSignatureSetAsTextAndAThumbInATextAreNoFingerings) {
  Page page;
  page.word("3", 60, 64, 208);  // two digits stacked two spaces apart at the staff start
  page.word("4", 60, 64, 218);
  page.word("T", 300, 304, 195);
  page.word("Tempo", 310, 330, 195);
  EXPECT_TRUE(page.scan().fingerings.fingerings.empty());
}

TEST(Fingerings, BoxesAreClampedToThePage) {
  Page page;
  page.pass.staves = {{200, 220, 50, 499, 5, 5}};
  page.head(480, 210);
  page.word("1", 497, 501, 195);
  const PageFingeringScan s = page.scan();
  ASSERT_EQ(texts(s), std::vector<std::string>{"1"});
  EXPECT_FLOAT_EQ(s.fingerings.fingerings[0].rect.right, 1.0f);
}

TEST(Fingerings, ALilyPondViolinPageThroughThePagePass) {
  // ly_violin.ly, first line: d4-1 e-2 fis-3 | g2-4 fis8-3 e-2 | d4-1 a-3
  // b-1 | cis2.-2, LilyPond setting each digit in its music font. The
  // second line's triplet number, a text 3 over a note, is taken too until
  // the page's tuplet marks are read.
  const auto e = testing::engraved_page("ly_violin.pdf");
  const PagePass pass = run_page_pass(e.page);
  const PageFingeringScan s = detect_fingerings(pass);
  std::vector<DetectedFingering> first;
  for (const auto& f : s.fingerings.fingerings)
    if (f.rect.top < 0.11f) first.push_back(f);  // the first line, above its staff
  std::stable_sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
  std::vector<std::string> digits;
  for (const auto& f : first) {
    EXPECT_EQ(f.category, FingeringCategory::LeftHand) << f.text;
    digits.push_back(f.text);
  }
  EXPECT_EQ(digits, (std::vector<std::string>{"1", "2", "3", "4", "3", "2", "1", "3", "1", "2"}));
  EXPECT_EQ(s.glyphs.size(), digits.size());  // the music-font digits
}

// Duplets in 6/8, their 2 set as a word as their tuplet number (no
// fingering), and fingerings 2 and 4 on beamed notes, engraved by MuseScore
// and abcm2ps, and by LilyPond in its number glyphs, with the fonts named or
// not: the font holding only those glyphs is known by their names.
TEST(Fingerings, DupletNumbersAndFingeringsOnBeamedNotes) {
  const struct {
    const char* pdf;
    std::size_t digits;
  } cases[] = {{"ms_duplets.pdf", 0},      {"abc_duplets.pdf", 0},    {"ms_fingerings.pdf", 12},
               {"abc_fingerings.pdf", 12}, {"ly_fingerings.pdf", 12}, {"lyh_fingerings.pdf", 12}};
  for (const auto& c : cases) {
    const auto e = testing::engraved_page(std::string("../../tools/accuracy/features/") + c.pdf);
    const PageFingeringScan s = detect_fingerings(run_page_pass(e.page));
    std::size_t digits = 0;
    for (const auto& f : s.fingerings.fingerings) {
      EXPECT_EQ(f.category, FingeringCategory::LeftHand) << c.pdf << " " << f.text;
      EXPECT_TRUE(f.text == "2" || f.text == "4") << c.pdf << " " << f.text;
      ++digits;
    }
    EXPECT_EQ(digits, c.digits) << c.pdf;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
