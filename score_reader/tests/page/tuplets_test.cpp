// Tuplet numbers tied to their beams and brackets: engraved pages of
// LilyPond, MuseScore and abcm2ps, and small drawn pages for the rules.
#include "page/tuplets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// n, 'b' for a beam or 'k' for a bracket, 'a' above the notes or 'b' below.
std::string summary(const TupletMark& t) {
  return std::to_string(t.n) + (t.span.kind == TupletSpan::Kind::Beam ? "b" : "k") + (t.above ? "a" : "b");
}

TEST(ReadTupletMarks, EngravedPages) {
  const struct {
    const char* fixture;
    std::vector<std::string> want;  // staff by staff, left to right
  } cases[] = {
      // Beamed triplets above and below, brackets over and under quarters,
      // a quintuplet and a sextuplet of sixteenths, a triplet starting with
      // a rest (bracketed), a boxed rehearsal letter and bar numbers.
      {"ly_tuplets.pdf", {"3bb", "3ba", "3ka", "3kb", "5bb", "6bb", "3bb", "3kb", "3ba", "3bb"}},
      // Italic numbers under beams and over brackets, a sextuplet.
      {"abc_triplets.pdf", {"3bb", "3ka", "3bb", "3bb", "3ka", "3bb", "6bb", "3ba", "3ka"}},
      // Marked and unmarked triplets of the bar fixtures. MuseScore's two
      // numbers over one beam of six stand over their own three stems.
      {"bars/ly_triplets.pdf", {"3bb", "3kb", "3bb", "3bb"}},
      {"bars/ms_triplets.pdf", {"3bb", "3kb", "3bb", "3bb"}},
      // Duplets in 6/8, their 2 set as a word: under beamed pairs (two over
      // one beam of four in MuseScore), and by a bracket over two quarters,
      // with the fonts named or not. The fingerings 2 and 4 on beamed notes
      // are no numbers.
      {"../../tools/accuracy/features/ly_duplets.pdf", {"2bb", "2bb", "2bb", "2bb", "2kb", "2bb"}},
      {"../../tools/accuracy/features/lyh_duplets.pdf", {"2bb", "2bb", "2bb", "2bb", "2kb", "2bb"}},
      {"../../tools/accuracy/features/ms_duplets.pdf", {"2bb", "2bb", "2bb", "2bb", "2kb", "2bb"}},
      {"../../tools/accuracy/features/msh_duplets.pdf", {"2bb", "2bb", "2bb", "2bb", "2kb", "2bb"}},
      {"../../tools/accuracy/features/abc_duplets.pdf", {"2bb", "2bb", "2bb", "2bb", "2ka", "2bb"}},
      // Lone triplet numbers over unbeamed quarters beside bracketed ones
      // over beamed notes: the same with the fonts' names hidden, the lone
      // numbers' font then told by the bracketed ones'.
      {"../../tools/accuracy/features/ly_tuplet_brackets.pdf", {"3bb", "3bb", "3kb", "3kb", "5bb", "3kb", "3kb"}},
      {"../../tools/accuracy/features/lyh_tuplet_brackets.pdf", {"3bb", "3bb", "3kb", "3kb", "5bb", "3kb", "3kb"}},
      {"../../tools/accuracy/features/ms_tuplet_brackets.pdf", {"3bb", "3bb", "3kb", "3kb", "5bb", "3kb", "3kb"}},
      {"../../tools/accuracy/features/msh_tuplet_brackets.pdf", {"3bb", "3bb", "3kb", "3kb", "5bb", "3kb", "3kb"}},
      // A quadruplet, a duplet and a septuplet shown as ratios ("4:3", "2:3",
      // "7:6"), each number set word by word: the duplet's opening "2" is a
      // ratio's, no fingering, with the fonts named or not.
      {"ms_duplet_ratios.pdf", {"4bb", "2ba", "7bb"}},
      {"msh_duplet_ratios.pdf", {"4bb", "2ba", "7bb"}},
      // Ratios of two-figure numbers ("10:8") and a lone "11", each figure
      // set as a word of its own: one number, not a 1 and a 0.
      {"../../tools/accuracy/beyond/ms_odd_ratios.pdf", {"9bb", "6bb", "4bb", "5bb", "10bb", "11bb", "3kb"}},
      // A triplet beamed from the upper staff of a piano into the lower one
      // beside a triplet of the upper staff alone, its stems on both sides
      // of the beam: its number over the beam between the staves
      // (LilyPond), inside the upper staff four spaces over the beam
      // (abcm2ps), beyond the upper staff's heads over the first three
      // stems of one beam of both triplets (MuseScore, the other triplet's
      // number far over its heads).
      {"../../tools/accuracy/beyond/ly_staff_changes_around.pdf", {"3bb", "3ba"}},
      {"../../tools/accuracy/beyond/lyh_staff_changes_around.pdf", {"3bb", "3ba"}},
      {"../../tools/accuracy/beyond/ms_staff_changes_around.pdf", {"3ka", "3ba"}},
      {"../../tools/accuracy/beyond/msh_staff_changes_around.pdf", {"3ka", "3ba"}},
      {"../../tools/accuracy/beyond/abc_staff_changes_around.pdf", {"3bb", "3ba"}},
      {"../../tools/accuracy/features/ly_fingerings.pdf", {}},
      {"../../tools/accuracy/features/lyh_fingerings.pdf", {}},
      {"../../tools/accuracy/features/ms_fingerings.pdf", {}},
      {"../../tools/accuracy/features/msh_fingerings.pdf", {}},
      {"../../tools/accuracy/features/abc_fingerings.pdf", {}},
  };
  for (const auto& c : cases) {
    const PagePrimitives page = fixture_page(c.fixture);
    const PagePass pass = run_page_pass(page);
    std::vector<TupletMark> marks = pass.tuplets;
    std::stable_sort(marks.begin(), marks.end(), [](const TupletMark& a, const TupletMark& b) {
      return a.staff != b.staff ? a.staff < b.staff : a.cx < b.cx;
    });
    std::vector<std::string> got;
    for (const TupletMark& t : marks) {
      got.push_back(summary(t));
      EXPECT_LT(t.staff, pass.staves.size()) << c.fixture;
      EXPECT_LT(t.from_x, t.to_x) << c.fixture;
      EXPECT_TRUE(t.from_x - pass.staves[t.staff].space < t.cx && t.cx < t.to_x + pass.staves[t.staff].space)
          << c.fixture;
      if (t.span.kind == TupletSpan::Kind::Beam) {
        EXPECT_LT(t.span.beam, pass.beams.size()) << c.fixture;
      }
    }
    EXPECT_EQ(got, c.want) << c.fixture;
  }
}

