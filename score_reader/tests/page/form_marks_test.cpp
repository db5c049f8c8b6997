// Voltas and ottava lines found by the page pass on engraved pages (a
// LilyPond page with first and second endings and an 8vb passage, the bar
// fixture's 8va passage by LilyPond), and the label and
// suffix texts they are read from.
#include <gtest/gtest.h>

#include <algorithm>

#include "page/ottavas.hpp"
#include "page/voltas.hpp"
#include "page_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::fixture_page;

TEST(PagePassForm, EndingsAndOctaveLines) {
  const PagePrimitives page = fixture_page("ly_form.pdf");
  const PagePass pass = run_page_pass(page);
  ASSERT_EQ(pass.staves.size(), 1u);
  ASSERT_EQ(pass.voltas.size(), 2u);
  EXPECT_EQ(pass.voltas[0].passes, (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(pass.voltas[1].passes, (std::vector<std::uint8_t>{2}));
  EXPECT_TRUE(pass.voltas[0].closed);
  EXPECT_FALSE(pass.voltas[1].closed);
  EXPECT_LE(pass.voltas[0].x1, pass.voltas[1].x0);
  EXPECT_LT(pass.voltas[0].y, pass.staves[0].top);
  for (const VoltaBracket& v : pass.voltas) EXPECT_FALSE(v.label_glyphs.empty());
  ASSERT_EQ(pass.ottavas.size(), 1u);
  EXPECT_TRUE(pass.ottavas[0].resolved);
  EXPECT_EQ(pass.ottavas[0].shift, -1);
  EXPECT_GT(pass.ottavas[0].x0, pass.voltas[1].x0);
}

// LilyPond sets a first ending over a line of chord names, that line over
// the tempo mark: the bracket stands over nine spaces above the staff, and
// is still the staff's first ending; the second opens the next system.
TEST(PagePassForm, EndingOverChordNamesOverATempoMark) {
  const PagePrimitives page = fixture_page("mixed/ly_ending_over_chord_names.pdf");
  const PagePass pass = run_page_pass(page);
  ASSERT_EQ(pass.staves.size(), 2u);
  ASSERT_EQ(pass.voltas.size(), 2u);
  const auto first = std::find_if(pass.voltas.begin(), pass.voltas.end(),
                                  [](const VoltaBracket& v) { return v.passes == std::vector<std::uint8_t>{1}; });
  ASSERT_NE(first, pass.voltas.end());
  EXPECT_EQ(first->staff, 0u);
  EXPECT_LT(first->y, pass.staves[0].top - 9 * pass.staves[0].space);
  const auto second = first == pass.voltas.begin() ? pass.voltas.end() - 1 : pass.voltas.begin();
  EXPECT_EQ(second->passes, (std::vector<std::uint8_t>{2}));
  EXPECT_EQ(second->staff, 1u);
}

// LilyPond's 8va is an ottava glyph; MuseScore 3 sets its 8va in its text
// font MScoreText. Both lines end in a hook over bar 3.
TEST(PagePassForm, OctaveHigherInTheBarFixture) {
  for (const char* pdf : {"bars/ly_ottava.pdf", "bars/ms_ottava.pdf"}) {
    SCOPED_TRACE(pdf);
    const PagePrimitives page = fixture_page(pdf);
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.ottavas.size(), 1u);
    EXPECT_EQ(pass.ottavas[0].staff, 0u);
    EXPECT_TRUE(pass.ottavas[0].resolved);
    EXPECT_EQ(pass.ottavas[0].shift, 1);
    EXPECT_LT(pass.ottavas[0].x1, pass.staves[0].x1);
    EXPECT_TRUE(pass.voltas.empty());
  }
}

// MuseScore 3 marks 8va and 8vb with one glyph, an "8", and hangs the hook
// at the line's end down under both: the side of the staff tells them apart.
// The feature page holds an 8va over the first system and an 8vb under the
// second, each page also with its fonts' names hidden (the lone 8 of the text
// font then known by its print alone).
TEST(PagePassForm, MuseScoreOttavasTakeTheirSideOfTheStaff) {
  for (const char* pdf : {"ms_ottavas.pdf", "msh_ottavas.pdf"}) {
    SCOPED_TRACE(pdf);
    const PagePrimitives page = fixture_page(std::string("../../tools/accuracy/features/") + pdf);
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.staves.size(), 2u);
    ASSERT_EQ(pass.ottavas.size(), 2u);
    for (const auto& [staff, shift] : {std::pair{0u, 1}, std::pair{1u, -1}}) {
      const auto o = std::find_if(pass.ottavas.begin(), pass.ottavas.end(),
                                  [&](const page::OttavaLine& l) { return l.staff == staff; });
      ASSERT_NE(o, pass.ottavas.end()) << staff;
      EXPECT_TRUE(o->resolved) << staff;
      EXPECT_EQ(o->shift, shift) << staff;
      EXPECT_LT(o->x1, pass.staves[staff].x1) << staff;
    }
  }
}

