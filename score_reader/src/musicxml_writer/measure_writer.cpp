/*
 * Writes one measure of a part, which may have several staves, as MusicXML appended to a string.
 * write_measure_xml sets the order: breaks, opening marks, left barline, attributes, words and
 * tempos, the notes, then closing marks and the right barline. The first staff speaks for the
 * whole measure in number, key, meter, jumps and barlines, while clefs, tempos, voices and wedges
 * are taken from each staff. Attributes are compared with the previous measure and left out when
 * nothing changed. Beams are worked out for each voice before its events are written.
 */
#include "tolvarine/score_reader/musicxml_writer/measure_writer.hpp"

#include <array>

#include "tolvarine/score_reader/musicxml/values.hpp"
#include "tolvarine/score_reader/musicxml/xml_text.hpp"

namespace tolvarine::score_reader::musicxml {

namespace {

using namespace std::string_view_literals;

// spaces must not be negative, as it is cast to an unsigned count.
void indent(std::string& out, int spaces) { out.append(static_cast<std::size_t>(spaces), ' '); }

// One line: indentation, the fixed text, a line feed.
void line(std::string& out, int spaces, std::string_view text) {
  indent(out, spaces);
  out += text;
  out += '\n';
}

// One line holding an element with a number: `<name>n</name>`.
template <typename Number>
void number_line(std::string& out, int spaces, std::string_view name, Number value) {
  indent(out, spaces);
  out += '<';
  out += name;
  out += '>';
  out += std::to_string(value);
  out += "</";
  out += name;
  out += ">\n";
}

// One line holding an element with a text from the score, escaped.
void text_line(std::string& out, int spaces, std::string_view open, std::string_view text, std::string_view close) {
  indent(out, spaces);
  out += open;
  append_xml_escaped(out, text);
  out += close;
  out += '\n';
}

// Callers pass no staff for a part of one staff, where the element is not needed.
void staff_line(std::string& out, std::optional<std::size_t> staff) {
  if (staff) number_line(out, 8, "staff", *staff);
}

// What a clef needs besides its line number, which comes from ClefOnLine: the sign, an octave
// shift where there is one, and whether a line is written at all.
struct ClefSign {
  std::string_view sign;
  std::optional<int> octave_change;
  bool has_line;
};

// octave_change counts whole octaves, negative for down, so G15ma has 2. Both percussion clefs
// share a sign without a line; write_clef tells the one-line form apart.
ClefSign clef_sign(Clef clef) {
  switch (clef) {
    case Clef::G: return {"G", std::nullopt, true};
    case Clef::G8vb: return {"G", -1, true};
    case Clef::G8va: return {"G", 1, true};
    case Clef::G15ma: return {"G", 2, true};
    case Clef::F: return {"F", std::nullopt, true};
    case Clef::F8vb: return {"F", -1, true};
    case Clef::F8va: return {"F", 1, true};
    case Clef::C: return {"C", std::nullopt, true};
    case Clef::Percussion:
    case Clef::PercussionOneLine: return {"percussion", std::nullopt, false};
  }
  // Reached by a value outside the cases above, which is written as a G clef.
  return {"G", std::nullopt, true};
}

// The clef in force at the end of a bar: its last change, else its clef.
std::optional<ClefOnLine> clef_at_end(const PartMeasure& bar) {
  if (!bar.clef_changes.empty()) return bar.clef_changes.back().clef;
  return bar.clef;
}

// The number of fifths is compared just when both bars have a key, as it says nothing without one.
// A missing previous bar counts as a change, which makes the first measure state its key.
bool key_changed(const PartMeasure& bar, const PartMeasure* before) {
  if (!before) return true;
  if (bar.key.has_key != before->key.has_key) return true;
  return bar.key.has_key && bar.key.fifths != before->key.fifths;
}

// A meter of this source still goes into the document, but marked as not to be printed.
bool time_hidden(const PartMeasure& bar) { return bar.meter_source == 1; }

// The look is compared along with the numbers: 4/4 turning from figures into the common-time sign
// is a change even though the bar length stays the same.
bool time_changed(const PartMeasure& bar, const PartMeasure* before) {
  if (!before) return true;
  return bar.meter != before->meter || bar.time_symbol != before->time_symbol ||
         bar.common_time != before->common_time || time_hidden(bar) != time_hidden(*before);
}

// Needs at least one bar in bars. The children follow the order MusicXML sets: divisions, key,
// time, staves, clef, transpose. Divisions, staves and transposition are stated in the first
// measure of the part alone and hold from there.
void write_attributes(std::string& out, StaffBars bars, StaffBars previous, std::uint32_t divisions,
                      const std::optional<MeasureTransposition>& transposition) {
  const PartMeasure& first = *bars.front();
  const PartMeasure* before = previous.empty() ? nullptr : previous.front();
  const bool first_bar = before == nullptr;
  const bool key = key_changed(first, before);
  const bool time = time_changed(first, before);
  const std::vector<std::size_t> clefs = staves_needing_clef(bars, previous);
  // Without this return a measure that changes nothing would get an empty attributes element.
  if (!first_bar && !key && !time && clefs.empty()) return;
  const bool numbered = bars.size() > 1;
  line(out, 6, "<attributes>");
  if (first_bar) number_line(out, 8, "divisions", divisions);
  if (key && first.key.has_key) {
    line(out, 8, "<key>");
    number_line(out, 10, "fifths", first.key.fifths);
    line(out, 8, "</key>");
  }
  if (time) {
    // One look is chosen, tested in this order: cut time, common time, hidden, plain figures. The
    // beats and beat type follow in each case, since players of the document need the numbers
    // whatever is printed.
    if (first.time_symbol) line(out, 8, R"(<time symbol="cut">)");
    else if (first.common_time) line(out, 8, R"(<time symbol="common">)");
    else if (time_hidden(first)) line(out, 8, R"(<time print-object="no">)");
    else line(out, 8, "<time>");
    number_line(out, 10, "beats", first.meter.beats);
    number_line(out, 10, "beat-type", first.meter.beat_type);
    line(out, 8, "</time>");
  }
  if (first_bar && numbered) number_line(out, 8, "staves", bars.size());
  // The dereference holds because staves_needing_clef lists no staff without a clef. Staff numbers
  // count from 1, the indexes from 0.
  for (std::size_t s : clefs) write_clef(out, *bars[s]->clef, numbered, s + 1);
  if (first_bar && transposition) {
    line(out, 8, "<transpose>");
    number_line(out, 10, "diatonic", int{transposition->diatonic});
    number_line(out, 10, "chromatic", int{transposition->chromatic});
    if (transposition->octave_change != 0) number_line(out, 10, "octave-change", int{transposition->octave_change});
    line(out, 8, "</transpose>");
  }
  line(out, 6, "</attributes>");
}

// A direction above the measure: its words, after a rehearsal mark when given.
void words_direction(std::string& out, std::string_view open, std::string_view text,
                     std::optional<std::uint32_t> rehearsal = std::nullopt) {
  line(out, 6, R"(<direction placement="above">)");
  if (rehearsal) {
    line(out, 8, "<direction-type>");
    line(out, 10, "<rehearsal>?" + std::to_string(*rehearsal) + "</rehearsal>");
    line(out, 8, "</direction-type>");
  }
  line(out, 8, "<direction-type>");
  text_line(out, 10, open, text, "</words>");
  line(out, 8, "</direction-type>");
  line(out, 6, "</direction>");
}

// The words of the first staff that has some; one such direction a measure.
void write_words(std::string& out, StaffBars bars) {
  for (const PartMeasure* bar : bars) {
    if (!bar->words) continue;
    words_direction(out, "<words>", *bar->words, bar->rehearsal);
    return;
  }
}

void write_tempo(std::string& out, const TempoDirection& tempo, std::optional<std::size_t> staff) {
  // beat_unit_name refuses names that are not MusicXML note types. unit is therefore set only when
  // there is a metronome with a usable unit, and tempo.metronome may be dereferenced wherever unit
  // is set.
  const std::optional<std::string_view> unit = tempo.metronome ? beat_unit_name(tempo.metronome->unit.view())
                                                               : std::nullopt;
  // A direction needs something to show: a tempo of no words whose metronome
  // cannot be written is left out rather than written as an empty direction.
  if (tempo.words.empty() && !unit) return;
  line(out, 6, R"(<direction placement="above">)");
  if (!tempo.words.empty()) {
    line(out, 8, "<direction-type>");
    text_line(out, 10, R"(<words font-weight="bold">)", tempo.words, "</words>");
    line(out, 8, "</direction-type>");
  }
  if (unit) {
    line(out, 8, "<direction-type>");
    line(out, 10, "<metronome>");
    indent(out, 12);
    out += "<beat-unit>";
    out += *unit;
    out += "</beat-unit>\n";
    for (std::uint8_t d = 0; d < tempo.metronome->dots; ++d) line(out, 10, "<beat-unit-dot/>");
    number_line(out, 12, "per-minute", tempo.metronome->per_minute);
    line(out, 10, "</metronome>");
    line(out, 8, "</direction-type>");
  }
  staff_line(out, staff);
  line(out, 6, "</direction>");
}

// The type goes into an attribute, so it is escaped. Each wedge gets number 1, and MusicXML pairs
// a start with its stop by that number.
void write_wedge(std::string& out, const WedgeMark& wedge, std::optional<std::size_t> staff) {
  line(out, 6, wedge.above ? R"(<direction placement="above">)" : R"(<direction placement="below">)");
  line(out, 8, "<direction-type>");
  indent(out, 10);
  out += R"(<wedge type=")";
  append_xml_escaped(out, wedge.type);
  out += R"(" number="1"/>)";
  out += '\n';
  line(out, 8, "</direction-type>");
  staff_line(out, staff);
  line(out, 6, "</direction>");
}

