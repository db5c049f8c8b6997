/*
 * Checks how a rest written over several bars is recognised, split into bars of its meter and,
 * when its count is too large, refused. Small tests cover the count, the split and the limits; the
 * last one runs engraved scores through the basic preparation. A split bar is marked complete, and
 * a complete bar is not counted as a multi-bar rest, so preparing a second time changes nothing.
 * Refused rests stay on the page as they were and are reported beside the pages.
 */
#include <gtest/gtest.h>

#include <string>

#include "export_parts/export_test_support.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"
#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// A read bar on staff 0 from 0.2 to 0.8 with a written meter. The count comes from dividing
// `length` by `meter`, so {4, 1} over {1, 1} is four bars.
Measure rest_of(Frac length, Frac meter) {
  Measure m = read_bar(0, 0.2f, 0.8f, length);
  m.music->written.meter = WrittenMeter{meter, {}, false};
  return m;
}

TEST(MultiBarRests, TheTestTakesOnlyAnEmptyWholeMultipleOfTheMeter) {
  struct Case {
    std::string what;
    Measure measure;
    std::optional<std::uint32_t> bars;
  };
  // Takes the measure by value, so `four` itself stays intact and a case differs from it in just
  // the one property changed.
  auto with = [](Measure m, auto change) {
    change(*m.music);
    return m;
  };
  const Measure four = rest_of({4, 1}, {1, 1});
  // The count must be whole, at least 2 and fit 32 bits. 3/2 under 2/2 gives 1.5 and is refused;
  // 4294967295 bars of 1/1 still fit, but the same length under 1/2 would be 8589934590. Zero
  // meters and zero denominators must give no count rather than a division by zero.
  std::vector<Case> cases = {
      {"four bars of 4/4", four, 4},
      {"12/1 in 4/4", rest_of({12, 1}, {1, 1}), 12},
      {"a length of one bar", rest_of({1, 1}, {1, 1}), std::nullopt},
      {"3/2 under 2/2 is no whole multiple", rest_of({3, 2}, {2, 2}), std::nullopt},
      {"5/2 of the meter", rest_of({5, 2}, {1, 1}), std::nullopt},
      {"a meter of 0/1", rest_of({4, 1}, {0, 1}), std::nullopt},
      {"a meter of 0/4", rest_of({4, 1}, {0, 4}), std::nullopt},
      {"a length of n/0", rest_of({4, 0}, {1, 1}), std::nullopt},
      {"the largest count", rest_of({4294967295u, 1}, {1, 1}), 4294967295u},
      {"a count beyond 32 bits", rest_of({4294967295u, 1}, {1, 2}), std::nullopt},
      {"no meter", with(four, [](MeasureMusic& m) { m.written.meter.reset(); }), std::nullopt},
      {"already complete", with(four, [](MeasureMusic& m) { m.written.complete = true; }), std::nullopt},
      {"a note",
       with(four,
            [](MeasureMusic& m) {
              m.notes.push_back(note(60, {0, 1}, {1, 1}));
            }),
       std::nullopt},
      {"a held note",
       with(four,
            [](MeasureMusic& m) {
              m.held.push_back(note(60, {0, 1}, {1, 1}));
            }),
       std::nullopt},
      {"a tied note",
       with(four,
            [](MeasureMusic& m) {
              m.tied.push_back(note(60, {0, 1}, {1, 1}));
            }),
       std::nullopt},
      {"a grace note", with(four, [](MeasureMusic& m) { m.graces.push_back({}); }), std::nullopt},
      {"heads do not count", with(four, [](MeasureMusic& m) { m.heads.push_back({}); }), 4},
  };
  // `partial` holds the very music that counts as four bars above, yet the bar has no count: only
  // music that was read is looked at.
  Measure unread = unread_bar(0, 0.2f, 0.8f);
  unread.partial = *four.music;
  cases.push_back({"an unread bar", unread, std::nullopt});
  for (const Case& c : cases) EXPECT_EQ(multi_bar_rest_count(c.measure), c.bars) << c.what;
}

