/*
 * Checks how judge_measure turns one measure of a page into music with a confidence, or into no
 * verdict when nothing may be written. Most tests build a small two-staff line, put the bar of
 * interest in the middle of the lower staff and vary its refusal reason, partial reading, notes
 * taken by eye or manual edits. The same bar is often judged a second time as raw, which leaves
 * the manual edits out. One test refuses bars in real PDF fixtures instead, so that rests and
 * partial readings have to take key and meter from their surroundings.
 */
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "export_parts/export_test_support.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;
using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// A line of two staves, three bars 0.1-0.35-0.6-0.85; staff 0 read with
// notes, staff 1 as `lower` gives (three measures).
std::vector<PageNotation> line_with(std::vector<Measure> lower) {
  std::vector<PageNotation> pages = {page_of_systems({0, 0})};
  for (int k = 0; k < 3; ++k)
    pages[0].measures.push_back(read_bar(0, 0.1f + 0.25f * k, 0.35f + 0.25f * k, {3, 4}, {note(72, {0, 1}, {3, 4})}));
  // The upper staff takes indices 0 to 2 and the lower staff 3 to 5, so measures[4] is the lower
  // middle bar and measures[1] the one above it. Tests address bars by these indices, so the order
  // of insertion matters.
  for (Measure& m : lower) pages[0].measures.push_back(std::move(m));
  return pages;
}

// Takes and returns the measure by value, so it can be nested with with_partial around an
// unread_bar without touching a shared fixture.
Measure with_expected(Measure m, Frac expected) {
  m.expected = expected;
  return m;
}

Measure with_partial(Measure m, MeasureMusic partial) {
  m.partial = std::move(partial);
  return m;
}

// Sets only length and notes. Heads, tied pieces and the written part stay at their defaults
// unless a test fills them.
MeasureMusic music_of(Frac length, std::vector<NoteEvent> notes) {
  MeasureMusic m;
  m.length = length;
  m.notes = std::move(notes);
  return m;
}