// One staff (lines 200 to 240, space 10) and the strokes, beams and words of
// each case; the number stands at (120, 160) unless a case moves it.
struct Drawn {
  PagePrimitives page;
  PagePass pass;
  Drawn() {
    page.page_size = {kPageW, kPageH};
    page.producer = "LilyPond 2.24.3";
    page.engraver = EngraverProfile::of(page.producer);
    pass = bare_pass(page, {staff_at(200)});
  }
  void stem(float x, float y0, float y1) { draw_stem(page, x, y0, y1); }
  void beam(float x0, float x1, float y) { pass.beams.push_back({x0, y, x1, y, 5}); }
  // Three eighths hanging from one beam at y 170, heads inside the staff.
  void eighths() {
    for (float x : {100.0f, 120.0f, 140.0f}) stem(x, 170, 230);
    beam(100, 140, 170);
  }
  // Four stems hanging from one beam at y 170 around x 120, the middle two
  // joined by a second beam where `sixteenths`.
  void four_stems(bool sixteenths) {
    for (float x : {90.0f, 110.0f, 130.0f, 150.0f}) stem(x, 170, 230);
    beam(90, 150, 170);
    if (sixteenths) beam(110, 130, 177);
  }
  // A black head centred at (x, y), on the staff.
  void head(float x, float y) {
    add_glyph(page, kBlackHead, x - 5, y);
    pass.symbols.push_back({0, std::nullopt, page.glyphs.size() - 1, GlyphSymbol::head_of(HeadKind::Black)});
  }
  void word(const char* text, float cx, float cy) {
    PageWord w;
    w.text = text;
    w.x0 = cx - 3, w.x1 = cx + 3, w.y0 = cy - 4, w.y1 = cy + 4;
    pass.words.push_back(w);
  }
  void hook(float y, float x_from, float x_to, float hook_y) {
    page.bracket_hooks.push_back({y / kPageH, x_from / kPageW, x_to / kPageW, 0, hook_y / kPageH});
  }
  std::optional<TupletMark> read(std::uint8_t n = 3, float cx = 120, float cy = 160, std::uint8_t italic = 0) {
    TupletCandidate c;
    c.word = pass.words.size();
    word(std::to_string(n).c_str(), cx, cy);
    pass.words.back().italic = c.italic = italic;
    c.cx = cx, c.cy = cy, c.n = n, c.m = 2, c.known_ratio = 1;
    c.x0 = cx - 3, c.x1 = cx + 3, c.y0 = cy - 4, c.y1 = cy + 4;
    return read_tuplet_mark(pass, c);
  }
};

