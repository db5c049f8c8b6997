// The staff reader on engraved pages: one bar per bar line with its clef and
// expected length, and the chords of stems read with their written values.

#include "staff/read_staff.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "page_staves.hpp"
#include "source_notes.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::args_of;
using testing::page_staves;
using testing::PageStaves;
using testing::read_page_staves;

// The written values of the stem chords of each bar, left to right.
std::vector<std::vector<Frac>> chord_values_by_bar(const StaffWork& w, std::span<const float> bars, float x0) {
  std::vector<std::vector<Frac>> out(bars.size());
  std::vector<const ChordEvent*> events;
  for (const ChordEvent& e : w.chords.events) events.push_back(&e);
  std::stable_sort(events.begin(), events.end(), [](const ChordEvent* a, const ChordEvent* b) { return a->x < b->x; });
  for (const ChordEvent* e : events) {
    float left = x0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      if (left <= e->x && e->x < bars[i]) {
        out[i].push_back(e->dur);
        break;
      }
      left = bars[i];
    }
  }
  return out;
}

TEST(ReadStaff, StemChordsOfAnEngravedPage) {
  // ly_stems.ly: beamed and flagged notes, tremolo strokes across stems,
  // chords with seconds, two voices sharing a head.
  const PageStaves p = page_staves("ly_stems.pdf");
  ASSERT_EQ(p.page.staves.size(), 1u);
  ASSERT_EQ(p.bars[0].size(), 5u);
  const StaffWork w = prepare_staff(args_of(p, 0));
  const auto values = chord_values_by_bar(w, p.bars[0], p.page.staves[0].x0);
  const Frac q{1, 4}, h{1, 2}, e{1, 8}, s{1, 16};
  EXPECT_EQ(values[0], (std::vector<Frac>{e, e, e, e, e, s, s, q}));
  EXPECT_EQ(values[1], (std::vector<Frac>{q, h, q}));  // tremolo strokes are no beams
  EXPECT_EQ(values[2], (std::vector<Frac>{q, q, h}));
  EXPECT_EQ(values[4], (std::vector<Frac>{s, s, s, s, e, e, q, e, e}));
  EXPECT_TRUE(w.marks.empty());
}

// A staff read again finds the first phases of its reading in the store
// only for the very inputs they were done for: with its symbols changed,
// also in place (one list, one size), they are done afresh. Each reading is
// the one without the store, with the symbols claimed and the marks left.
TEST(ReadStaff, FirstPhasesKeptForAStaffReadAgainWithTheSameInputs) {
  const PageStaves p = page_staves("ly_piano.pdf");
  StaffPreparations store;
  const auto values = [&](StaffReadArgs a, bool kept) {
    a.preparations = kept ? &store : nullptr;
    const StaffWork w = prepare_staff(a);
    return std::tuple(w.symbols.size(), w.claimed, w.marks.size(),
                      chord_values_by_bar(w, p.bars[a.staff], p.page.staves[a.staff].x0));
  };
  using Change = void (*)(StaffReadArgs&, std::vector<StaffSymbol>&, std::vector<StaffSymbol>::iterator);
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"the same inputs", [](StaffReadArgs&, std::vector<StaffSymbol>&, std::vector<StaffSymbol>::iterator) {}},
      {"a head changed in place",
       [](StaffReadArgs&, std::vector<StaffSymbol>&, std::vector<StaffSymbol>::iterator head) {
         head->symbol = GlyphSymbol::rest_of(RestKind::Quarter);
       }},
      {"a head dropped",
       [](StaffReadArgs& a, std::vector<StaffSymbol>& list, std::vector<StaffSymbol>::iterator head) {
         list.erase(head);
         a.symbols = list;
       }},
  };
  for (std::size_t s = 0; s < p.page.staves.size(); ++s)
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "staff " << s << ", " << c.name);
      std::vector<StaffSymbol> list = p.page.symbols[s];
      const auto head = std::find_if(list.begin(), list.end(),
                                     [](const StaffSymbol& y) { return y.symbol.kind == SymbolKind::Head; });
      if (head == list.end()) continue;
      StaffReadArgs a = args_of(p, s);
      a.symbols = list;
      a.preparations = &store;
      read_staff(a);
      EXPECT_NE(store.find(a), nullptr);
      EXPECT_EQ(values(a, true), values(a, false));
      c.change(a, list, head);
      EXPECT_EQ(values(a, true), values(a, false));
    }
}

