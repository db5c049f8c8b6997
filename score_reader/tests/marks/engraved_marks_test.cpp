// Dynamics, hairpins and articulations of pages engraved by LilyPond and by
// MuseScore 3 from one source each (data/src/ly_dynamics.ly, ly_hairpin_break.ly,
// ly_articulations.ly and ms_marks.py), read by read_notation and compared
// with the marks the sources write, note by note. A bar's index in the page
// is its number in the source less one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pdf_test_support.hpp"
#include "reading/store.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

PageNotation first_page(const char* file) {
  auto score = open_pdf_document(read_fixture(file));
  if (!score) return {};
  NotationReading r = read_notation(*score);
  return r.pages.empty() ? PageNotation{} : std::move(r.pages[0]);
}

// What the reader found against the source: marks read right, marks read
// wrong (another text or note than the source's), marks it left out.
struct Tally {
  int right = 0, wrong = 0, missing = 0;
  void count(bool found, bool matches) { (found ? (matches ? right : wrong) : missing)++; }
};

struct SourceDynamic {
  const char* text;
  NoteRef note;
};
constexpr SourceDynamic kDynamics[] = {{"pp", {0, 0}}, {"p", {1, 0}},  {"mp", {2, 0}}, {"mf", {3, 0}},
                                       {"f", {4, 0}},  {"ff", {5, 0}}, {"p", {6, 0}}};

struct SourceHairpin {
  Wedge wedge;
  NoteRef start;
  Stop stop;  // at the note the next dynamic stands under
};
const SourceHairpin kHairpins[] = {{Wedge::Crescendo, {1, 0}, {2, {0, 1}}},
                                   {Wedge::Crescendo, {2, 1}, {3, {0, 1}}},
                                   {Wedge::Diminuendo, {3, 0}, {4, {0, 1}}},
                                   {Wedge::Diminuendo, {5, 0}, {6, {0, 1}}}};

struct SourceArticulation {
  const char* kind;
  NoteRef note;
};
constexpr SourceArticulation kArticulations[] = {
    {"staccato", {0, 0}}, {"accent", {0, 1}}, {"tenuto", {0, 2}},  {"marcato", {0, 3}}, {"staccato", {1, 0}},
    {"accent", {1, 1}},   {"tenuto", {1, 2}}, {"marcato", {1, 3}}, {"fermata", {2, 0}}, {"fermata", {2, 1}}};

// The end of a bar is the start of the next.
Stop normal(const PageNotation& page, Stop s) {
  if (s.measure < page.measures.size() && page.measures[s.measure].music &&
      frac_ops::same(s.onset, page.measures[s.measure].music->length))
    return Stop{s.measure + 1, Frac{0, 1}};
  return Stop{s.measure, reduce_frac(s.onset.num, s.onset.den)};
}

TEST(EngravedMarks, Dynamics) {
  // LilyPond sets its dynamics in Emmentaler's own letters (plain "p", "m",
  // "f" codes, no glyph names), which are neither Maestro letters nor SMuFL
  // dynamics: the reader leaves them out.
  const struct {
    const char* file;
    int right;
  } cases[] = {{"ly_dynamics.pdf", 0}, {"ms_dynamics.pdf", 7}};
  for (const auto& c : cases) {
    const PageNotation page = first_page(c.file);
    ASSERT_EQ(page.measures.size(), 7u) << c.file;
    Tally t;
    for (const SourceDynamic& want : kDynamics) {
      const auto got = std::find_if(page.dynamics.begin(), page.dynamics.end(),
                                    [&](const Dynamic& d) { return d.note == want.note; });
      t.count(got != page.dynamics.end(), got != page.dynamics.end() && got->text == want.text);
    }
    EXPECT_EQ(page.dynamics.size(), static_cast<std::size_t>(t.right + t.wrong)) << c.file;
    EXPECT_EQ(t.wrong, 0) << c.file;
    EXPECT_GE(t.right, c.right) << c.file;
  }
}

TEST(EngravedMarks, Hairpins) {
  // Every wedge is found with its direction. A wedge that begins at a note
  // with a dynamic begins right of the dynamic's letters, too far from the
  // head for its start; LilyPond ends a wedge where the next dynamic's
  // letters begin, which none of its ending rules takes.
  const struct {
    const char* file;
    int starts, stops;
  } cases[] = {{"ly_dynamics.pdf", 1, 0}, {"ms_dynamics.pdf", 1, 4}};
  for (const auto& c : cases) {
    const PageNotation page = first_page(c.file);
    ASSERT_EQ(page.hairpins.size(), std::size(kHairpins)) << c.file;
    Tally starts, stops;
    for (const SourceHairpin& want : kHairpins) {
      // The wedge that lies over the source's start note.
      const float head_x = page.measures[want.start.measure].music->heads[want.start.note].x;
      const auto got = std::min_element(
          page.hairpins.begin(), page.hairpins.end(),
          [&](const Hairpin& a, const Hairpin& b) { return std::fabs(a.x0 - head_x) < std::fabs(b.x0 - head_x); });
      EXPECT_EQ(got->wedge, want.wedge) << c.file;
      EXPECT_FALSE(got->comes_in || got->runs_on || got->joined) << c.file;
      starts.count(got->start.has_value(), got->start == want.start);
      stops.count(got->stop.has_value(), got->stop && normal(page, *got->stop) == want.stop);
    }
    EXPECT_EQ(starts.wrong + stops.wrong, 0) << c.file;
    EXPECT_GE(starts.right, c.starts) << c.file;
    EXPECT_GE(stops.right, c.stops) << c.file;
  }
}

