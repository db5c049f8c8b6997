// The notes hidden under a masking tape.

#include <gtest/gtest.h>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/hidden_notes.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;
namespace sr = tolvarine::score_reader;
using markup_doc_fixtures::put;
using tolvarine::unexpected;

namespace {

// The clef follows from the staff index: staff 0 is treble and any other is bass. The outcome
// holds either the music of the bar or the culprit that kept it from being read.
sr::Measure bar(std::uint64_t staff, float x0, float x1, sr::MeasureOutcome music) {
  sr::Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  m.clef = staff == 0 ? sr::Clef::G : sr::Clef::F;
  m.music = std::move(music);
  return m;
}

// Each bar is one whole note long. In the note lists the first pair after the pitch is the onset
// as a fraction, so {67, {1, 2}, ...} starts halfway through the bar.
sr::MeasureMusic music(std::vector<sr::NoteEvent> notes) {
  sr::MeasureMusic m;
  m.length = {1, 1};
  m.notes = std::move(notes);
  return m;
}

// Page 0: one line of two staves (treble over bass) with two bars each, the
// second bar of the bass unread; page 1 holds no music.
SharedReading two_page_reading() {
  // The first treble bar lists its notes out of time order, with 67 at 1/2 ahead of 64 at 0. The
  // expected order can thus come from sorting but not from reading order.
  sr::PageNotation page;
  page.staves = {{0.10f, 0.14f, 0.1f, 0.9f, 0, {}}, {0.20f, 0.24f, 0.1f, 0.9f, 0, {}}};
  page.measures = {
      bar(0, 0.1f, 0.5f, music({{67, {1, 2}, {1, 2}, 0}, {64, {0, 1}, {1, 4}, 0}, {72, {1, 3}, {1, 6}, 0}})),
      bar(0, 0.5f, 0.9f, music({{65, {0, 1}, {1, 1}, 0}})),
      bar(1, 0.1f, 0.5f, music({{48, {0, 1}, {1, 2}, 0}, {43, {1, 2}, {1, 2}, 0}})),
      bar(1, 0.5f, 0.9f, unexpected(sr::Culprit::Tuplet)),
  };
  // The empty second element makes page 1 a page that exists without bars, whereas page 2 lies
  // past the end of the vector.
  return std::make_shared<const std::vector<sr::PageNotation>>(std::vector<sr::PageNotation>{page, {}});
}

// The corners are stored as given and not put in order, so a tape can be drawn in any direction.
MaskingTapeData tape_on(std::uint16_t page, Point start, Point end) {
  MaskingTapeData t;
  t.id = "masks-1";
  t.author = "ana";
  t.page_index = page;
  t.start = start;
  t.end = end;
  return t;
}

// Keeps just the pitch and the onset for comparison. The fraction is compared by its parts, so 2/4
// would not equal 1/2 here.
struct Heard {
  std::uint8_t midi;
  std::uint32_t num, den;
  friend bool operator==(const Heard&, const Heard&) = default;
};

std::vector<Heard> heard(const HiddenNotes& h) {
  std::vector<Heard> out;
  for (const auto& n : h.notes) out.push_back({n.midi, n.onset_num, n.onset_den});
  return out;
}

// The notes of both staves are merged by onset, and the lower pitch comes first among equals: 48
// and 64 at 0, then 72 at 1/3, then 43 and 67 at 1/2.
const std::vector<Heard> kFirstBars = {{48, 0, 1}, {64, 0, 1}, {72, 1, 3}, {43, 1, 2}, {67, 1, 2}};

TEST(HiddenNotes, TapesAndTheirAnswers) {
  const HiddenBarReader reader = new_hidden_bar_reader(two_page_reading());
  // An empty fails means the notes are expected, otherwise it is the expected error. The first
  // tape ends at 0.5, exactly where the second bars begin, and must not take them in. The tape
  // over the second bars also covers a treble bar that was read, yet the one unread bass bar makes
  // the whole answer fail.
  struct Case {
    const char* name;
    MaskingTapeData tape;
    std::optional<std::uint8_t> fails;
    std::vector<Heard> notes;
  } cases[] = {
      {"first bars of the line", tape_on(0, {0.05f, 0.05f}, {0.5f, 0.3f}), {}, kFirstBars},
      {"drawn from bottom right to top left", tape_on(0, {0.5f, 0.3f}, {0.05f, 0.05f}), {}, kFirstBars},
      {"drawn from bottom left to top right", tape_on(0, {0.05f, 0.3f}, {0.5f, 0.05f}), {}, kFirstBars},
      {"second bar of the treble", tape_on(0, {0.5f, 0.05f}, {0.95f, 0.16f}), {}, {{65, 0, 1}}},
      {"over an unread bar", tape_on(0, {0.5f, 0.05f}, {0.95f, 0.3f}), std::uint8_t{6}, {}},
      {"empty margin", tape_on(0, {0.1f, 0.8f}, {0.9f, 0.95f}), kNothingHidden, {}},
      {"page without music", tape_on(1, {0, 0}, {1, 1}), kNothingHidden, {}},
      {"beyond the last page", tape_on(2, {0.05f, 0.05f}, {0.5f, 0.3f}), kNothingHidden, {}},
  };
  for (const Case& c : cases) {
    auto hidden = hidden_notes_under_tape(reader, c.tape, 1);
    if (c.fails) {
      // Asserted first, since asking for the error makes sense on a failed result alone.
      ASSERT_FALSE(hidden) << c.name;
      EXPECT_EQ(hidden.error(), *c.fails) << c.name;
      continue;
    }
    ASSERT_TRUE(hidden) << c.name;
    EXPECT_EQ(heard(*hidden), c.notes) << c.name;
  }

  // The direction of drawing must not show in the bars or in the full notes either, which hold
  // more than the pitch and onset compared above.
  auto forward = hidden_notes_under_tape(reader, cases[0].tape, 1);
  auto backward = hidden_notes_under_tape(reader, cases[1].tape, 1);
  ASSERT_TRUE(forward && backward);
  EXPECT_EQ(forward->bars, backward->bars);
  EXPECT_EQ(forward->notes, backward->notes);
  EXPECT_EQ(forward->bars.staves, (std::vector<std::uint64_t>{0, 1}));
  EXPECT_EQ(forward->bars.length, (sr::Frac{1, 1}));

  // A reader built without any reading answers that nothing is hidden, even for a rectangle over
  // the whole page.
  EXPECT_EQ(hidden_notes_in_rect(new_hidden_bar_reader(nullptr), 0, {0, 0, 1, 1}, 1).error(), kNothingHidden);
}

// The last argument decides how written pitches sound. The tests that pass 1 get them as read,
// whereas the guitar turns the treble notes 64, 72 and 67 into 52, 60 and 55.
TEST(HiddenNotes, PitchFlagNamesTheInstrument) {
  const HiddenBarReader reader = new_hidden_bar_reader(two_page_reading());
  auto guitar = hidden_notes_in_rect(reader, 0, {0.05f, 0.05f, 0.5f, 0.3f}, sr::kClassicalGuitar);
  ASSERT_TRUE(guitar);
  // The treble clef sounds an octave lower on the guitar; the bass clef does not.
  EXPECT_EQ(heard(*guitar), (std::vector<Heard>{{48, 0, 1}, {52, 0, 1}, {60, 1, 3}, {43, 1, 2}, {55, 1, 2}}));
}

TEST(HiddenNotes, SortByExactOnsetThenPitch) {
  auto at = [](std::uint8_t midi, std::uint32_t num, std::uint32_t den) {
    sr::ScoreNote n;
    n.midi = midi;
    n.onset_num = num;
    n.onset_den = den;
    return n;
  };
  // 2/4 and 1/2 have to count as the same onset, so pitch decides between 64 and 60 there. The 55
  // at 1/1 comes last although it is the lowest.
  std::vector<sr::ScoreNote> notes = {at(64, 2, 4), at(60, 1, 2), at(70, 1, 3), at(60, 2, 4), at(55, 1, 1)};
  notes[3].dur_num = 7;  // tells the two equal notes apart
  sort_hidden_notes(notes);
  // The two equal notes are taken from the sorted result itself, so this line cannot catch them
  // changing places. The next two lines do, and so require a stable sort.
  EXPECT_EQ(notes, (std::vector<sr::ScoreNote>{at(70, 1, 3), notes[1], notes[2], at(64, 2, 4), at(55, 1, 1)}));
  EXPECT_EQ(notes[1], at(60, 1, 2));
  EXPECT_EQ(notes[2].dur_num, 7u);
}

// The answer has two levels: the outer one is empty when no tape can be read under the id, and the
// inner one holds the notes or the reason there are none.
TEST(HiddenNotes, TapeLookedUpByIdAsStored) {
  const HiddenBarReader reader = new_hidden_bar_reader(two_page_reading());
  crdt::Doc doc;
  EXPECT_FALSE(masking_tape_hidden_notes(doc.read(), reader, "masks-1", 1));  // no map

  const MaskingTapeData tape = tape_on(0, {0.05f, 0.05f}, {0.5f, 0.3f});
  put(doc, maps::masks, tape.id, crdt::Value::bytes(to_record_bytes(tape)));
  put(doc, maps::masks, "text", crdt::Value::text("masks-1"));
  put(doc, maps::masks, "broken", crdt::Value::bytes(Bytes{1, 2, 3}));
  // Stored under "margin" while the record still carries the id "masks-1", so the lookup has to go
  // by the map key.
  put(doc, maps::masks, "margin", crdt::Value::bytes(to_record_bytes(tape_on(0, {0.1f, 0.8f}, {0.9f, 0.95f}))));
  {
    auto txn = doc.read();
    EXPECT_FALSE(masking_tape_hidden_notes(txn, reader, "missing", 1));
    EXPECT_FALSE(masking_tape_hidden_notes(txn, reader, "text", 1));
    EXPECT_FALSE(masking_tape_hidden_notes(txn, reader, "broken", 1));
    auto margin = masking_tape_hidden_notes(txn, reader, "margin", 1);
    // The tape exists and was read, so the outer level is set even though nothing lies under it.
    ASSERT_TRUE(margin);
    EXPECT_EQ(margin->error(), kNothingHidden);
  }
  // None, one and two quarter turns of the view. The scope is opened before the read and lasts for
  // one pass.
  for (std::uint8_t turns : {0, 1, 2}) {
    ViewRotationScope view(turns);  // the tape is read in the page's frame whatever the view
    auto txn = doc.read();
    auto hidden = masking_tape_hidden_notes(txn, reader, tape.id, 1);
    ASSERT_TRUE(hidden && *hidden) << int(turns);
    EXPECT_EQ(heard(**hidden), kFirstBars) << int(turns);
  }
}

}  // namespace
