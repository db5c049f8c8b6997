/*
 * Pins down how one read bar becomes written voices with chords, rests, ties and tuplet brackets,
 * or an error where no notation fits. Bars are put together by hand, passed to build_bar_content
 * and flattened to a short string, so that a table row shows input and result side by side. Marks,
 * graces and drum heads are not part of that string and are compared field by field. Quantising,
 * which offers a simplified bar, has its own tables. The last test sends bars read from engraved
 * pages through the same builder and checks that each voice fills its bar.
 */
#include "tolvarine/score_reader/musicxml/bar_content.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notation_test_support.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using Kind = BarContentError::Kind;

// Onset and length are fractions of a whole note, so {1, 4} is a quarter and {1, 12} a triplet
// eighth.
NoteEvent note(std::uint8_t midi, Frac onset, Frac dur, std::uint8_t voice = 1) { return {midi, onset, dur, voice}; }

// A bar of the given notes; each gets a step of its own and a head at (i, 0).
MeasureMusic bar(Frac length, std::vector<NoteEvent> notes, std::vector<NoteEvent> held = {},
                 std::vector<NoteEvent> tied = {}) {
  // Steps and heads are parallel to their note lists: entry i describes note i. The three lists
  // start their steps at 30, 20 and 40, so a step in a result tells which list it came from.
  MeasureMusic m;
  m.length = length;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    m.written.steps.push_back(30 + static_cast<std::int32_t>(i));
    m.heads.push_back({static_cast<float>(i), 0});
  }
  // Held heads lie at y = 10, so that they never coincide with the heads of the bar's own notes at
  // y = 0.
  for (std::size_t i = 0; i < held.size(); ++i) {
    m.written.held_steps.push_back(20 + static_cast<std::int32_t>(i));
    m.held_heads.push_back({static_cast<float>(i), 10});
  }
  for (std::size_t i = 0; i < tied.size(); ++i) m.written.tied_steps.push_back(40 + static_cast<std::int32_t>(i));
  // The lists are moved last because the loops above still need their sizes.
  m.notes = std::move(notes);
  m.held = std::move(held);
  m.tied = std::move(tied);
  return m;
}

// Takes its bar by value and returns the changed copy, so it can be wrapped around a call of bar
// inside a table. The flag lets a length with no single value be split: 5/8 becomes a half tied to
// an eighth.
MeasureMusic unbarred(MeasureMusic m) {
  m.written.unbarred = true;
  return m;
}

// Prints the fraction as it is stored, without reducing it: {0, 1} gives "0", {5, 8} gives "5/8"
// and {2, 8} would stay "2/8".
std::string frac_text(Frac f) {
  return f.den == 1 ? std::to_string(f.num) : std::to_string(f.num) + "/" + std::to_string(f.den);
}

// One event as "notes@onset value": notes are "r" for a rest, "R" for the
// bar rest, else the pitches with "-" for a tie stop and "~" for a tie start;
// the value is its type, a dot per dot, "*a:n" for a tuplet and the bracket
// mark ("<" start, ">" stop, "<>" both); a bracket of nested groups adds its
// number and, at its start, the ratio it shows ("<1(3:2)", ">2").
std::string event_text(const BarEvent& e) {
  // The event's duration, the steps and the marks of its notes are not printed. Two events that
  // differ in those alone give the same text, so such differences need a check of their own.
  std::string s;
  if (e.notes.empty()) s = e.measure_rest ? "R" : "r";
  for (std::size_t i = 0; i < e.notes.size(); ++i) {
    if (i) s += ",";
    s += (e.notes[i].tie_stop ? "-" : "") + std::to_string(e.notes[i].midi) + (e.notes[i].tie_start ? "~" : "");
  }
  s += "@" + frac_text(e.onset) + " ";
  // Without a value there is no type, dot or tuplet to print, and reading the value further down
  // would be invalid.
  if (!e.value) return s + "none";
  s += note_type_name(e.value->type);
  s += std::string(e.value->dots, '.');
  if (e.value->tuplet)
    s += "*" + std::to_string(e.value->tuplet->actual) + ":" + std::to_string(e.value->tuplet->normal);
  // Simple groups set the event's own mark and nested ones fill the list below, as the table
  // shows: a plain triplet starts with "<", a nested one with "<1(3:2)".
  if (e.tuplet_mark == TUPLET_START) s += " <";
  if (e.tuplet_mark == TUPLET_STOP) s += " >";
  if (e.tuplet_mark == TUPLET_START_STOP) s += " <>";
  // One event can carry several of these marks. A note that closes the inner and the outer group
  // together gives ">2 >1", inner first.
  for (const TupletBracket& b : e.nested_brackets) {
    s += b.mark == TUPLET_START ? " <" : b.mark == TUPLET_STOP ? " >" : " <>";
    s += std::to_string(b.number);
    if (b.mark != TUPLET_STOP) s += "(" + std::to_string(b.shown.actual) + ":" + std::to_string(b.shown.normal) + ")";
  }
  return s;
}

