// Tempo words and metronome marks, the tempo marks of a LilyPond page and
// the bar a tempo mark belongs to.
#include "tolvarine/score_reader/tempo/tempo_marks.hpp"

#include <gtest/gtest.h>

#include "page/page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(TempoText, Words) {
  // One tempo word anywhere in the text is enough, in either case and next to brackets or a full
  // stop. It has to match as a whole word: Allegrissimo fails although it begins like Allegro.
  const struct {
    const char* text;
    bool want;
  } cases[] = {{"Allegro moderato", true}, {"Rit.", true},      {"L\u2019istesso tempo", true},
               {"(a tempo)", true},        {"Menuetto", false}, {"Allegrissimo", false},
               {"Swing", false},           {"poco RALL.", true}};
  for (const auto& c : cases) EXPECT_EQ(is_tempo_text(c.text), c.want) << c.text;
}

TEST(MetronomeMark, Texts) {
  const struct {
    // Unit, number of dots and beats per minute. The dot may be a full stop, with or without a
    // space before it, or the combining dot; c., ca and circa are skipped. Numbers of two and
    // three digits pass, with 096 read as 96, while 8 and 1000 are refused. Without a note sign
    // there is no mark.
    const char* text;
    std::optional<std::tuple<std::string_view, int, int>> want;
  } cases[] = {
      {"Allegro \U0001D15F = 120", std::tuple{"quarter", 0, 120}},
      {"\U0001D15F. = c. 60", std::tuple{"quarter", 1, 60}},
      {"\U0001D15F . = ca 60", std::tuple{"quarter", 1, 60}},
      {"\U0001D15E = circa 80", std::tuple{"half", 0, 80}},
      {"\U0001D160\U0001D16D = 096 and more", std::tuple{"eighth", 1, 96}},
      {"\U0001D15F = 8", std::nullopt},
      {"\U0001D15F = 1000", std::nullopt},
      {"x = 100", std::nullopt},
      {" = 100", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = read_metronome_mark(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    // Both sides agree that there is no mark, so there is nothing to dereference.
    if (!got) continue;
    EXPECT_EQ(got->unit, std::get<0>(*c.want)) << c.text;
    EXPECT_EQ(got->dots, std::get<1>(*c.want)) << c.text;
    EXPECT_EQ(got->per_minute, static_cast<std::uint32_t>(std::get<2>(*c.want))) << c.text;
  }
  // start and end are byte offsets, the end exclusive. The note sign takes four bytes in UTF-8, so
  // the mark runs from 8 to 18 here.
  const std::string text = "Allegro \U0001D15F = 120 swing";
  const auto mark = read_metronome_mark(text);
  ASSERT_TRUE(mark);
  EXPECT_EQ(text.substr(mark->start, mark->end - mark->start), "\U0001D15F = 120");
  EXPECT_EQ(expand_ligatures("\uFB01ne \uFB00 \uFB06"), "fine ff st");
}

// One staff of a 600 by 800 page, its top at 200 points, space 10.
std::vector<Staff> one_staff() { return {{200.0f / 800, 240.0f / 800, 50.0f / 600, 550.0f / 600, 0, std::nullopt}}; }

TEST(ReadTempoMarks, RunsIntoLines) {
  const struct {
    // The first run spans 60 to 100, so a second one at 103 leaves a gap of 3 points. The staff's
    // top is at 200 with a space of 10: a bottom of 190 is one space above it, 110 is nine and too
    // far. Swing by itself gives no mark, but beside a metronome mark it gives one with empty
    // words, hence {""} and not {}.
    const char* name;
    std::vector<std::pair<const char*, float>> runs;  // text and left edge; runs 10 points high, 40 wide
    float bottom;
    std::vector<std::string> want;
  } cases[] = {
      {"a gap of 3 points joins with a space",
       {{"Allegro", 60}, {"ma non troppo", 103}},
       190,
       {"Allegro ma non troppo"}},
      {"a gap of 0.5 points joins without one", {{"Alle", 60}, {"gro", 100.5f}}, 190, {"Allegro"}},
      {"a gap of 7 points makes two lines", {{"Allegro", 60}, {"rit.", 107}}, 190, {"Allegro", "rit."}},
      {"swing alone", {{"Swing", 60}}, 190, {}},
      {"swing with a metronome mark", {{"Swing \U0001D15F = 120", 60}}, 190, {""}},
      {"a ligature", {{"Allegro \uFB01nale", 60}}, 190, {"Allegro finale"}},
      {"below the staff's top", {{"Allegro", 60}}, 215, {}},
      {"more than 8 spaces above", {{"Allegro", 60}}, 110, {}},
  };
  for (const auto& c : cases) {
    PagePrimitives page;
    // Must agree with the 600 and 800 that the boxes below and one_staff divide by.
    page.page_size = {600, 800};
    for (const auto& [text, x] : c.runs)
      page.texts.push_back({text, {x / 600, (c.bottom - 10) / 800, (x + 40) / 600, c.bottom / 800}, 10.0f / 800});
    std::vector<std::string> got;
    for (const TempoMark& m : read_tempo_marks(page, one_staff())) got.push_back(m.words);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(ReadTempoMarks, LilyPondPage) {
  const PagePrimitives page = testing::fixture_page("ly_cues.pdf");
  const std::vector<Staff> staves = testing::staff_records(run_page_pass(page));
  const auto marks = read_tempo_marks(page, staves);
  // Guards the indexing below; the staff of a mark is an index into the staves passed in.
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].staff, 0u);
  EXPECT_EQ(marks[0].words, "Allegro moderato");
  EXPECT_FALSE(marks[0].metronome);
  EXPECT_EQ(marks[1].staff, 2u);
  EXPECT_TRUE(marks[1].words.starts_with("Andante")) << marks[1].words;
}

Measure bar(std::uint64_t staff, float x0, float x1, bool empty) {
  Measure m;
  m.staff = staff, m.x0 = x0, m.x1 = x1;
  // An empty bar carries the Empty error in place of music, which is how tempo_mark_measure can
  // tell it from a bar that was read.
  if (empty) m.music = tl::unexpected(Culprit::Empty);
  return m;
}

PageNotation page_of(std::vector<Measure> bars) {
  PageNotation p;
  // Two staves whatever the bars, so that bars of staff 0 and staff 1 can be mixed in one list.
  p.staves = {{0.1f, 0.15f, 0.1f, 0.9f, 0, std::nullopt}, {0.2f, 0.25f, 0.1f, 0.9f, 0, std::nullopt}};
  p.measures = std::move(bars);
  return p;
}

TEST(TempoMarkMeasure, BarOfTheMark) {
  // The result is an index into the page's whole list of measures, not a count within the staff.
  // The mark at 0.12 lies over bar 0, which is empty, and goes on to the next bar of staff 0:
  // index 2, because index 1 belongs to staff 1.
  const PageNotation page = page_of(
      {bar(0, 0.1f, 0.2f, true), bar(1, 0.1f, 0.5f, false), bar(0, 0.2f, 0.5f, false), bar(0, 0.5f, 0.9f, false)});
  EXPECT_EQ(tempo_mark_measure(page, 0, 0.12f), 2u);  // the empty start does not count
  EXPECT_EQ(tempo_mark_measure(page, 0, 0.6f), 3u);
  // Right of the last bar's end at 0.9, the mark still belongs to that last bar.
  EXPECT_EQ(tempo_mark_measure(page, 0, 0.95f), 3u);
  // A staff without bars has no measure to give.
  EXPECT_EQ(tempo_mark_measure(page_of({}), 0, 0.5f), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