TEST(MeasureVerdicts, EveryKindOfMeasureGetsItsMusicAndConfidence) {
  const MeasureMusic partial = music_of({1, 2}, {note(60, {0, 1}, {1, 2})});
  const Measure read = read_bar(1, 0.35f, 0.6f, {3, 4}, {note(48, {0, 1}, {3, 4})});
  struct Case {
    std::string what;
    std::vector<PageNotation> pages;
    std::size_t measure;  // index on the page
    bool allow_partial = false;
    // No value means that no verdict is expected; length is then left empty too and is not read.
    std::optional<std::uint8_t> confidence;
    std::optional<Frac> length = std::nullopt;
  };
  auto lower = [&](Measure middle) {
    // Staff 1's middle bar as given between a read first and last bar.
    return line_with({read_bar(1, 0.1f, 0.35f, {3, 4}, {note(48, {0, 1}, {3, 4})}), std::move(middle),
                      read_bar(1, 0.6f, 0.85f, {3, 4}, {note(48, {0, 1}, {3, 4})})});
  };
  // A line whose staff 0 is unread in the middle too.
  auto unread_column = [&](Measure middle, Culprit above) {
    auto pages = lower(std::move(middle));
    // Replaces the bar in the same column as the judged one, so its rest can no longer take its
    // length from a read bar above.
    pages[0].measures[1] = unread_bar(0, 0.35f, 0.6f, above);
    return pages;
  };
  std::vector<Case> cases = {
      {"a read measure", lower(read), 4, false, 100, Frac{3, 4}},
      {"an empty measure under a read bar rests for its length", lower(unread_bar(1, 0.35f, 0.6f)), 4, false, 90,
       Frac{3, 4}},
      {"an empty measure under an unread bar with a partial reading rests for its expected length",
       [&] {
         // A Tuplet above would normally rule out the rest, as a later case shows; the partial
         // reading added to the upper bar allows it. The rest lasts the lower bar's own expected
         // 1/1, not the partial reading's 1/2.
         auto pages = unread_column(with_expected(unread_bar(1, 0.35f, 0.6f), {1, 1}), Culprit::Tuplet);
         pages[0].measures[1].partial = partial;
         return pages;
       }(),
       4, false, 90, Frac{1, 1}},
      {"an empty measure between read bars of its staff rests for its expected length",
       unread_column(with_expected(unread_bar(1, 0.35f, 0.6f), {1, 1}), Culprit::Empty), 4, false, 90, Frac{1, 1}},
      {"not when the bar above was refused for another reason",
       unread_column(with_expected(unread_bar(1, 0.35f, 0.6f), {1, 1}), Culprit::Tuplet), 4, false, std::nullopt},
      {"not without an expected length", unread_column(unread_bar(1, 0.35f, 0.6f), Culprit::Empty), 4, false,
       std::nullopt},
      {"not as the last bar of its staff",
       [&] {
         auto pages = unread_column(with_expected(unread_bar(1, 0.35f, 0.6f), {1, 1}), Culprit::Empty);
         // The read last bar is swapped for an empty one with an expected length, so the judged
         // bar at index 5 has no bar to its right. The bar above it is made unread as well, since
         // a read one would give it a length.
         pages[0].measures.pop_back();
         pages[0].measures.push_back(with_expected(unread_bar(1, 0.6f, 0.85f), {1, 1}));
         pages[0].measures[2] = unread_bar(0, 0.6f, 0.85f);
         return pages;
       }(),
       5, false, std::nullopt},
      {"not when narrower than half the usual bar",
       [&] {
         // The bar is 0.1 wide while the others are 0.25; half of that is 0.125, so it is too
         // narrow to be taken for a whole bar of rest.
         auto pages = unread_column(with_expected(unread_bar(1, 0.35f, 0.45f), {1, 1}), Culprit::Empty);
         // The next bar is moved left to begin where the narrow one ends, which keeps the staff
         // free of a gap.
         pages[0].measures[5].x0 = 0.45f;
         return pages;
       }(),
       4, false, std::nullopt},
      {"a partial reading for an unread note",
       lower(with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::UnreadNote), {3, 4}), partial)), 4, false,
       90, Frac{1, 2}},
      {"no partial reading without an expected length",
       lower(with_partial(unread_bar(1, 0.35f, 0.6f, Culprit::UnreadNote), partial)), 4, false, std::nullopt},
      {"an ambiguous bar's partial reading only when partial readings are allowed",
       lower(with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::Ambiguous), {3, 4}), partial)), 4, false,
       std::nullopt},
      {"allowed", lower(with_partial(unread_bar(1, 0.35f, 0.6f, Culprit::Ambiguous), partial)), 4, true, 90,
       Frac{1, 2}},
      {"a partial reading whose length no value writes, snapped to 32nds",
       lower(with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::UnreadNote), {3, 4}),
                          music_of({1, 2}, {note(60, {0, 1}, {5, 16})}))),
       4, false, 80, Frac{1, 2}},
      {"one that snapping cannot mend (a tied piece) stays as completed",
       lower(with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::UnreadNote), {3, 4}),
                          [] {
                            // 5/16 is ten 32nds, between a quarter (8) and a dotted quarter (12),
                            // so no single value writes it. The same note without a tied piece is
                            // snapped and drops to 80; with one it keeps 90.
                            MeasureMusic m = music_of({1, 2}, {note(60, {0, 1}, {5, 16})});
                            m.tied = {note(60, {5, 32}, {5, 32})};
                            return m;
                          }())),
       4, false, 90, Frac{1, 2}},
      {"notes taken by eye",
       [&] {
         Measure m = with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::Ottava), {3, 4});
         // The note taken by eye carries 1/1, but the verdict's length is 3/4, which is the bar's
         // expected length.
         m.by_eye = {EyeNote{50, {0.4f, 0.5f}, {0, 1}, {1, 1}}};
         return lower(m);
       }(),
       4, false, 80, Frac{3, 4}},
      {"nothing to write", lower(unread_bar(1, 0.35f, 0.6f, Culprit::Ottava)), 4, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const PageNotation& page = c.pages[0];
    const auto verdict = judge_measure(c.pages, 0, page.measures[c.measure], false, {}, c.allow_partial);
    // An assertion rather than an expectation, because the optionals are dereferenced below and a
    // mismatch must end the test first.
    ASSERT_EQ(verdict.has_value(), c.confidence.has_value()) << c.what;
    if (!verdict) continue;
    EXPECT_EQ(verdict->confidence, *c.confidence) << c.what;
    EXPECT_EQ(verdict->music.length, *c.length) << c.what;
    // The fourth argument asks for the raw source. With no manual edits given it must change
    // nothing, so both verdicts are compared whole.
    const auto raw = judge_measure(c.pages, 0, page.measures[c.measure], true, {}, c.allow_partial);
    EXPECT_EQ(raw, verdict) << c.what << ": nothing to ignore";
  }
  // A read measure is copied as it stands.
  const auto pages = lower(read);
  EXPECT_EQ(judge_measure(pages, 0, pages[0].measures[4], false, {}, false)->music, *read.music);
}