// dynamic_mark_element returns finished markup with its text already escaped, so it is written
// with line rather than text_line, which would escape it again.
void write_dynamics(std::string& out, std::string_view text, std::optional<std::size_t> staff) {
  line(out, 6, R"(<direction placement="below">)");
  line(out, 8, "<direction-type>");
  line(out, 10, "<dynamics>");
  line(out, 12, dynamic_mark_element(text));
  line(out, 10, "</dynamics>");
  line(out, 8, "</direction-type>");
  staff_line(out, staff);
  line(out, 6, "</direction>");
}

// The directions attached to the notes of one event: one chord symbol, one
// dynamic, the wedges; each list without consecutive repeats.
void write_event_directions(std::string& out, const BarEvent& event, const PartMeasure& bar,
                            std::optional<std::size_t> staff) {
  std::vector<const ChordRead*> chords;
  std::vector<const std::string*> dynamics;
  std::vector<const WedgeMark*> wedges;
  for (const ChordNote& note : event.notes) {
    // Each list keeps a value when it differs from the one kept just before. Three notes with the
    // same chord leave one entry, while notes marked p, f, p leave three. The lists hold pointers
    // into the event, which outlives them.
    if (note.chord && (chords.empty() || !(*chords.back() == *note.chord))) chords.push_back(&*note.chord);
    if (note.dynamic && (dynamics.empty() || *dynamics.back() != *note.dynamic)) dynamics.push_back(&*note.dynamic);
    for (const WedgeMark& w : note.wedges)
      if (wedges.empty() || !(*wedges.back() == w)) wedges.push_back(&w);
  }
  // A chord symbol or a dynamic is written when the notes agree on one. With two entries or more
  // there is no single answer for the event, so that kind is left out; wedges are written in full.
  if (chords.size() == 1) write_harmony(out, *chords.front(), staff, bar.amber_chords);
  if (dynamics.size() == 1) write_dynamics(out, *dynamics.front(), staff);
  for (const WedgeMark* w : wedges) write_wedge(out, *w, staff);
}