// A staff read again another way with its dots or shared heads after a
// reading that kept its first phases reads what it reads without the store:
// the stems' chords kept with them serve only the same dot switches, and
// their shared dots are settled again.
TEST(ReadStaff, StemChordsKeptForAStaffReadAgainAnotherWay) {
  using Change = void (*)(StaffReadArgs&);
  const struct {
    const char* name;
    Change change;
  } ways[] = {
      {"the same way", [](StaffReadArgs&) {}},
      {"shared dots swapped", [](StaffReadArgs& a) { a.shared_head = SharedHead::DotSwapped; }},
      {"shared dots kept", [](StaffReadArgs& a) { a.shared_head = SharedHead::DotKept; }},
      {"hollow quarters up", [](StaffReadArgs& a) { a.shared_head = SharedHead::HollowQuarterUp; }},
      {"shared heads of one value", [](StaffReadArgs& a) { a.shared_heads_of_one_value = true; }},
      {"dots to line heads", [](StaffReadArgs& a) { a.dots_to_line_heads = true; }},
      {"dots to left heads", [](StaffReadArgs& a) { a.dots_to_left_heads = true; }},
  };
  // abcm2ps pieces of two voices: dots on heads they share, hollow heads
  // they share in tuplets, dots beside seconds of the other voice.
  for (const char* fixture : {"mixed/abc_shared_dotted_heads.pdf", "mixed/abc_hollow_head_tuplets.pdf",
                              "mixed/abc_crossed_third_dot_shared_head.pdf", "mixed/abc_crossed_second_dot.pdf"}) {
    const PageStaves p = page_staves(fixture);
    for (std::size_t s = 0; s < p.page.staves.size(); ++s)
      for (const auto& way : ways) {
        SCOPED_TRACE(::testing::Message() << fixture << ", staff " << s << ", " << way.name);
        StaffPreparations store;
        StaffReadArgs a = args_of(p, s);
        a.preparations = &store;
        read_staff(a);
        way.change(a);
        const StaffReading kept = read_staff(a);
        a.preparations = nullptr;
        const StaffReading fresh = read_staff(a);
        EXPECT_EQ(kept.measures, fresh.measures);
      }
  }
}

TEST(ReadStaff, OneMeasurePerBarWithItsExpectedLength) {
  // ly_meters.ly: a time signature in every bar, shown only where it changes
  // (and not at a line's end); each staff hands its last meter to the next.
  const PageStaves p = page_staves("ly_meters.pdf");
  ASSERT_FALSE(p.page.staves.empty());
  std::vector<std::optional<Frac>> expected;
  std::optional<WrittenMeter> carried;
  for (std::size_t s = 0; s < p.page.staves.size(); ++s) {
    StaffReadArgs a = args_of(p, s);
    a.system_context = carried;
    const StaffReading r = read_staff(a);
    ASSERT_EQ(r.measures.size(), p.bars[s].size());
    float left = p.page.staves[s].x0;
    for (std::size_t i = 0; i < r.measures.size(); ++i) {
      const Measure& m = r.measures[i];
      EXPECT_EQ(m.staff, s);
      EXPECT_FLOAT_EQ(m.x0, left / 2);
      EXPECT_FLOAT_EQ(m.x1, p.bars[s][i] / 2);
      EXPECT_EQ(m.clef, Clef::G);
      expected.push_back(m.expected);
      left = p.bars[s][i];
    }
    ASSERT_TRUE(r.meter_at_end);
    carried = r.meter_at_end;
  }
  const std::vector<std::optional<Frac>> want = {Frac{1, 1}, Frac{3, 4}, Frac{3, 4}, Frac{3, 2},
                                                 Frac{1, 1}, Frac{5, 4}, Frac{7, 8}, Frac{9, 16},
                                                 Frac{3, 2}, Frac{1, 1}, Frac{1, 1}};
  EXPECT_EQ(expected, want);
}