TEST(ReadTupletMark, DrawnNumbers) {
  const struct {
    const char* name;
    void (*draw)(Drawn&);
    std::uint8_t n;
    float cy;
    std::optional<std::string> want;
    std::uint8_t italic = 0;
  } cases[] = {
      {"three eighths under a 3", [](Drawn& d) { d.eighths(); }, 3, 160, "3ba"},
      {"a fingering 4 beside the 3", [](Drawn& d) { d.eighths(), d.word("4", 145, 160); }, 3, 160, std::nullopt},
      {"an eighth and two sixteenths", [](Drawn& d) { d.eighths(), d.beam(120, 140, 177); }, 3, 160, std::nullopt},
      // A triplet of mixed values: the sixteenth's second beam a stub of its
      // own stem.
      {"a dotted eighth, a sixteenth and an eighth", [](Drawn& d) { d.eighths(), d.beam(112, 120, 177); }, 3, 160,
       "3ba"},
      {"in a square frame",
       [](Drawn& d) {
         d.eighths(), d.page.medium_shapes.push_back({110 / kPageW, 150 / kPageH, 130 / kPageW, 170 / kPageH});
       },
       3, 160, std::nullopt},
      {"in a wide frame",
       [](Drawn& d) {
         d.eighths(), d.page.medium_shapes.push_back({95 / kPageW, 150 / kPageH, 145 / kPageW, 170 / kPageH});
       },
       3, 160, "3ba"},
      {"hooked bracket, hooks down", [](Drawn& d) { d.hook(160, 90, 110, 168), d.hook(160, 135, 150, 168); }, 3, 160,
       "3ka"},
      {"hooked bracket over three beamed eighths",
       [](Drawn& d) { d.eighths(), d.hook(160, 90, 110, 168), d.hook(160, 135, 150, 168); }, 3, 160, "3ba"},
      {"hooked bracket, right half higher", [](Drawn& d) { d.hook(160, 90, 110, 168), d.hook(153, 135, 150, 161); }, 3,
       160, std::nullopt},
      {"hooked bracket, right half higher, Dorico",
       [](Drawn& d) {
         d.page.producer = "Dorico 5", d.page.engraver = EngraverProfile::of("Dorico 5"), d.hook(160, 90, 110, 168),
         d.hook(153, 135, 150, 161);
       },
       3, 160, "3ka"},
      {"hooks pointing apart", [](Drawn& d) { d.hook(160, 90, 110, 168), d.hook(160, 135, 150, 152); }, 3, 160,
       std::nullopt},
      {"hooked bracket under the staff, hooks up, over the beam of a staff below",
       [](Drawn& d) {
         d.hook(250, 90, 110, 242), d.hook(250, 135, 150, 242);
         for (float x : {100.0f, 120.0f, 140.0f}) d.stem(x, 258, 300);
         d.beam(100, 140, 258);
       },
       3, 250, "3kb"},
      {"a 3 seven spaces above the staff", [](Drawn& d) { d.eighths(); }, 3, 130, std::nullopt},
      {"a 7 seven spaces above the staff over seven stems",
       [](Drawn& d) {
         for (int i = 0; i < 7; ++i) d.stem(90 + 10 * static_cast<float>(i), 140, 230);
         d.beam(90, 150, 140);
       },
       7, 130, "7ba"},
      // Four stems under one beam, the middle two joined by a second: a
      // triplet of an eighth, two sixteenths and an eighth under an italic
      // number, a fingering under a plain one; four eighths make no triplet.
      {"an eighth, two sixteenths and an eighth under an italic 3", [](Drawn& d) { d.four_stems(true); }, 3, 160, "3ba",
       1},
      {"an eighth, two sixteenths and an eighth under a plain 3", [](Drawn& d) { d.four_stems(true); }, 3, 160,
       std::nullopt},
      {"four eighths under an italic 3", [](Drawn& d) { d.four_stems(false); }, 3, 160, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    Drawn d;
    c.draw(d);
    const auto got = d.read(c.n, 120, c.cy, c.italic);
    EXPECT_EQ(got ? std::optional(summary(*got)) : std::nullopt, c.want) << c.name;
    if (got && got->span.kind == TupletSpan::Kind::Bracket) {
      EXPECT_EQ(got->from_x, 90) << c.name;
      EXPECT_EQ(got->to_x, 150) << c.name;
      EXPECT_EQ(got->lilypond_or_musescore, d.page.producer.starts_with("LilyPond")) << c.name;
    }
    if (got) {
      EXPECT_EQ(got->staff, 0u) << c.name;
      if (got->span.kind == TupletSpan::Kind::Beam) {
        EXPECT_FALSE(got->lilypond_or_musescore) << c.name;
      }
    }
  }
}

// MuseScore centres the number of a tuplet that is only part of a beam over
// that part's own stems: five eighths at x 60 to 140 under one beam at y
// 170, the 3 at (cx, 160).
TEST(ReadTupletMark, NumberOverPartOfABeam) {
  const struct {
    const char* name;
    void (*draw)(Drawn&);
    float cx;
    std::optional<std::pair<float, float>> want;  // from_x, to_x of a beam mark
  } cases[] = {
      {"over the last three", [](Drawn&) {}, 120, std::pair{100.0f, 140.0f}},
      {"over the first three", [](Drawn&) {}, 80, std::pair{60.0f, 100.0f}},
      {"between two stems", [](Drawn&) {}, 110, std::nullopt},
      {"beside the other triplet's 3", [](Drawn& d) { d.word("3", 80, 160); }, 120, std::pair{100.0f, 140.0f}},
      {"with a fingering 4 over it", [](Drawn& d) { d.word("4", 130, 160); }, 120, std::nullopt},
      {"after a dotted pair", [](Drawn& d) { d.beam(70, 80, 177); }, 120, std::pair{100.0f, 140.0f}},
      {"over a dotted pair and its neighbour", [](Drawn& d) { d.beam(70, 80, 177); }, 80, std::nullopt},
      {"bracketed", [](Drawn& d) { d.hook(160, 90, 110, 168), d.hook(160, 135, 150, 168); }, 120, std::nullopt},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : {60.0f, 80.0f, 100.0f, 120.0f, 140.0f}) d.stem(x, 170, 230);
    d.beam(60, 140, 170);
    c.draw(d);
    const auto got = d.read(3, c.cx, 160);
    const bool beam_mark = got && got->span.kind == TupletSpan::Kind::Beam;
    EXPECT_EQ(beam_mark, c.want.has_value()) << c.name;
    if (beam_mark && c.want) {
      EXPECT_EQ(summary(*got), "3ba") << c.name;
      EXPECT_EQ(got->span.beam, 0u) << c.name;
      EXPECT_EQ(std::pair(got->from_x, got->to_x), *c.want) << c.name;
    }
  }
}