void write_clef_change(std::string& out, const ClefChange& change, bool numbered, std::size_t staff) {
  line(out, 6, "<attributes>");
  write_clef(out, change.clef, numbered, staff);
  line(out, 6, "</attributes>");
}

// Writes the voices one after another on a single time cursor. Each voice starts at the beginning
// of the bar, so the cursor is moved back before each one but the first, across staves too.
void write_staves(std::string& out, StaffBars bars, std::uint32_t divisions) {
  const bool numbered = bars.size() > 1;
  const PartMeasure* last_written = nullptr;  // the bar of the staff whose voice came last
  for (std::size_t s = 0; s < bars.size(); ++s) {
    const PartMeasure& bar = *bars[s];
    const std::optional<std::size_t> staff = numbered ? std::optional<std::size_t>(s + 1) : std::nullopt;
    // Built once per staff from all its voices, before its first event is written, with a missing
    // key treated as no sharps or flats.
    const AccidentalMap accidentals = measure_accidentals(bar.voices, bar.key.has_key ? bar.key.fifths : 0);
    EventContext context;
    context.staff = staff;
    context.divisions = divisions;
    context.key = bar.key.has_key ? bar.key.fifths : 0;
    context.attention = bar.red_notes;
    context.fill_start = bar.marked_from;
    std::size_t clefs_written = 0;
    for (std::size_t v = 0; v < bar.voices.size(); ++v) {
      const BarVoice& voice = bar.voices[v];
      // The way back is the length of the bar written last, taken from its own staff. It lands on
      // the start of the bar when that voice filled the bar, so each voice has to add up to its
      // bar's length.
      if (last_written) {
        line(out, 6, "<backup>");
        number_line(out, 8, "duration", to_divisions(last_written->length, divisions));
        line(out, 6, "</backup>");
      }
      last_written = &bar;
      // Voice numbers must be unique within the part. Each staff has a block of four: the first
      // voice of staff 2 is 4 * 1 + 0 + 1 = 5. The blocks stay apart for up to four voices on a
      // staff.
      context.voice = numbered ? 4 * s + v + 1 : v + 1;
      const std::vector<std::vector<BeamValue>> beams = voice_beams(voice, bar.meter);
      for (std::size_t e = 0; e < voice.size(); ++e) {
        const BarEvent& event = voice[e];
        // Clef changes belong to the staff, not to a voice, so they go out with the first voice
        // alone, each before the first event that starts at or after its onset. The changes have
        // to be sorted by onset, as the loop stops at the first later one.
        if (v == 0) {
          while (clefs_written < bar.clef_changes.size() &&
                 compare_frac(bar.clef_changes[clefs_written].onset, event.onset) <= 0)
            write_clef_change(out, bar.clef_changes[clefs_written++], numbered, s + 1);
        }
        write_event_directions(out, event, bar, staff);
        write_event(out, event, EventPosition{v, e}, context, beams[e], accidentals);
      }
    }
    // Changes after the last onset of the first voice, or in a staff without voices, are written
    // here at the end of the staff.
    while (clefs_written < bar.clef_changes.size())
      write_clef_change(out, bar.clef_changes[clefs_written++], numbered, s + 1);
  }
}