// Voices joined by " || ", events by " | "; an error as "error N" (with
// its length for kind 9).
std::string content_text(const Result<std::vector<BarVoice>, BarContentError>& content) {
  // An error is printed with its number from the enumeration, so reordering the kinds changes the
  // texts expected in the table.
  if (!content) {
    std::string s = "error " + std::to_string(content.error().kind);
    if (content.error().kind == Kind::UnwritableLength) s += " " + frac_text(content.error().length);
    return s;
  }
  std::string s;
  for (std::size_t v = 0; v < content->size(); ++v) {
    if (v) s += " || ";
    for (std::size_t e = 0; e < (*content)[v].size(); ++e) s += (e ? " | " : "") + event_text((*content)[v][e]);
  }
  return s;
}

// Every voice runs from 0 to the bar length without gaps or overlaps.
void expect_covers(const std::vector<BarVoice>& voices, Frac length, const std::string& where) {
  for (const BarVoice& v : voices) {
    // Running end of the events seen so far. For a half note and a half rest it goes 0, 1/2, 1; a
    // gap or an overlap shows as an onset that differs from it.
    Frac at{0, 1};
    for (const BarEvent& e : v) {
      EXPECT_EQ(compare_frac(e.onset, at), 0) << where << " event at " << frac_text(e.onset);
      // A bar rest is left out because it stands for the bar whatever its length: an empty 5/8 bar
      // has no value at all. For the others the written value, with dots and tuplet, must last as
      // long as the event.
      if (e.value && !e.measure_rest) {
        EXPECT_EQ(value_duration(*e.value), e.duration) << where;
      }
      at = frac_ops::add(at, e.duration);
    }
    // Catches a voice that stops early or runs over, which the comparison of onsets cannot see
    // after the last event.
    EXPECT_EQ(compare_frac(at, length), 0) << where << " ends at " << frac_text(at);
  }
}

// Nine 32nds of a 9:8 group from midi 60 up, filling a quarter.
std::vector<NoteEvent> nine_32nds() {
  // A 32nd in a 9:8 group lasts 1/32 * 8/9 = 1/36, and nine of them make 1/4. Onsets are reduced,
  // so the fourth note is at 1/12 and not at 3/36.
  std::vector<NoteEvent> notes;
  for (std::uint32_t k = 0; k < 9; ++k)
    notes.push_back(note(static_cast<std::uint8_t>(60 + k), reduce_frac(k, 36), {1, 36}));
  return notes;
}

