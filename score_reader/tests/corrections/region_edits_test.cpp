/*
 * Applies lists of corrections to a region that has been read and compares the notes that come
 * out. Most tests start from the same four quarters in two bars, change the region in place
 * through the note patches or the slur patches, and reduce it to pitch, onset and duration for the
 * comparison. Edits find their notes by position on the page, so the coordinates in the tables
 * must match those of the starting notes. Note patches run before slur patches in the last test,
 * because a tie needs equal pitches and notes that touch, which the edits there bring about.
 */
#include "tolvarine/score_reader/corrections/region_edits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf_test_support.hpp"
#include "region/region_test_support.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

struct Heard {
  std::uint8_t pitch;
  Frac onset;
  Frac duration;
  friend bool operator==(const Heard&, const Heard&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Heard`. A failure then shows a note as 60@0/1+1/4; without the cast to int the pitch would be
// streamed as a character.
void PrintTo(const Heard& h, std::ostream* os) {
  *os << int(h.pitch) << "@" << h.onset.num << "/" << h.onset.den << "+" << h.duration.num << "/" << h.duration.den;
}

// Keeps the order of the region's notes, so each comparison checks the sorting as well as the
// values.
std::vector<Heard> heard(const RegionRead& r) {
  std::vector<Heard> out;
  for (const PassageNote& n : r.notes) out.push_back({n.pitch, n.onset, n.duration});
  return out;
}

PassageNote note_at(float x, float y, std::uint8_t pitch, Frac onset, Frac duration, std::uint8_t voice = 0) {
  PassageNote n;
  n.x = x;
  n.y = y;
  n.pitch = pitch;
  n.onset = onset;
  n.duration = duration;
  n.voice = voice;
  return n;
}

// One staff, two bars of 2/4 starting at x 0.1 and 0.3: quarters C D | E F
// at x 0.12, 0.2, 0.32, 0.4 on lines y 0.5, 0.49, 0.48, 0.47.
RegionRead two_bars() {
  RegionRead r;
  r.notes = {note_at(0.12f, 0.5f, 60, {0, 1}, {1, 4}), note_at(0.2f, 0.49f, 62, {1, 4}, {1, 4}),
             note_at(0.32f, 0.48f, 64, {1, 2}, {1, 4}), note_at(0.4f, 0.47f, 65, {3, 4}, {1, 4})};
  // Time and x at which each bar starts: the second begins at 1/2 and x 0.3. Length changes stop
  // at these times, and inserted notes are placed by them.
  r.measure_starts = {{0, {0, 1}, 0.1f}, {0, {1, 2}, 0.3f}};
  r.length = {1, 1};
  return r;
}

// An edit that names a place but changes nothing yet. The lambdas below take it by value and
// return it with one more setting, so they can be nested.
NoteEdit edit_at(float x, float y) {
  NoteEdit e;
  e.x = x;
  e.y = y;
  return e;
}

TEST(RegionEdits, NoteEditsByTable) {
  auto erase = [](NoteEdit e) {
    e.erase = true;
    return e;
  };
  auto shift = [](NoteEdit e, std::int8_t s) {
    e.semitones = s;
    return e;
  };
  auto limit = [](NoteEdit e, float to) {
    e.has_limit = true;
    e.limit_x = to;
    return e;
  };
  auto length = [](NoteEdit e, Frac f) {
    e.has_length = true;
    e.length = f;
    return e;
  };
  NoteEdit other_page = erase(edit_at(0.12f, 0.5f));
  other_page.page = 1;
  // Raises everything on the line from x 0.12 up to 0.4 by a semitone: 60, 62 and 64 become 61, 63
  // and 65, while the 65 at exactly 0.4 stays.
  NoteEdit same_line = shift(limit(edit_at(0.12f, 0.5f), 0.4f), 1);
  RegionRead line = two_bars();
  for (PassageNote& n : line.notes) n.y = 0.5f;  // all four on one line, the last exactly at the limit
  struct Case {
    std::string name;
    RegionRead region;
    std::vector<NoteEdit> edits;
    std::vector<Heard> expected;
  };
  // Edits add up in list order, so raises of 1 and 2 turn 60 into 63. Pitches are held in range:
  // 60 - 100 gives 0 and 62 + 100 gives 127. A new length moves the later notes of the same bar by
  // the difference: cutting the first quarter to 1/8 brings 62 from 1/4 to 1/8, and stretching 64
  // to 3/8 takes 65 from 3/4 to 7/8 at its full length, even past the end of the bar. In both
  // cases the other bar stays put.
  const std::vector<Case> cases = {
      {"erase one note",
       two_bars(),
       {erase(edit_at(0.2f, 0.49f))},
       {{60, {0, 1}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"other page untouched",
       two_bars(),
       {other_page},
       {{60, {0, 1}, {1, 4}}, {62, {1, 4}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"two edits add up",
       two_bars(),
       {shift(edit_at(0.12f, 0.5f), 1), shift(edit_at(0.12f, 0.5f), 2)},
       {{63, {0, 1}, {1, 4}}, {62, {1, 4}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"limit reaches the line up to but not at limit_x",
       line,
       {same_line},
       {{61, {0, 1}, {1, 4}}, {63, {1, 4}, {1, 4}}, {65, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"pitch clamps at 0 and 127",
       two_bars(),
       {shift(edit_at(0.12f, 0.5f), -100), shift(edit_at(0.2f, 0.49f), 100)},
       {{0, {0, 1}, {1, 4}}, {127, {1, 4}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"shorter note pulls its bar earlier, not the next bar",
       two_bars(),
       {length(edit_at(0.12f, 0.5f), {1, 8})},
       {{60, {0, 1}, {1, 8}}, {62, {1, 8}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
      {"longer note pushes its bar later",
       two_bars(),
       {length(edit_at(0.32f, 0.48f), {3, 8})},
       {{60, {0, 1}, {1, 4}}, {62, {1, 4}, {1, 4}}, {64, {1, 2}, {3, 8}}, {65, {7, 8}, {1, 4}}}},
      {"length edit misses when only the limit reaches",
       two_bars(),
       {length(limit(edit_at(0.1f, 0.5f), 0.3f), {1, 8})},
       {{60, {0, 1}, {1, 4}}, {62, {1, 4}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}},
  };
  for (const Case& c : cases) {
    RegionRead r = c.region;
    // The page can be blank because edits of notes already read work on the region alone; only
    // inserted notes look up a measure on it.
    apply_note_patches(0, PageNotation{}, r, c.edits, {});
    EXPECT_EQ(heard(r), c.expected) << c.name;
  }
}

TEST(RegionEdits, LengthChangesTheChordOnceAndNeverMovesBeforeTheStart) {
  RegionRead r = two_bars();
  // A chord on the first beat and a note of another voice at 1/4.
  r.notes.push_back(note_at(0.12f, 0.45f, 67, {0, 1}, {1, 4}));
  // Starts at the same time as 62 but in voice 1. Lengthening the chord moves 62 by 1/4 to 1/2 and
  // must leave this note at 1/4.
  r.notes.push_back(note_at(0.2f, 0.44f, 71, {1, 4}, {1, 4}, 1));
  NoteEdit e = edit_at(0.12f, 0.5f);
  e.has_length = true;
  e.length = {1, 2};
  // The difference is taken from the length the chord has by then, 1/2 - 1/2 = 0. Adding the first
  // shift a second time would put 62 at 3/4.
  NoteEdit again = e;  // the chord now lasts 1/2: a second edit with the same length changes nothing
  apply_note_patches(0, PageNotation{}, r, std::vector<NoteEdit>{e, again}, {});
  // Only the head at y 0.5 was named, yet 67 of the same chord gets the new length too. The notes
  // come back ordered by onset, which puts 71 ahead of the moved 62.
  EXPECT_EQ(heard(r), (std::vector<Heard>{{60, {0, 1}, {1, 2}},
                                          {67, {0, 1}, {1, 2}},
                                          {71, {1, 4}, {1, 4}},
                                          {62, {1, 2}, {1, 4}},
                                          {64, {1, 2}, {1, 4}},
                                          {65, {3, 4}, {1, 4}}}));

  RegionRead shorter = two_bars();
  shorter.notes[1].onset = {1, 16};  // a note closer to the start than the cut
  NoteEdit cut = edit_at(0.12f, 0.5f);
  cut.has_length = true;
  cut.length = {1, 16};
  // Makes the cut larger than the next note's onset: from 1/2 to 1/16 is 7/16 less, which would
  // take the note at 1/16 to -3/8, so it is held at 0.
  shorter.notes[0].duration = {1, 2};
  apply_note_patches(0, PageNotation{}, shorter, std::vector<NoteEdit>{cut}, {});
  EXPECT_EQ(shorter.notes[1].onset, (Frac{0, 1}));
}

TEST(RegionEdits, MovedHeadAndUnreadPitchesWithoutEdits) {
  RegionRead r = two_bars();
  NoteEdit move = edit_at(0.2f, 0.49f);
  // Height and pitch are set independently: the head moves to y 0.46 and the pitch follows
  // `semitones` alone, 62 + 5 = 67.
  move.has_new_y = true;
  move.new_y = 0.46f;
  move.semitones = 5;
  apply_note_patches(0, PageNotation{}, r, std::vector<NoteEdit>{move}, {});
  EXPECT_FLOAT_EQ(r.notes[1].y, 0.46f);
  EXPECT_EQ(r.notes[1].pitch, 67);

  RegionRead high = two_bars();
  high.notes[0].pitch = 200;
  // Puts the notes out of time order. Even a call without any edits has to sort them by onset
  // again and bring the pitch of 200 down to 127.
  std::swap(high.notes[0], high.notes[3]);
  apply_note_patches(0, PageNotation{}, high, {}, {});
  EXPECT_EQ(heard(high), (std::vector<Heard>{
                             {127, {0, 1}, {1, 4}}, {62, {1, 4}, {1, 4}}, {64, {1, 2}, {1, 4}}, {65, {3, 4}, {1, 4}}}));
}

TEST(RegionEdits, InsertedNotesFindTheirBarAndClef) {
  PageNotation page = region_fixtures::page_of({{0.45f, 0}});
  Measure first;
  first.x0 = 0.1f;
  first.clef = Clef::G;
  Measure second;
  second.x0 = 0.3f;
  second.clef = Clef::F;
  page.measures = {first, second};
  // `anchor` is the left edge of the bar the note belongs to and `onset` is counted from that
  // bar's start, which is why it is signed. The head itself lies 0.05 further right, so x and
  // anchor are not interchangeable.
  auto inserted = [](float anchor, SignedFrac onset, std::uint8_t pitch) {
    InsertedNote n;
    n.staff = 0;
    n.onset = onset;
    n.duration = {1, 8};
    n.x = anchor + 0.05f;
    n.y = 0.46f;
    n.anchor_x = anchor;
    n.pitch = pitch;
    return n;
  };
  InsertedNote other_staff = inserted(0.1f, {0, 1}, 50);
  other_staff.staff = 3;
  // Two of the four find a place. 70 goes to the bar at x 0.3, at 1/2 + 1/8 = 5/8, and 72 to the
  // first bar. No bar starts at 0.5 and none is on staff 3, so those two are dropped without an
  // error.
  const std::vector<InsertedNote> notes = {inserted(0.3f, {1, 8}, 70), inserted(0.5f, {0, 1}, 71), other_staff,
                                           inserted(0.1f, {-1, 4}, 72)};
  RegionRead r = two_bars();
  apply_note_patches(0, page, r, {}, notes);
  ASSERT_EQ(r.notes.size(), 6u);
  // The note already there stays ahead of the inserted one that starts at the same time.
  EXPECT_EQ(heard(r)[0], (Heard{60, {0, 1}, {1, 4}}));
  EXPECT_EQ(heard(r)[1], (Heard{72, {0, 1}, {1, 8}}));  // before its bar: held at the start
  EXPECT_EQ(heard(r)[4], (Heard{70, {5, 8}, {1, 8}}));
  // The clef comes from the measure the note was anchored to, F for the second bar and G for the
  // first.
  EXPECT_EQ(r.notes[4].clef, Clef::F);
  EXPECT_EQ(r.notes[1].clef, Clef::G);
  EXPECT_FALSE(r.notes[4].mark);

  RegionRead no_bars = two_bars();
  // With no bar starts there is no time to count an onset from, so nothing is inserted and the
  // four notes remain.
  no_bars.measure_starts.clear();
  apply_note_patches(0, page, no_bars, {}, notes);
  EXPECT_EQ(no_bars.notes.size(), 4u);
}

// The leading zeros are the page and the staff; the two points have to lie on the heads where the
// slur begins and ends.
SlurEdit slur(float from_x, float from_y, float to_x, float to_y) { return {0, 0, from_x, from_y, to_x, to_y}; }

TEST(RegionEdits, SlursAndTiesByTable) {
  // Two notes of pitch 60, the second starting at 1/4 just as the first ends, are what makes a
  // slur edit a tie. The two variants each break one condition: `gap` leaves 1/8 of silence
  // between them, and `ornamented` puts a mark on the first.
  RegionRead same_pitch = two_bars();
  same_pitch.notes[1].pitch = 60;
  RegionRead gap = same_pitch;
  gap.notes[1].onset = {3, 8};
  RegionRead ornamented = same_pitch;
  ornamented.notes[0].mark = Ornamentation{};
  struct Case {
    std::string name;
    RegionRead region;
    SlurEdit edit;
    std::size_t notes;
    std::vector<bool> slurred_in, joined;
  };
  // A slur sets `slurred_in` on each note after its first and `joined_to_next` on each before its
  // last, so over four notes the flags are offset by one. With a gap the second note is still
  // slurred in, but the first is not joined, since the next does not begin where it ends. A slur
  // with both ends 0.03 away from the nearest heads changes nothing.
  const std::vector<Case> cases = {
      {"tie merges", same_pitch, slur(0.12f, 0.5f, 0.2f, 0.49f), 3, {false, false, false}, {false, false, false}},
      {"different pitch slurs",
       two_bars(),
       slur(0.12f, 0.5f, 0.2f, 0.49f),
       4,
       {false, true, false, false},
       {true, false, false, false}},
      {"gap slurs", gap, slur(0.12f, 0.5f, 0.2f, 0.49f), 4, {false, true, false, false}, {false, false, false, false}},
      {"ornament slurs",
       ornamented,
       slur(0.12f, 0.5f, 0.2f, 0.49f),
       4,
       {false, true, false, false},
       {true, false, false, false}},
      {"slur over four notes",
       two_bars(),
       slur(0.12f, 0.5f, 0.4f, 0.47f),
       4,
       {false, true, true, true},
       {true, true, true, false}},
      {"both ends missing",
       two_bars(),
       slur(0.15f, 0.5f, 0.17f, 0.49f),
       4,
       {false, false, false, false},
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    RegionRead r = c.region;
    apply_slur_patches(0, r, std::vector<SlurEdit>{c.edit});
    ASSERT_EQ(r.notes.size(), c.notes) << c.name;
    std::vector<bool> in, joined;
    for (const PassageNote& n : r.notes) {
      in.push_back(n.slurred_in);
      joined.push_back(n.joined_to_next);
    }
    EXPECT_EQ(in, c.slurred_in) << c.name;
    EXPECT_EQ(joined, c.joined) << c.name;
    // The merged note lasts for both, 1/4 + 1/4 = 1/2. The flags alone would not show whether the
    // second note was absorbed or merely removed.
    if (c.name == "tie merges") {
      EXPECT_EQ(r.notes[0].duration, (Frac{1, 2}));
    }
  }
}

// The first system of an engraved LilyPond page, read and corrected: one note
// erased, one raised a semitone, and the first two notes tied once the second
// has been brought to the first one's pitch.
TEST(RegionEdits, CorrectionsOfAnEngravedRegion) {
  const auto bytes = testing::read_fixture("ly_ties.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading reading = read_notation(*score);
  ASSERT_FALSE(reading.pages.empty());
  const PageNotation& page = reading.pages.front();
  ASSERT_FALSE(page.staves.empty());
  const Staff& staff = page.staves.front();
  // Takes in the first staff across the full page width, with a margin of 0.01 above and below.
  const Rect first_line{0, staff.top - 0.01f, 1, staff.bottom + 0.01f};
  auto region = read_region(page, first_line, RegionMode::Strict);
  ASSERT_TRUE(region);
  ASSERT_GE(region->notes.size(), 4u);
  // An unchanged copy: `a`, `b` and `c` refer into it, so they keep the positions and values as
  // read while `r` is edited and loses notes.
  const RegionRead read = *region;
  const PassageNote& a = read.notes[0];
  const PassageNote& b = read.notes[1];
  const PassageNote& c = read.notes[2];

  NoteEdit bring = edit_at(b.x, b.y);
  // Computed in int because the difference may be negative; the pitches themselves are unsigned
  // bytes.
  bring.semitones = static_cast<std::int8_t>(int(a.pitch) - int(b.pitch));
  NoteEdit erase = edit_at(c.x, c.y);
  erase.erase = true;
  NoteEdit fit = edit_at(a.x, a.y);  // the first note ends where the second begins
  fit.has_length = true;
  fit.length = subtract_frac(b.onset, a.onset).value();
  RegionRead r = read;
  // All three go in one call. They are matched by position and not by index, so erasing the third
  // note does not upset the others.
  apply_note_patches(0, page, r, std::vector<NoteEdit>{bring, erase, fit}, {});
  EXPECT_EQ(r.notes.size(), read.notes.size() - 1);
  // Equal pitches that touch are merged, so the count falls by one more, to two below the reading.
  apply_slur_patches(0, r, std::vector<SlurEdit>{{0, a.staff, a.x, a.y, b.x, b.y}});
  ASSERT_EQ(r.notes.size(), read.notes.size() - 2);
  EXPECT_EQ(r.notes[0].pitch, a.pitch);
  // The tied note runs from the first onset to the end of the second note: the distance between
  // the onsets plus the second duration.
  EXPECT_EQ(r.notes[0].duration, add_frac(subtract_frac(b.onset, a.onset).value(), b.duration).value());
}

}  // namespace
}  // namespace tolvarine::score_reader