// A barline element appears when there is a repeat or an ending to show. Inside it MusicXML wants
// the style first, then the ending, then the repeat, which is why repeat_forward is tested twice.
void write_left_barline(std::string& out, const PartMeasure& bar) {
  if (!bar.repeat_forward && !bar.ending_start) return;
  line(out, 6, R"(<barline location="left">)");
  if (bar.repeat_forward) line(out, 8, "<bar-style>heavy-light</bar-style>");
  if (bar.ending_start) {
    indent(out, 8);
    out += R"(<ending number=")";
    append_xml_escaped(out, *bar.ending_start);
    out += R"(" type="start"/>)";
    out += '\n';
  }
  if (bar.repeat_forward) line(out, 8, R"(<repeat direction="forward"/>)");
  line(out, 6, "</barline>");
}

// An ending that stops without a repeat or a final bar gets a barline element but no style. The
// child order is the same as on the left side.
void write_right_barline(std::string& out, const PartMeasure& bar) {
  if (!bar.repeat_backward && !bar.ending_stop && !bar.final_bar) return;
  line(out, 6, R"(<barline location="right">)");
  if (bar.repeat_backward || bar.final_bar) line(out, 8, "<bar-style>light-heavy</bar-style>");
  if (bar.ending_stop) {
    indent(out, 8);
    out += R"(<ending number=")";
    append_xml_escaped(out, *bar.ending_stop);
    out += R"(" type=")";
    append_xml_escaped(out, bar.ending_stop_type);
    out += R"("/>)";
    out += '\n';
  }
  if (bar.repeat_backward) line(out, 8, R"(<repeat direction="backward"/>)");
  line(out, 6, "</barline>");
}