// Rows fall into writable bars, whose text lists the voices in order of voice number, and refused
// ones. Error 9 is a length no value writes, 10 a voice whose notes collide, differ in length at
// one onset or pass the bar's end, 11 a tied piece that does not match exactly one note, and 12 a
// tuplet group that stays open.
TEST(BarContent, VoicesChordsRestsTiesAndBrackets) {
  struct Case {
    const char* name;
    MeasureMusic music;
    std::string expected;
    // One flag per note, the bar's notes first and the held ones after them: with one of each,
    // {false, true} ties the held note out. An empty list means no ties out.
    std::vector<bool> tie_out = {};
    // Leaves the tie stop off held notes, for a bar whose predecessor is not there to tie from.
    bool no_tie_in = false;
  };
  // Nested groups multiply their ratios: a triplet inside a triplet is 9:4, and a 16th in it lasts
  // 1/16 * 4/9 = 1/36. Groups are filled up with rests of their own kind where possible: after 3/4
  // of a triplet bar the remaining quarter is written as a dotted quarter, 3/8 * 2/3 = 1/4. A 3/16
  // note at that place would need 9/32, which no value writes, hence error 12. In the 21/68 bars,
  // 1/17 is left beside the quarter and cannot be written as a rest.
  const Case cases[] = {
      {"empty bar", bar({1, 1}, {}), "R@0 whole"},
      {"empty 5/8 bar has no value", bar({5, 8}, {}), "R@0 none"},
      {"held note ties in", bar({1, 1}, {}, {note(60, {0, 1}, {1, 2})}), "-60@0 half | r@1/2 half"},
      {"tie in not written", bar({1, 1}, {}, {note(60, {0, 1}, {1, 2})}), "60@0 half | r@1/2 half", {}, true},
      {"held note's flag follows the bar's notes",
       bar({1, 1}, {note(64, {1, 2}, {1, 2})}, {note(60, {0, 1}, {1, 2})}),
       "-60~@0 half | 64@1/2 half",
       {false, true}},
      {"note tied out", bar({1, 1}, {note(60, {0, 1}, {1, 1})}), "60~@0 whole", {true}},
      {"dotted half written as half and tied quarter",
       bar({3, 4}, {note(60, {0, 1}, {3, 4})}, {}, {note(60, {1, 2}, {1, 4})}), "60~@0 half | -60@1/2 quarter"},
      {"one tied piece claimed by two notes",
       bar({1, 1}, {note(60, {0, 1}, {1, 1}), note(60, {0, 1}, {1, 1}, 2)}, {}, {note(60, {1, 2}, {1, 2})}),
       "error 11"},
      {"tied piece no note claims", bar({1, 1}, {note(60, {0, 1}, {1, 1})}, {}, {note(62, {1, 2}, {1, 2})}),
       "error 11"},
      {"tied piece stored unreduced", bar({1, 2}, {note(60, {0, 1}, {1, 2})}, {}, {note(60, {1, 4}, {2, 8})}),
       "error 11"},
      {"tied piece short of the note's end", bar({1, 1}, {note(60, {0, 1}, {1, 1})}, {}, {note(60, {1, 2}, {1, 4})}),
       "error 11"},
      {"5/8 piece in a barred bar", bar({5, 8}, {note(60, {0, 1}, {5, 8})}), "error 9 5/8"},
      {"5/8 piece in an unbarred bar", unbarred(bar({5, 8}, {note(60, {0, 1}, {5, 8})})),
       "60~@0 half | -60@1/2 eighth"},
      {"unbarred split keeps the tie out",
       unbarred(bar({5, 8}, {note(60, {0, 1}, {5, 8})})),
       "60~@0 half | -60~@1/2 eighth",
       {true}},
      {"note of no length in an unbarred bar", unbarred(bar({1, 1}, {note(60, {0, 1}, {0, 1})})), "error 9 0"},
      {"gap no value writes", bar({21, 68}, {note(60, {1, 17}, {1, 4})}), "error 9 1/17"},
      {"rest of the bar no value writes", bar({21, 68}, {note(60, {0, 1}, {1, 4})}), "error 9 1/17"},
      {"voice 2 read first", bar({1, 1}, {note(48, {0, 1}, {1, 2}, 2), note(60, {0, 1}, {1, 1}, 1)}),
       "60@0 whole || 48@0 half | r@1/2 half"},
      {"chord of two lengths", bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(64, {0, 1}, {1, 4})}), "error 10"},
      {"unison and lowest first",
       bar({1, 1}, {note(67, {0, 1}, {1, 1}), note(60, {0, 1}, {1, 1}), note(60, {0, 1}, {1, 1})}), "60,60,67@0 whole"},
      {"voice past the bar", bar({1, 2}, {note(60, {0, 1}, {1, 1})}), "error 10"},
      {"chord before the previous ends", bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(62, {1, 4}, {1, 4})}), "error 10"},
      {"voice stopping early", bar({1, 1}, {note(60, {0, 1}, {1, 4})}), "60@0 quarter | r@1/4 quarter | r@1/2 half"},
      {"gap before a chord", bar({1, 1}, {note(60, {3, 4}, {1, 4})}), "r@0 half | r@1/2 quarter | 60@3/4 quarter"},
      {"three triplet eighths",
       bar({1, 4}, {note(60, {0, 1}, {1, 12}), note(62, {1, 12}, {1, 12}), note(64, {1, 6}, {1, 12})}),
       "60@0 eighth*3:2 < | 62@1/12 eighth*3:2 | 64@1/6 eighth*3:2 >"},
      {"triplet quarter and eighth", bar({1, 4}, {note(60, {0, 1}, {1, 6}), note(62, {1, 6}, {1, 12})}),
       "60@0 quarter*3:2 < | 62@1/6 eighth*3:2 >"},
      {"lone triplet quarter ends the voice", bar({5, 12}, {note(60, {0, 1}, {1, 4}), note(62, {1, 4}, {1, 6})}),
       "error 12"},
      {"plain rest inside a triplet group", bar({1, 1}, {note(60, {0, 1}, {2, 3}), note(62, {2, 3}, {1, 12})}),
       "60@0 whole*3:2 < | 62@2/3 eighth*3:2 | r@3/4 quarter.*3:2 >"},
      {"triplet eighth whose group's rests are a gap to the bar's end", bar({1, 1}, {note(66, {1, 4}, {1, 12})}),
       "r@0 quarter | 66@1/4 eighth*3:2 < | r@1/3 eighth*3:2 | r@5/12 eighth*3:2 > | r@1/2 half"},
      {"longa and breve", bar({6, 1}, {note(60, {0, 1}, {4, 1}), note(62, {4, 1}, {2, 1})}), "60@0 long | 62@4 breve"},
      {"dotted longa", bar({6, 1}, {note(60, {0, 1}, {6, 1})}), "60@0 long."},
      {"empty bar of a longa", bar({4, 1}, {}), "R@0 long"},
      {"nine 32nds in the time of eight", bar({1, 4}, nine_32nds()),
       "60@0 32nd*9:8 < | 61@1/36 32nd*9:8 | 62@1/18 32nd*9:8 | 63@1/12 32nd*9:8 | 64@1/9 32nd*9:8 | "
       "65@5/36 32nd*9:8 | 66@1/6 32nd*9:8 | 67@7/36 32nd*9:8 | 68@2/9 32nd*9:8 >"},
      {"seven quarters in the time of four closed by the group's rests",
       bar({1, 1}, {note(60, {0, 1}, {1, 7}), note(62, {1, 7}, {1, 7}), note(64, {2, 7}, {1, 7}),
                    note(65, {3, 7}, {1, 7}), note(67, {4, 7}, {1, 7})}),
       "60@0 quarter*7:4 < | 62@1/7 quarter*7:4 | 64@2/7 quarter*7:4 | 65@3/7 quarter*7:4 | 67@4/7 quarter*7:4 | "
       "r@5/7 quarter*7:4 | r@6/7 quarter*7:4 >"},
      {"five 16ths in the time of six",
       bar({3, 8}, {note(60, {0, 1}, {3, 40}), note(62, {3, 40}, {3, 40}), note(64, {3, 20}, {3, 40}),
                    note(65, {9, 40}, {3, 40}), note(67, {3, 10}, {3, 40})}),
       "60@0 16th*5:6 < | 62@3/40 16th*5:6 | 64@3/20 16th*5:6 | 65@9/40 16th*5:6 | 67@3/10 16th*5:6 >"},
      {"triplet 16ths inside a triplet of eighths",
       bar({1, 4}, {note(60, {0, 1}, {1, 12}), note(62, {1, 12}, {1, 36}), note(64, {1, 9}, {1, 36}),
                    note(65, {5, 36}, {1, 36}), note(67, {1, 6}, {1, 12})}),
       "60@0 eighth*3:2 <1(3:2) | 62@1/12 16th*9:4 <2(3:2) | 64@1/9 16th*9:4 | 65@5/36 16th*9:4 >2 | "
       "67@1/6 eighth*3:2 >1"},
      {"triplet 16ths inside a quintuplet of eighths, then the quintuplet's own",
       bar({1, 2}, {note(60, {0, 1}, {1, 10}), note(62, {1, 10}, {1, 30}), note(64, {2, 15}, {1, 30}),
                    note(65, {1, 6}, {1, 30}), note(67, {1, 5}, {1, 10}), note(69, {3, 10}, {1, 10}),
                    note(71, {2, 5}, {1, 10})}),
       "60@0 eighth*5:4 <1(5:4) | 62@1/10 16th*15:8 <2(3:2) | 64@2/15 16th*15:8 | 65@1/6 16th*15:8 >2 | "
       "67@1/5 eighth*5:4 | 69@3/10 eighth*5:4 | 71@2/5 eighth*5:4 >1"},
      {"group inside closing with the outer one",
       bar({1, 4}, {note(60, {0, 1}, {1, 12}), note(62, {1, 12}, {1, 12}), note(64, {1, 6}, {1, 36}),
                    note(65, {7, 36}, {1, 36}), note(67, {2, 9}, {1, 36})}),
       "60@0 eighth*3:2 <1(3:2) | 62@1/12 eighth*3:2 | 64@1/6 16th*9:4 <2(3:2) | 65@7/36 16th*9:4 | "
       "67@2/9 16th*9:4 >2 >1"},
      {"group inside left open by the outer group's note",
       bar({2, 9}, {note(60, {0, 1}, {1, 12}), note(62, {1, 12}, {1, 36}), note(64, {1, 9}, {1, 36}),
                    note(65, {5, 36}, {1, 12})}),
       "error 12"},
      {"plain note with no triplet value inside a group",
       bar({15, 16}, {note(60, {0, 1}, {2, 3}), note(62, {2, 3}, {1, 12}), note(64, {3, 4}, {3, 16})}), "error 12"},
  };
  // No marks are passed, so the result depends on the music and the two tie settings alone.
  for (const Case& c : cases)
    EXPECT_EQ(content_text(build_bar_content(c.music, c.tie_out, c.no_tie_in, NoteMarks{})), c.expected) << c.name;
}

