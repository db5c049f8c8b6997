// The staff pitch functions on read pages built from engraved fixtures, and
// their rules case by case.

#include "staff/pitch.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engraved_page.hpp"
#include "source_notes.hpp"
#include "staff/bar_lines.hpp"
#include "staff/clefs.hpp"
#include "staff/key_signatures.hpp"

namespace tolvarine::score_reader {
namespace {

using Key = std::array<std::int32_t, 7>;

// A read page of an engraved fixture: its staves and one measure per bar,
// with the clef in force at the bar's first head and the key there as the
// bar's written key; `heads` lists, per staff and in x order, each head's
// measure and point.
struct ReadPage {
  PageNotation page;
  struct Head {
    std::size_t measure;
    PagePoint point;
  };
  std::vector<std::vector<Head>> heads;
};

ReadPage read_page(const testing::EngravedPage& e) {
  ReadPage out;
  out.heads.resize(e.staves.size());
  for (std::size_t s = 0; s < e.staves.size(); ++s) {
    const StaffGeometry& g = e.staves[s];
    out.page.staves.push_back({g.top, g.bottom, g.x0, g.x1, s, {}});
    const auto& symbols = e.symbols[s];
    std::vector<std::uint8_t> claimed(symbols.size(), 0);
    const ClefReading clefs = read_clefs(symbols, g, claimed);
    const auto bars = find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
    const float first = first_note_x(symbols);
    const auto ornaments = read_ornament_accidentals(symbols, g.space, first);
    const KeyContext c{g, bars, clefs.marks, false, first, clefs.typical_head_height, &ornaments};
    const auto keys = read_key_signatures(symbols, c).keys;
    const auto heads = e.heads_in_x_order(s);
    float left = g.x0;
    for (float right : bars) {
      Measure m;
      m.staff = s;
      m.x0 = left;
      m.x1 = right;
      m.music = unexpected(Culprit::Empty);
      for (std::size_t h : heads) {
        const StaffSymbol& head = symbols[h];
        if (head.x < left || head.x >= right) continue;
        if (!m.music) {  // the bar's first head sets its clef and key
          for (const ClefMark& mark : clefs.marks)
            if (mark.x < head.x) m.clef = mark.clef;
          MeasureMusic music;
          for (const KeyEntry& k : keys)
            if (k.x <= head.x) music.written.key = k.alterations;
          m.music = music;
        }
        out.heads[s].push_back({out.page.measures.size(), {head.centre_x(), head.y}});
      }
      out.page.measures.push_back(std::move(m));
      left = right;
    }
  }
  return out;
}

std::vector<int> midi_of(const std::vector<testing::SourceNote>& notes) {
  std::vector<int> out;
  for (const auto& n : notes) out.push_back(n.midi);
  return out;
}

// The MIDI number of every head at its point, staff by staff.
std::vector<int> midi_at_heads(const ReadPage& r, std::size_t staff) {
  std::vector<int> out;
  for (const auto& h : r.heads[staff]) {
    const auto midi = midi_at_point(r.page, h.measure, h.point.x, h.point.y);
    out.push_back(midi ? *midi : -1);
  }
  return out;
}

std::pair<std::vector<int>, std::vector<int>> ly_keys_midi() {
  const std::string text = testing::source_text("ly_keys.ly");
  const std::size_t bass = text.find("\\new Staff", text.find("\\new Staff") + 1);
  return {midi_of(testing::lilypond_notes(text.substr(0, bass))), midi_of(testing::lilypond_notes(text.substr(bass)))};
}

TEST(StaffPitch, PointsOfEngravedPagesUnderRecordedClefsAndKeys) {
  // The fifteen keys in treble and bass: the clef table and each bar's key.
  const auto [treble, bass] = ly_keys_midi();
  const ReadPage keys = read_page(testing::engraved_page("ly_keys.pdf"));
  std::vector<int> seen[2];
  for (std::size_t s = 0; s < keys.heads.size(); ++s)
    for (int m : midi_at_heads(keys, s)) seen[s % 2].push_back(m);
  EXPECT_EQ(seen[0], treble);
  EXPECT_EQ(seen[1], bass);

  // Every octave clef MuseScore draws in one glyph shifts its notes by its
  // octaves (ms_clefs.mscx); the C clef is the table's alto clef, and a
  // tenor clef's bar needs its read notes (next test).
  const ReadPage clefs = read_page(testing::engraved_page("ms_clefs.pdf"));
  // The tenor clef's C4 read on the table's alto clef is E4.
  const std::vector<int> want = {67, 55, 79, 91, 53, 41, 65, 60, 64, 64, 62, 60};
  EXPECT_EQ(midi_at_heads(clefs, 0), want);
}

TEST(StaffPitch, ClefsFromTheReadNotesOfABar) {
  // Each bar of the octave clefs and C clefs of the LilyPond page gets its
  // first note as read (step and MIDI number of the source, the head of the
  // page): the other heads of the bar then read as the source writes them.
  const auto e = testing::engraved_page("ly_clefs.pdf");
  ReadPage r = read_page(e);
  const auto notes = testing::lilypond_notes(testing::source_text("ly_clefs.ly"));
  std::vector<int> seen;
  std::size_t next = 0;
  for (std::size_t s = 0; s < r.heads.size(); ++s) {
    for (const auto& h : r.heads[s]) {
      Measure& m = r.page.measures[h.measure];
      MeasureMusic& music = *m.music;
      if (music.notes.empty()) {
        music.notes.push_back({static_cast<std::uint8_t>(notes.at(next).midi), {0, 1}, {1, 4}, 0});
        music.heads.push_back(h.point);
        music.written.steps.push_back(notes.at(next).step);
        music.written.key.reset();
      }
      ++next;
    }
  }
  for (std::size_t s = 0; s < r.heads.size(); ++s)
    for (int m : midi_at_heads(r, s)) seen.push_back(m);
  EXPECT_EQ(seen, midi_of(notes));

  // Without recorded clefs, a bar without notes takes the clef of the nearest
  // bar of its staff that has them: every other bar of the keys page is read.
  const std::string text = testing::source_text("ly_keys.ly");
  const std::size_t bass = text.find("\\new Staff", text.find("\\new Staff") + 1);
  const std::vector<testing::SourceNote> parts[2] = {testing::lilypond_notes(text.substr(0, bass)),
                                                     testing::lilypond_notes(text.substr(bass))};
  ReadPage keys = read_page(testing::engraved_page("ly_keys.pdf"));
  std::size_t taken[2] = {0, 0};
  std::vector<int> want, got;
  for (std::size_t s = 0; s < keys.heads.size(); ++s)
    for (const auto& h : keys.heads[s]) {
      Measure& m = keys.page.measures[h.measure];
      const testing::SourceNote& n = parts[s % 2].at(taken[s % 2]++);
      if (h.measure % 2 == 0) {
        m.music->notes.push_back({static_cast<std::uint8_t>(n.midi), {0, 1}, {1, 4}, 0});
        m.music->heads.push_back(h.point);
        m.music->written.steps.push_back(n.step);
      } else {
        want.push_back(n.midi);
      }
    }
  for (Measure& m : keys.page.measures) m.clef.reset();
  for (std::size_t s = 0; s < keys.heads.size(); ++s)
    for (const auto& h : keys.heads[s])
      if (h.measure % 2 == 1) {
        const auto midi = midi_at_point(keys.page, h.measure, h.point.x, h.point.y);
        got.push_back(midi ? *midi : -1);
      }
  EXPECT_EQ(got, want);
  EXPECT_GE(want.size(), 40u);  // the heads of the bars left without notes
}

TEST(StaffPitch, StepsAndAlterations) {
  ClefInForce g, g8vb, f;
  g8vb.octave_shift = -12;
  EXPECT_EQ(midi_of_step(g, 28), 60);
  EXPECT_EQ(midi_of_step(g8vb, 28), 48);
  EXPECT_EQ(midi_of_step(f, 26), 57);
  EXPECT_EQ(midi_of_step(g, -1), 11);
  EXPECT_EQ(midi_of_step(g, 38), 77);
  struct Case {
    std::int32_t step;
    std::uint8_t midi;
    std::int32_t alter;
  } cases[] = {{31, 66, 1}, {31, 64, -1}, {31, 71, 6}, {31, 72, -5}, {24, 66, 1}, {-1, 10, -1}};
  for (const Case& c : cases) EXPECT_EQ(alter_for_step(c.step, c.midi), c.alter) << c.step << " " << int{c.midi};
}

Measure bar_with(std::vector<std::tuple<std::int32_t, std::uint8_t, float>> notes) {
  Measure m;
  MeasureMusic music;
  for (auto [step, midi, x] : notes) {
    music.notes.push_back({midi, {0, 1}, {1, 4}, 0});
    music.heads.push_back({x, 0.5f});
    music.written.steps.push_back(step);
  }
  m.music = music;
  return m;
}

TEST(StaffPitch, AlterationsHoldOnTheirStepToTheBarsEnd) {
  ClefInForce key_of_f;
  key_of_f.key_alters = {0, 0, 0, 0, 0, 0, -1};
  const Measure sharp_f5 = bar_with({{38, 78, 0.2f}});  // F#5 at 0.2
  EXPECT_EQ(alter_in_force(sharp_f5, key_of_f, 38, 0.3f), 1);
  EXPECT_EQ(alter_in_force(sharp_f5, key_of_f, 38, 0.1f), 0);         // before the sharp
  EXPECT_EQ(alter_in_force(sharp_f5, key_of_f, 31, 0.3f), 0);         // F4: another octave
  EXPECT_EQ(alter_in_force(sharp_f5, key_of_f, 34, 0.3f), -1);        // B4 from the key
  const Measure same_x = bar_with({{38, 78, 0.2f}, {38, 76, 0.2f}});  // F#5 then Fb5 at one x
  EXPECT_EQ(alter_in_force(same_x, key_of_f, 38, 0.2f), -1);
  const Measure nan_head = bar_with({{38, 78, std::numeric_limits<float>::quiet_NaN()}});
  EXPECT_EQ(alter_in_force(nan_head, key_of_f, 38, 0.3f), 0);
  Measure refused;
  refused.music = unexpected(Culprit::DoesNotFill);
  EXPECT_EQ(alter_in_force(refused, key_of_f, 34, 0.3f), -1);
  refused.partial = sharp_f5.music.value();
  EXPECT_EQ(alter_in_force(refused, key_of_f, 38, 0.3f), 1);  // the partial reading counts
}

TEST(StaffPitch, ClefAtMeasureAndMidiAtPoint) {
  // One staff from 0.1 to 0.14: half spaces of 0.005; its top line is F5 under G.
  PageNotation page;
  page.staves.push_back({0.1f, 0.14f, 0.1f, 0.9f, 0, {}});
  auto add = [&](float x0, std::optional<Clef> clef, MeasureOutcome music) {
    Measure m;
    m.x0 = x0;
    m.x1 = x0 + 0.1f;
    m.clef = clef;
    m.music = std::move(music);
    page.measures.push_back(std::move(m));
  };
  add(0.1f, std::nullopt, unexpected(Culprit::NoClef));
  EXPECT_EQ(clef_at_measure(page, 0), std::nullopt);
  EXPECT_EQ(midi_at_point(page, 0, 0.15f, 0.1f), std::nullopt);
  EXPECT_EQ(clef_at_measure(page, 5), std::nullopt);

  add(0.3f, Clef::G15ma, unexpected(Culprit::Ottava));
  const auto g15 = clef_at_measure(page, 0);  // the nearest recorded clef
  ASSERT_TRUE(g15);
  EXPECT_EQ(*g15, (ClefInForce{38, 24, {}}));
  EXPECT_EQ(midi_at_point(page, 1, 0.35f, 0.1f), 101);             // F5 two octaves up
  EXPECT_EQ(midi_at_point(page, 1, 0.35f, 0.03f), 125);            // F7 two octaves up
  EXPECT_EQ(midi_at_point(page, 1, 0.35f, -0.02f), std::nullopt);  // past 127

  // A bar whose read notes disagree with the table: its first note under G
  // read as G8vb (A4 written, A3 read) gives the clef its octave shift.
  Measure read = bar_with({{33, 57, 0.55f}});
  read.x0 = 0.5f;
  read.clef = Clef::G;
  read.music->heads[0].y = 0.125f;  // A4's space
  read.music->written.key = Key{0, 0, 0, 1, 0, 0, 0};
  page.measures.push_back(read);
  const auto shifted = clef_at_measure(page, 2);
  ASSERT_TRUE(shifted);
  EXPECT_EQ(*shifted, (ClefInForce{38, -12, {0, 0, 0, 1, 0, 0, 0}}));
  EXPECT_EQ(midi_at_point(page, 2, 0.56f, 0.1f), 66);    // the top line: F5 of the key, an octave lower
  EXPECT_EQ(midi_at_point(page, 2, 0.56f, 0.125f), 57);  // the read note itself
}

TEST(StaffPitch, SpellingInAKey) {
  struct Case {
    std::uint8_t midi;
    Key key;
    std::int32_t step;
  } cases[] = {
      {61, {}, 28},                      // C#4
      {61, {0, 0, 0, 0, 0, 0, -1}, 29},  // Db4 in F major
      {70, {0, 0, 0, 0, 0, 0, -1}, 34},  // Bb4, not A#
      {60, {1, 1, 1, 1, 1, 1, 1}, 27},   // B#3: C needs 0, carries +1
      {60, {0, 0, 0, 0, 0, 0, 1}, 28},   // C4: C comes first
      {64, {}, 30},                      // E4
      {66, {1, 0, 0, 1, 0, 0, 0}, 31},   // F#4 in D major
      {0, {}, -7},                       // C of octave -1
  };
  for (const Case& c : cases) EXPECT_EQ(step_for_pitch_class(c.midi, c.key), c.step) << int{c.midi};
}

}  // namespace
}  // namespace tolvarine::score_reader
