/*
 * Checks the MusicXML text that `write_event` and `write_grace_notes` print, and the signs that
 * `measure_accidentals` chooses for a bar. Small builders make notes, events and contexts,
 * `written` prints one event, and the result is mostly compared as exact text, so element order
 * and indentation count too. Signs are worked out for a whole bar first and handed to the writer
 * as a map, whose keys must match the position given to `write_event`. Printed fragments also go
 * through a real XML parser by way of `expect_well_formed`.
 */
#include "tolvarine/score_reader/musicxml/note_element.hpp"

#include <gtest/gtest.h>

#include "musicxml/xml_peer.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

// Numbers of the letters within an octave, used in step arithmetic as octave * 7 + letter.
constexpr std::uint8_t C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;
constexpr TupletRatio triplet{3, 2};

// A written head on the letter of `step_class` in `octave` (middle C is C4).
ChordNote note(std::uint8_t step_class, std::int32_t octave, std::uint8_t midi) {
  ChordNote n;
  // G4 gives 4 * 7 + 4 = 32. The sounding key is passed apart from the head, so a test can pair
  // two that do not fit, such as a C4 head with key 66.
  n.step = octave * 7 + step_class;
  n.midi = midi;
  return n;
}

// Setting `display`, even to 0, makes the writer print an unpitched note; `note` leaves the field
// alone and gets a pitch.
ChordNote drum(std::uint8_t step_class, std::int32_t octave, std::uint8_t midi, std::uint8_t display) {
  ChordNote n = note(step_class, octave, midi);
  n.display = display;
  return n;
}

// The fields are the base value, the tuplet ratio and the number of dots. Base 2 prints as half, 3
// as quarter, 4 as eighth and 5 as 16th.
NoteValue quarter() { return {3, std::nullopt, 0}; }

// Onset and duration are fractions of a whole note. `value` can be nullopt, for an event that has
// a duration but no written note value.
BarEvent event(std::vector<ChordNote> notes, Frac onset = {0, 1}, Frac duration = {1, 4},
               std::optional<NoteValue> value = quarter()) {
  BarEvent e;
  e.notes = std::move(notes);
  e.onset = onset;
  e.duration = duration;
  e.value = value;
  return e;
}

// An event without notes is what the writer prints as a rest.
BarEvent rest(Frac onset, Frac duration, std::optional<NoteValue> value = quarter()) {
  return event({}, onset, duration, value);
}

// With one division to the quarter, a default event prints a duration of 1. Tests with shorter
// notes must raise `divisions` to get whole numbers.
EventContext context(std::int32_t key = 0) {
  EventContext c;
  c.divisions = 1;
  c.key = key;
  return c;
}

// The empty position stands for voice 0, event 0, so a map passed here must be keyed for the first
// event of the first voice. With the default empty map chord notes show no sign, while grace notes
// still can, as they are judged against the key.
std::string written(const BarEvent& e, const EventContext& c = context(), const std::vector<BeamValue>& beams = {},
                    const AccidentalMap& accidentals = {}) {
  std::string out;
  write_event(out, e, {}, c, beams, accidentals);
  return out;
}

// The fragment inside a measure of a one-part document, as a real XML
// parser sees it.
void expect_well_formed(const std::string& fragment) {
  const std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n"
      "  <part-list>\n    <score-part id=\"P1\">\n      <part-name>P</part-name>\n    </score-part>\n"
      "  </part-list>\n  <part id=\"P1\">\n    <measure number=\"1\">\n" +
      fragment + "    </measure>\n  </part>\n</score-partwise>\n";
  // The parser judges syntax alone; the order of elements is pinned by the text comparisons in the
  // tests.
  EXPECT_TRUE(xml_peer::Document(doc).well_formed()) << fragment;
}