// Accepting a bar raises its confidence to 100 and also admits a partial reading that would
// otherwise give no verdict. Raw judging ignores the acceptance, so the harmonic has no verdict
// again and the empty bar falls back to 90.
TEST(MeasureVerdicts, AnAcceptedBarIsTrustedUnlessTheSourceIsRaw) {
  const MeasureMusic partial = music_of({1, 2}, {note(60, {0, 1}, {1, 2})});
  Measure harmonic = with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::Harmonic), {3, 4}), partial);
  const auto pages = line_with({read_bar(1, 0.1f, 0.35f), harmonic, read_bar(1, 0.6f, 0.85f)});
  // The accepted key is 0.00005 off the bar's left edge and must still match, so keys are compared
  // with a tolerance.
  const ManualEdits accept{{}, {}, {MeasureKey{0, 1, 0.35f + 0.00005f}}};
  // Three near misses: the wrong staff, the wrong page, and an edge 0.0002 away, which is already
  // outside the tolerance.
  const ManualEdits elsewhere{{}, {}, {MeasureKey{0, 0, 0.35f}, MeasureKey{1, 1, 0.35f}, MeasureKey{0, 1, 0.3502f}}};
  // A harmonic's partial reading stands only for an accepted bar.
  EXPECT_FALSE(judge_measure(pages, 0, harmonic, false, elsewhere, false));
  const auto accepted = judge_measure(pages, 0, harmonic, false, accept, false);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->confidence, 100);
  EXPECT_EQ(accepted->music.notes, partial.notes);
  EXPECT_FALSE(judge_measure(pages, 0, harmonic, true, accept, false));
  // With notes taken by eye an accepted harmonic is written from them.
  Measure eyed = harmonic;
  // The partial reading is still there with pitch 60, so a result of 50 shows that the notes taken
  // by eye win. The pages still hold the bar without them: the judged bar's content comes from the
  // argument, not from a lookup in the pages.
  eyed.by_eye = {EyeNote{50, {0.4f, 0.5f}, {0, 1}, {1, 2}}};
  const auto by_eye = judge_measure(pages, 0, eyed, false, accept, false);
  ASSERT_TRUE(by_eye);
  EXPECT_EQ(by_eye->confidence, 100);
  ASSERT_EQ(by_eye->music.notes.size(), 1u);
  EXPECT_EQ(by_eye->music.notes[0].midi, 50);
  // An accepted empty bar is trusted; raw, it is a rest in doubt.
  const auto empty = line_with({read_bar(1, 0.1f, 0.35f), unread_bar(1, 0.35f, 0.6f), read_bar(1, 0.6f, 0.85f)});
  EXPECT_EQ(judge_measure(empty, 0, empty[0].measures[4], false, accept, false)->confidence, 100);
  EXPECT_EQ(judge_measure(empty, 0, empty[0].measures[4], true, accept, false)->confidence, 90);
  // The transposed drawing gets only trusted music.
  EXPECT_FALSE(measure_quality(empty, 0, 4, {}));
  EXPECT_TRUE(measure_quality(empty, 0, 4, accept));
  EXPECT_TRUE(measure_quality(empty, 0, 0, {}));
  // The page has six measures, so index 6 is one past the end, and page 1 does not exist. Both
  // must give an empty result rather than read out of range.
  EXPECT_FALSE(measure_quality(empty, 0, 6, accept));
  EXPECT_FALSE(measure_quality(empty, 1, 0, accept));
}

