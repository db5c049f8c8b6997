/*
 * Checks the XML text that write_measure_xml and its helpers produce for a bar, mostly by
 * comparing whole strings, so indentation and line ends count too. Bars come from the fixtures,
 * get changed by a lambda or by field, and are rendered through measure_of; block and
 * head_attributes then cut out the part under test. Several tests also wrap the bars with
 * document_of and hand them to document_check::expect_valid, which needs the bars in playing
 * order, the first one with its divisions. Most cases sit in tables whose loop names the row
 * through SCOPED_TRACE.
 */
#include "tolvarine/score_reader/musicxml_writer/measure_writer.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "musicxml/document_check.hpp"
#include "musicxml/measure_fixtures.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace measure_fixtures;

// `bars` holds one PartMeasure per staff of the same bar, top staff first, and `previous` the same
// staves one bar earlier. An empty `previous` makes it the first bar, which is when divisions are
// written. `divisions` counts units per quarter note.
std::string measure_of(const std::vector<const PartMeasure*>& bars, const std::vector<const PartMeasure*>& previous,
                       std::uint32_t divisions = 4, const std::optional<MeasureTransposition>& t = std::nullopt,
                       const std::optional<std::string>& doubt = std::nullopt) {
  std::string out;
  write_measure_xml(out, bars, previous, divisions, t, doubt);
  return out;
}

// One-staff form. A null `previous` becomes an empty list, not a list holding a null pointer, so
// the writer sees a first bar.
std::string measure_of(const PartMeasure& bar, const PartMeasure* previous = nullptr, std::uint32_t divisions = 4) {
  // Both arms spell out the vector type because a bare braced list cannot be an operand of the
  // conditional operator.
  return measure_of({&bar}, previous ? std::vector<const PartMeasure*>{previous} : std::vector<const PartMeasure*>{},
                    divisions);
}

// A one-part document around measures written in order (the first with its divisions).
std::string document_of(const std::string& measures) {
  // The id P1 must be the same in the part list and on the part, since MusicXML ties the two
  // together by it. The measures are inserted as they are, so they bring their own indentation and
  // final newline.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"4.0\">\n  <part-list>\n"
         "    <score-part id=\"P1\">\n      <part-name>Test</part-name>\n    </score-part>\n  </part-list>\n"
         "  <part id=\"P1\">\n" +
         measures + "  </part>\n</score-partwise>\n";
}

// The block from the line that opens `open` to the next line that closes it,
// starting the search at `from`; empty when there is none.
std::string block(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0) {
  const std::size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  // With no newline before the match, rfind gives npos and adding 1 wraps to 0, so a block on the
  // first line starts at the beginning of the text.
  const std::size_t line_start = text.rfind('\n', start) + 1;
  // Searching from the opening tag skips any closing tag that belongs to an earlier block.
  const std::size_t end = text.find(close, start);
  if (end == std::string::npos) return "";
  // The cut runs through the newline after the closing tag, which is why the expected blocks end
  // in a newline.
  return text.substr(line_start, text.find('\n', end) + 1 - line_start);
}

// The bar-wide attributes: the first `attributes` before the first note.
std::string head_attributes(const std::string& measure) {
  // Cutting at the first note keeps out attributes written later in the bar, such as a clef change
  // between notes. Without any note the position is npos and substr keeps the whole text.
  const std::size_t first_note = measure.find("<note");
  const std::string head = measure.substr(0, first_note);
  return block(head, "<attributes>", "</attributes>");
}

// Counts matches that don't overlap. `what` must not be empty: the position would then stay where
// it is and the loop would not end.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++n;
  return n;
}

// `previous` is held by value and the loop takes its address, so the table has to outlive the
// rendering. No value there means the bar is the first of the part.
struct AttributesCase {
  const char* name;
  PartMeasure bar;
  std::optional<PartMeasure> previous;
  std::optional<MeasureTransposition> transposition;
  std::string expected;  // the attributes block, or "" for none
};

// Works on a copy, so a base bar such as three_four_flat can serve as the previous bar in one row
// and as the source of a changed bar in the same row.
PartMeasure with(PartMeasure m, const std::function<void(PartMeasure&)>& change) {
  change(m);
  return m;
}