// floor(onset / unit) for a unit of positive length.
std::uint64_t unit_index(Frac onset, Frac unit) {
  using Wide = unsigned __int128;
  // Dividing onset by unit turns into onset.num * unit.den over onset.den * unit.num. Onset 3/8
  // with a unit of 1/4 gives 12 / 8, rounded down to 1: the second beat.
  const Wide num = static_cast<Wide>(onset.num) * unit.den;
  const Wide den = static_cast<Wide>(onset.den) * unit.num;
  // A unit of zero length gives index 0 rather than a division by zero.
  if (den == 0) return 0;
  return static_cast<std::uint64_t>(num / den);
}

// The length within which notes share beams. Compound meters take three beat units: 6/8 gives 3/8
// and 9/16 gives 3/16. 3/8 does not have more than 3 beats and keeps 1/8, and 6/4 keeps 1/4. A
// beat type of zero falls back to a whole note.
Frac beam_unit(const MeasureMeter& meter) {
  if (meter.beat_type == 0) return Frac{1, 1};
  if (meter.beat_type >= 8 && meter.beats > 3 && meter.beats % 3 == 0) return reduce_frac(3, meter.beat_type);
  return Frac{1, meter.beat_type};
}

// Fills in the beams of one group, [begin, end), for each note and each level. Levels 2, 1, 2 give
// the first note begin and a forward hook, the second continue, the third end and a backward hook.
// beams must already have an entry for each note.
void beam_group(const std::vector<std::uint8_t>& levels, std::size_t begin, std::size_t end,
                std::vector<std::vector<BeamValue>>& beams) {
  for (std::size_t i = begin; i < end; ++i) {
    const bool first = i == begin;
    const bool last = i + 1 == end;
    for (std::uint8_t m = 1; m <= levels[i]; ++m) {
      // Whether the neighbour within the group also carries level m. The edges of the group count
      // as no neighbour, which keeps the index in range.
      const bool prev = !first && levels[i - 1] >= m;
      const bool next = !last && levels[i + 1] >= m;
      std::string_view value;
      // A level that no neighbour shares becomes a hook. The first note has its partner to the
      // right, so its hook points forward; hooks on the other notes point backward.
      if (first) value = next ? "begin"sv : "forward hook"sv;
      else if (last) value = prev ? "end"sv : "backward hook"sv;
      else if (prev) value = next ? "continue"sv : "end"sv;
      else value = next ? "begin"sv : "backward hook"sv;
      beams[i].push_back(BeamValue{m, std::string(value)});
    }
  }
}

}  // namespace

// Writes the clef and, for a one-line percussion staff, the number of staff lines as well. The
// number attribute is added where the part has several staves, and both elements share it.
void write_clef(std::string& out, ClefOnLine clef, bool numbered, std::size_t staff) {
  const ClefSign sign = clef_sign(clef.clef);
  const std::string number = numbered ? R"( number=")" + std::to_string(staff) + '"' : std::string();
  line(out, 8, "<clef" + number + ">");
  indent(out, 10);
  out += "<sign>";
  out += sign.sign;
  out += "</sign>\n";
  if (sign.has_line) {
    number_line(out, 10, "line", int{clef.line});
    if (sign.octave_change) number_line(out, 10, "clef-octave-change", *sign.octave_change);
  }
  line(out, 8, "</clef>");
  if (clef.clef == Clef::PercussionOneLine) {
    line(out, 8, "<staff-details" + number + ">");
    line(out, 10, "<staff-lines>1</staff-lines>");
    line(out, 8, "</staff-details>");
  }
}