TEST(BarContent, CheckingABarNeverTiesIn) {
  // The bar holds nothing but a note carried over from before, and the check still accepts it.
  const MeasureMusic held = bar({1, 1}, {}, {note(60, {0, 1}, {1, 1})});
  ASSERT_TRUE(check_bar_writable(held));
  EXPECT_EQ(content_text(build_bar_content(held, {}, true, {})), "60@0 whole");
  // The error names the length that could not be written, so the whole value is compared. For the
  // overlap below, the kind is enough.
  EXPECT_EQ(check_bar_writable(bar({5, 8}, {note(60, {0, 1}, {5, 8})})).error(),
            (BarContentError{Kind::UnwritableLength, {5, 8}}));
  EXPECT_EQ(check_bar_writable(bar({1, 2}, {note(60, {0, 1}, {1, 1})})).error().kind, Kind::VoiceOverlap);
}

TEST(BarContent, MarksRideOnTheFirstPieceOfAPlayedNoteOnly) {
  // The entries are keyed by the note's place in the bar's own list. Key 0 is therefore the played
  // note at midi 60, not the held one, although that is also the first of its list.
  NoteMarks marks;
  marks.technical = {{{0, {{0, "3"}}}}};
  marks.slurs = {{{0, {SlurEnd{1, 1, 1}}}}};
  marks.lyrics = {{{0, {LyricMark{"la", false, 0, 1}}}}};
  marks.articulations = {{{0, {"staccato"}}}};
  marks.wedges = {{{0, {WedgeMark{"crescendo", false}}}}};
  marks.dynamics = {{{0, "p"}}};
  marks.chords = {{{0, ChordRead{}}}};
  const Ornamentation trill{OrnamentKind::Trill, false, 62, 59};

  struct Case {
    const char* name;
    MeasureMusic music;
    std::int32_t later_step;  // of the second piece
  };
  // Both bars give the upper voice two pieces by different routes: here a stored tied piece splits
  // 3/4 into a half and a quarter, below the builder itself splits 5/8 into a half and an eighth.
  // The held note in voice 2 shows that marks do not spill over to the other list.
  MeasureMusic tied = bar({3, 4}, {note(60, {0, 1}, {3, 4})}, {note(48, {0, 1}, {3, 4}, 2)},
                          {note(60, {1, 2}, {1, 4})});
  MeasureMusic split = unbarred(bar({5, 8}, {note(60, {0, 1}, {5, 8})}, {note(48, {0, 1}, {5, 8}, 2)}));
  // Must run before the table is filled, since the table copies both bars.
  for (MeasureMusic* m : {&tied, &split}) {
    m->ornaments.push_back({0, trill});
    m->graces.push_back({0, 62, false, {}});
  }
  // The later step differs by route: a stored tied piece brings its own step, 40, while a piece
  // split off by the builder repeats the note's step, 30.
  const Case cases[] = {{"tied pieces", tied, 40}, {"unbarred split", split, 30}};
  for (const Case& c : cases) {
    const auto content = build_bar_content(c.music, {}, true, marks);
    ASSERT_TRUE(content) << c.name;
    ASSERT_EQ(content->size(), 2U) << c.name;
    const BarVoice& upper = (*content)[0];
    // Two pieces are required before they are indexed below; stopping here keeps the test from
    // reading past the end.
    ASSERT_EQ(upper.size(), 2U) << c.name;
    const ChordNote& first = upper[0].notes.at(0);
    EXPECT_EQ(first.technical, marks.technical->at(0)) << c.name;
    EXPECT_EQ(first.slurs, marks.slurs->at(0)) << c.name;
    EXPECT_EQ(first.lyrics, marks.lyrics->at(0)) << c.name;
    EXPECT_EQ(first.articulations, marks.articulations->at(0)) << c.name;
    EXPECT_EQ(first.wedges, marks.wedges->at(0)) << c.name;
    EXPECT_EQ(first.dynamic, "p") << c.name;
    EXPECT_TRUE(first.chord) << c.name;
    EXPECT_EQ(first.ornament, trill) << c.name;
    EXPECT_EQ(first.graces.size(), 1U) << c.name;
    EXPECT_EQ(first.step, 30) << c.name;

    // The later piece and the held note keep their pitch and step, nothing else.
    for (const ChordNote& bare : {upper[1].notes.at(0), (*content)[1][0].notes.at(0)}) {
      // Starts from a default note, so any mark that reached the later piece or the held note
      // makes the comparison fail, including kinds not listed above.
      ChordNote expected;
      expected.step = bare.midi == 60 ? c.later_step : 20;
      expected.midi = bare.midi;
      // Ties are taken over from the result, as they differ between the two notes and are the
      // subject of the table of texts.
      expected.tie_stop = bare.tie_stop;
      expected.tie_start = bare.tie_start;
      // The plus turns the 8-bit pitch into an int; otherwise the stream would print it as a
      // character.
      EXPECT_EQ(bare, expected) << c.name << " " << +bare.midi;
    }
  }
}

