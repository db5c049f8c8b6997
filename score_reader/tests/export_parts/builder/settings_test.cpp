// What the part builder settles for all parts at once: transpositions from
// names and keys, divisions, endings and repeat signs.

#include "export_parts/builder/settings.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "export_parts/builder/part_pages.hpp"
#include "tolvarine/score_reader/midi/midi_file.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(PartSettings, TranspositionsAreConfirmedByTheKeys) {
  using Names = std::vector<std::optional<std::string>>;
  using Keys = std::vector<std::optional<std::int32_t>>;
  const PartTransposition clarinet{1, -1, -2, 0};
  struct Case {
    const char* what;
    Names names;
    Keys keys;
    std::vector<PartTransposition> expected;
  };
  const Case cases[] = {
      {"clarinet a tone above the others", {"Flute", "Oboe", "Clarinet in B\u266D"}, {-1, -1, 1}, {{}, {}, clarinet}},
      {"clarinet in the concert key", {"Flute", "Oboe", "Clarinet in B\u266D"}, {-1, -1, -1}, {{}, {}, {}}},
      {"clarinet in C major in a C major score", {"Flute", "Oboe", "Clarinet in B\u266D"}, {0, 0, 0}, {{}, {}, {2}}},
      {"a bass guitar sounds an octave down", {"Guitar", "Bass Guitar"}, {0, 0}, {{}, {2}}},
      {"no concert part", {"Clarinet in B\u266D"}, {2}, {{2}}},
      {"the later key wins equal counts",
       {"A", "B", "C", "D", "Horn in F"},
       {0, 2, 0, 2, 3},
       {{}, {}, {}, {}, {1, -4, -7, 0}}},
      {"as many results as the shorter list", {std::nullopt, "Horn in F"}, {0}, {{}}},
  };
  for (const Case& c : cases) EXPECT_EQ(decide_transpositions(c.names, c.keys), c.expected) << c.what;
}