// A beam's stems are found wherever the page lists them, up to half a
// point past the beam's ends and no further.
TEST(ReadTupletMark, BeamStemsInAnyOrderUpToHalfAPointPastTheEnds) {
  const struct {
    const char* name;
    std::vector<float> stems;  // in the order the page draws them
    bool beam_mark;
  } cases[] = {
      {"left to right", {100, 120, 140}, true},
      {"right to left", {140, 120, 100}, true},
      {"middle first, among strokes far off", {300, 120, 140, 20, 100, 400}, true},
      {"just inside the ends", {99.6f, 120, 140.4f}, true},
      {"the first past its end", {99.3f, 120, 140}, false},
      {"the last past its end", {140.7f, 100, 120}, false},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : c.stems) d.stem(x, 170, 230);
    d.beam(100, 140, 170);
    const auto got = d.read();
    EXPECT_EQ(got && got->span.kind == TupletSpan::Kind::Beam, c.beam_mark) << c.name;
  }
}

// A frame round the number is told in the number's own staff's spaces,
// beside a staff of smaller ones (a cue staff below): a square one three
// spaces wide makes it a rehearsal or bar number.
TEST(ReadTupletMark, FrameInTheSpacesOfTheNumbersStaff) {
  Drawn d;
  d.pass.staves.push_back(staff_at(400, 5));
  d.eighths();
  d.page.medium_shapes.push_back({105 / kPageW, 145 / kPageH, 135 / kPageW, 175 / kPageH});
  EXPECT_FALSE(d.read());
}