TEST(BarContent, GracesAreSpelledInTheKeyAndDrumsByTheirHeads) {
  // In F major B flat is a B and F sharp a G flat; without a key they are
  // A sharp and F sharp.
  MeasureMusic m = bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(62, {1, 2}, {1, 2})});
  // The first number is the note the grace belongs to, and the list is deliberately out of order
  // by note. The two graces of note 1 must keep their order, 70 before 66, with the flag of each
  // still on the right one.
  m.graces = {{1, 70, true, {}}, {0, 70, false, {}}, {1, 66, false, {}}};
  struct KeyCase {
    std::optional<std::array<std::int32_t, 7>> key;
    std::vector<GraceNote> of_second;
  };
  // Steps count letters, so the same pitch moves by one between spellings: midi 70 is step 34 as a
  // B and 33 as an A, midi 66 is step 32 as a G and 31 as an F.
  const KeyCase keys[] = {
      {std::array<std::int32_t, 7>{0, 0, 0, 0, 0, 0, -1}, {{34, 70, true}, {32, 66, false}}},
      {std::nullopt, {{33, 70, true}, {31, 66, false}}},
  };
  for (const KeyCase& k : keys) {
    m.written.key = k.key;
    const auto content = build_bar_content(m, {}, false, {});
    ASSERT_TRUE(content);
    EXPECT_EQ((*content)[0][1].notes[0].graces, k.of_second) << k.key.has_value();
    // The grace of the first note stays there in both keys and is not gathered with the others.
    EXPECT_EQ((*content)[0][0].notes[0].graces.size(), 1U);
  }

  // Heads at (0, 0) and (1, 0); a drums list gives the shape found at a
  // head, the normal head (0) elsewhere; no list means pitched (255).
  struct DrumCase {
    std::optional<std::vector<DrumNotehead>> drums;
    std::uint8_t first, second;
  };
  // Heads are matched by position with a small tolerance: 1.000001 still finds the head at 1,
  // while an offset of 0.01 does not. Where two shapes share one place the first of the list wins,
  // so the slash (5) is expected and not the X (1).
  const DrumCase drums[] = {
      {std::nullopt, 255, 255},
      {std::vector<DrumNotehead>{{1.000001F, 0, HeadShape::X}}, 0, 1},
      {std::vector<DrumNotehead>{{0, 0, HeadShape::Slash}, {0, 0, HeadShape::X}, {1, 0.01F, HeadShape::X}}, 5, 0},
  };
  for (const DrumCase& d : drums) {
    m.written.drums = d.drums;
    const auto content = build_bar_content(m, {}, false, {});
    ASSERT_TRUE(content);
    EXPECT_EQ((*content)[0][0].notes[0].display, d.first);
    EXPECT_EQ((*content)[0][1].notes[0].display, d.second);
  }
}