// A staff with lines from 100 to 140 (space 10); a hook at x 200 from 70
// down to 85 and its label just right of it.
TEST(FindVoltas, DrawnHooksLabelsAndLines) {
  struct Drawn {
    const char* label;
    std::vector<float> hooks;                 // x of hooks from 70 to 85
    std::vector<std::array<float, 2>> lines;  // at 70
    std::vector<std::vector<std::uint8_t>> passes;
    std::vector<float> ends;
    std::vector<bool> closed;
  };
  const struct {
    const char* name;
    Drawn d;
  } cases[] = {
      {"a label with a stop and no line ends at the staff's end", {"2.", {200}, {}, {{2}}, {550}, {false}}},
      {"a label without a stop needs a line", {"2", {200}, {}, {}, {}, {}}},
      {"a line and a closing hook", {"1.", {200, 300}, {{200, 300}}, {{1}}, {300}, {true}}},
      {"a second hook 0.4 spaces on", {"1.", {200, 204}, {{200, 300}}, {{1}}, {300}, {false}}},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    page.page_size = {testing::kPageW, testing::kPageH};
    testing::draw_staff(page, testing::staff_at(100));
    for (float x : c.d.hooks) testing::draw_stem(page, x, 70, 85);
    for (auto [x0, x1] : c.d.lines) testing::draw_line(page, 70, x0, x1);
    page.texts.push_back({c.d.label,
                          {206.0f / testing::kPageW, 72 / testing::kPageH, 215 / testing::kPageW, 82 / testing::kPageH},
                          10 / testing::kPageH});
    const PagePass pass = run_page_pass(page);
    std::vector<std::vector<std::uint8_t>> passes;
    std::vector<float> ends;
    std::vector<bool> closed;
    for (const VoltaBracket& v : pass.voltas) {
      passes.push_back(v.passes);
      ends.push_back(v.x1);
      closed.push_back(v.closed);
    }
    EXPECT_EQ(passes, c.d.passes) << c.name;
    ASSERT_EQ(ends.size(), c.d.ends.size()) << c.name;
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.d.ends[i], 1e-3) << c.name;
    EXPECT_EQ(closed, c.d.closed) << c.name;
  }
}

TEST(VoltaPasses, Labels) {
  using P = std::vector<std::uint8_t>;
  const struct {
    const char* label;
    std::optional<P> want;
  } cases[] = {
      {"1.", P{1}},
      {"1.-3.", P{1, 2, 3}},
      {"1.\xE2\x80\x93"
       "3.",
       P{1, 2, 3}},
      {"1, 2.", P{1, 2}},
      {"2,1", P{1, 2}},
      {"0.", std::nullopt},
      {"3-1", std::nullopt},
      {"10.", std::nullopt},
      {"a.", std::nullopt},
      {"", std::nullopt},
      {"+2.", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(volta_passes(c.label), c.want) << c.label;
}

TEST(ParseOttavaSuffix, AboveBelowOrNeither) {
  const struct {
    const char* text;
    std::uint8_t want;
  } cases[] = {{"va", 0}, {"VA.", 0}, {"ma", 0},     {"va alta", 0}, {"vb", 1},
               {"ba", 1}, {"mb", 1},  {"bassa)", 1}, {"", 2},        {"x", 2}};
  for (const auto& c : cases) EXPECT_EQ(parse_ottava_suffix(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace tolvarine::score_reader