TEST(ReadTupletMark, ThreeHeadsUnderADigitGlyph) {
  const struct {
    const char* name;
    std::vector<float> heads;
    bool reads;
  } cases[] = {
      {"three quarters 3 spaces apart", {90, 120, 150}, true},
      {"a fourth head under 2 spaces after the third", {90, 120, 150, 168}, false},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : c.heads) add_glyph(d.page, kBlackHead, x - 5, 225);
    const auto digit = add_glyph(d.page, 0xE883, 117, 192, 6);
    for (std::size_t i = 0; i < d.page.glyphs.size(); ++i)
      d.pass.symbols.push_back(
          {0, std::nullopt, i, i == digit ? GlyphSymbol::tuplet_digit(3) : GlyphSymbol::head_of(HeadKind::Black)});
    const auto candidates = tuplet_candidates(d.pass);
    ASSERT_EQ(candidates.size(), 1u) << c.name;
    const auto got = read_tuplet_mark(d.pass, candidates[0]);
    ASSERT_EQ(got.has_value(), c.reads) << c.name;
    if (!got) continue;
    EXPECT_EQ(got->span.kind, TupletSpan::Kind::Bracket) << c.name;
    EXPECT_FLOAT_EQ(got->from_x, 84) << c.name;  // 0.6 spaces beyond the outer heads
    EXPECT_FLOAT_EQ(got->to_x, 156) << c.name;
    EXPECT_TRUE(got->above) << c.name;
  }
}

// A triplet's number alone under three unbeamed quarters (no bracket): a
// word in the italic tuplet numbers are set in, not an upright fingering.
TEST(ReadTupletMark, WordUnderThreeUnbeamedHeads) {
  const struct {
    const char* name;
    std::vector<float> heads;
    bool italic;
    bool reads;
  } cases[] = {
      {"three quarters four spaces apart", {60, 100, 140}, true, true},
      {"after a shorter note three spaces before them", {30, 60, 100, 140}, true, true},
      {"an upright 3 under them", {60, 100, 140}, false, false},
      {"a fourth head two spaces after the third", {60, 100, 140, 160}, true, false},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : c.heads) d.head(x, 225);
    d.word("3", 100, 262);
    d.pass.words.back().italic = c.italic ? 1 : 0;
    const auto candidates = tuplet_candidates(d.pass);
    ASSERT_EQ(candidates.size(), 1u) << c.name;
    const auto got = read_tuplet_mark(d.pass, candidates[0]);
    ASSERT_EQ(got.has_value(), c.reads) << c.name;
    if (!got) continue;
    EXPECT_EQ(summary(*got), "3kb") << c.name;
    EXPECT_FLOAT_EQ(got->from_x, 54) << c.name;  // 0.6 spaces beyond the outer heads
    EXPECT_FLOAT_EQ(got->to_x, 146) << c.name;
  }
}

// A lone upright 3 under three unbeamed quarters, in a font whose name says
// nothing of its slant: a triplet where the page's number over a beamed
// triplet is set in that font too, a fingering where it is in another.
TEST(ReadTupletMarks, LoneWordInTheFontOfTheTupletNumbers) {
  const struct {
    const char* name;
    std::uint32_t beam_number_font;
    std::vector<std::string> want;
  } cases[] = {
      {"the numbers in one font", 7, {"3ba", "3kb"}},
      {"the lone one in another font", 8, {"3ba"}},
  };
  for (const auto& c : cases) {
    Drawn d;
    d.eighths();
    d.word("3", 120, 160);
    d.pass.words.back().font = c.beam_number_font;
    for (float x : {260.0f, 300.0f, 340.0f}) d.head(x, 225);
    d.word("3", 300, 262);
    d.pass.words.back().font = 7;
    std::vector<std::string> got;
    for (const TupletMark& t : read_tuplet_marks(d.pass, tuplet_candidates(d.pass))) got.push_back(summary(t));
    EXPECT_EQ(got, c.want) << c.name;
  }
}

// A triplet holding another under one beam: five stems up to a beam at 170,
// the outer number over it at 150, the inner one's between them at 162 over
// the middle three stems. The outer number spans the beam's heads; without
// the inner number it is the middle three stems' tuplet.
TEST(ReadTupletMark, NumberOverATupletNestedUnderItsBeam) {
  const struct {
    const char* name;
    bool inner;
    std::uint8_t italic;  // the number's; the inner one is upright
    const char* want;
    float from_x, to_x;
  } cases[] = {
      {"the inner number between it and the beam", true, 0, "3ka", 52, 148},  // 0.8 spaces beyond the stems
      {"no other number", false, 0, "3ba", 80, 120},
      {"an upright digit under an italic number: a fingering", true, 1, "3ba", 80, 120},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : {60.0f, 80.0f, 100.0f, 120.0f, 140.0f}) d.stem(x, 170, 230);
    d.beam(60, 140, 170);
    if (c.inner) d.word("3", 100, 162);
    const auto got = d.read(3, 100, 150, c.italic);
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(summary(*got), c.want) << c.name;
    EXPECT_FLOAT_EQ(got->from_x, c.from_x) << c.name;
    EXPECT_FLOAT_EQ(got->to_x, c.to_x) << c.name;
  }
}