TEST(ReadStaff, PitchesUnderEveryKeyAndClef) {
  // ly_keys.ly: a treble and a bass staff through all fifteen keys, one bar
  // each, every note in its key without an accidental.
  const PageStaves p = page_staves("ly_keys.pdf");
  const auto readings = read_page_staves(p);
  ASSERT_EQ(readings.size() % 2, 0u);
  const std::string source = testing::source_text("ly_keys.ly");
  const auto second = source.find("\\new Staff", source.find("\\new Staff") + 1);
  const std::vector<std::string> parts = {source.substr(0, second), source.substr(second)};
  // Sharps and flats of the keys in bar order.
  const std::vector<int> key_sums = {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4, -5, -6, -7};
  const std::vector<ClefOnLine> clefs = {{Clef::G, 2}, {Clef::F, 4}};
  for (std::size_t part = 0; part < 2; ++part) {
    std::vector<int> read, steps, sums;
    for (std::size_t s = part; s < readings.size(); s += 2)
      for (const Measure& m : readings[s].measures) {
        if (!m.music && m.music.error() == Culprit::Empty) continue;
        ASSERT_TRUE(m.music) << "staff " << s << " culprit " << static_cast<int>(m.music.error());
        EXPECT_EQ(m.music->length, (Frac{1, 1}));
        const Written& w = m.music->written;
        EXPECT_EQ(w.clef, clefs[part]);
        ASSERT_TRUE(w.meter) << "staff " << s;
        EXPECT_EQ(w.meter->len, (Frac{1, 1}));
        ASSERT_TRUE(w.key);
        int sum = 0;
        for (const int a : *w.key) sum += a;
        sums.push_back(sum);
        for (const NoteEvent& n : m.music->notes) read.push_back(n.midi);
        steps.insert(steps.end(), w.steps.begin(), w.steps.end());
      }
    EXPECT_EQ(sums, key_sums) << "part " << part;
    std::vector<int> want, want_steps;
    for (const testing::SourceNote& n : testing::lilypond_notes(parts[part])) {
      want.push_back(n.midi);
      want_steps.push_back(n.step);
    }
    EXPECT_EQ(read, want) << "part " << part;
    EXPECT_EQ(steps, want_steps) << "part " << part;
  }
}

TEST(ReadStaff, AResolvedOttavaLineMovesTheHeadsUnderIt) {
  const PageStaves p = page_staves("ly_keys.pdf");
  StaffReadArgs a = args_of(p, 0);
  const StaffReading plain = read_staff(a);
  OttavaLine line;
  line.x0 = -1e6f;
  line.x1 = 1e6f;
  line.resolved = true;
  line.shift = 1;
  const OttavaLine* lines[] = {&line};
  a.ottava_lines = lines;
  const StaffReading up = read_staff(a);
  ASSERT_EQ(up.measures.size(), plain.measures.size());
  std::size_t notes = 0;
  for (std::size_t i = 0; i < plain.measures.size(); ++i) {
    if (!plain.measures[i].music) continue;
    ASSERT_TRUE(up.measures[i].music) << "bar " << i;
    const auto& want = plain.measures[i].music->notes;
    const auto& got = up.measures[i].music->notes;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k, ++notes) EXPECT_EQ(got[k].midi, want[k].midi + 12) << "bar " << i;
  }
  EXPECT_GT(notes, 0u);
}