TEST(EngravedMarks, Articulations) {
  for (const char* file : {"ly_articulations.pdf", "ms_articulations.pdf"}) {
    const PageNotation page = first_page(file);
    ASSERT_EQ(page.measures.size(), 3u) << file;
    Tally t;
    for (const SourceArticulation& want : kArticulations) {
      const auto got = std::find_if(page.articulations.begin(), page.articulations.end(),
                                    [&](const Articulation& a) { return a.note == want.note; });
      t.count(got != page.articulations.end(),
              got != page.articulations.end() && got->kinds.size() == 1 && got->kinds[0] == want.kind);
    }
    EXPECT_EQ(page.articulations.size(), std::size(kArticulations)) << file;
    EXPECT_EQ(t.right, static_cast<int>(std::size(kArticulations))) << file;
  }
}

TEST(EngravedMarks, HairpinsOverALineBreak) {
  // A crescendo from bar 1 over the break to bar 4, a diminuendo from bar 4
  // over the next break to bar 7 (ly_hairpin_break.ly): staff 0 holds bars
  // 1 and 2, staff 1 bars 3 to 5, staff 2 bars 6 and 7.
  struct Piece {
    Wedge wedge;
    std::uint64_t staff;
    std::optional<NoteRef> start;  // the first piece's
    std::optional<Stop> stop;      // the second piece's
  };
  const Piece first[] = {{Wedge::Crescendo, 0, NoteRef{0, 3}, {}}, {Wedge::Diminuendo, 1, NoteRef{3, 3}, {}}};
  const Piece second[] = {{Wedge::Crescendo, 1, {}, Stop{3, {0, 1}}}, {Wedge::Diminuendo, 2, {}, Stop{6, {0, 1}}}};
  const struct {
    const char* file;
    int starts, stops;
  } cases[] = {{"ly_hairpin_break.pdf", 2, 0}, {"ms_hairpin_break.pdf", 2, 2}};
  for (const auto& c : cases) {
    const PageNotation page = first_page(c.file);
    ASSERT_EQ(page.staves.size(), 3u) << c.file;
    ASSERT_EQ(page.hairpins.size(), 4u) << c.file;
    Tally starts, stops;
    for (std::size_t k = 0; k < 2; ++k) {
      const auto find = [&](const Piece& p) {
        return std::find_if(page.hairpins.begin(), page.hairpins.end(),
                            [&](const Hairpin& h) { return h.staff == p.staff && h.wedge == p.wedge; });
      };
      const auto run_on = find(first[k]), come_in = find(second[k]);
      ASSERT_NE(run_on, page.hairpins.end()) << c.file << " " << k;
      ASSERT_NE(come_in, page.hairpins.end()) << c.file << " " << k;
      EXPECT_TRUE(run_on->runs_on && !run_on->comes_in && !run_on->stop) << c.file << " " << k;
      EXPECT_TRUE(come_in->comes_in && !come_in->runs_on && !come_in->start) << c.file << " " << k;
      EXPECT_EQ(run_on->joined, static_cast<std::uint64_t>(come_in - page.hairpins.begin())) << c.file << " " << k;
      EXPECT_EQ(come_in->joined, std::nullopt);
      starts.count(run_on->start.has_value(), run_on->start == first[k].start);
      stops.count(come_in->stop.has_value(), come_in->stop && normal(page, *come_in->stop) == second[k].stop);
    }
    EXPECT_EQ(starts.wrong + stops.wrong, 0) << c.file;
    EXPECT_GE(starts.right, c.starts) << c.file;
    EXPECT_GE(stops.right, c.stops) << c.file;
  }
}

TEST(EngravedMarks, KeptInTheStoredReading) {
  for (const char* file : {"ms_dynamics.pdf", "ms_articulations.pdf", "ms_hairpin_break.pdf"}) {
    const auto bytes = read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << file;
    const NotationReading r = read_notation(*score);
    const auto stored = store_reading_in_pdf(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), r.pages);
    ASSERT_TRUE(stored) << file;
    const auto loaded = load_reading_from_pdf_bytes(*stored);
    ASSERT_TRUE(loaded) << file;
    ASSERT_EQ(loaded->size(), 1u);
    const PageNotation& page = (*loaded)[0];
    EXPECT_FALSE(page.dynamics.empty() && page.articulations.empty() && page.hairpins.empty()) << file;
    EXPECT_EQ(page.dynamics, r.pages[0].dynamics) << file;
    EXPECT_EQ(page.articulations, r.pages[0].articulations) << file;
    EXPECT_EQ(page.hairpins, r.pages[0].hairpins) << file;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