// The twenty-page piano pieces with bars refused on purpose: a refused bar
// under a read bar rests for that bar's length, one whose partial reading
// may stand keeps it in the key and meter of its staff, and every read bar
// is trusted.
TEST(MeasureVerdicts, RefusedBarsOfAnEngravedPieceAreWrittenInTheirContext) {
  for (const char* file : {"long/ly_long.pdf", "long/ms_long.pdf"}) {
    SCOPED_TRACE(file);
    const auto bytes = testing::read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    NotationReading reading = read_notation(*score);
    ASSERT_TRUE(reading.complete());
    std::vector<PageNotation>& pages = reading.pages;
    // On every page, the second bar of the lower staff of the first line
    // is refused as empty, and the third bar of the upper staff as an
    // unread note with its music as partial reading.
    struct Refused {
      std::size_t page, measure;
      // A copy of the music taken before the bar is refused, kept as the expected result.
      MeasureMusic was;
    };
    std::vector<Refused> emptied, unread;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      PageNotation& page = pages[p];
      // Groups measure indices by staff, since the page keeps the measures of all its staves in
      // one list. Indices are stored rather than pointers so that they can be kept in Refused and
      // used after the loop.
      std::map<std::uint64_t, std::vector<std::size_t>> by_staff;
      for (std::size_t i = 0; i < page.measures.size(); ++i) by_staff[page.measures[i].staff].push_back(i);
      const std::vector<std::size_t>& upper = by_staff[0];
      const std::vector<std::size_t>& lower = by_staff[1];
      ASSERT_GE(upper.size(), 4u);
      ASSERT_GE(lower.size(), 4u);
      Measure& e = page.measures[lower[1]];
      Measure& u = page.measures[upper[2]];
      // Both bars must have been read, or there would be no original to compare with. Such pages
      // are skipped whole, and the minimum of 18 below keeps the test from passing on too few.
      if (!e.music || !u.music) continue;
      emptied.push_back({p, lower[1], *e.music});
      unread.push_back({p, upper[2], *u.music});
      e.music = tl::unexpected(Culprit::Empty);
      // The expected length and the partial reading are copied from the music, so this has to
      // happen before the music is replaced by the refusal.
      u.expected = u.music->length;
      u.partial = *u.music;
      // Key and meter are removed from the partial reading only, so finding them in the verdict
      // proves that they were filled in from the staff. The written steps are left in and must
      // come through unchanged.
      u.partial->written.key.reset();
      u.partial->written.meter.reset();
      u.music = tl::unexpected(Culprit::UnreadNote);
    }
    ASSERT_GE(emptied.size(), 18u);
    std::map<int, std::size_t> confidences;
    // The bars are judged only after every page has been altered, so each verdict sees the refused
    // neighbours too.
    for (std::size_t p = 0; p < pages.size(); ++p)
      for (const Measure& m : pages[p].measures) {
        const auto v = judge_measure(pages, p, m, false, {}, false);
        // The key -1 collects the measures without a verdict, apart from the real confidences.
        ++confidences[v ? v->confidence : -1];
        if (m.music) {
          ASSERT_TRUE(v);
          EXPECT_EQ(v->music, *m.music);
        }
      }
    // A lower limit, not an exact count, because other bars of the piece may also end at 90.
    EXPECT_GE(confidences[90], emptied.size() + unread.size());
    for (const Refused& r : emptied) {
      const auto v = judge_measure(pages, r.page, pages[r.page].measures[r.measure], false, {}, false);
      ASSERT_TRUE(v);
      // The upper bar of this column was left as read, so the refused one becomes a rest of the
      // same length, with key and meter as before.
      EXPECT_TRUE(v->music.notes.empty());
      EXPECT_EQ(v->music.length, r.was.length);
      EXPECT_EQ(v->music.written.key, r.was.written.key);
      EXPECT_EQ(v->music.written.meter, r.was.written.meter);
    }
    for (const Refused& r : unread) {
      const auto v = judge_measure(pages, r.page, pages[r.page].measures[r.measure], false, {}, false);
      ASSERT_TRUE(v);
      EXPECT_EQ(v->confidence, 90);
      EXPECT_EQ(v->music.notes.size(), r.was.notes.size());
      EXPECT_EQ(v->music.written.key, r.was.written.key);
      EXPECT_EQ(v->music.written.meter, r.was.written.meter);
      EXPECT_EQ(v->music.written.steps, r.was.written.steps);
    }
  }
}