// abcm2ps beams a triplet of a note, a rest and a note over the rest and
// sets its number as a word by the beam: the pair's heads in the staff, the
// stems hanging to a beam at 255, the number below it at 265.
TEST(ReadTupletMark, BeamedPairAroundARestOfAPageDrawnAsPaths) {
  const struct {
    const char* name;
    const char* producer;
    float rest_x;  // 0: no rest
    bool reads;
  } cases[] = {
      {"the rest between the stems", "abcm2ps-8.14.13", 120, true},
      {"no rest between them", "abcm2ps-8.14.13", 0, false},
      {"a rest-sized shape by one stem", "abcm2ps-8.14.13", 104, false},
      {"a page whose glyphs are no paths", "LilyPond 2.24.3", 120, false},
  };
  for (const auto& c : cases) {
    Drawn d;
    d.page.producer = c.producer;
    d.page.engraver = EngraverProfile::of(d.page.producer);
    for (float x : {100.0f, 140.0f}) d.stem(x, 215, 255);
    d.beam(100, 140, 255);
    if (c.rest_x > 0)
      d.page.shapes.push_back({{(c.rest_x - 2.5f) / kPageW, 216 / kPageH, (c.rest_x + 2.5f) / kPageW, 225 / kPageH}});
    const auto got = d.read(3, 120, 265);
    ASSERT_EQ(got.has_value(), c.reads) << c.name;
    if (!got) continue;
    EXPECT_EQ(summary(*got), "3kb") << c.name;
    EXPECT_FLOAT_EQ(got->from_x, 97) << c.name;  // the heads right of their stems
    EXPECT_FLOAT_EQ(got->to_x, 155) << c.name;
  }
}

// The words 2 and 4 read as numbers only on evidence, a fingering's place
// over its head ruling them out: a beamed pair (stems at 100 and 140, heads
// left of them), four beamed sixteenths (stems 15 points apart) and two
// quarters with or without a bracket, the word at height 160.
void beamed_pair(Drawn& d) {
  for (float x : {100.0f, 140.0f}) d.stem(x, 170, 230), d.head(x - 5, 225);
  d.beam(100, 140, 170);
}
void four_sixteenths(Drawn& d) {
  for (float x : {100.0f, 115.0f, 130.0f, 145.0f}) d.stem(x, 170, 230), d.head(x - 5, 225);
  d.beam(100, 145, 170), d.beam(100, 145, 177);
}
void two_quarters(Drawn& d) {
  for (float x : {100.0f, 140.0f}) d.stem(x, 190, 230), d.head(x - 5, 225);
}
void bracketed_quarters(Drawn& d) { two_quarters(d), d.hook(160, 90, 110, 168), d.hook(160, 130, 150, 168); }