// A candidate puts onsets on 32nds and keeps lengths to plain values, cutting each note at the
// next onset of its voice or at the bar's end.
TEST(BarContent, QuantisedCandidates) {
  struct Case {
    const char* name;
    MeasureMusic music;
    std::optional<std::vector<std::pair<Frac, Frac>>> notes;  // onset and length of each note, then held
  };
  using Notes = std::vector<std::pair<Frac, Frac>>;
  // 49/100 is 15.68 32nds and becomes 16, a half. 63/64 may not land on the bar's end, so it is
  // placed at 31/32 and lasts 1/32. Held notes are cut by their voice too: the whole note in voice
  // 2 ends at that voice's onset at 1/4. No candidate is given where the result could not be
  // written: 1/4 in a 1/3 bar leaves 1/12, a triplet eighth rest whose group would stay open.
  const Case cases[] = {
      {"onset near the half", bar({1, 1}, {note(60, {49, 100}, {1, 2})}), Notes{{{1, 2}, {1, 2}}}},
      {"cut at the bar end", bar({1, 1}, {note(60, {1, 2}, {1, 1})}), Notes{{{1, 2}, {1, 2}}}},
      {"one onset, the shorter length", bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(64, {0, 1}, {1, 4})}),
       Notes{{{0, 1}, {1, 4}}, {{0, 1}, {1, 4}}}},
      {"cut at the next onset of the voice", bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(62, {1, 4}, {1, 4})}),
       Notes{{{0, 1}, {1, 4}}, {{1, 4}, {1, 4}}}},
      {"other voices do not cut",
       bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(48, {1, 4}, {1, 4}, 2)}, {note(55, {0, 1}, {1, 1}, 2)}),
       Notes{{{0, 1}, {1, 2}}, {{1, 4}, {1, 4}}, {{0, 1}, {1, 4}}}},
      {"length shortened to a plain value", bar({1, 1}, {note(60, {0, 1}, {5, 8})}), Notes{{{0, 1}, {1, 2}}}},
      {"onset past the last 32nd", bar({1, 1}, {note(60, {63, 64}, {1, 64})}), Notes{{{31, 32}, {1, 32}}}},
      {"tied pieces", bar({1, 1}, {note(60, {0, 1}, {1, 1})}, {}, {note(60, {1, 2}, {1, 2})}), std::nullopt},
      {"bar shorter than a 32nd", bar({1, 64}, {note(60, {0, 1}, {1, 64})}), std::nullopt},
      {"no plain value fills a third", bar({1, 3}, {note(60, {0, 1}, {1, 3})}), std::nullopt},
      {"a triplet rest left open", bar({1, 3}, {note(60, {0, 1}, {1, 4})}), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto q = quantised_bar_candidate(c.music);
    // Stops the test if one side has a candidate and the other has none; after that, testing one
    // of them is enough before both are read.
    ASSERT_EQ(q.has_value(), c.notes.has_value()) << c.name;
    if (!q) continue;
    Notes got;
    // Played notes before held ones, the order in which the table lists them.
    for (const auto* list : {&q->notes, &q->held})
      for (const NoteEvent& n : *list) got.emplace_back(n.onset, n.dur);
    EXPECT_EQ(got, *c.notes) << c.name;
  }
}