TEST(ReadStaff, BarsOfTwoAndThreeVoices) {
  // ly_voices.ly: one voice layout a bar; a head two voices share (one head
  // with a stem each way) is a note of each, as the engraver's MIDI plays it.
  const PageStaves p = page_staves("ly_voices.pdf");
  const auto readings = read_page_staves(p);
  ASSERT_EQ(readings.size(), 1u);
  std::vector<std::size_t> notes;
  for (const Measure& m : readings[0].measures) {
    ASSERT_TRUE(m.music);
    EXPECT_EQ(m.music->length, (Frac{1, 1}));
    notes.push_back(m.music->notes.size());
  }
  EXPECT_EQ(notes, (std::vector<std::size_t>{5, 8, 5, 4, 8, 6}));
}

// A treble staff built in code: a G clef, then one note on the middle line
// at each x, quarters on up stems or whole notes.
struct CodedStaff {
  StaffGeometry geometry{100, 140, 0, 1000, 10, false};
  std::vector<StaffSymbol> symbols;
  std::vector<StemLine> strokes;
  std::vector<float> bars;
  CodedStaff(std::vector<float> xs, std::vector<float> bar_lines, bool quarters) : bars(std::move(bar_lines)) {
    symbols.push_back({10, 20, 130, 60, 0, GlyphSymbol::clef_of(ClefKind::G)});
    for (const float x : xs) {
      symbols.push_back({x, quarters ? 12.0f : 14.0f, 120, 10, 0,
                         GlyphSymbol::head_of(quarters ? HeadKind::Black : HeadKind::Whole)});
      if (quarters) strokes.push_back({x + 12, 85, 120});
    }
  }
  StaffReadArgs args(WrittenMeter meter) const {
    StaffReadArgs a;
    a.geometry = geometry;
    a.symbols = symbols;
    a.strokes = strokes;
    a.bar_xs = bars;
    a.system_context = meter;
    return a;
  }
};