// The whole block is compared, so an element too many fails just like a missing one. Later bars
// write only what differs from the bar before; divisions and transposition are expected in the
// first bar alone.
TEST(MeasureWriter, AttributesFollowWhatChangedFromThePreviousBar) {
  const PartMeasure three_four_flat = with(bar(1, 3, 4), [](PartMeasure& m) { m.key.fifths = -1; });
  const std::string first_three_four =
      "      <attributes>\n        <divisions>4</divisions>\n        <key>\n          <fifths>-1</fifths>\n"
      "        </key>\n        <time>\n          <beats>3</beats>\n          <beat-type>4</beat-type>\n"
      "        </time>\n        <clef>\n          <sign>G</sign>\n          <line>2</line>\n        </clef>\n"
      "      </attributes>\n";
  const PartMeasure bass_at_end = with(bar(1), [](PartMeasure& m) {
    m.clef_changes = {ClefChange{Frac{1, 2}, ClefOnLine{Clef::F, 4}}};
  });
  // The first row is used again after the loop, so it must keep its place and stay a first bar. An
  // expected block with nothing between its tags, as for the vanished key, differs from the empty
  // string, which stands for no block at all.
  const std::vector<AttributesCase> cases = {
      {"first bar in 3/4 with one flat", three_four_flat, std::nullopt, std::nullopt, first_three_four},
      {"same key, time and clef", with(three_four_flat, [](PartMeasure& m) { m.number = 2; }), three_four_flat,
       std::nullopt, ""},
      {"cut time also marked hidden",
       with(bar(2, 2, 2),
            [](PartMeasure& m) {
              // With both fields set, the symbol wins: the expected time element has symbol="cut"
              // and no print-object. The row with meter_source alone gets print-object="no".
              m.time_symbol = true;
              m.meter_source = 1;
            }),
       bar(1), std::nullopt,
       "      <attributes>\n        <time symbol=\"cut\">\n          <beats>2</beats>\n"
       "          <beat-type>2</beat-type>\n        </time>\n      </attributes>\n"},
      {"common time after cut time", with(bar(2), [](PartMeasure& m) { m.common_time = true; }),
       with(bar(1, 2, 2), [](PartMeasure& m) { m.time_symbol = true; }), std::nullopt,
       "      <attributes>\n        <time symbol=\"common\">\n          <beats>4</beats>\n"
       "          <beat-type>4</beat-type>\n        </time>\n      </attributes>\n"},
      {"time only hidden now", with(bar(2), [](PartMeasure& m) { m.meter_source = 1; }), bar(1), std::nullopt,
       "      <attributes>\n        <time print-object=\"no\">\n          <beats>4</beats>\n"
       "          <beat-type>4</beat-type>\n        </time>\n      </attributes>\n"},
      {"key changes", with(bar(2), [](PartMeasure& m) { m.key.fifths = 2; }), bar(1), std::nullopt,
       "      <attributes>\n        <key>\n          <fifths>2</fifths>\n        </key>\n      </attributes>\n"},
      {"key disappears", with(bar(2), [](PartMeasure& m) { m.key.has_key = false; }), bar(1), std::nullopt,
       "      <attributes>\n      </attributes>\n"},
      {"clef from the previous bar's change",
       with(bar(2),
            [](PartMeasure& m) {
              // Equals the clef the previous bar ended in, so nothing is written, even though that
              // bar began in treble. The next row keeps treble and does need its clef again.
              m.clef = {Clef::F, 4};
            }),
       bass_at_end, std::nullopt, ""},
      {"clef back after the previous bar's change", bar(2), bass_at_end, std::nullopt,
       "      <attributes>\n        <clef>\n          <sign>G</sign>\n          <line>2</line>\n        </clef>\n"
       "      </attributes>\n"},
      {"transposing part, no octave change", with(bar(1), [](PartMeasure& m) { m.clef.reset(); }), std::nullopt,
       MeasureTransposition{-1, -2, 0},
       "      <attributes>\n        <divisions>4</divisions>\n        <key>\n          <fifths>0</fifths>\n"
       "        </key>\n        <time>\n          <beats>4</beats>\n          <beat-type>4</beat-type>\n"
       "        </time>\n        <transpose>\n          <diatonic>-1</diatonic>\n          <chromatic>-2</chromatic>\n"
       "        </transpose>\n      </attributes>\n"},
      {"transposition with an octave, later bar", bar(2), bar(1), MeasureTransposition{0, 0, -1}, ""},
  };
  for (const AttributesCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const PartMeasure*> previous;
    if (c.previous) previous.push_back(&*c.previous);
    const std::string out = measure_of({&c.bar}, previous, 4, c.transposition);
    EXPECT_EQ(head_attributes(out), c.expected) << out;
    // A later bar carries no divisions of its own, so its previous bar is rendered in front of it.
    // That one is written without a predecessor and so brings the divisions.
    document_check::expect_valid(document_of((c.previous ? measure_of(*c.previous) : "") + out));
  }
  // The table's first-bar transposition has octave 0 and expects no octave-change element. Here
  // the octave is -1, and the element must come last in the transpose block.
  std::string out;
  write_measure_xml(out, std::vector<const PartMeasure*>{&cases[0].bar}, {}, 4, MeasureTransposition{1, 2, -1},
                    std::nullopt);
  EXPECT_NE(out.find("          <octave-change>-1</octave-change>\n        </transpose>\n"), std::string::npos);
}