// Called twice for each jump, with opening true before the notes and false after them; the sign
// decides which call writes it, so each mark appears once.
void write_jump_direction(std::string& out, JumpKind jump, bool opening) {
  using Sign = JumpKind::Sign;
  // Per sign: the mark (with the ending of D.C. and D.S. between its two
  // halves) and the playback sound.
  struct JumpText {
    std::string_view open;
    std::string_view close;
    std::string_view sound;
  };
  static constexpr std::array<JumpText, 6> texts = {{
      {"<segno/>", "", R"(segno="segno")"},
      {"<coda/>", "", R"(coda="coda")"},
      {"<words>To Coda</words>", "", R"(tocoda="coda")"},
      {"<words>Fine</words>", "", R"(fine="yes")"},
      {"<words>D.C.", "</words>", R"(dacapo="yes")"},
      {"<words>D.S.", "</words>", R"(dalsegno="segno")"},
  }};
  // Segno and coda signs mark a place to arrive at, so they stand at the start of the bar; the
  // others tell the player to leave or stop, so they stand at its end.
  const bool at_opening = jump.sign == Sign::Segno || jump.sign == Sign::Coda;
  if (at_opening != opening) return;
  // The number of the sign picks the row, so texts must keep the order of JumpKind::Sign.
  const JumpText& text = texts[static_cast<std::size_t>(jump.sign)];
  // Lands between open and close, as in "D.C. al Fine". Rows with an empty close are already
  // complete elements, so just D.C. and D.S. have room for a suffix.
  const std::string_view suffix = !jump.carries_end()         ? ""sv
                                  : jump.end == JumpEnd::Fine ? " al Fine"sv
                                  : jump.end == JumpEnd::Coda ? " al Coda"sv
                                                              : ""sv;
  line(out, 6, R"(<direction placement="above">)");
  line(out, 8, "<direction-type>");
  indent(out, 10);
  // The halves are markup, so they are appended as they are; escaping them would print the tags as
  // text.
  out += text.open;
  out += suffix;
  out += text.close;
  out += '\n';
  line(out, 8, "</direction-type>");
  indent(out, 8);
  out += "<sound ";
  out += text.sound;
  out += "/>\n";
  line(out, 6, "</direction>");
}

// The printed text goes into the text attribute of the kind and the meaning into its content,
// where an unknown kind reads as "other". Root, kind, bass and degrees must come in this order.
void write_harmony(std::string& out, const ChordRead& chord, std::optional<std::size_t> staff, bool amber) {
  const std::optional<std::string_view> root = step_letter(chord.root.step);
  // Without a root letter from A to G the whole symbol is dropped.
  if (!root) return;
  // A bass that cannot be named is dropped alone and the chord is still written. When bass is set,
  // chord.bass is set too, so it may be dereferenced below.
  const std::optional<std::string_view> bass = chord.bass ? step_letter(chord.bass->step) : std::nullopt;
  line(out, 6, amber ? R"(<harmony color="#B45309" print-frame="no">)" : R"(<harmony print-frame="no">)");
  line(out, 8, "<root>");
  line(out, 10, "<root-step>" + std::string(*root) + "</root-step>");
  if (chord.root.alter != 0) number_line(out, 10, "root-alter", int{chord.root.alter});
  line(out, 8, "</root>");
  indent(out, 8);
  out += R"(<kind text=")";
  append_xml_escaped(out, chord.text);
  out += R"(">)";
  out += harmony_kind_value(chord.kind.view());
  out += "</kind>\n";
  if (bass) {
    line(out, 8, "<bass>");
    line(out, 10, "<bass-step>" + std::string(*bass) + "</bass-step>");
    if (chord.bass->alter != 0) number_line(out, 10, "bass-alter", int{chord.bass->alter});
    line(out, 8, "</bass>");
  }
  for (const Degree& degree : chord.degrees) {
    line(out, 8, "<degree>");
    number_line(out, 10, "degree-value", int{degree.value});
    number_line(out, 10, "degree-alter", int{degree.alter});
    // A kind other than add or alter is written as subtract.
    line(out, 10,
         degree.kind == DegreeKind::Add     ? "<degree-type>add</degree-type>"sv
         : degree.kind == DegreeKind::Alter ? "<degree-type>alter</degree-type>"sv
                                            : "<degree-type>subtract</degree-type>"sv);
    line(out, 8, "</degree>");
  }
  staff_line(out, staff);
  line(out, 6, "</harmony>");
}