TEST(PartSettings, DivisionsMakeEveryValueWhole) {
  const std::vector<Frac> plain{{1, 4}, {1, 8}, {1, 12}, {3, 4}};
  EXPECT_EQ(divisions_for_parts(plain), 6u);
  EXPECT_EQ(divisions_for_parts(std::vector<Frac>{}), 1u);
  EXPECT_EQ(divisions_for_parts(std::vector<Frac>{{1, 1}, {2, 1}}), 1u);
  // Tuplets nested to primes whose product outgrows 2^24.
  const std::vector<Frac> nested{{1, 4 * 251}, {1, 4 * 241}, {1, 4 * 239}, {1, 4 * 233}};
  EXPECT_EQ(divisions_for_parts(nested), std::nullopt);
  EXPECT_EQ(passes_of_text("1, 2, x, +3, 300"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(PartSettings, EndingsAndRepeatsFollowTheEngraver) {
  // Three bars: a closed first ending over bars 0 and 1, an open second over bar 2.
  PageNotation page;
  testing::add_line(page, 1, {{3, 4}, {3, 4}, {3, 4}});
  const Measure& a = testing::bar_of(page, 0, 0);
  const Measure& b = testing::bar_of(page, 0, 1);
  const Measure& c = testing::bar_of(page, 0, 2);
  page.form.voltas = {{0, a.x0, b.x1, {1}, true}, {0, c.x0, c.x1, {2}, false}};
  page.form.repeats = {{0, b.x1, false, true}};
  std::vector<std::vector<MeasureKey>> sources;
  for (const Measure& m : page.measures) sources.push_back({MeasureKey{0, 0, m.x0}});
  const auto marked = [&](Engraver engraver) {
    std::vector<PageNotation> pages{page};
    pages[0].slur_engraver = engraver;
    std::vector<ExportPart> parts(1);
    parts[0].measures.resize(3);
    mark_endings(parts, sources, pages);
    return parts[0].measures;
  };
  // The endings' brackets are written wherever the endings are played, so
  // the MusicXML and the MIDI of one reading play the same form.
  for (Engraver engraver : {Engraver::Finale, Engraver::MuseScore, Engraver::LilyPond, Engraver::Other}) {
    const auto m = marked(engraver);
    const int e = static_cast<int>(engraver);
    EXPECT_EQ(m[0].ending_start, "1") << e;
    EXPECT_EQ(m[0].ending, (std::vector<std::uint8_t>{1})) << e;
    EXPECT_FALSE(m[0].ending_stop) << e;
    EXPECT_FALSE(m[1].ending_start) << e;
    EXPECT_EQ(m[1].ending_stop, "1") << e;
    EXPECT_EQ(m[1].ending_stop_type, "stop") << e;
    EXPECT_TRUE(m[1].repeat_backward) << e;
    EXPECT_EQ(m[2].ending_start, "2") << e;
    EXPECT_EQ(m[2].ending, (std::vector<std::uint8_t>{2})) << e;
    EXPECT_EQ(m[2].ending_stop, "2") << e;
    EXPECT_EQ(m[2].ending_stop_type, "discontinue") << e;
    EXPECT_TRUE(m[2].final_bar) << e;
    EXPECT_FALSE(m[1].final_bar) << e;
  }

  // A first ending whose bracket runs a little past its last bar's end (to
  // where the second one's hook stands) still ends at that bar.
  page.form.voltas[0].x1 = b.x1 + 0.015f;
  const auto short_first = marked(Engraver::LilyPond);
  EXPECT_EQ(short_first[1].ending_stop, "1");
  EXPECT_EQ(short_first[2].ending_start, "2");
  page.form.voltas[0].x1 = b.x1;

  const auto sibelius = marked(Engraver::Sibelius);
  for (const PartMeasure& m : sibelius) {
    EXPECT_FALSE(m.ending);
    EXPECT_FALSE(m.ending_start);
    EXPECT_FALSE(m.repeat_backward);
  }
}

// A bar closing the repeat between two endings with no bracket read over it
// (the first ending's bracket ran on over a break and was lost there) is the
// first ending's last bar: it takes that ending and its closing, so that the
// MIDI file's play order and the MusicXML document's brackets agree, playing
// it on the first pass only and the second ending on the second.
TEST(PartSettings, RepeatBarBetweenEndingsJoinsTheFirst) {
  struct Case {
    const char* name;
    bool first_closed;
    bool second_ending;
    bool joins;
    std::vector<std::uint64_t> order;  // checked when given
  };
  const Case cases[] = {
      {"closed first bracket", true, true, true, {0, 1, 2, 0, 3}},
      {"open first bracket", false, true, true, {0, 1, 2, 0, 3}},
      {"no second ending", true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four bars: a plain one, a first ending, the bar closing the repeat,
    // then (or not) a second ending.
    PageNotation page;
    page.slur_engraver = Engraver::Other;
    testing::add_line(page, 1, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
    const Measure& first = testing::bar_of(page, 0, 1);
    const Measure& repeat = testing::bar_of(page, 0, 2);
    const Measure& second = testing::bar_of(page, 0, 3);
    page.form.voltas = {{0, first.x0, first.x1, {1}, c.first_closed}};
    if (c.second_ending) page.form.voltas.push_back({0, second.x0, second.x1, {2}, false});
    page.form.repeats = {{0, repeat.x1, false, true}};
    std::vector<std::vector<MeasureKey>> sources;
    for (const Measure& m : page.measures) sources.push_back({MeasureKey{0, 0, m.x0}});
    std::vector<ExportPart> parts(1);
    parts[0].measures.resize(4);
    mark_endings(parts, sources, std::vector<PageNotation>{page});
    const std::vector<PartMeasure>& m = parts[0].measures;

    EXPECT_EQ(m[1].ending_start, "1");
    EXPECT_TRUE(m[2].repeat_backward);
    if (c.joins) {
      EXPECT_EQ(m[2].ending, (std::vector<std::uint8_t>{1}));
      EXPECT_FALSE(m[1].ending_stop);
      EXPECT_EQ(m[2].ending_stop, "1");
      EXPECT_EQ(m[2].ending_stop_type, "stop");
      EXPECT_FALSE(m[2].ending_start);
    } else {
      EXPECT_FALSE(m[2].ending);
      EXPECT_EQ(m[1].ending_stop, "1");
      EXPECT_FALSE(m[2].ending_stop);
    }
    if (c.order.empty()) continue;
    std::vector<PlayBar> forms;
    for (const PartMeasure& bar : m) forms.push_back(bar_form(bar));
    EXPECT_EQ(expand_play_order(forms), c.order);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