TEST(MultiBarRests, ARestSplitsIntoBarsOfTheMeterAcrossItsWidth) {
  Measure rest = rest_of({12, 1}, {1, 1});
  rest.clef = Clef::F;
  rest.x0 = 0.1f;
  rest.x1 = 0.7f;
  const std::vector<Measure> bars = split_multi_bar_rest(rest);
  ASSERT_EQ(bars.size(), 12u);
  // 0.6 over 12 bars is 0.05 a bar, so the bar with k = 3 starts at about 0.25.
  const float w = (rest.x1 - rest.x0) / 12.0f;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    EXPECT_EQ(bars[k].music->length, (Frac{1, 1}));
    // The expected length becomes that of one bar; keeping the rest's 12/1 would make every new
    // bar look too short.
    EXPECT_EQ(bars[k].expected, (Frac{1, 1}));
    EXPECT_TRUE(bars[k].music->written.complete);
    EXPECT_EQ(bars[k].clef, Clef::F);
    EXPECT_FLOAT_EQ(bars[k].x0, rest.x0 + static_cast<float>(k) * w);
  }
  // Inner edges may be off by rounding, but the outer two must be the rest's own values exactly,
  // so that the bars still meet their neighbours.
  EXPECT_EQ(bars.front().x0, rest.x0);
  EXPECT_EQ(bars.back().x1, rest.x1);
  // Expanded bars are complete: a second expansion changes nothing.
  for (const Measure& b : bars) EXPECT_EQ(split_multi_bar_rest(b), std::vector<Measure>{b});
}

// A stored reading is outside input: a rest whose length claims billions of
// bars is refused, named, and kept as one bar, and the rest of the page is
// expanded as usual.
TEST(MultiBarRests, ACraftedCountInAStoredReadingIsRefused) {
  PageNotation page = export_fixtures::page_of_systems({0});
  // Three rests side by side: one of 3 bars that can be expanded, one of 4 billion, and one just a
  // single bar above the limit.
  page.measures = {rest_of({3, 1}, {1, 1}), rest_of({4000000000u, 1}, {1, 1}), rest_of({max_rest_bars + 1, 1}, {1, 1})};
  page.measures[0].x1 = 0.3f;
  page.measures[1].x0 = 0.3f;
  page.measures[1].x1 = 0.5f;
  page.measures[2].x0 = 0.5f;
  Carried crafted;
  // The same page twice shows that the refusals name the right page and that one page's refusal
  // does not stop the next from being expanded.
  crafted.pages = {page, page};
  // Going through JSON shows that such a count survives writing and reading, so the preparation
  // itself has to stop it.
  const auto stored = read_reading_json<Carried>(write_reading_json(crafted));
  ASSERT_TRUE(stored);
  const PreparedPages prepared = prepare_pages_basic(stored->pages);
  ASSERT_TRUE(prepared.changed);
  const auto& pages = *prepared.changed;
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t p = 0; p < 2; ++p) {
    // The 3 bars of the first rest plus the two refused rests, each still one bar, make 5; the
    // refused ones therefore sit at 3 and 4.
    ASSERT_EQ(pages[p].measures.size(), 5u);
    EXPECT_EQ(pages[p].measures[3], stored->pages[p].measures[1]);
    EXPECT_EQ(pages[p].measures[4], stored->pages[p].measures[2]);
  }
  // Refusals come page by page and from left to right, each with the key of its bar (page, staff,
  // left edge) and the count it claimed.
  const std::vector<RefusedRest> refused = {{{0, 0, 0.3f}, 4000000000u},
                                            {{0, 0, 0.5f}, max_rest_bars + 1},
                                            {{1, 0, 0.3f}, 4000000000u},
                                            {{1, 0, 0.5f}, max_rest_bars + 1}};
  EXPECT_EQ(prepared.refused, refused);
  EXPECT_EQ(refused[1].problem(), (PartProblem{0, 0, 0.5f, ProblemKind::plain(ProblemKind::Tag::LengthDoesNotFit)}));
  // A refused rest alone changes nothing.
  crafted.pages[0].measures.erase(crafted.pages[0].measures.begin());
  // With the expandable rest erased and the second page dropped, two refused rests remain. They
  // are reported although `changed` is empty, so a caller must look at `refused` in either case.
  crafted.pages.resize(1);
  const PreparedPages alone = prepare_pages_basic(crafted.pages);
  EXPECT_FALSE(alone.changed);
  EXPECT_EQ(alone.refused.size(), 2u);
  // refused[2] lies on page index 1; the text counts pages from 1 and says page 2.
  EXPECT_EQ(refused_rest_text(refused[2]),
            "a rest of 4000000000 bars (page 2) is more than an export can hold: the bar is left out");
}