// An octave clef is split into its plain sign and a separate octave change: G8vb gives G with -1,
// G15ma gives G with 2. Percussion clefs have no line, and the one-line kind adds staff details
// with a single staff line.
TEST(MeasureWriter, ClefKindsAsSignLineAndOctave) {
  struct Case {
    ClefOnLine clef;
    // Whether the staff number is written as an attribute; a part with a single staff goes without
    // it.
    bool numbered;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{Clef::G8vb, 2},
       false,
       "        <clef>\n          <sign>G</sign>\n          <line>2</line>\n"
       "          <clef-octave-change>-1</clef-octave-change>\n        </clef>\n"},
      {{Clef::G15ma, 2},
       false,
       "        <clef>\n          <sign>G</sign>\n          <line>2</line>\n"
       "          <clef-octave-change>2</clef-octave-change>\n        </clef>\n"},
      {{Clef::F8va, 4},
       true,
       "        <clef number=\"2\">\n          <sign>F</sign>\n          <line>4</line>\n"
       "          <clef-octave-change>1</clef-octave-change>\n        </clef>\n"},
      {{Clef::C, 3}, false, "        <clef>\n          <sign>C</sign>\n          <line>3</line>\n        </clef>\n"},
      {{Clef::Percussion, 0}, false, "        <clef>\n          <sign>percussion</sign>\n        </clef>\n"},
      {{Clef::PercussionOneLine, 0},
       true,
       "        <clef number=\"2\">\n          <sign>percussion</sign>\n        </clef>\n"
       "        <staff-details number=\"2\">\n          <staff-lines>1</staff-lines>\n        </staff-details>\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The staff number is 2 for each row, so the rows with `numbered` false show that it is left
    // out and not merely 1 by default.
    write_clef(out, c.clef, c.numbered, 2);
    EXPECT_EQ(out, c.expected);
  }
}