// Gives the indexes of staves whose opening clef differs from the clef in force when the previous
// bar ended. A change made in the middle of that bar is therefore not repeated. With no previous
// bar, each staff that has a clef is listed.
std::vector<std::size_t> staves_needing_clef(StaffBars bars, StaffBars previous) {
  std::vector<std::size_t> staves;
  for (std::size_t s = 0; s < bars.size(); ++s) {
    if (!bars[s]->clef) continue;
    const std::optional<ClefOnLine> before = s < previous.size() ? clef_at_end(*previous[s])
                                                                 : std::optional<ClefOnLine>();
    if (!before || *before != *bars[s]->clef) staves.push_back(s);
  }
  return staves;
}

// Returns one list for each event of the voice, in the same order, so the caller can index it by
// event. The list stays empty for rests, for values without beams and for a note that has no
// partner.
std::vector<std::vector<BeamValue>> voice_beams(const BarVoice& voice, const MeasureMeter& meter) {
  std::vector<std::vector<BeamValue>> beams(voice.size());
  std::vector<std::uint8_t> levels(voice.size());
  for (std::size_t i = 0; i < voice.size(); ++i) levels[i] = beam_level(!voice[i].notes.empty(), voice[i].value);
  const Frac unit = beam_unit(meter);
  for (std::size_t i = 0; i < voice.size();) {
    if (levels[i] == 0) {
      ++i;
      continue;
    }
    // Neighbours join while they carry beams and start within the same unit. In 4/4, eighths at 0,
    // 1/8, 1/4 and 3/8 have units 0, 0, 1, 1 and form two pairs. A rest or a quarter ends the
    // group.
    const std::uint64_t group_unit = unit_index(voice[i].onset, unit);
    std::size_t end = i + 1;
    while (end < voice.size() && levels[end] > 0 && unit_index(voice[end].onset, unit) == group_unit) ++end;
    // A note on its own gets no beam entries, since a beam needs at least two notes.
    if (end - i > 1) beam_group(levels, i, end, beams);
    i = end;
  }
  return beams;
}

// bars holds one bar for each staff of the part, and previous those of the measure before;
// previous must be empty at the start of a part, as that is what makes the attributes complete.
void write_measure_xml(std::string& out, StaffBars bars, StaffBars previous, std::uint32_t divisions,
                       const std::optional<MeasureTransposition>& transposition,
                       const std::optional<std::string>& doubt_note) {
  // Guards the calls to front() here and in write_attributes; nothing is written for a measure
  // without bars.
  if (bars.empty()) return;
  const PartMeasure& first = *bars.front();
  indent(out, 4);
  out += R"(<measure number=")" + std::to_string(first.number) + '"';
  if (first.implicit) out += R"( implicit="yes")";
  out += ">\n";
  // A new page also starts a new system, so one element is enough and the page break takes
  // precedence.
  if (first.new_page) line(out, 6, R"(<print new-page="yes"/>)");
  else if (first.new_system) line(out, 6, R"(<print new-system="yes"/>)");
  for (const JumpKind& jump : first.jumps) write_jump_direction(out, jump, true);
  write_left_barline(out, first);
  write_attributes(out, bars, previous, divisions, transposition);
  write_words(out, bars);
  if (doubt_note) words_direction(out, R"(<words font-size="8">)", *doubt_note);
  if (first.heading) words_direction(out, R"(<words font-weight="bold" font-size="14">)", *first.heading);
  // Staff numbers are given when there is more than one staff, the same rule as in
  // write_attributes and write_staves.
  const bool numbered = bars.size() > 1;
  for (std::size_t s = 0; s < bars.size(); ++s)
    for (const TempoDirection& tempo : bars[s]->directions)
      write_tempo(out, tempo, numbered ? std::optional<std::size_t>(s + 1) : std::nullopt);
  write_staves(out, bars, divisions);
  // These wedges follow the notes, so they take effect where the last voice left the time cursor,
  // at the end of the bar.
  for (std::size_t s = 0; s < bars.size(); ++s)
    for (const WedgeMark& wedge : bars[s]->bar_end_wedges)
      write_wedge(out, wedge, numbered ? std::optional<std::size_t>(s + 1) : std::nullopt);
  for (const JumpKind& jump : first.jumps) write_jump_direction(out, jump, false);
  write_right_barline(out, first);
  line(out, 4, "</measure>");
}

}  // namespace tolvarine::score_reader::musicxml