// Staff 1's middle bar read from a partial reading (90) with three notes:
// C5 quarter, E5 quarter and G5 half, heads at x 0.40, 0.45, 0.50 on the
// heights 0.50, 0.48, 0.46; the G holds a tied piece at 3/4 and a trill, the
// E a grace note.
std::vector<PageNotation> corrected_line() {
  MeasureMusic partial = music_of({1, 1},
                                  {note(72, {0, 1}, {1, 4}), note(76, {1, 4}, {1, 4}), note(79, {1, 2}, {1, 2})});
  // Heads run parallel to the notes: index 0 is the C, 1 the E and 2 the G. Edits find a note by
  // its head position, so the order and the coordinates must agree with the notes above.
  partial.heads = {{0.40f, 0.50f}, {0.45f, 0.48f}, {0.50f, 0.46f}};
  // The last quarter of the G, which sounds from 1/2 to 1/1. Its entry in tied_steps has to be
  // added and removed together with it.
  partial.tied = {note(79, {3, 4}, {1, 4})};
  partial.written.tied_steps = {39};
  // Ornaments and graces name their note by index, here 2 for the G and 1 for the E, so erasing an
  // earlier note means renumbering them.
  partial.ornaments = {OrnamentEntry{2, Ornamentation{}}};
  partial.graces = {Grace{1, 74, false, {0.44f, 0.48f}}};
  Measure bar = with_partial(with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::UnreadNote), {1, 1}), partial);
  return line_with({read_bar(1, 0.1f, 0.35f), bar, read_bar(1, 0.6f, 0.85f)});
}

// Leaves everything but the position at its default, so on its own it selects a note without
// changing it.
NoteEdit edit_at(float x, float y) {
  NoteEdit e;
  e.x = x;
  e.y = y;
  return e;
}