TEST(BarContent, QuantisingKeepsOnlyTiesOutOfNotesThatReachTheEnd) {
  // The second note ends at 1/2 + 31/64 = 63/64, just short of the bar, and reaches the end once
  // quantised. The first ends at 1/2, and midi 64 has no note here at all, so of the three ties
  // only that of 62 is kept.
  MeasureMusic m = bar({1, 1}, {note(60, {0, 1}, {1, 2}), note(62, {1, 2}, {31, 64})});
  m.tied_out = {note(60, {0, 1}, {1, 1}), note(62, {0, 1}, {1, 1}), note(64, {0, 1}, {1, 1})};
  const auto q = quantised_bar_candidate(m);
  ASSERT_TRUE(q);
  ASSERT_EQ(q->tied_out.size(), 1U);
  EXPECT_EQ(q->tied_out[0].midi, 62);
}

// The tie flags the part builder passes for a bar read alone: a note that
// reaches the bar end ties out when the reading carries its pitch on.
std::vector<bool> ties_out(const MeasureMusic& m) {
  std::vector<bool> flags;
  // The order has to be notes, then held, because the builder reads the flags by position. The tie
  // is looked up by pitch alone, after the end has been checked: a half at 1/2 in a 4/4 bar ends
  // at 1 and qualifies, the same note at 0 does not.
  for (const auto* list : {&m.notes, &m.held})
    for (const NoteEvent& n : *list)
      flags.push_back(
          frac_ops::same(frac_ops::add(n.onset, n.dur), m.length) &&
          std::any_of(m.tied_out.begin(), m.tied_out.end(), [&](const NoteEvent& t) { return t.midi == n.midi; }));
  return flags;
}