TEST(ReadTupletMark, WordTwosAndFours) {
  const struct {
    const char* name;
    void (*draw)(Drawn&);
    const char* text;
    float cx;
    bool italic;
    std::optional<std::string> want;
  } cases[] = {
      {"an italic 2 over a beamed pair", beamed_pair, "2", 115, true, "2ba"},
      {"an upright 2 between the pair's heads", beamed_pair, "2", 115, false, "2ba"},
      {"a fingering 2 over the pair's first head", beamed_pair, "2", 95, false, std::nullopt},
      {"an italic 2 over a beamed pair, a lower voice's head under its middle",
       [](Drawn& d) { beamed_pair(d), d.head(115, 240), d.stem(110, 240, 275); }, "2", 115, true, "2ba"},
      {"an italic 2 over a head between the pair whose stem rises to it",
       [](Drawn& d) { beamed_pair(d), d.head(115, 240), d.stem(120, 205, 240); }, "2", 115, true, std::nullopt},
      {"an italic 4 over four sixteenths", four_sixteenths, "4", 117.5f, true, "4ba"},
      {"an upright 4 between the middle heads", four_sixteenths, "4", 117.5f, false, "4ba"},
      {"a fingering 4 over the third head", four_sixteenths, "4", 125, false, std::nullopt},
      {"an italic fingering 4 over the third head", four_sixteenths, "4", 125, true, std::nullopt},
      {"a bracketed upright 2 over two quarters", bracketed_quarters, "2", 120, false, "2ka"},
      {"an upright 2 between two quarters without a bracket", two_quarters, "2", 120, false, std::nullopt},
      {"an italic 2 over a beamed pair without head glyphs",
       [](Drawn& d) { d.stem(100, 170, 230), d.stem(140, 170, 230), d.beam(100, 140, 170); }, "2", 120, true, "2ba"},
      {"an upright 2 over a beamed pair without head glyphs",
       [](Drawn& d) { d.stem(100, 170, 230), d.stem(140, 170, 230), d.beam(100, 140, 170); }, "2", 120, false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    Drawn d;
    c.draw(d);
    d.word(c.text, c.cx, 160);
    d.pass.words.back().italic = c.italic ? 1 : 0;
    const auto candidates = numeral_word_candidates(d.pass);
    ASSERT_EQ(candidates.size(), 1u) << c.name;
    EXPECT_EQ(candidates[0].known_ratio, 1) << c.name;
    EXPECT_EQ(candidates[0].m, 3) << c.name;
    const auto got = read_tuplet_mark(d.pass, candidates[0]);
    EXPECT_EQ(got ? std::optional(summary(*got)) : std::nullopt, c.want) << c.name;
  }
}

TEST(BeamStems, MergedAndCounted) {
  const struct {
    const char* name;
    std::vector<float> strokes;
    std::vector<float> want;
  } cases[] = {
      {"two strokes 0.3 spaces apart are one stem", {100, 103, 120, 140}, {100, 120, 140}},
      {"stems 2 spaces apart stay apart", {100, 120, 140}, {100, 120, 140}},
      {"one stem", {100}, {100}},
  };
  for (const auto& c : cases) {
    Drawn d;
    for (float x : c.strokes) d.stem(x, 170, 230);
    d.beam(100, 140, 170);
    const auto strokes = page_strokes(d.pass);
    EXPECT_EQ(beam_stems(d.pass, strokes, d.pass.beams[0], 1, 120, 160, 10), c.want) << c.name;
  }
}

// A pass over a page of 500 by 800 points with one staff (lines 100 to
// 120, space 5); each glyph 4 points wide at (x, y), its size in points.
struct SmallPage {
  PagePrimitives primitives;
  PagePass pass;
  SmallPage() {
    pass.staves = {{100, 120, 50, 450, 5, 5}};
    pass.page_size = {500, 800};
    pass.primitives = &primitives;
  }
  void add(GlyphSymbol symbol, float x, float y = 110, float size = 20, std::optional<std::size_t> staff = 0) {
    TextGlyph g;
    g.x = x / 500, g.y = y / 800, g.extent = 4.0f / 500, g.size = size / 800;
    pass.symbols.push_back({staff, std::nullopt, primitives.glyphs.size(), symbol});
    primitives.glyphs.push_back(g);
  }
};

// Each stem counts the beams over it: its own, and each other one within
// two spaces of its height that reaches it, a stub at one end as well.
TEST(BeamStems, CountsTheBeamsOverEachStem) {
  Drawn d;
  for (float x : {100.0f, 120.0f, 140.0f}) d.stem(x, 170, 230);
  d.beam(100, 140, 170);
  d.beam(96, 100.2f, 177);   // a stub reaching the first stem
  d.beam(139.6f, 150, 177);  // one from the last stem on
  d.beam(200, 240, 177);     // one past the stems
  d.beam(90, 150, 200);      // one three spaces lower
  const auto strokes = page_strokes(d.pass);
  EXPECT_EQ(counted_beam_stems(d.pass, strokes, d.pass.beams[0], 1, 120, 160, 10),
            (std::vector<CountedStem>{{100, 2}, {120, 1}, {140, 2}}));
}

// A beam whose heads are drawn as paths takes the staff its stems reach,
// from the lines at the stems however the page orders them: here the staff
// below, though the beam stands nearer the staff above.
TEST(BeamStaff, FromTheFarEndsOfTheLinesAtItsStems) {
  for (const std::vector<float>& xs : {std::vector<float>{100, 120, 140}, std::vector<float>{300, 140, 20, 120, 100}}) {
    Drawn d;
    d.pass.staves.push_back(staff_at(320));
    for (float x : xs) d.stem(x, 255, x == 100 || x == 120 || x == 140 ? 350 : 380);
    d.beam(100, 140, 255);
    const auto strokes = page_strokes(d.pass);
    std::vector<std::uint32_t> by_x(strokes.size());
    std::iota(by_x.begin(), by_x.end(), 0u);
    std::sort(by_x.begin(), by_x.end(), [&](std::uint32_t a, std::uint32_t b) { return strokes[a].x < strokes[b].x; });
    EXPECT_EQ(beam_staff(d.pass, strokes, d.pass.beams[0], 250, 10, by_x), 1u) << xs.size();
    EXPECT_EQ(beam_staff(d.pass, strokes, d.pass.beams[0], 250, 10), 1u) << xs.size();
  }
}

TEST(TupletChars, DigitsAndColonsByGlyphX) {
  SmallPage page;
  page.add(GlyphSymbol::tuplet_digit(2), 30);
  page.add(GlyphSymbol::of(SymbolKind::TupletColon), 20);
  page.add(GlyphSymbol::digit(7), 15);  // a plain digit gives no character
  page.add(GlyphSymbol::tuplet_digit(3), 10);
  std::vector<TupletChar> chars = tuplet_chars(page.pass);
  EXPECT_EQ(chars, (std::vector<TupletChar>{{0, '2'}, {1, ':'}, {3, '3'}}));
  sort_items_by_glyph_x(chars, page.primitives.glyphs);
  const std::vector<std::size_t> group = {0, 1, 2};
  std::string text = ">";
  tuplet_number_text(group, chars, text);
  EXPECT_EQ(text, ">3:2");
  EXPECT_EQ(tuplet_number_glyphs(group, chars), (std::vector<std::size_t>{3, 1, 0}));
}

TEST(TupletNoteXs, HeadsAndRestsOfTheStaffNearTheNumber) {
  // Space 5: larger than 17.5 points, within 25 of the number at x 200.
  SmallPage page;
  page.add(GlyphSymbol::head_of(HeadKind::Black), 190);
  page.add(GlyphSymbol::rest_of(RestKind::Quarter), 210);
  page.add(GlyphSymbol::head_of(HeadKind::Black), 220, 110, 15);  // 3 spaces: too small
  page.add(GlyphSymbol::head_of(HeadKind::Black), 226);           // centre 228: 28 away
  page.add(GlyphSymbol::head_of(HeadKind::Black), 200, 110, 20, std::nullopt);
  page.add(GlyphSymbol::digit(3), 200);
  EXPECT_EQ(tuplet_note_xs(page.pass, 0, 5, 200), (std::vector<float>{192, 212}));
}

TEST(MergeCloseXs, CloserThanSixTenthsOfASpaceCountOnce) {
  struct Case {
    std::vector<float> in, out;
  };
  const Case cases[] = {
      {{10, 10.5f, 11.3f, 20}, {10, 11.3f, 20}},  // 11.3 is compared with 10, the last kept
      {{10}, {10}},
      {{}, {}},
      {{10, 10.59f, 11.2f}, {10, 11.2f}},
  };
  for (const Case& c : cases) {
    std::vector<float> xs = c.in;
    merge_close_xs(xs, 1.0f);
    EXPECT_EQ(xs, c.out);
  }
}

TEST(StrokesNearY, HooksWithinASpaceOfTheNumberScaled) {
  // Page 600 x 800, the number at y 400, space 10: hooks at 395, 409.9, 410
  // and 385 points.
  const std::vector<BracketHook> hooks = {{395.0f / 800, 0.1f, 0.2f, 0.15f, 0.5f},
                                          {409.9f / 800, 0.3f, 0.4f, 0.35f, 0.5f},
                                          {410.0f / 800, 0.1f, 0.2f, 0.15f, 0.5f},
                                          {385.0f / 800, 0.1f, 0.2f, 0.15f, 0.5f}};
  const std::vector<HookedPiece> got = strokes_near_y(hooks, 600, 800, 400, 10);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FLOAT_EQ(got[0].y, 395);
  EXPECT_FLOAT_EQ(got[0].x_from, 60);
  EXPECT_FLOAT_EQ(got[0].x_to, 120);
  EXPECT_FLOAT_EQ(got[0].hook_y, 400);
  EXPECT_FLOAT_EQ(got[1].x_from, 180);
  EXPECT_TRUE(strokes_near_y({}, 600, 800, 400, 10).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