TEST(MultiBarRests, TheBarsAddedToOneReadingAreBounded) {
  PageNotation page = export_fixtures::page_of_systems({0});
  const std::uint64_t per_rest = max_rest_bars;
  // The number of rests of the largest allowed size that fit under the bound for the whole
  // reading. The loop runs to `fit` inclusive and so makes one rest too many.
  const std::uint64_t fit = max_added_rest_bars / per_rest;
  for (std::uint64_t i = 0; i <= fit; ++i) {
    Measure m = rest_of({static_cast<std::uint32_t>(per_rest), 1}, {1, 1});
    // The left edge carries the index, so the key of the refusal tells which rest was turned down.
    m.x0 = static_cast<float>(i);
    page.measures.push_back(m);
  }
  // The total and the refusals belong to the caller and are updated by the call, so passing the
  // same ones on lets a bound hold across pages.
  std::uint64_t added = 0;
  std::vector<RefusedRest> refused;
  const std::vector<Measure> out = expand_page_measures(page.measures, 0, added, refused);
  EXPECT_EQ(added, fit * per_rest);
  // The last rest stays as one bar, hence the 1 on top of the expanded ones.
  EXPECT_EQ(out.size(), fit * per_rest + 1);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].key.x0, static_cast<float>(fit));
}

// The bar fixture "mmrests": 4/4 bars 1, 3 bars of rest, 1, 2 of rest; then
// 3/4 bars 1, 4 of rest (R4*12), 1. Read by LilyPond's and MuseScore's
// engravings, every multi-bar rest becomes its bars.
TEST(MultiBarRests, EngravedMultiBarRestsExpandToTheirBars) {
  for (const char* file : {"bars/ly_mmrests.pdf", "bars/ms_mmrests.pdf"}) {
    SCOPED_TRACE(file);
    const auto bytes = testing::read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    const NotationReading reading = read_notation(*score);
    ASSERT_TRUE(reading.complete());
    std::size_t rests = 0;
    for (const PageNotation& page : reading.pages)
      for (const Measure& m : page.measures) rests += is_multi_bar_rest(m) ? 1 : 0;
    // The rests of 3, 2 and 4 bars; they give the 3 + 2 = 5 whole bars and 4 bars of 3/4 listed
    // below.
    EXPECT_EQ(rests, 3u);
    const PreparedPages prepared = prepare_pages_basic(reading.pages);
    ASSERT_TRUE(prepared.changed);
    EXPECT_TRUE(prepared.refused.empty());
    std::vector<std::string> lengths;
    for (const PageNotation& page : *prepared.changed)
      for (const Measure& m : page.measures)
        if (m.music && m.music->notes.empty() && m.music->written.complete)
          lengths.push_back(frac_debug_text(m.music->length));
    const std::string whole = frac_debug_text({1, 1}), three = frac_debug_text({3, 4});
    EXPECT_EQ(lengths, (std::vector<std::string>{whole, whole, whole, whole, whole, three, three, three, three}));
    EXPECT_FALSE(prepare_pages_basic(*prepared.changed).changed) << "a prepared reading is prepared";
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