// The lines of `text` with their indentation, `from` the first that holds it.
bool has_line(const std::string& text, const std::string& line) {
  // The newlines on both sides force a match of the full line, indentation included; the one put
  // before `text` lets its first line match too.
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(NoteElement, TripletChordWithASlurAsTheWriterPrintsIt) {
  // The duration is 1/6 of a whole note, so 1/6 * 4 * 480 = 320 divisions.
  BarEvent e = event({note(G, 4, 67), note(B, 4, 71)}, {0, 1}, {1, 6}, NoteValue{3, triplet, 0});
  // The mark belongs to the event and is printed on the chord's first note alone, as a bracket
  // opens once for a chord.
  e.tuplet_mark = TUPLET_START;
  e.notes[0].slurs = {{1, 1, 1}};
  EventContext c = context(1);
  c.divisions = 480;
  // The map comes from a bar holding just this event, so its keys fit the position that `written`
  // uses. G and B are natural in a key of one sharp, hence no signs.
  const std::string out = written(e, c, {}, measure_accidentals(std::vector<BarVoice>{{e}}, 1));
  EXPECT_EQ(out, R"(      <note>
        <pitch>
          <step>G</step>
          <octave>4</octave>
        </pitch>
        <duration>320</duration>
        <voice>1</voice>
        <type>quarter</type>
        <time-modification>
          <actual-notes>3</actual-notes>
          <normal-notes>2</normal-notes>
        </time-modification>
        <notations>
          <tuplet type="start"/>
          <slur type="start" number="1" placement="above"/>
        </notations>
      </note>
      <note>
        <chord/>
        <pitch>
          <step>B</step>
          <octave>4</octave>
        </pitch>
        <duration>320</duration>
        <voice>1</voice>
        <type>quarter</type>
        <time-modification>
          <actual-notes>3</actual-notes>
          <normal-notes>2</normal-notes>
        </time-modification>
      </note>
)");
  expect_well_formed(out);
}

// Every child of a note at once, in the order MusicXML asks for.
TEST(NoteElement, EveryChildInItsPlace) {
  ChordNote low = note(F, 4, 66);  // F sharp, in C major
  low.tie_stop = true;
  low.tie_start = true;
  // A grace note holds its step, its key and whether it follows the main note. The two flags here
  // send one to the front of the output and the other behind the whole chord.
  low.graces = {{4 * 7 + E, 63, false}, {4 * 7 + G, 67, true}};  // E flat before, G after
  // The fields are start, above and number. A stop prints no placement, so the middle field
  // matters for a start alone: 0 gives "below".
  low.slurs = {{0, 0, 2}, {1, 0, 1}};
  // The neighbours of F are G and E. Key 68 is G sharp and needs a mark above; 64 is E natural and
  // needs none.
  low.ornament = Ornamentation{OrnamentKind::Turn, true, 68, 64};
  // Kind 0 prints as a fingering and kind 2 as a string number, which loses its brackets.
  low.technical = {{0, "1"}, {2, "(2)"}};
  // The fermata is listed first but printed last, since it is an element of its own after
  // `articulations`.
  low.articulations = {"fermata", "accent"};
  // The fields are text, extender line, place in the word and verse. Places 0 to 3 print as
  // single, begin, middle and end.
  low.lyrics = {{"la", true, 1, 1}};
  ChordNote high = note(A, 4, 69);
  // Sits on the upper note, yet is printed on the first one: the chord's lyrics are gathered
  // there.
  high.lyrics = {{"A & B", false, 0, 2}};
  BarEvent e = event({low, high}, {1, 4}, {3, 8}, NoteValue{3, std::nullopt, 1});
  // One mark that prints two elements, the start before the stop.
  e.tuplet_mark = TUPLET_START_STOP;
  EventContext c = context();
  c.voice = 2;
  c.staff = 1;
  c.divisions = 2;
  c.attention = true;
  // Key {1, 3, 0} is voice 1, event 3, note 0, and must match the {1, 3} passed below or the sharp
  // would lose its sign. These indices are independent of `c.voice`, which is the voice number
  // printed.
  const AccidentalMap accidentals = {{{1, 3, 0}, 1}};
  std::string out;
  // Beams go on the chord's first main note; the grace notes and the upper note print none.
  write_event(out, e, {1, 3}, c, {{1, "begin"}, {2, "forward hook"}}, accidentals);
  EXPECT_EQ(out, R"(      <note color="#E0201B">
        <grace slash="yes"/>
        <pitch>
          <step>E</step>
          <alter>-1</alter>
          <octave>4</octave>
        </pitch>
        <voice>2</voice>
        <type>eighth</type>
        <accidental>flat</accidental>
        <staff>1</staff>
      </note>
      <note color="#E0201B">
        <pitch>
          <step>F</step>
          <alter>1</alter>
          <octave>4</octave>
        </pitch>
        <duration>3</duration>
        <tie type="stop"/>
        <tie type="start"/>
        <voice>2</voice>
        <type>quarter</type>
        <dot/>
        <accidental>sharp</accidental>
        <staff>1</staff>
        <beam number="1">begin</beam>
        <beam number="2">forward hook</beam>
        <notations>
          <tied type="stop"/>
          <tied type="start"/>
          <tuplet type="start"/>
          <tuplet type="stop"/>
          <slur type="stop" number="2"/>
          <slur type="start" number="1" placement="below"/>
          <ornaments>
            <delayed-turn/>
            <accidental-mark placement="above">sharp</accidental-mark>
          </ornaments>
          <technical>
            <fingering>1</fingering>
            <string>2</string>
          </technical>
          <articulations>
            <accent/>
          </articulations>
          <fermata/>
        </notations>
        <lyric number="1">
          <syllabic>begin</syllabic>
          <text>la</text>
          <extend/>
        </lyric>
        <lyric number="2">
          <syllabic>single</syllabic>
          <text>A &amp; B</text>
        </lyric>
      </note>
      <note color="#E0201B">
        <chord/>
        <pitch>
          <step>A</step>
          <octave>4</octave>
        </pitch>
        <duration>3</duration>
        <voice>2</voice>
        <type>quarter</type>
        <dot/>
        <staff>1</staff>
      </note>
      <note color="#E0201B">
        <grace slash="yes"/>
        <pitch>
          <step>G</step>
          <octave>4</octave>
        </pitch>
        <voice>2</voice>
        <type>eighth</type>
        <staff>1</staff>
      </note>
)");
  expect_well_formed(out);
}

TEST(NoteElement, AccidentalsOfABar) {
  // `expected` holds entries just for notes that need a sign, keyed by voice, event and note: -1
  // flat, 0 natural, 1 sharp, 2 double sharp. A note missing from the map shows nothing.
  struct Case {
    const char* name;
    std::vector<BarVoice> voices;
    std::int32_t key;
    AccidentalMap expected;
  };
  // Places events on quarter beats, which is what lets the cases interleave two voices.
  auto at = [](std::uint32_t quarter_index, std::vector<ChordNote> notes) {
    return event(std::move(notes), {quarter_index, 4});
  };
  // Takes its note by value, so the caller's note stays untied.
  auto tied = [](ChordNote n) {
    n.tie_stop = true;
    return n;
  };
  // In the first case the key holds F sharp, so the first note needs nothing; F natural differs
  // and gets 0, the next F sharp differs again and gets 1, and F5 is still ruled by the key. In
  // the case with two voices, voice 1 signs its C sharp at beat 0, which also covers voice 0 at
  // beat 2; walking voice 0 to its end first would have put a sign there instead.
  const Case cases[] = {
      {"the key's sharp, a natural, the sharp again, another octave",
       {{at(0, {note(F, 4, 66)}), at(1, {note(F, 4, 65)}), at(2, {note(F, 4, 66)}), at(3, {note(F, 5, 78)})}},
       1,
       {{{0, 1, 0}, 0}, {{0, 2, 0}, 1}}},
      {"a tied note writes nothing yet sets what holds after it",
       {{at(0, {note(F, 4, 66)}), at(1, {note(F, 4, 65)}), at(2, {tied(note(F, 4, 66))}), at(3, {note(F, 4, 66)})}},
       0,
       {{{0, 0, 0}, 1}, {{0, 1, 0}, 0}}},
      {"a tie into a changed alteration still writes nothing",
       {{at(0, {note(B, 4, 70)}), at(1, {tied(note(B, 4, 71))})}},
       0,
       {{{0, 0, 0}, -1}}},
      {"voices are walked by onset, then voice by voice",
       {{at(0, {note(C, 4, 60)}), at(2, {note(C, 4, 61)})}, {at(0, {note(C, 4, 61)}), at(1, {note(C, 4, 61)})}},
       0,
       {{{1, 0, 0}, 1}}},
      {"a chord's notes in list order, one octave at a time",
       {{at(0, {note(E, 4, 63), note(E, 4, 64), note(E, 5, 75)}), at(1, {note(E, 5, 75)})}},
       0,
       {{{0, 0, 0}, -1}, {{0, 0, 1}, 0}, {{0, 0, 2}, -1}}},
      {"a double sharp against the key's sharp",
       {{at(0, {note(C, 5, 74)}), at(1, {note(C, 5, 73)})}},
       2,
       {{{0, 0, 0}, 2}, {{0, 1, 0}, 1}}},
      {"a note that cannot be spelled takes no part",
       {{at(0, {note(C, 4, 66), note(D, 4, 63)}), at(1, {note(D, 4, 63)})}},
       0,
       {{{0, 0, 1}, 1}}},
      {"an unpitched note changes what holds",
       {{at(0, {drum(F, 4, 66, 1)}), at(1, {note(F, 4, 66)})}},
       0,
       {{{0, 0, 0}, 1}}},
      {"flats of the key need no sign; a natural on B does",
       {{at(0, {note(B, 4, 70), note(E, 5, 75)}), at(1, {note(B, 4, 71)})}},
       -2,
       {{{0, 1, 0}, 0}}},
  };
  // `measure_accidentals` is called directly here; nothing is printed, so the cases depend on the
  // map alone.
  for (const Case& c : cases) EXPECT_EQ(measure_accidentals(c.voices, c.key), c.expected) << c.name;
}

TEST(NoteElement, AccidentalOnlyForPitchedNotesInTheMap) {
  // The drum's F sharp is in the map and sets what holds; it writes no sign,
  // and the F sharp after it needs none.
  const std::vector<BarVoice> bar = {{event({drum(F, 4, 66, 0)}), event({note(F, 4, 66)}, {1, 4})}};
  // Both events must be in the bar, since the drum note in front is what makes the sign on the
  // second one needless.
  const AccidentalMap accidentals = measure_accidentals(bar, 0);
  EXPECT_EQ(accidentals, (AccidentalMap{{{0, 0, 0}, 1}}));
  std::string out;
  write_event(out, bar[0][0], {0, 0}, context(), {}, accidentals);
  // Written at {0, 1}, its true place in the bar. At {0, 0} it would pick up the drum note's entry
  // and print a sharp.
  write_event(out, bar[0][1], {0, 1}, context(), {}, accidentals);
  EXPECT_EQ(out.find("<accidental>"), std::string::npos);
  // Equal first and last positions mean there is no second `<alter>`; the next check ties it to
  // the pitched note.
  EXPECT_EQ(out.find("<alter>"), out.rfind("<alter>"));
  EXPECT_GT(out.find("<alter>"), out.find("</unpitched>"));

  // Two F sharps in one chord: only the first shows its sign.
  const std::vector<BarVoice> chord = {{event({note(F, 4, 66), note(F, 4, 66)})}};
  // The first F sharp sets what holds, so the second finds its alteration already in force and
  // gets no entry.
  const std::string twice = written(chord[0][0], context(), {}, measure_accidentals(chord, 0));
  EXPECT_NE(twice.find("<accidental>sharp</accidental>"), std::string::npos);
  EXPECT_EQ(twice.find("<accidental>"), twice.rfind("<accidental>"));
  EXPECT_LT(twice.find("<accidental>"), twice.find("<chord/>"));
  expect_well_formed(out + twice);
}

TEST(NoteElement, RestsAndTheirColours) {
  struct Case {
    bool attention;
    std::optional<Frac> fill_start;
    Frac onset;
    const char* start_tag;
    bool footnote;
  };
  // Padding begins at `fill_start`, that bar position included: with 3/4, a rest at 1/2 is red,
  // while those at 3/4 and 7/8 get the other colour and the footnote. Without `attention` neither
  // shows, wherever the padding starts.
  const Case cases[] = {
      {true, Frac{3, 4}, {1, 2}, R"(<note color="#E0201B">)", false},
      {true, Frac{3, 4}, {3, 4}, R"(<note color="#B45309">)", true},
      {true, Frac{3, 4}, {7, 8}, R"(<note color="#B45309">)", true},
      {true, std::nullopt, {3, 4}, R"(<note color="#E0201B">)", false},
      {false, Frac{3, 4}, {1, 2}, "<note>", false},
      {false, Frac{3, 4}, {3, 4}, "<note>", false},
  };
  for (const Case& c : cases) {
    EventContext ctx = context();
    ctx.attention = c.attention;
    ctx.fill_start = c.fill_start;
    ctx.voice = 3;
    const std::string out = written(rest(c.onset, {1, 4}), ctx);
    // The footnote belongs between duration and voice, so it is spliced in there and not added at
    // the end.
    const std::string footnote = c.footnote ? "        <footnote>Tolvarine: padded rest</footnote>\n" : "";
    EXPECT_EQ(out, "      " + std::string(c.start_tag) + "\n        <rest/>\n        <duration>1</duration>\n" +
                       footnote + "        <voice>3</voice>\n        <type>quarter</type>\n      </note>\n")
        << frac_debug_text(c.onset);
    expect_well_formed(out);
  }
}

TEST(NoteElement, MeasureRestsTupletRestsAndEventsWithoutValue) {
  BarEvent whole = rest({0, 1}, {3, 4}, NoteValue{2, std::nullopt, 1});
  // Shows as `measure="yes"` on the rest; the written value, a dotted half here, is still printed
  // beside it.
  whole.measure_rest = true;
  EventContext two_staves = context();
  two_staves.staff = 2;
  // 3/4 * 4 * 4 gives the 12 divisions below.
  two_staves.divisions = 4;
  EXPECT_EQ(written(whole, two_staves), R"(      <note>
        <rest measure="yes"/>
        <duration>12</duration>
        <voice>1</voice>
        <type>half</type>
        <dot/>
        <staff>2</staff>
      </note>
)");
  // A rest for the full bar with no written value prints its duration, 4 quarters of one division,
  // and leaves out the type.
  BarEvent no_value = rest({0, 1}, {1, 1}, std::nullopt);
  no_value.measure_rest = true;
  EXPECT_EQ(written(no_value),
            "      <note>\n        <rest measure=\"yes\"/>\n        <duration>4</duration>\n"
            "        <voice>1</voice>\n      </note>\n");

  BarEvent in_triplet = rest({1, 12}, {1, 12}, NoteValue{4, triplet, 0});
  // A bracket can end on a rest, so rests need `notations` too. It comes after the staff, as it
  // does for notes.
  in_triplet.tuplet_mark = TUPLET_STOP;
  EventContext ctx = context();
  // A triplet eighth lasts 1/12 of a whole note: 1/12 * 4 * 3 = 1 division.
  ctx.divisions = 3;
  ctx.staff = 1;
  const std::string out = written(in_triplet, ctx);
  EXPECT_EQ(out, R"(      <note>
        <rest/>
        <duration>1</duration>
        <voice>1</voice>
        <type>eighth</type>
        <time-modification>
          <actual-notes>3</actual-notes>
          <normal-notes>2</normal-notes>
        </time-modification>
        <staff>1</staff>
        <notations>
          <tuplet type="stop"/>
        </notations>
      </note>
)");
  expect_well_formed(out);

  // A note without a value: no type, dot or time modification.
  const std::string bare = written(event({note(C, 4, 60)}, {0, 1}, {5, 16}, std::nullopt));
  // 5/16 of a whole note is 1.25 divisions here, and the duration is printed as the whole number
  // 1.
  EXPECT_EQ(bare,
            "      <note>\n        <pitch>\n          <step>C</step>\n          <octave>4</octave>\n"
            "        </pitch>\n        <duration>1</duration>\n        <voice>1</voice>\n      </note>\n");
}

// A 16th opening a triplet inside a triplet, and a rest closing both: each
// bracket numbered, starts outer first, stops inner first, and each shows
// its own ratio where the time modification carries the product.
TEST(NoteElement, NestedTupletBrackets) {
  // Two triplets, one within the other, multiply to 3 * 3 in the time of 2 * 2.
  constexpr TupletRatio product{9, 4};
  // A 16th at 9:4 lasts 1/16 * 4/9 = 1/36 of a whole note. Nine of them fill a quarter, and with 9
  // divisions each prints as 1.
  BarEvent opening = event({note(D, 5, 74)}, {0, 1}, {1, 36}, NoteValue{5, product, 0});
  // Each bracket holds its mark, its number and its own ratio. The list order is the print order,
  // so the outer one comes first.
  opening.nested_brackets = {{TUPLET_START, 1, triplet}, {TUPLET_START, 2, triplet}};
  // 2/9 is 8/36, the last of the nine places, where both brackets end.
  BarEvent closing = rest({2, 9}, {1, 36}, NoteValue{5, product, 0});
  // The ratios are given here too, but a stop prints just its number.
  closing.nested_brackets = {{TUPLET_STOP, 2, triplet}, {TUPLET_STOP, 1, triplet}};
  EventContext c = context();
  c.divisions = 9;
  const std::string tuplet_start = R"(          <tuplet type="start" number="N">
            <tuplet-actual>
              <tuplet-number>3</tuplet-number>
            </tuplet-actual>
            <tuplet-normal>
              <tuplet-number>2</tuplet-number>
            </tuplet-normal>
          </tuplet>
)";
  // Works on a copy of the template. The capital N occurs once in it, since the tag and attribute
  // names are in lower case.
  auto numbered = [&](char n) {
    std::string s = tuplet_start;
    s[s.find('N')] = n;
    return s;
  };
  const std::string modification = R"(        <time-modification>
          <actual-notes>9</actual-notes>
          <normal-notes>4</normal-notes>
        </time-modification>
)";
  const std::string out = written(opening, c) + written(closing, c);
  EXPECT_EQ(out, R"(      <note>
        <pitch>
          <step>D</step>
          <octave>5</octave>
        </pitch>
        <duration>1</duration>
        <voice>1</voice>
        <type>16th</type>
)" + modification + "        <notations>\n" +
                     numbered('1') + numbered('2') + R"(        </notations>
      </note>
      <note>
        <rest/>
        <duration>1</duration>
        <voice>1</voice>
        <type>16th</type>
)" + modification + R"(        <notations>
          <tuplet type="stop" number="2"/>
          <tuplet type="stop" number="1"/>
        </notations>
      </note>
)");
  expect_well_formed(out);
}

TEST(NoteElement, ChordsWhoseNotesCannotBeSpelled) {
  // An F sharp on a C head cannot be spelled: the D is the first note.
  ChordNote lost = note(C, 4, 66);
  // The grace note and the lyric hang on a head that will not be printed, yet both must survive:
  // the grace note still comes first and the lyric moves to the D.
  lost.graces = {{4 * 7 + B, 70, false}};
  lost.lyrics = {{"lo", false, 0, 1}};
  BarEvent e = event({lost, note(D, 4, 62)}, {0, 1}, {1, 8}, NoteValue{4, std::nullopt, 0});
  // The bracket, like the beam passed below, goes to the first note that is printed. That D must
  // not carry `<chord/>`, as there is no main note before it to join.
  e.tuplet_mark = TUPLET_START;
  EventContext ctx = context();
  ctx.divisions = 2;
  // No accidental map is passed, yet the grace B flat shows its flat, because C major does not
  // hold it.
  const std::string out = written(e, ctx, {{1, "begin"}});
  EXPECT_EQ(out, R"(      <note>
        <grace slash="yes"/>
        <pitch>
          <step>B</step>
          <alter>-1</alter>
          <octave>4</octave>
        </pitch>
        <voice>1</voice>
        <type>eighth</type>
        <accidental>flat</accidental>
      </note>
      <note>
        <pitch>
          <step>D</step>
          <octave>4</octave>
        </pitch>
        <duration>1</duration>
        <voice>1</voice>
        <type>eighth</type>
        <beam number="1">begin</beam>
        <notations>
          <tuplet type="start"/>
        </notations>
        <lyric number="1">
          <syllabic>single</syllabic>
          <text>lo</text>
        </lyric>
      </note>
)");
  expect_well_formed(out);

  // No note can be spelled: only the grace notes are written.
  ChordNote grace_only = note(C, 4, 66);
  // The D is printed although the note it follows is dropped. Key 69 lies five semitones above E4,
  // too far for the letter to spell, so that grace note vanishes too.
  grace_only.graces = {{4 * 7 + D, 62, true}, {4 * 7 + E, 69, false}};
  const std::string graces = written(event({grace_only, note(E, 4, 60)}));
  EXPECT_EQ(graces,
            "      <note>\n        <grace slash=\"yes\"/>\n        <pitch>\n          <step>D</step>\n"
            "          <octave>4</octave>\n        </pitch>\n        <voice>1</voice>\n"
            "        <type>eighth</type>\n      </note>\n");
  expect_well_formed(graces);
}

TEST(NoteElement, GraceNotesBeforeAndAfterAgainstTheKey) {
  // In D major: F sharp needs no sign, F natural does; the bar's own
  // accidentals are not consulted.
  ChordNote low = note(D, 4, 62);
  // The same letter on both sides of the chord: 66 is the F sharp that the key holds and needs no
  // sign, 65 is F natural and does.
  low.graces = {{4 * 7 + F, 66, false}, {4 * 7 + F, 65, true}};
  ChordNote high = note(A, 4, 69);
  high.graces = {{4 * 7 + C, 60, false}};
  const BarEvent e = event({low, high});
  const EventContext ctx = context(2);
  std::string before;
  // The last argument picks the side: false writes the grace notes before the chord, true those
  // after it.
  write_grace_notes(before, e, ctx, false);
  std::string after;
  write_grace_notes(after, e, ctx, true);
  EXPECT_EQ(before.find("<accidental>"), before.rfind("<accidental>"));
  EXPECT_TRUE(has_line(before, "        <accidental>natural</accidental>"));  // the C, under the key's C sharp
  EXPECT_LT(before.find("<step>F</step>"), before.find("<step>C</step>"));    // the chord's notes in order
  EXPECT_TRUE(has_line(after, "        <accidental>natural</accidental>"));
  EXPECT_TRUE(has_line(after, "          <step>F</step>"));
  // One opening tag, so the grace notes meant for the front did not slip in here.
  EXPECT_EQ(after.find("<note"), after.rfind("<note"));

  const std::string all = written(e, ctx, {}, measure_accidentals(std::vector<BarVoice>{{e}}, 2));
  // Guards the unsigned subtractions below, which would wrap around if the full text were shorter
  // than its two ends.
  ASSERT_GT(all.size(), before.size() + after.size());
  // `write_event` must print exactly what `write_grace_notes` gives for each side, with the chord
  // between them and no grace note in the middle.
  EXPECT_EQ(all.substr(0, before.size()), before);
  EXPECT_EQ(all.substr(all.size() - after.size()), after);
  const std::string chord = all.substr(before.size(), all.size() - before.size() - after.size());
  EXPECT_EQ(chord.find("<grace"), std::string::npos);
  EXPECT_NE(chord.find("<chord/>"), std::string::npos);
  expect_well_formed(all);
}

TEST(NoteElement, OrnamentsWithAccidentalMarks) {
  // `upper` and `lower` are the sounding keys of the auxiliary notes. A mark appears when such a
  // key differs from what the key signature gives the neighbouring letter, and it names the
  // resulting alteration, not the difference.
  struct Case {
    OrnamentKind kind;
    bool delayed;
    std::uint8_t upper;
    std::uint8_t lower;
    std::int32_t key;
    std::string lines;
  };
  // The neighbours of E4 are F at 65 and D at 62. A trill looks at the upper one alone: with 65
  // and 61 in C major nothing is marked, though D is flat. A mordent looks at the lower one: 66
  // above brings no mark, 61 below brings a flat. A turn looks at both, so 66 and 63 give two
  // sharps.
  const Case cases[] = {
      {OrnamentKind::Trill, false, 66, 62, 0,
       "            <trill-mark/>\n            <accidental-mark placement=\"above\">sharp</accidental-mark>\n"},
      {OrnamentKind::Trill, false, 65, 61, 0, "            <trill-mark/>\n"},
      {OrnamentKind::Trill, false, 65, 62, 1,
       "            <trill-mark/>\n            <accidental-mark placement=\"above\">natural</accidental-mark>\n"},
      {OrnamentKind::Prall, true, 66, 0, 1, "            <inverted-mordent/>\n"},
      {OrnamentKind::Mordent, false, 66, 62, 0, "            <mordent/>\n"},
      {OrnamentKind::Mordent, false, 65, 61, 0,
       "            <mordent/>\n            <accidental-mark placement=\"below\">flat</accidental-mark>\n"},
      {OrnamentKind::Turn, false, 65, 62, 0, "            <turn/>\n"},
      {OrnamentKind::Turn, true, 66, 63, 0,
       "            <delayed-turn/>\n            <accidental-mark placement=\"above\">sharp</accidental-mark>\n"
       "            <accidental-mark placement=\"below\">sharp</accidental-mark>\n"},
      {OrnamentKind::ReverseTurn, false, 65, 62, 0, "            <inverted-turn/>\n"},
      {OrnamentKind::ReverseTurn, true, 63, 61, -1,
       "            <delayed-inverted-turn/>\n"
       "            <accidental-mark placement=\"above\">flat-flat</accidental-mark>\n"
       "            <accidental-mark placement=\"below\">flat</accidental-mark>\n"},
      // An auxiliary key its letter cannot spell writes no mark.
      {OrnamentKind::Turn, false, 80, 44, 0, "            <turn/>\n"},
  };
  for (const Case& c : cases) {
    ChordNote n = note(E, 4, 64);  // E4; its neighbours are F above and D below
    n.ornament = Ornamentation{c.kind, c.delayed, c.upper, c.lower};
    const std::string out = written(event({n}), context(c.key));
    // Compares the end of the note alone. The ornaments are the last thing printed, so this also
    // shows that nothing follows them.
    const std::string expected = "        <notations>\n          <ornaments>\n" + c.lines +
                                 "          </ornaments>\n        </notations>\n      </note>\n";
    // Keeps the subtraction in the next line from wrapping around when the output is too short.
    ASSERT_GE(out.size(), expected.size());
    // The plus sign turns the 8-bit key into an int, which would otherwise be printed as a
    // character.
    EXPECT_EQ(out.substr(out.size() - expected.size()), expected) << static_cast<int>(c.kind) << " " << +c.upper;
    expect_well_formed(out);
  }
  // The neighbours wrap around the octave: B's upper neighbour is C.
  ChordNote b = note(B, 4, 71);
  // The letter after B is the C of the next octave, at key 72, so 73 is a C sharp. The lower key
  // plays no part in a trill.
  b.ornament = Ornamentation{OrnamentKind::Trill, false, 73, 0};
  EXPECT_TRUE(
      has_line(written(event({b})), R"(            <accidental-mark placement="above">sharp</accidental-mark>)"));
}

TEST(NoteElement, TechnicalMarks) {
  struct Case {
    std::vector<TechnicalMark> marks;
    std::string lines;  // inside `technical`; empty: no `technical` element
  };
  // A string number must come down to one digit from 1 to 9, plain or circled, once its round
  // brackets are stripped, even unbalanced ones. So "(3)" gives 3, while "10", "(0)", "( 3)" and
  // empty brackets give nothing. Kind 7 is treated as a string number as well. Fingerings are free
  // text: markup characters are escaped and the control character is dropped.
  const Case cases[] = {
      {{{2, "(3)"}}, "            <string>3</string>\n"},
      {{{2, "\u2462"}}, "            <string>3</string>\n"},
      {{{2, "((\u2468)"}}, "            <string>9</string>\n"},
      {{{7, "4"}}, "            <string>4</string>\n"},
      {{{2, "10"}}, ""},
      {{{2, "3a"}}, ""},
      {{{2, "(0)"}}, ""},
      {{{2, "()"}}, ""},
      {{{2, "\u2469"}}, ""},
      {{{2, "( 3)"}}, ""},
      {{{0, "4"}, {1, "p"}, {2, "x"}}, "            <fingering>4</fingering>\n            <pluck>p</pluck>\n"},
      {{{0, "1<2>&\x01"}}, "            <fingering>1&lt;2&gt;&amp;</fingering>\n"},
  };
  for (const Case& c : cases) {
    ChordNote n = note(C, 4, 60);
    n.technical = c.marks;
    const std::string out = written(event({n}));
    // The last lines printed before any notations. Comparing all that follows them also shows that
    // a rejected mark leaves no empty `technical` or `notations` behind.
    const std::string pitch_end = "        <voice>1</voice>\n        <type>quarter</type>\n";
    const std::string tail = c.lines.empty() ? "      </note>\n"
                                             : "        <notations>\n          <technical>\n" + c.lines +
                                                   "          </technical>\n        </notations>\n      </note>\n";
    EXPECT_EQ(out.substr(out.find(pitch_end) + pitch_end.size()), tail) << c.marks.front().text;
    expect_well_formed(out);
  }
}

TEST(NoteElement, ArticulationsAndFermatas) {
  struct Case {
    std::vector<std::string> names;
    std::string lines;
  };
  // Articulations keep the order of the list, and marcato is printed as `strong-accent`. Fermatas
  // are taken out, printed after the group and just once, even when listed twice; a fermata alone
  // opens no `articulations` element.
  const Case cases[] = {
      {{"staccato", "marcato", "fermata", "fermata"},
       "          <articulations>\n            <staccato/>\n            <strong-accent/>\n"
       "          </articulations>\n          <fermata/>\n"},
      {{"fermata"}, "          <fermata/>\n"},
      {{"tenuto", "staccatissimo", "accent"},
       "          <articulations>\n            <tenuto/>\n            <staccatissimo/>\n            <accent/>\n"
       "          </articulations>\n"},
      // Names that are no MusicXML articulation never become elements.
      {{"evil/><x", "wobble", "staccato"},
       "          <articulations>\n            <staccato/>\n"
       "          </articulations>\n"},
  };
  for (const Case& c : cases) {
    ChordNote n = note(C, 4, 60);
    n.articulations = c.names;
    const std::string out = written(event({n}));
    EXPECT_EQ(out.substr(out.find("        <notations>\n")),
              "        <notations>\n" + c.lines + "        </notations>\n      </note>\n")
        << c.names.front();
    expect_well_formed(out);
  }
  ChordNote n = note(C, 4, 60);
  // When the one name given is unknown, the wrapper elements must be missing too, not printed
  // empty.
  n.articulations = {"evil/><x"};
  EXPECT_EQ(written(event({n})).find("<notations>"), std::string::npos);
}

TEST(NoteElement, LyricsInVerseOrderOnTheFirstNote) {
  ChordNote low = note(C, 4, 60);
  // Two syllables of the same verse, to show that sorting by verse leaves equal verses in the
  // order they were given.
  low.lyrics = {{"two", false, 3, 2}, {"also two", false, 2, 2}};
  ChordNote high = note(E, 4, 64);
  // Verse 1 on the upper note has to come out ahead of the lower note's verse 2, so the lyrics are
  // gathered from the full chord before they are sorted.
  high.lyrics = {{"<one>", true, 1, 1}};
  const std::string out = written(event({low, high}));
  // `<chord/>` opens the second note, so the text before it is the first note plus the next
  // opening tag, which is why the expected text ends in a bare indentation.
  const std::string first_note = out.substr(0, out.find("<chord/>"));
  EXPECT_EQ(first_note.substr(first_note.find("        <lyric")), R"(        <lyric number="1">
          <syllabic>begin</syllabic>
          <text>&lt;one&gt;</text>
          <extend/>
        </lyric>
        <lyric number="2">
          <syllabic>end</syllabic>
          <text>two</text>
        </lyric>
        <lyric number="2">
          <syllabic>middle</syllabic>
          <text>also two</text>
        </lyric>
      </note>
      <note>
        )");
  // Starts at the second note, so it finds a lyric printed twice or left on its own head.
  EXPECT_EQ(out.find("<lyric", out.find("<chord/>")), std::string::npos);
  expect_well_formed(out);
}

TEST(NoteElement, PercussionHeads) {
  struct Case {
    std::uint8_t display;
    const char* notehead;  // null: none written
  };
  // 0 is the plain head and 9 has no name; both print no `notehead`. The numbers 1 to 5 each have
  // a shape.
  const Case cases[] = {{0, nullptr}, {1, "x"},    {2, "circle-x"}, {3, "triangle"}, {4, "inverted triangle"},
                        {5, "slash"}, {9, nullptr}};
  for (const Case& c : cases) {
    EventContext ctx = context();
    ctx.staff = 1;
    const BarEvent e = event({drum(F, 5, 78, c.display)});  // F sharp 5 on a drum line
    // The map does hold a sharp for this F, since an unpitched note takes part in the bar's
    // reckoning. The expected text has no `accidental`, so the writer itself leaves it out.
    const std::string out = written(e, ctx, {}, measure_accidentals(std::vector<BarVoice>{{e}}, 0));
    const std::string head = c.notehead ? "        <notehead>" + std::string(c.notehead) + "</notehead>\n" : "";
    EXPECT_EQ(out,
              "      <note>\n        <unpitched>\n          <display-step>F</display-step>\n"
              "          <display-octave>5</display-octave>\n        </unpitched>\n"
              "        <duration>1</duration>\n        <voice>1</voice>\n        <type>quarter</type>\n" +
                  head + "        <staff>1</staff>\n      </note>\n")
        << +c.display;
    expect_well_formed(out);
  }
}

TEST(NoteElement, TiesAndSlurStops) {
  struct Case {
    bool stop;
    bool start;
    std::vector<SlurEnd> slurs;
    std::string ties;       // after `duration`
    std::string notations;  // inside `notations`
  };
  // A tie shows twice, as `tie` after the duration and as `tied` in the notations, and both must
  // agree. In the last case the slur stop has its above flag set and still prints no placement.
  const Case cases[] = {
      {true, false, {}, "        <tie type=\"stop\"/>\n", "          <tied type=\"stop\"/>\n"},
      {false, true, {}, "        <tie type=\"start\"/>\n", "          <tied type=\"start\"/>\n"},
      {true,
       false,
       {{0, 1, 2}, {1, 1, 1}},
       "        <tie type=\"stop\"/>\n",
       "          <tied type=\"stop\"/>\n          <slur type=\"stop\" number=\"2\"/>\n"
       "          <slur type=\"start\" number=\"1\" placement=\"above\"/>\n"},
  };
  for (const Case& c : cases) {
    // G3 carries no alteration, ornament or lyric, so ties and slurs are all that the notations
    // can hold.
    ChordNote n = note(G, 3, 55);
    n.tie_stop = c.stop;
    n.tie_start = c.start;
    n.slurs = c.slurs;
    const std::string out = written(event({n}));
    EXPECT_EQ(out,
              "      <note>\n        <pitch>\n          <step>G</step>\n          <octave>3</octave>\n"
              "        </pitch>\n        <duration>1</duration>\n" +
                  c.ties + "        <voice>1</voice>\n        <type>quarter</type>\n        <notations>\n" +
                  c.notations + "        </notations>\n      </note>\n");
    expect_well_formed(out);
  }
}

TEST(NoteElement, RedNotesInABarThatNeedsAttention) {
  ChordNote n = note(C, 4, 60);
  n.graces = {{4 * 7 + D, 62, false}};
  EventContext ctx = context();
  ctx.attention = true;
  // The fill starts at 0, so these notes lie within it, yet they must stay red and get no
  // footnote.
  ctx.fill_start = Frac{0, 1};  // padding marks rests only
  const std::string out = written(event({n, note(E, 4, 64)}), ctx);
  const std::string red_tag = R"(<note color="#E0201B">)";
  std::size_t red = 0;
  // Visits each opening tag by searching on from one character past the last hit. `<notehead`
  // would match as well, but these pitched notes print none.
  for (std::size_t at = out.find("<note"); at != std::string::npos; at = out.find("<note", at + 1)) {
    EXPECT_EQ(out.substr(at, red_tag.size()), red_tag);
    ++red;
  }
  // The grace note and the two notes of the chord.
  EXPECT_EQ(red, 3u);
  EXPECT_EQ(out.find("footnote"), std::string::npos);
  expect_well_formed(out);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