TEST(BarContent, EngravedBarsBuildAndFillTheirVoices) {
  struct Case {
    const char* file;
    std::size_t bars;      // read bars, all of which build
    std::size_t brackets;  // events that open or close a tuplet bracket
  };
  // The bracket figure counts events, not groups: a group usually gives two, its first and its
  // last, and an event that both opens and closes one counts once.
  const Case cases[] = {
      {"ly_piano.pdf", 8, 0},          {"ly_choir.pdf", 8, 0},        {"ly_voices.pdf", 6, 0},
      {"bars/ly_ties.pdf", 6, 0},      {"ly_tuplets.pdf", 8, 22},     {"abc_triplets.pdf", 7, 16},
      {"bars/ms_triplets.pdf", 6, 14}, {"ms_dense.pdf", 16, 0},       {"parts/ms_winds.pdf", 32, 0},
      {"vrv_piece.pdf", 12, 0},        {"ly_tuplet_rests.pdf", 4, 6},
  };
  for (const Case& c : cases) {
    std::size_t read = 0, built = 0, brackets = 0;
    for (const PageNotation& page : testing::read_fixture_pages(c.file))
      for (std::size_t b = 0; b < page.measures.size(); ++b) {
        const auto& music = page.measures[b].music;
        // Measures without music are skipped before counting, so they appear in neither total.
        if (!music) continue;
        // Counted before the build, so that a bar which fails still shows up as a difference
        // between the two totals.
        ++read;
        const auto content = build_bar_content(*music, ties_out(*music), false, {});
        const std::string where = std::string(c.file) + " bar " + std::to_string(b);
        if (!content) {
          // Records the failure without ending the test, so one run reports every bar of the file
          // that does not build.
          ADD_FAILURE() << where << ": " << content_text(content);
          continue;
        }
        ++built;
        // The expected length is the one read from the page, so this also covers rests the builder
        // added to fill a voice.
        expect_covers(*content, music->length, where);
        for (const BarVoice& v : *content)
          brackets += static_cast<std::size_t>(
              std::count_if(v.begin(), v.end(), [](const BarEvent& e) { return e.tuplet_mark != TUPLET_NONE; }));
      }
    // Guards against a pass with nothing tested: if the reader found no bars, the loops above
    // would check nothing.
    EXPECT_EQ(read, c.bars) << c.file;
    EXPECT_EQ(built, read) << c.file;
    EXPECT_EQ(brackets, c.brackets) << c.file;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