TEST(ReadStaff, ABarWithAMinorMarkIsReadAndGivenUp) {
  // Four quarters and a black head without a stem: the bar is read, then
  // refused as UnreadNote with its reading kept as the partial one; the bar
  // after it is read as if nothing had happened.
  CodedStaff staff({100, 170, 240, 310, 500, 570, 640, 710}, {400, 800}, true);
  staff.symbols.push_back({360, 12, 130, 10, 0, GlyphSymbol::head_of(HeadKind::Black)});
  const StaffReadArgs a = staff.args(meter_of(4, 4));
  const StaffReading r = read_staff(a);
  ASSERT_EQ(r.measures.size(), 2u);
  const Measure& given_up = r.measures[0];
  ASSERT_FALSE(given_up.music);
  EXPECT_EQ(given_up.music.error(), Culprit::UnreadNote);
  EXPECT_EQ(given_up.culprit_x, 366);
  ASSERT_TRUE(given_up.partial);
  EXPECT_EQ(given_up.partial->notes.size(), 4u);
  EXPECT_FALSE(given_up.partial->written.complete);
  // The partial reading holds every chord head: only the mark is left out.
  EXPECT_EQ(given_up.left_out, (std::vector<PagePoint>{{366, 130}}));
  EXPECT_TRUE(r.measures[1].left_out.empty());
  ASSERT_TRUE(r.measures[1].music);
  EXPECT_EQ(r.measures[1].music->notes.size(), 4u);
  EXPECT_EQ(r.lone_heads_flags, (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(r.signature_start_flags, (std::vector<std::uint8_t>{0, 0}));
}

TEST(ReadStaff, FallBackReadings) {
  // A staff read as one voice refuses bars of two voices; a bar whose two
  // voices move together reads as one voice of chords. Its drawn bars are
  // not trusted to be whole: outside a run of fragments each is refused and
  // what it reads with a free length is handed to the scene.
  {
    const PageStaves p = page_staves("ly_voices.pdf");
    StaffReadArgs a = args_of(p, 0);
    a.system_context = meter_of(4, 4);
    a.staff_option = true;
    const StaffReading r = read_staff(a);
    ASSERT_EQ(r.measures.size(), 6u);
    for (const Measure& m : r.measures) {
      ASSERT_FALSE(m.music);
      EXPECT_EQ(m.music.error(), Culprit::DoesNotFill);
    }
    std::vector<std::size_t> read;
    for (const PendingReading& f : r.pending) {
      read.push_back(f.measure);
      EXPECT_EQ(f.reading.length, (Frac{1, 1}));
      for (const NoteEvent& n : f.reading.notes) EXPECT_EQ(n.voice, 0);
    }
    EXPECT_EQ(read, (std::vector<std::size_t>{1, 3, 5}));
  }
  // The last bar of the page, one whole note under 3/4, is read a whole note
  // long; the same bar elsewhere is not.
  const CodedStaff last({100, 500}, {400, 800}, false);
  StaffReadArgs a = last.args(meter_of(3, 4));
  a.accidental_option = true;
  a.in_last_system = true;
  StaffReading r = read_staff(a);
  ASSERT_EQ(r.measures.size(), 2u);
  ASSERT_FALSE(r.measures[0].music);
  // The refused bar keeps its chord as an item: the B on the middle line.
  ASSERT_EQ(r.measures[0].items.size(), 1u);
  EXPECT_EQ(r.measures[0].items[0].midi, std::vector<std::uint8_t>{71});
  EXPECT_EQ(r.measures[0].items[0].dur, (Frac{1, 1}));
  EXPECT_EQ(r.measures[0].items[0].up, std::nullopt);
  ASSERT_TRUE(r.measures[1].music);
  EXPECT_TRUE(r.measures[1].items.empty());
  EXPECT_EQ(r.measures[1].music->length, (Frac{1, 1}));
  a.in_last_system = false;
  EXPECT_FALSE(read_staff(a).measures[1].music);
}

TEST(ReadStaff, CutTimeBarsVoteBetweenTheirMeterAndTwoWholeNotes) {
  // Bars of two whole notes under cut time: each fails under 2/2 and reads
  // as 2/1 while the page's counters favour it.
  const CodedStaff staff({100, 200, 500, 600}, {400, 800}, false);
  WrittenMeter cut = meter_of(2, 2);
  cut.cut = true;
  StaffReadArgs a = staff.args(cut);
  a.accidental_option = true;
  PartialCounters counters;
  a.partial_counters = &counters;
  const StaffReading r = read_staff(a);
  ASSERT_EQ(r.measures.size(), 2u);
  for (const Measure& m : r.measures) {
    ASSERT_TRUE(m.music);
    EXPECT_EQ(m.music->length, (Frac{2, 1}));
  }
  EXPECT_EQ(counters, (PartialCounters{0, 2}));
  // A page whose bars so far read under their meter keeps them refused.
  counters = {5, 0};
  for (const Measure& m : read_staff(a).measures) EXPECT_FALSE(m.music);
  EXPECT_EQ(counters, (PartialCounters{5, 2}));
}

TEST(ReadStaff, ABarThatDoesNotFillKeepsWhatItHoldsAsItsPartialReading) {
  // Three quarters under 4/4.
  const CodedStaff staff({100, 170, 240}, {400}, true);
  const StaffReadArgs a = staff.args(meter_of(4, 4));
  const StaffReading r = read_staff(a);
  ASSERT_EQ(r.measures.size(), 1u);
  const Measure& m = r.measures[0];
  ASSERT_FALSE(m.music);
  EXPECT_EQ(m.music.error(), Culprit::DoesNotFill);
  ASSERT_TRUE(m.partial);
  EXPECT_EQ(m.partial->length, (Frac{1, 1}));  // cut at the expected length
  ASSERT_EQ(m.partial->notes.size(), 3u);
  EXPECT_EQ(m.partial->notes[2].onset, (Frac{1, 2}));
  EXPECT_EQ(m.items.size(), 3u);
}

TEST(ReadStaff, LeftOutPointsAndAReadingByEyeOfARefusedBar) {
  // A stray sharp refuses the bar at once: its point, then the heads.
  CodedStaff staff({100, 170}, {400}, true);
  staff.symbols.push_back({330, 8, 120, 25, 0, GlyphSymbol::accidental_of(AccidentalKind::Sharp)});
  const StaffReading r = read_staff(staff.args(meter_of(2, 4)));
  ASSERT_EQ(r.measures.size(), 1u);
  ASSERT_FALSE(r.measures[0].music);
  EXPECT_EQ(r.measures[0].music.error(), Culprit::StrayAccidental);
  EXPECT_EQ(r.measures[0].culprit_x, 334);
  EXPECT_EQ(r.measures[0].left_out, (std::vector<PagePoint>{{334, 120}, {106, 120}, {176, 120}}));
  // Without a partial reading the bar is read by eye: two columns.
  EXPECT_EQ(r.measures[0].by_eye,
            (std::vector<EyeNote>{{71, {106, 120}, {0, 1}, {1, 2}}, {71, {176, 120}, {1, 2}, {1, 1}}}));
  EXPECT_TRUE(r.measures[0].left_out_notes.empty());
}

TEST(ReadStaff, SecondReadingsOfTheFirstAndLastBar) {
  // Three bars: three quarters (the first one sharp), four, three; the edge
  // bars are read again without a meter.
  CodedStaff staff({100, 170, 240, 500, 570, 640, 710, 900, 970, 1040}, {400, 800, 1200}, true);
  staff.geometry.x1 = 1300;
  staff.symbols.push_back({88, 8, 120, 25, 0, GlyphSymbol::accidental_of(AccidentalKind::Sharp)});
  const StaffReading r = read_staff(staff.args(meter_of(4, 4)));
  ASSERT_EQ(r.measures.size(), 3u);
  ASSERT_EQ(r.second_readings.size(), 2u);
  EXPECT_EQ(r.second_readings[0].first, 0u);
  EXPECT_EQ(r.second_readings[1].first, 2u);
  const SecondReading& first = r.second_readings[0].second;
  EXPECT_EQ(first.reading.length, (Frac{3, 4}));
  EXPECT_EQ(first.reading.notes.at(0).midi, 72);  // B sharp
  EXPECT_EQ(first.accidental_steps, (std::vector<std::pair<std::int32_t, float>>{{34, 106}}));
  EXPECT_EQ(first.bar_accidentals, (StepAlterations{{34, 1}}));
  // On a staff read as one voice there are none.
  StaffReadArgs one_voice = staff.args(meter_of(4, 4));
  one_voice.staff_option = true;
  EXPECT_TRUE(read_staff(one_voice).second_readings.empty());
}

// Four quarters; three quarters before an end-repeat; one quarter after a
// start-repeat (where there is one), the two repeats sharing their thick
// stroke.
CodedStaff repeat_cut_staff(bool start_repeat) {
  CodedStaff staff({100, 170, 240, 310, 500, 570, 640, 850}, {400, 800, 1000}, true);
  staff.strokes.push_back({794, 100, 140});
  for (const float y : {115.f, 125.f}) {
    staff.symbols.push_back({784, 2, y, 2, 0, GlyphSymbol::of(SymbolKind::Dot)});
    if (start_repeat) staff.symbols.push_back({806, 2, y, 2, 0, GlyphSymbol::of(SymbolKind::Dot)});
  }
  return staff;
}

TEST(ReadStaff, ABarCutByRepeatSigns) {
  const auto lengths = [](const StaffReading& r) {
    std::vector<std::optional<Frac>> out;
    for (const Measure& m : r.measures) out.push_back(m.music ? std::optional(m.music->length) : std::nullopt);
    return out;
  };
  const Frac whole{1, 1}, three{3, 4}, one{1, 4};
  const CodedStaff both = repeat_cut_staff(true), first_only = repeat_cut_staff(false);
  EXPECT_EQ(lengths(read_staff(both.args(meter_of(4, 4)))), (std::vector<std::optional<Frac>>{whole, three, one}));
  // Without its second half the first half is refused, keeping its notes.
  const StaffReading alone = read_staff(first_only.args(meter_of(4, 4)));
  EXPECT_EQ(lengths(alone), (std::vector<std::optional<Frac>>{whole, std::nullopt, std::nullopt}));
  ASSERT_FALSE(alone.measures[1].music);
  EXPECT_EQ(alone.measures[1].music.error(), Culprit::DoesNotFill);
  ASSERT_TRUE(alone.measures[1].partial);
  EXPECT_EQ(alone.measures[1].partial->notes.size(), 3u);
  // A staff that ends on a first half refuses it too.
  CodedStaff ending({100, 170, 240, 310, 500, 570, 640}, {400, 800}, true);
  ending.strokes.push_back({794, 100, 140});
  ending.symbols.insert(ending.symbols.end(), first_only.symbols.end() - 2, first_only.symbols.end());
  const StaffReading ended = read_staff(ending.args(meter_of(4, 4)));
  EXPECT_EQ(lengths(ended), (std::vector<std::optional<Frac>>{whole, std::nullopt}));
  // A staff read as one voice without a time signature hands every bar that
  // reads with a free length to the scene and refuses it.
  StaffReadArgs one_voice = both.args(meter_of(4, 4));
  one_voice.staff_option = true;
  const StaffReading fragments = read_staff(one_voice);
  EXPECT_EQ(lengths(fragments), (std::vector<std::optional<Frac>>(3, std::nullopt)));
  ASSERT_EQ(fragments.pending.size(), 3u);
  EXPECT_EQ(fragments.pending[1].measure, 1u);
  EXPECT_EQ(fragments.pending[1].reading.length, three);
  EXPECT_TRUE(fragments.pending[2].ends_staff);
}

// A staff read again for its bars up to a bar line reads each bar it reads
// as the whole walk does, at least those up to that line; and for the bars
// that fill alone, it reads them and the items of those refused as the
// whole walk does, and hands on the same notes. A bar cut by an end-repeat
// whose second half is missing is refused only once the walk reads past
// it: a walk that stops there reads on.
TEST(ReadStaff, AReadingForSomeBarsReadsThemAsTheWholeWalk) {
  const CodedStaff both = repeat_cut_staff(true), first_only = repeat_cut_staff(false);
  std::vector<std::pair<std::string, StaffReadArgs>> staves{{"repeats cutting a bar", both.args(meter_of(4, 4))},
                                                            {"a first half alone", first_only.args(meter_of(4, 4))}};
  // Engraved pages: a pickup and a first half waiting for its second (the
  // meter carried staff to staff), a plain line inside a bar, grace notes,
  // two braced staves.
  std::vector<PageStaves> pages;
  for (const char* fixture : {"bars/ly_pickup.pdf", "mixed/ly_plain_midbar_line.pdf", "abc_graces.pdf", "ly_piano.pdf"})
    pages.push_back(page_staves(fixture));
  for (std::size_t f = 0; f < pages.size(); ++f) {
    std::optional<WrittenMeter> carried;
    for (std::size_t s = 0; s < pages[f].page.staves.size(); ++s) {
      StaffReadArgs a = args_of(pages[f], s);
      a.system_context = carried;
      staves.emplace_back("page " + std::to_string(f) + ", staff " + std::to_string(s), a);
      if (const auto meter = read_staff(a).meter_at_end) carried = meter;
    }
  }
  // The bars as a reading for the bars that fill alone is looked at: a
  // refused bar for its place, culprit and items.
  const auto bare_bars = [](std::vector<Measure> bars) {
    for (Measure& m : bars)
      if (!m.music) {
        m.partial.reset();
        m.left_out.clear();
        m.by_eye.clear();
        m.left_out_notes.clear();
      }
    return bars;
  };
  for (const auto& [name, args] : staves) {
    SCOPED_TRACE(name);
    const StaffReading whole = read_staff(args);
    for (const bool filled_only : {false, true}) {
      SCOPED_TRACE(filled_only ? "the bars that fill" : "all bars");
      StaffReadArgs some = args;
      some.filled_bars_only = filled_only;
      const auto looked_at = [&](const std::vector<Measure>& list) { return filled_only ? bare_bars(list) : list; };
      const std::vector<Measure> bars = looked_at(whole.measures);
      const StaffReading all = read_staff(some);
      EXPECT_EQ(looked_at(all.measures), bars);
      EXPECT_EQ(all.notes_at_end, whole.notes_at_end);
      EXPECT_EQ(all.second_readings.empty(), filled_only || whole.second_readings.empty());
      for (const float line : args.bar_xs) {
        SCOPED_TRACE(::testing::Message() << "up to " << line);
        some.walk_until = line / args.scale_x;
        const std::vector<Measure> part = looked_at(read_staff(some).measures);
        ASSERT_LE(part.size(), bars.size());
        EXPECT_TRUE(std::equal(part.begin(), part.end(), bars.begin()));
        EXPECT_TRUE(std::all_of(bars.begin() + static_cast<std::ptrdiff_t>(part.size()), bars.end(),
                                [&](const Measure& m) { return m.x1 > some.walk_until; }));
      }
    }
  }
}

TEST(ReadStaff, AStartRepeatOpeningTheStaff) {
  // Clef, then a bar line at 200 (its thick stroke at 194) and four quarters
  // before the bar line at 600: with repeat dots right of the first line the
  // clef's stretch is no bar; without them it stays, empty.
  struct Case {
    std::string name;
    float dots_x;  // none when negative
    std::vector<float> starts;
  } cases[] = {
      {"dots right of the first bar line", 204, {200}},
      {"no dots", -1, {0, 200}},
      {"dots left of the first bar line (an end repeat)", 186, {0, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodedStaff staff({300, 370, 440, 510}, {200, 600}, true);
    staff.strokes.push_back({194, 100, 140});
    if (c.dots_x >= 0)
      for (const float y : {115.f, 125.f})
        staff.symbols.push_back({c.dots_x, 2, y, 2, 0, GlyphSymbol::of(SymbolKind::Dot)});
    const StaffReading r = read_staff(staff.args(meter_of(4, 4)));
    std::vector<float> starts;
    for (const Measure& m : r.measures) starts.push_back(m.x0);
    EXPECT_EQ(starts, c.starts);
    ASSERT_FALSE(r.measures.empty());
    ASSERT_TRUE(r.measures.back().music);
    EXPECT_EQ(r.measures.back().music->notes.size(), 4u);
  }
}

TEST(ReadStaff, SlurPiecesOfItsCurves) {
  // ly_ties.pdf: five ties and one slur from e''4 on system 2 to d''4 on
  // system 3.
  const PageStaves p = page_staves("ly_ties.pdf");
  const std::vector<StaffReading> staves = read_page_staves(p);
  ASSERT_EQ(staves.size(), 3u);
  std::size_t ties = 0;
  std::vector<const SlurPiece*> slurs;
  for (const StaffReading& r : staves)
    for (const SlurPiece& s : r.slurs) {
      if (s.tie) ++ties;
      else slurs.push_back(&s);
    }
  EXPECT_EQ(ties, 5u);
  ASSERT_EQ(slurs.size(), 2u);
  EXPECT_EQ(slurs[0]->left.kind, SlurEnd::Kind::Anchors);
  EXPECT_EQ(slurs[0]->right.kind, SlurEnd::Kind::OpenRight);
  EXPECT_EQ(slurs[1]->left.kind, SlurEnd::Kind::OpenLeft);
  EXPECT_EQ(slurs[1]->right.kind, SlurEnd::Kind::Anchors);
}

TEST(ReadStaff, NoBarLinesNoBars) {
  const PageStaves p = page_staves("ly_stems.pdf");
  StaffReadArgs a = args_of(p, 0);
  a.bar_xs = {};
  const StaffReading r = read_staff(a);
  EXPECT_TRUE(r.measures.empty());
  ASSERT_TRUE(r.meter_at_end);  // the staff's own 4/4
  EXPECT_EQ(r.meter_at_end->len, (Frac{1, 1}));
}

}  // namespace
}  // namespace tolvarine::score_reader