// The part of a NoteEvent that these tests compare, with equality and printing so that whole
// vectors can be matched at once.
struct Sounding {
  std::uint8_t midi;
  Frac onset, dur;
  std::uint8_t voice;
  friend bool operator==(const Sounding&, const Sounding&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, for example
// "72@0/1+1/4 v0". The casts to int keep the 8-bit values from being printed as characters.
void PrintTo(const Sounding& n, std::ostream* os) {
  *os << int(n.midi) << "@" << n.onset.num << "/" << n.onset.den << "+" << n.dur.num << "/" << n.dur.den << " v"
      << int(n.voice);
}

std::vector<Sounding> sounding(const MeasureMusic& m) {
  std::vector<Sounding> out;
  for (const NoteEvent& n : m.notes) out.push_back({n.midi, n.onset, n.dur, n.voice});
  return out;
}

TEST(MeasureVerdicts, CorrectionsGoOnTopAndTrustTheBar) {
  // The edit is taken by value, so on_c, on_e and on_g stay plain and can be reused in every case.
  auto with = [](NoteEdit e, auto change) {
    change(e);
    return e;
  };
  const NoteEdit on_c = edit_at(0.40f, 0.50f), on_e = edit_at(0.45f, 0.48f), on_g = edit_at(0.50f, 0.46f);
  struct Case {
    std::string what;
    std::vector<NoteEdit> edits;
    std::vector<Sounding> notes;
    // The line starts with one tied piece, so only the case that erases the G expects 0.
    std::size_t tied = 1;
  };
  const std::vector<Case> cases = {
      {"an edit that changes nothing",
       {on_e},
       {{72, {0, 1}, {1, 4}, 0}, {76, {1, 4}, {1, 4}, 0}, {79, {1, 2}, {1, 2}, 0}}},
      {"a quarter lengthened to a half moves the later notes of its voice",
       {with(on_c,
             [](NoteEdit& e) {
               // The C grows by 1/4, so the E moves from 1/4 to 1/2 and the G from 1/2 to 3/4. The
               // G keeps its length of 1/2 and so ends at 5/4, beyond the expected bar length; it
               // is not cut.
               e.has_length = true, e.length = {1, 2};
             })},
       {{72, {0, 1}, {1, 2}, 0}, {76, {1, 2}, {1, 4}, 0}, {79, {3, 4}, {1, 2}, 0}}},
      {"shortened to an eighth, they move earlier",
       {with(on_e,
             [](NoteEdit& e) {
               // The E loses 1/8, so the G starts at 3/8 instead of 1/2, while the C before it
               // stays where it is.
               e.has_length = true, e.length = {1, 8};
             })},
       {{72, {0, 1}, {1, 4}, 0}, {76, {1, 4}, {1, 8}, 0}, {79, {3, 8}, {1, 2}, 0}}},
      {"semitones of every edit add up; the tied piece follows",
       {with(on_g, [](NoteEdit& e) { e.semitones = 2; }), with(on_g, [](NoteEdit& e) { e.semitones = -1; })},
       {{72, {0, 1}, {1, 4}, 0}, {76, {1, 4}, {1, 4}, 0}, {80, {1, 2}, {1, 2}, 0}}},
      {"an accidental reaches the heads of its line up to its limit",
       {with(edit_at(0.3f, 0.48f), [](NoteEdit& e) { e.has_limit = true, e.limit_x = 0.46f, e.semitones = -1; })},
       {{72, {0, 1}, {1, 4}, 0}, {75, {1, 4}, {1, 4}, 0}, {79, {1, 2}, {1, 2}, 0}}},
      {"another page's edit is not this bar's",
       {with(on_c, [](NoteEdit& e) { e.page = 1, e.erase = true; })},
       {{72, {0, 1}, {1, 4}, 0}, {76, {1, 4}, {1, 4}, 0}, {79, {1, 2}, {1, 2}, 0}}},
      {"an erased note takes its tied piece along",
       {with(on_g, [](NoteEdit& e) { e.erase = true; })},
       {{72, {0, 1}, {1, 4}, 0}, {76, {1, 4}, {1, 4}, 0}},
       0},
  };
  const auto pages = corrected_line();
  const Measure& bar = pages[0].measures[4];
  // The starting point for all cases: without edits the bar is in doubt, so a 100 below comes from
  // the edit.
  ASSERT_EQ(judge_measure(pages, 0, bar, false, {}, false)->confidence, 90);
  for (const Case& c : cases) {
    const auto verdict = judge_measure(pages, 0, bar, false, ManualEdits{c.edits, {}, {}}, false);
    ASSERT_TRUE(verdict) << c.what;
    // The expected confidence is chosen by the start of the case's description, so rewording that
    // text changes what is checked. An edit that hits the bar without changing it still makes it
    // trusted.
    EXPECT_EQ(verdict->confidence, c.what.starts_with("another") ? 90 : 100) << c.what;
    EXPECT_EQ(sounding(verdict->music), c.notes) << c.what;
    EXPECT_EQ(verdict->music.tied.size(), c.tied) << c.what;
    // Tied pieces with their steps, and notes with their heads and steps, are parallel lists that
    // must shrink together when a note is erased.
    EXPECT_EQ(verdict->music.written.tied_steps.size(), c.tied) << c.what;
    EXPECT_EQ(verdict->music.heads.size(), c.notes.size()) << c.what;
    EXPECT_EQ(verdict->music.written.steps.size(), c.notes.size()) << c.what;
    // Raw judging leaves out the edits, so even an erased or lengthened note falls back to the
    // partial reading at 90.
    EXPECT_EQ(judge_measure(pages, 0, bar, true, ManualEdits{c.edits, {}, {}}, false)->confidence, 90) << c.what;
  }
  // Erasing the G drops its trill; the E's grace keeps its note.
  const auto erased = judge_measure(pages, 0, bar, false,
                                    ManualEdits{{with(on_c, [](NoteEdit& e) { e.erase = true; })}, {}, {}}, false);
  // With the C gone the remaining notes move down by one: the trill follows the G from index 2 to
  // 1 and the grace follows the E from 1 to 0.
  EXPECT_TRUE(erased->music.ornaments.size() == 1 && erased->music.ornaments[0].note == 1);
  ASSERT_EQ(erased->music.graces.size(), 1u);
  EXPECT_EQ(erased->music.graces[0].note, 0u);
  const auto no_trill = judge_measure(pages, 0, bar, false,
                                      ManualEdits{{with(on_g, [](NoteEdit& e) { e.erase = true; })}, {}, {}}, false);
  EXPECT_TRUE(no_trill->music.ornaments.empty());
  // The pitch stays within MIDI.
  auto high = corrected_line();
  // 126 raised by 3 semitones would be 129, so the result is held at 127, the highest MIDI note.
  high[0].measures[4].partial->notes[2].midi = 126;
  const auto clamped = judge_measure(high, 0, high[0].measures[4], false,
                                     ManualEdits{{with(on_g, [](NoteEdit& e) { e.semitones = 3; })}, {}, {}}, false);
  EXPECT_EQ(clamped->music.notes[2].midi, 127);
}

TEST(MeasureVerdicts, InsertedNotesFillTheirBar) {
  // The onset's numerator is signed so that a note can be placed before the bar. The anchor at
  // 0.35 is the left edge of the middle bar and, with page and staff, ties the note to it.
  auto inserted = [](std::int32_t onset_num, std::uint32_t onset_den, Frac duration, std::uint8_t pitch) {
    InsertedNote n;
    n.page = 0;
    n.staff = 1;
    n.onset = {onset_num, onset_den};
    n.duration = duration;
    n.x = 0.4f;
    n.y = 0.5f;
    n.anchor_x = 0.35f;
    n.pitch = pitch;
    return n;
  };
  struct Case {
    std::string what;
    std::vector<InsertedNote> notes;
    std::vector<Sounding> sounding;
  };
  // Voices are given in the order of insertion and the notes sorted afterwards. In the overlap
  // case the 62 comes first and gets voice 0; the 60 sounds from 0 to 1/2 across it and gets voice
  // 1, yet is listed first by onset. Chord notes with the same onset are sorted by pitch.
  const std::vector<Case> cases = {
      {"one note", {inserted(0, 1, {1, 4}, 60)}, {{60, {0, 1}, {1, 4}, 0}}},
      {"a chord of one span stays in one voice",
       {inserted(0, 1, {1, 2}, 64), inserted(0, 1, {1, 2}, 60)},
       {{60, {0, 1}, {1, 2}, 0}, {64, {0, 1}, {1, 2}, 0}}},
      {"an overlapping note takes the next voice, and the notes are sorted",
       {inserted(1, 4, {1, 4}, 62), inserted(0, 1, {1, 2}, 60)},
       {{60, {0, 1}, {1, 2}, 1}, {62, {1, 4}, {1, 4}, 0}}},
      {"an onset before the bar starts it", {inserted(-1, 4, {1, 4}, 60)}, {{60, {0, 1}, {1, 4}, 0}}},
  };
  // An Ottava bar with an expected length and nothing else to write it from.
  const auto pages = line_with({read_bar(1, 0.1f, 0.35f),
                                with_expected(unread_bar(1, 0.35f, 0.6f, Culprit::Ottava), {1, 1}),
                                read_bar(1, 0.6f, 0.85f)});
  const Measure& bar = pages[0].measures[4];
  // Confirms that the bar gives nothing by itself, so the verdicts in the loop rest on the
  // inserted notes alone.
  ASSERT_FALSE(judge_measure(pages, 0, bar, false, {}, false));
  for (const Case& c : cases) {
    const auto verdict = judge_measure(pages, 0, bar, false, ManualEdits{{}, c.notes, {}}, false);
    ASSERT_TRUE(verdict) << c.what;
    EXPECT_EQ(verdict->confidence, 100) << c.what;
    // The length is the bar's expected 1/1, even though the inserted notes fill only a quarter or
    // a half of it.
    EXPECT_EQ(verdict->music.length, (Frac{1, 1})) << c.what;
    EXPECT_EQ(sounding(verdict->music), c.sounding) << c.what;
    EXPECT_EQ(verdict->music.heads.size(), c.sounding.size()) << c.what;
    EXPECT_FALSE(judge_measure(pages, 0, bar, true, ManualEdits{{}, c.notes, {}}, false)) << c.what;
  }
  InsertedNote elsewhere = inserted(0, 1, {1, 4}, 60);
  // 0.6 is the left edge of the next bar, so the note belongs there and this bar still has nothing
  // to write, although the note's own x of 0.4 lies inside it.
  elsewhere.anchor_x = 0.6f;
  EXPECT_FALSE(judge_measure(pages, 0, bar, false, ManualEdits{{}, {elsewhere}, {}}, false));
}

}  // namespace
}  // namespace tolvarine::score_reader