// The result holds staff indices from 0, while the XML numbers staves from 1: a change on staff 2
// is expected as index 1.
TEST(MeasureWriter, StavesNeedTheirClefWhenTheClefInForceDiffers) {
  struct Case {
    const char* name;
    std::vector<std::optional<ClefOnLine>> now;
    std::vector<std::optional<ClefOnLine>> before;  // empty: first bar
    std::vector<ClefChange> change_before;          // on the previous bar of staff 0
    std::vector<std::size_t> expected;
  };
  // Alto and tenor share the C sign and differ only in the line, so the row "line changes" fails
  // if just the kind is compared.
  const ClefOnLine treble{Clef::G, 2}, bass{Clef::F, 4}, alto{Clef::C, 3}, tenor{Clef::C, 4};
  // What counts is the clef at the end of the previous bar. Treble that turned to bass at 1/4
  // needs nothing before a bass bar, but a treble bar after it needs its clef again, though both
  // bars open in treble. A staff without a clef now is never listed, as there is nothing to write.
  const std::vector<Case> cases = {
      {"first bar", {treble, bass}, {}, {}, {0, 1}},
      {"unchanged", {treble, bass}, {treble, bass}, {}, {}},
      {"kind changes on staff 2", {treble, treble}, {treble, bass}, {}, {1}},
      {"line changes", {tenor}, {alto}, {}, {0}},
      {"no clef now", {std::nullopt}, {treble}, {}, {}},
      {"no clef before", {treble}, {std::nullopt}, {}, {0}},
      {"previous bar changed to it", {bass}, {treble}, {ClefChange{Frac{1, 4}, bass}}, {}},
      {"previous bar changed away", {treble}, {treble}, {ClefChange{Frac{1, 4}, bass}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both vectors get their full size here, before the pointers are taken; growing them later
    // could move the bars and leave the pointer lists dangling.
    std::vector<PartMeasure> now(c.now.size()), before(c.before.size());
    std::vector<const PartMeasure*> now_list, before_list;
    for (std::size_t i = 0; i < now.size(); ++i) now[i].clef = c.now[i], now_list.push_back(&now[i]);
    for (std::size_t i = 0; i < before.size(); ++i) before[i].clef = c.before[i], before_list.push_back(&before[i]);
    // The guard is for the first-bar row, where there is no bar 0 to receive the changes.
    if (!before.empty()) before[0].clef_changes = c.change_before;
    EXPECT_EQ(staves_needing_clef(now_list, before_list), c.expected);
  }
}

// Turns each beam into text such as "2 backward hook", with one list per event of the voice.
// Expected values stay short to write, and a failure prints readable words.
std::vector<std::vector<std::string>> beam_texts(const BarVoice& voice, MeasureMeter meter) {
  std::vector<std::vector<std::string>> texts;
  for (const std::vector<BeamValue>& beams : voice_beams(voice, meter)) {
    std::vector<std::string> t;
    for (const BeamValue& b : beams) t.push_back(std::to_string(b.level) + " " + b.value);
    texts.push_back(t);
  }
  return texts;
}

// The same six eighths fall into threes in 6/8 and into pairs in 3/4, so the grouping has to come
// from the meter and not from the note values.
TEST(MeasureWriter, BeamsGroupByTheBeatOfTheMeter) {
  using Beams = std::vector<std::vector<std::string>>;
  const NoteValue e = value(EIGHTH), s = value(SIXTEENTH), q = value(QUARTER);
  // `none` is an event without beams. It still takes its place in the list, because the result is
  // matched to the events by position.
  const std::vector<std::string> begin = {"1 begin"}, cont = {"1 continue"}, end = {"1 end"}, none = {};
  struct Case {
    const char* name;
    BarVoice voice;
    MeasureMeter meter;
    Beams expected;
  };
  // An event without notes is a rest. In 2/4 the first beat then holds one eighth and the rest, so
  // that eighth has no partner and stays without a beam, while the two eighths of the second beat
  // are joined.
  BarVoice with_rest = run({e, e, e, e});
  with_rest[1].notes.clear();
  // A dotted eighth and a sixteenth fill one quarter: 3/16 + 1/16 = 1/4. They share level 1, but
  // only the sixteenth has level 2, so it gets a hook that points to its partner: backward when it
  // comes second, forward when it comes first. A beat type of 0 gives no beat to divide by, and
  // the bar is beamed as one group.
  const std::vector<Case> cases = {
      {"six eighths in 6/8", run({e, e, e, e, e, e}), {6, 8}, {begin, cont, end, begin, cont, end}},
      {"six eighths in 3/4", run({e, e, e, e, e, e}), {3, 4}, {begin, end, begin, end, begin, end}},
      {"three eighths in 3/8", run({e, e, e}), {3, 8}, {none, none, none}},
      {"eighth and two sixteenths",
       run({e, s, s, q, q, q}),
       {4, 4},
       {begin, {"1 continue", "2 begin"}, {"1 end", "2 end"}, none, none, none}},
      {"lone sixteenth after an eighth",
       run({value(EIGHTH, 1), s, q, q, q}),
       {4, 4},
       {begin, {"1 end", "2 backward hook"}, none, none, none}},
      {"sixteenth first",
       run({s, value(EIGHTH, 1), q, q, q}),
       {4, 4},
       {{"1 begin", "2 forward hook"}, end, none, none, none}},
      {"a rest breaks the group", with_rest, {2, 4}, {none, none, begin, end}},
      {"quarters never beam", run({q, q, q, q}), {4, 4}, {none, none, none, none}},
      {"no beat type: the whole bar is one unit", run({e, e, e, e}), {4, 0}, {begin, cont, cont, end}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(beam_texts(c.voice, c.meter), c.expected);
  }
}

// Starts of endings and repeats belong to the left barline, stops and the final bar to the right
// one. Inside a barline the order is style, ending, repeat, as the MusicXML schema demands.
TEST(MeasureWriter, BarlinesAtBothEnds) {
  struct Case {
    const char* name;
    std::function<void(PartMeasure&)> set;
    std::string left;
    std::string right;
  };
  // A bar style appears only with a repeat or the final bar; an ending alone writes none. The last
  // row puts a quote and angle brackets into the ending text, which must come out as entities or
  // they would close the attribute.
  const std::vector<Case> cases = {
      {"first ending with a backward repeat",
       [](PartMeasure& m) {
         m.ending_stop = "1";
         m.ending_stop_type = "stop";
         m.repeat_backward = true;
       },
       "",
       "      <barline location=\"right\">\n        <bar-style>light-heavy</bar-style>\n"
       "        <ending number=\"1\" type=\"stop\"/>\n        <repeat direction=\"backward\"/>\n      </barline>\n"},
      {"final barline", [](PartMeasure& m) { m.final_bar = true; }, "",
       "      <barline location=\"right\">\n        <bar-style>light-heavy</bar-style>\n      </barline>\n"},
      {"second ending that runs out",
       [](PartMeasure& m) {
         m.ending_stop = "2";
         m.ending_stop_type = "discontinue";
       },
       "",
       "      <barline location=\"right\">\n        <ending number=\"2\" type=\"discontinue\"/>\n      </barline>\n"},
      {"forward repeat into an ending",
       [](PartMeasure& m) {
         // Both marks share one left barline, and "1, 2" stays a single ending number string.
         m.repeat_forward = true;
         m.ending_start = "1, 2";
       },
       "      <barline location=\"left\">\n        <bar-style>heavy-light</bar-style>\n"
       "        <ending number=\"1, 2\" type=\"start\"/>\n        <repeat direction=\"forward\"/>\n      </barline>\n",
       ""},
      {"ending text with markup stays text", [](PartMeasure& m) { m.ending_start = "1\"/><x"; },
       "      <barline location=\"left\">\n        <ending number=\"1&quot;/&gt;&lt;x\" type=\"start\"/>\n"
       "      </barline>\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartMeasure m = bar(1);
    c.set(m);
    const std::string out = measure_of(m);
    // block returns an empty string when it finds no barline on that side, so an empty expectation
    // checks that nothing was written there.
    EXPECT_EQ(block(out, "<barline location=\"left\">", "</barline>"), c.left);
    EXPECT_EQ(block(out, "<barline location=\"right\">", "</barline>"), c.right);
    document_check::expect_valid(document_of(out));
  }
}

TEST(MeasureWriter, JumpsOpenOrCloseTheBar) {
  PartMeasure m = bar(1);
  // The closing jump is listed first on purpose for the check below: the kind of jump decides its
  // place, not its position in the list.
  m.jumps = {JumpKind{JumpKind::Sign::DalSegno, JumpEnd::Coda}, JumpKind{JumpKind::Sign::Segno, JumpEnd::End}};
  const std::string out = measure_of(m);
  const std::string segno =
      "      <direction placement=\"above\">\n        <direction-type>\n          <segno/>\n"
      "        </direction-type>\n        <sound segno=\"segno\"/>\n      </direction>\n";
  const std::string dal_segno =
      "      <direction placement=\"above\">\n        <direction-type>\n          <words>D.S. al Coda</words>\n"
      "        </direction-type>\n        <sound dalsegno=\"segno\"/>\n      </direction>\n";
  // These stop the test on a miss, since the comparisons below would otherwise work with npos.
  ASSERT_NE(out.find(segno), std::string::npos) << out;
  ASSERT_NE(out.find(dal_segno), std::string::npos) << out;
  // The segno must stand before the first note and the D.S. after the last one.
  EXPECT_LT(out.find(segno), out.find("<note"));
  EXPECT_GT(out.find(dal_segno), out.rfind("</note>"));
  // The space after the tag name keeps direction-type from being counted. Two in total means that
  // neither jump was written at both ends of the bar.
  EXPECT_EQ(count(out, "<direction "), 2u);
  document_check::expect_valid(document_of(out));

  // `mark` joins two expected pieces with a vertical bar: the element shown in the score and the
  // attribute of the sound element. An empty mark means the jump writes nothing at that end of the
  // bar.
  struct Case {
    JumpKind jump;
    bool opening;
    std::string mark;
  };
  using Sign = JumpKind::Sign;
  // Coda is written only on the opening call, To Coda only on the closing one. The jump's end
  // changes the words alone: "D.C. al Fine" and "D.C." both sound as dacapo="yes".
  const std::vector<Case> cases = {
      {{Sign::Coda, JumpEnd::End}, true, "<coda/>|coda=\"coda\""},
      {{Sign::Coda, JumpEnd::End}, false, ""},
      {{Sign::ToCoda, JumpEnd::End}, false, "<words>To Coda</words>|tocoda=\"coda\""},
      {{Sign::ToCoda, JumpEnd::End}, true, ""},
      {{Sign::Fine, JumpEnd::End}, false, "<words>Fine</words>|fine=\"yes\""},
      {{Sign::DaCapo, JumpEnd::Fine}, false, "<words>D.C. al Fine</words>|dacapo=\"yes\""},
      {{Sign::DaCapo, JumpEnd::End}, false, "<words>D.C.</words>|dacapo=\"yes\""},
      {{Sign::DalSegno, JumpEnd::End}, true, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    write_jump_direction(text, c.jump, c.opening);
    if (c.mark.empty()) {
      EXPECT_EQ(text, "");
      continue;
    }
    // Each non-empty mark in the table has the separator, so both halves exist here.
    const std::size_t bar_at = c.mark.find('|');
    EXPECT_NE(text.find("          " + c.mark.substr(0, bar_at) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("        <sound " + c.mark.substr(bar_at + 1) + "/>\n"), std::string::npos) << text;
  }
}

// Fixes the order above the bar: rehearsal mark and words together in one direction, then the
// doubt text, the heading and the tempo. The words contain an ampersand and angle brackets to
// check the escaping.
TEST(MeasureWriter, DirectionsAboveTheBar) {
  PartMeasure m = bar(1);
  m.words = "Coda & <fine>";
  m.rehearsal = 12;
  m.heading = "II. Menuet";
  // Read as beat unit, dots and beats per minute: a quarter with one dot at 120, which gives one
  // beat-unit-dot element.
  const TempoDirection allegro{"Allegro", MetronomeRead{SharedText::literal("quarter"), 1, 120}, 0, 0};
  // Nothing to show: left out.
  const TempoDirection bare{"", MetronomeRead{SharedText::literal("crotchet"), 0, 60}, 0, 0};
  m.directions = {allegro, bare};
  const std::string out = measure_of({&m}, {}, 4, std::nullopt, std::string("Tolvarine, I Feel Lucky. Nothing"));
  const std::string expected =
      "      <direction placement=\"above\">\n        <direction-type>\n          <rehearsal>?12</rehearsal>\n"
      "        </direction-type>\n        <direction-type>\n          <words>Coda &amp; &lt;fine&gt;</words>\n"
      "        </direction-type>\n      </direction>\n"
      "      <direction placement=\"above\">\n        <direction-type>\n"
      "          <words font-size=\"8\">Tolvarine, I Feel Lucky. Nothing</words>\n"
      "        </direction-type>\n      </direction>\n"
      "      <direction placement=\"above\">\n        <direction-type>\n"
      "          <words font-weight=\"bold\" font-size=\"14\">II. Menuet</words>\n"
      "        </direction-type>\n      </direction>\n"
      "      <direction placement=\"above\">\n        <direction-type>\n"
      "          <words font-weight=\"bold\">Allegro</words>\n        </direction-type>\n"
      "        <direction-type>\n          <metronome>\n            <beat-unit>quarter</beat-unit>\n"
      "          <beat-unit-dot/>\n            <per-minute>120</per-minute>\n          </metronome>\n"
      "        </direction-type>\n      </direction>\n";
  // 14 is the length of the closing attributes tag, 13 characters, plus its newline. The
  // directions must follow at once, with nothing in between.
  const std::size_t attributes_end = out.find("</attributes>\n") + 14;
  EXPECT_EQ(out.substr(attributes_end, expected.size()), expected) << out;
  // A part with one staff writes no staff element.
  EXPECT_EQ(out.find("<staff>"), std::string::npos);
  document_check::expect_valid(document_of(out));
}

// With 2 divisions per quarter a 4/4 bar lasts 8 units. Four voices that each fill the bar need
// three backups of 8 between them and no forward.
TEST(MeasureWriter, TwoStavesTwoVoicesEach) {
  PartMeasure upper = bar(1), lower = bar(1);
  lower.clef = ClefOnLine{Clef::F, 4};
  const NoteValue h = value(HALF), w = value(WHOLE), q = value(QUARTER);
  upper.voices = {run({h, h}), run({w})};
  lower.voices = {run({q, q, h}), run({w}, false)};
  lower.clef_changes = {ClefChange{Frac{1, 4}, ClefOnLine{Clef::G, 2}}};
  TempoDirection tempo;
  tempo.words = "Lento";
  lower.directions = {tempo};
  lower.bar_end_wedges = {WedgeMark{"stop", false}};
  const std::string out = measure_of({&upper, &lower}, {}, 2);

  // Neighbouring equal numbers are merged, so the list shows the order in which voices are
  // written; a voice taken up again later would appear twice. The second staff starts at 5, not at
  // 3.
  std::vector<std::string> voices;
  for (const std::string& v : document_check::texts_between(out, "<voice>", "</voice>"))
    if (voices.empty() || voices.back() != v) voices.push_back(v);
  EXPECT_EQ(voices, (std::vector<std::string>{"1", "2", "5", "6"}));
  EXPECT_EQ(count(out, "      <backup>\n        <duration>8</duration>\n      </backup>\n"), 3u);
  EXPECT_EQ(count(out, "<forward>"), 0u);
  // In a part with two staves the staves element comes before the clefs, and each clef names its
  // staff.
  EXPECT_NE(head_attributes(out).find("        <staves>2</staves>\n        <clef number=\"1\">"), std::string::npos);
  EXPECT_NE(head_attributes(out).find("<clef number=\"2\">\n          <sign>F</sign>"), std::string::npos);

  // The clef change of staff 2 stands before its second note (onset 1/4).
  const std::string change =
      "      <attributes>\n        <clef number=\"2\">\n          <sign>G</sign>\n          <line>2</line>\n"
      "        </clef>\n      </attributes>\n";
  // The first backup leads to the second voice of staff 1, the second backup to the first voice of
  // staff 2.
  const std::size_t staff_two = out.find("<backup>", out.find("<backup>") + 1);
  const std::size_t change_at = out.find(change);
  ASSERT_NE(change_at, std::string::npos) << out;
  // The change at 1/4 falls after one quarter note of that voice, so exactly one note lies between
  // the backup and the clef.
  EXPECT_EQ(count(out.substr(staff_two, change_at - staff_two), "<note>"), 1u) << out;
  EXPECT_NE(out.find("          <words font-weight=\"bold\">Lento</words>\n        </direction-type>\n"
                     "        <staff>2</staff>\n"),
            std::string::npos);
  EXPECT_NE(out.find("          <wedge type=\"stop\" number=\"1\"/>\n        </direction-type>\n"
                     "        <staff>2</staff>\n"),
            std::string::npos);
  document_check::expect_valid(document_of(out));

  // The next bar: staff 2 ends in the treble clef it changed to.
  PartMeasure upper2 = bar(2), lower2 = bar(2);
  EXPECT_EQ(head_attributes(measure_of({&upper2, &lower2}, {&upper, &lower}, 2)), "");
}

// The root is passed as a plain character, which lets a test use a letter that is no MusicXML
// step.
ChordRead chord_symbol(char32_t root, std::string text, const char* kind) {
  ChordRead c;
  c.root = Pitch{root, 0};
  c.text = std::move(text);
  c.kind = SharedText::literal(kind);
  return c;
}

TEST(MeasureWriter, HarmonyOfAChordSymbol) {
  ChordRead c = chord_symbol(U'B', "m7<b5>", "half-diminished");
  // An altered root writes root-alter, while the unaltered bass leaves its alter out. A degree
  // writes its alter even at 0, since MusicXML requires that element.
  c.root.alter = -1;
  c.bass = Pitch{U'F', 0};
  c.degrees = {Degree{9, -1, DegreeKind::Add}, Degree{5, 0, DegreeKind::Subtract}};
  std::string out;
  // The 2 is the staff and `true` asks for the colour. The calls below pass no staff and `false`,
  // and expect neither in the text.
  write_harmony(out, c, 2, true);
  EXPECT_EQ(out,
            "      <harmony color=\"#B45309\" print-frame=\"no\">\n        <root>\n          <root-step>B</root-step>\n"
            "          <root-alter>-1</root-alter>\n        </root>\n"
            "        <kind text=\"m7&lt;b5&gt;\">half-diminished</kind>\n        <bass>\n"
            "          <bass-step>F</bass-step>\n        </bass>\n        <degree>\n"
            "          <degree-value>9</degree-value>\n          <degree-alter>-1</degree-alter>\n"
            "          <degree-type>add</degree-type>\n        </degree>\n        <degree>\n"
            "          <degree-value>5</degree-value>\n          <degree-alter>0</degree-alter>\n"
            "          <degree-type>subtract</degree-type>\n        </degree>\n        <staff>2</staff>\n"
            "      </harmony>\n");
  out.clear();
  // A kind that MusicXML doesn't know becomes "other", and the empty chord text is still written
  // as an empty attribute.
  write_harmony(out, chord_symbol(U'C', "", "<major>"), std::nullopt, false);
  EXPECT_EQ(out,
            "      <harmony print-frame=\"no\">\n        <root>\n          <root-step>C</root-step>\n        </root>\n"
            "        <kind text=\"\">other</kind>\n      </harmony>\n");
  out.clear();
  // MusicXML steps run from A to G, so a chord on H writes nothing at all.
  write_harmony(out, chord_symbol(U'H', "", "major"), std::nullopt, false);
  EXPECT_EQ(out, "");
}

// Marks read on several notes of one chord belong to the whole event. Equal ones are written once;
// two different chord symbols or dynamics contradict each other and neither is written, while two
// different wedges are both kept.
TEST(MeasureWriter, EventDirectionsStandBeforeTheirEvent) {
  struct Case {
    const char* name;
    std::vector<std::optional<ChordRead>> chords;  // per note of the first event
    std::vector<std::optional<std::string>> dynamics;
    std::vector<std::vector<WedgeMark>> wedges;
    std::size_t harmonies, dynamic_marks, wedge_marks;
  };
  const ChordRead c = chord_symbol(U'C', "", "major"), d = chord_symbol(U'D', "m", "minor");
  const WedgeMark cresc{"crescendo", false}, dim{"diminuendo", true};
  const std::vector<Case> cases = {
      {"one symbol on two notes", {c, c}, {}, {}, 1, 0, 0},
      {"two different symbols", {c, d}, {}, {}, 0, 0, 0},
      {"a symbol on one note of three", {std::nullopt, c, std::nullopt}, {}, {}, 1, 0, 0},
      {"one dynamic twice", {}, {"mf", "mf"}, {}, 0, 1, 0},
      {"two dynamics", {}, {"p", "f"}, {}, 0, 0, 0},
      {"a wedge repeated on the next note", {}, {}, {{cresc}, {cresc}}, 0, 0, 1},
      {"two wedges", {}, {}, {{cresc, dim}}, 0, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PartMeasure m = bar(1);
    std::vector<ChordNote> notes(3, natural(0));
    // The lists in a row may be shorter than the three notes, or empty; the bounds checks leave
    // the remaining notes unmarked.
    for (std::size_t i = 0; i < notes.size(); ++i) {
      notes[i] = natural(static_cast<std::int32_t>(2 * i));
      if (i < k.chords.size()) notes[i].chord = k.chords[i];
      if (i < k.dynamics.size()) notes[i].dynamic = k.dynamics[i];
      if (i < k.wedges.size()) notes[i].wedges = k.wedges[i];
    }
    m.voices = {{chord(notes, Frac{0, 1}, value(WHOLE))}};
    const std::string out = measure_of(m);
    EXPECT_EQ(count(out, "<harmony "), k.harmonies);
    EXPECT_EQ(count(out, "<dynamics>"), k.dynamic_marks);
    EXPECT_EQ(count(out, "<wedge "), k.wedge_marks);
    // The last closing tag of each sort must stand before the first note. Rows without such a tag
    // are skipped, because npos would be greater than any position.
    for (const char* closing : {"</harmony>", "</direction>"})
      if (out.rfind(closing) != std::string::npos) {
        EXPECT_LT(out.rfind(closing), out.find("<note"));
      }
    document_check::expect_valid(document_of(out));
  }
  // The table only counts marks; this checks the exact layout of a dynamic, which is placed below
  // the staff, unlike the directions above the bar.
  PartMeasure m = bar(1);
  ChordNote n = natural(0);
  n.dynamic = "mf";
  m.voices = {{chord({n}, Frac{0, 1}, value(WHOLE))}};
  EXPECT_NE(measure_of(m).find("      <direction placement=\"below\">\n        <direction-type>\n          <dynamics>\n"
                               "            <mf/>\n          </dynamics>\n        </direction-type>\n"
                               "      </direction>\n"),
            std::string::npos);
}

TEST(MeasureWriter, MeasureLineAndPrint) {
  struct Case {
    std::function<void(PartMeasure&)> set;
    std::string opening;
  };
  // A new page also begins a new system, so with both flags set only new-page is written. The
  // print element comes before the attributes.
  const std::vector<Case> cases = {
      {[](PartMeasure&) {}, "    <measure number=\"7\">\n      <attributes>\n"},
      {[](PartMeasure& m) { m.implicit = true; }, "    <measure number=\"7\" implicit=\"yes\">\n      <attributes>\n"},
      {[](PartMeasure& m) { m.new_system = true; },
       "    <measure number=\"7\">\n      <print new-system=\"yes\"/>\n      <attributes>\n"},
      {[](PartMeasure& m) { m.new_system = m.new_page = true; },
       "    <measure number=\"7\">\n      <print new-page=\"yes\"/>\n      <attributes>\n"},
  };
  for (const Case& c : cases) {
    PartMeasure m = bar(7);
    c.set(m);
    const std::string out = measure_of(m);
    EXPECT_EQ(out.substr(0, c.opening.size()), c.opening);
    // 15 is four spaces, the 10 characters of the closing measure tag and the newline.
    EXPECT_EQ(out.substr(out.size() - 15), "    </measure>\n");
    document_check::expect_valid(document_of(out));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
