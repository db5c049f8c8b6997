/*
 * Writes the events of a bar as MusicXML note elements, appending text to a string. write_event
 * takes one event: without notes it becomes a rest, otherwise its leading grace notes, its chord
 * notes and its trailing grace notes follow in that order. measure_accidentals has to run over the
 * voices of the bar first, since write_note looks up in its map which notes show an accidental.
 * What belongs to the event and not to one note, such as tuplet brackets, beams and lyrics, goes
 * on the first chord note written.
 */
#include "tolvarine/score_reader/musicxml/note_element.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/musicxml/values.hpp"
#include "tolvarine/score_reader/musicxml/xml_text.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace std::string_view_literals;

// The value of ChordNote::display that marks a pitched note; with any other value the note is
// written as unpitched and the value picks its notehead.
constexpr std::uint8_t PITCHED = 255;

void line(std::string& out, int indent, std::string_view text) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out += text;
  out += '\n';
}

// std::to_string promotes a std::uint8_t to int, so small integer types come out as digits and not
// as characters.
template <class Number>
void number_line(std::string& out, int indent, std::string_view tag, Number value) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out += '<';
  out += tag;
  out += '>';
  out += std::to_string(value);
  out += "</";
  out += tag;
  out += ">\n";
}

// `escaped` goes out unchanged, so text that comes from the score must pass through xml_escape
// first.
void text_line(std::string& out, int indent, std::string_view tag, std::string_view escaped) {
  out.append(static_cast<std::size_t>(indent), ' ');
  out += '<';
  out += tag;
  out += '>';
  out += escaped;
  out += "</";
  out += tag;
  out += ">\n";
}

enum class Colour { Plain, Red, Amber };

void note_start(std::string& out, Colour colour) {
  switch (colour) {
    case Colour::Plain: line(out, 6, "<note>"); break;
    case Colour::Red: line(out, 6, R"(<note color="#E0201B">)"); break;
    case Colour::Amber: line(out, 6, R"(<note color="#B45309">)"); break;
  }
}

// Red covers the whole bar when it needs attention; write_rest overrides it with amber for padded
// rests.
Colour bar_colour(const EventContext& context) { return context.attention ? Colour::Red : Colour::Plain; }

void pitch_lines(std::string& out, const Spelling& spelling) {
  line(out, 8, "<pitch>");
  text_line(out, 10, "step", STEP_LETTERS[spelling.step]);
  // An alteration of 0 is left out, as MusicXML reads a missing alter as unaltered.
  if (spelling.alter != 0) number_line(out, 10, "alter", spelling.alter);
  number_line(out, 10, "octave", spelling.octave);
  line(out, 8, "</pitch>");
}

// An event without a note value gets neither type nor dots; its duration element still carries the
// length.
void value_lines(std::string& out, const std::optional<NoteValue>& value) {
  if (!value) return;
  text_line(out, 8, "type", note_type_name(value->type));
  for (std::uint8_t i = 0; i < value->dots; ++i) line(out, 8, "<dot/>");
}

// Separate from value_lines because MusicXML wants the accidental between the dots and the time
// modification.
void time_modification_lines(std::string& out, const std::optional<NoteValue>& value) {
  if (!value || !value->tuplet) return;
  line(out, 8, "<time-modification>");
  number_line(out, 10, "actual-notes", value->tuplet->actual);
  number_line(out, 10, "normal-notes", value->tuplet->normal);
  line(out, 8, "</time-modification>");
}

void staff_line(std::string& out, const EventContext& context) {
  if (context.staff) number_line(out, 8, "staff", *context.staff);
}

// The brackets of an event: its plain group's, else those of a group nested
// in another or holding one, numbered and showing their own ratio, since the
// notes' time modification carries the product.
void tuplet_mark_lines(std::string& out, const BarEvent& event) {
  const std::uint8_t mark = event.tuplet_mark;
  // A mark of TUPLET_START_STOP passes both tests, so a group of a single event opens and closes
  // on it, start before stop.
  if (mark == TUPLET_START || mark == TUPLET_START_STOP) line(out, 10, R"(<tuplet type="start"/>)");
  if (mark == TUPLET_STOP || mark == TUPLET_START_STOP) line(out, 10, R"(<tuplet type="stop"/>)");
  for (const TupletBracket& b : event.nested_brackets) {
    const std::string number = std::to_string(b.number);
    if (b.mark == TUPLET_START || b.mark == TUPLET_START_STOP) {
      line(out, 10, R"(<tuplet type="start" number=")" + number + "\">");
      line(out, 12, "<tuplet-actual>");
      number_line(out, 14, "tuplet-number", b.shown.actual);
      line(out, 12, "</tuplet-actual>");
      line(out, 12, "<tuplet-normal>");
      number_line(out, 14, "tuplet-number", b.shown.normal);
      line(out, 12, "</tuplet-normal>");
      line(out, 10, "</tuplet>");
    }
    if (b.mark == TUPLET_STOP || b.mark == TUPLET_START_STOP)
      line(out, 10, R"(<tuplet type="stop" number=")" + number + "\"/>");
  }
}

// Lets write_rest decide on the notations element before anything is written. A new kind of mark
// in tuplet_mark_lines has to be added here too, or rests would lose it.
bool has_tuplet_mark(const BarEvent& event) {
  const std::uint8_t mark = event.tuplet_mark;
  return mark == TUPLET_START || mark == TUPLET_STOP || mark == TUPLET_START_STOP || !event.nested_brackets.empty();
}

std::optional<std::string_view> notehead_text(std::uint8_t display) {
  // Kind 0 is the normal head, which MusicXML leaves unwritten; the bar
  // content makes no kind above 5, and such a kind is written as a normal head.
  static constexpr std::array<std::string_view, 6> heads = {
      ""sv, "x"sv, "circle-x"sv, "triangle"sv, "inverted triangle"sv, "slash"sv};
  // The size check keeps an unknown kind from indexing past the table.
  if (display == 0 || display >= heads.size()) return std::nullopt;
  return heads[display];
}

// `upper_mark` and `lower_mark` tell which neighbouring notes the ornament touches, and so which
// of them may need an accidental mark.
struct OrnamentForm {
  std::string_view name;
  std::string_view delayed_name;
  bool upper_mark;
  bool lower_mark;
};

OrnamentForm ornament_form(OrnamentKind kind) {
  switch (kind) {
    case OrnamentKind::Trill: return {"trill-mark", "trill-mark", true, false};
    case OrnamentKind::Prall: return {"inverted-mordent", "inverted-mordent", true, false};
    case OrnamentKind::Mordent: return {"mordent", "mordent", false, true};
    case OrnamentKind::Turn: return {"turn", "delayed-turn", true, true};
    case OrnamentKind::ReverseTurn: return {"inverted-turn", "delayed-inverted-turn", true, true};
  }
  // Reached only by a value outside the enumerators, which is then written as a trill.
  return {"trill-mark", "trill-mark", true, false};
}

// The auxiliary note on `step_class` with the key `midi`, marked when its
// alteration is not the key's.
void accidental_mark_line(std::string& out, std::int32_t step_class, std::uint8_t midi, const KeyAlterations& key,
                          std::string_view placement) {
  // Without a spelling for this step and key nothing is written. With F sharp in the key
  // signature, an auxiliary F sharp gets no mark, while an F natural has alteration 0 against 1
  // and does.
  const auto spelling = spell_pitch(step_class, midi);
  if (!spelling || spelling->alter == key[spelling->step]) return;
  out.append(12, ' ');
  out += R"(<accidental-mark placement=")";
  out += placement;
  out += R"(">)";
  out += accidental_name(spelling->alter);
  out += "</accidental-mark>\n";
}

void ornament_lines(std::string& out, const Ornamentation& ornament, std::int32_t step_class, std::int32_t key) {
  const OrnamentForm form = ornament_form(ornament.kind);
  const KeyAlterations alterations = key_alterations(key);
  line(out, 10, "<ornaments>");
  out.append(12, ' ');
  out += '<';
  out += ornament.delayed ? form.delayed_name : form.name;
  out += "/>\n";
  // The neighbours are found among the seven step classes with wrap-around: above class 6 comes (6
  // + 1) % 7 = 0, and below class 0 comes (0 + 6) % 7 = 6. Adding 6 instead of subtracting 1 keeps
  // the value from going negative.
  if (form.upper_mark) accidental_mark_line(out, (step_class + 1) % 7, ornament.upper, alterations, "above");
  if (form.lower_mark) accidental_mark_line(out, (step_class + 6) % 7, ornament.lower, alterations, "below");
  line(out, 10, "</ornaments>");
}

// The string number of a string mark: one digit 1..9 or circled digit
// U+2460..U+2468 once the parentheses at its ends are gone.
std::optional<std::uint32_t> string_number(std::string_view text) {
  const std::string_view bare = trim_parentheses(text);
  std::size_t pos = 0;
  if (bare.empty()) return std::nullopt;
  const char32_t c = base::next_scalar(bare, pos);
  // Anything left after the first character rules the text out, so "(3)" gives 3 but "12" gives
  // nothing.
  if (pos != bare.size()) return std::nullopt;
  if (c >= U'1' && c <= U'9') return static_cast<std::uint32_t>(c - U'0');
  // The circled digits are consecutive code points: U+2461 gives 0x2461 - 0x2460 + 1 = 2.
  if (c >= U'\u2460' && c <= U'\u2468') return static_cast<std::uint32_t>(c - U'\u2460' + 1);
  return std::nullopt;
}

// Kind 0 is a fingering and kind 1 a plucking finger; other kinds are taken as string marks and
// dropped when string_number finds no number in them. The lines are gathered apart so that no
// empty technical element is written.
void technical_lines(std::string& out, const std::vector<TechnicalMark>& marks) {
  std::string lines;
  for (const TechnicalMark& mark : marks) {
    if (mark.kind == 0 || mark.kind == 1) {
      text_line(lines, 12, mark.kind == 0 ? "fingering" : "pluck", xml_escape(mark.text));
    } else if (const auto n = string_number(mark.text)) {
      number_line(lines, 12, "string", *n);
    }
  }
  if (lines.empty()) return;
  line(out, 10, "<technical>");
  out += lines;
  line(out, 10, "</technical>");
}

void articulation_lines(std::string& out, const std::vector<std::string>& names) {
  std::string lines;
  // In MusicXML a fermata stands beside the articulations element and not inside it, so it is held
  // back until that element is closed. As a flag it also collapses repeated names into one
  // fermata.
  bool fermata = false;
  for (const std::string& name : names) {
    if (name == "fermata") {
      fermata = true;
    } else if (const auto element = articulation_element(name)) {
      // Names come from the reading; only MusicXML's own become elements.
      lines.append(12, ' ');
      lines += '<';
      lines += *element;
      lines += "/>\n";
    }
  }
  if (!lines.empty()) {
    line(out, 10, "<articulations>");
    out += lines;
    line(out, 10, "</articulations>");
  }
  if (fermata) line(out, 10, "<fermata/>");
}

// Writes only the contents of the notations element; write_note adds the element around them if
// there are any.
void notation_lines(std::string& out, const ChordNote& note, std::int32_t step_class, bool first, const BarEvent& event,
                    std::int32_t key) {
  if (note.tie_stop) line(out, 10, R"(<tied type="stop"/>)");
  if (note.tie_start) line(out, 10, R"(<tied type="start"/>)");
  // The brackets belong to the event, so repeating them on each chord note would open the same
  // tuplet several times.
  if (first) tuplet_mark_lines(out, event);
  for (const SlurEnd& slur : note.slurs) {
    out.append(10, ' ');
    if (slur.start) {
      out += R"(<slur type="start" number=")" + std::to_string(slur.number) + R"(" placement=")" +
             (slur.above ? "above" : "below") + "\"/>\n";
    } else {
      out += R"(<slur type="stop" number=")" + std::to_string(slur.number) + "\"/>\n";
    }
  }
  if (note.ornament) ornament_lines(out, *note.ornament, step_class, key);
  technical_lines(out, note.technical);
  articulation_lines(out, note.articulations);
}

std::string_view syllabic_name(std::uint8_t code) {
  switch (code) {
    case 1: return "begin";
    case 2: return "middle";
    case 3: return "end";
    // Code 0 and unknown codes count as a whole word on one syllable.
    default: return "single";
  }
}

// Gathers the lyrics of all chord notes, since they are written once for the whole event. The
// stable sort orders them by verse number and keeps note order within a number. The pointers refer
// into `event`, which must not change meanwhile.
void lyric_lines(std::string& out, const BarEvent& event) {
  std::vector<const LyricMark*> lyrics;
  for (const ChordNote& note : event.notes)
    for (const LyricMark& lyric : note.lyrics) lyrics.push_back(&lyric);
  base::sort_stable(lyrics.begin(), lyrics.end(),
                    [](const LyricMark* a, const LyricMark* b) { return a->number < b->number; });
  for (const LyricMark* lyric : lyrics) {
    line(out, 8, "<lyric number=\"" + std::to_string(lyric->number) + "\">");
    text_line(out, 10, "syllabic", syllabic_name(lyric->syllabic));
    text_line(out, 10, "text", xml_escape(lyric->text));
    if (lyric->extend) line(out, 10, "<extend/>");
    line(out, 8, "</lyric>");
  }
}

void write_rest(std::string& out, const BarEvent& event, const EventContext& context) {
  // Amber needs a bar marked for attention and an onset at or after the fill start. With a fill
  // start of 3/4, a rest at 3/4 or later is amber, while one at 1/2 keeps the red of the bar.
  const bool amber = context.attention && context.fill_start && compare_frac(event.onset, *context.fill_start) >= 0;
  note_start(out, amber ? Colour::Amber : bar_colour(context));
  line(out, 8, event.measure_rest ? R"(<rest measure="yes"/>)" : "<rest/>");
  // From here the order of the children is fixed by the MusicXML schema: duration, footnote,
  // voice, type, dots, time modification, staff, notations.
  number_line(out, 8, "duration", to_divisions(event.duration, context.divisions));
  if (amber) line(out, 8, "<footnote>Tolvarine: padded rest</footnote>");
  number_line(out, 8, "voice", context.voice);
  value_lines(out, event.value);
  time_modification_lines(out, event.value);
  staff_line(out, context);
  if (has_tuplet_mark(event)) {
    line(out, 8, "<notations>");
    tuplet_mark_lines(out, event);
    line(out, 8, "</notations>");
  }
  line(out, 6, "</note>");
}

// `index` is the position in event.notes, counting notes that were skipped, because
// measure_accidentals builds its keys the same way. `first` marks the first note written, which
// need not be index 0. The children must keep the order of the MusicXML schema.
void write_note(std::string& out, const BarEvent& event, std::size_t index, const Spelling& spelling, bool first,
                EventPosition position, const EventContext& context, const std::vector<BeamValue>& beams,
                const AccidentalMap& accidentals) {
  const ChordNote& note = event.notes[index];
  const bool pitched = note.display == PITCHED;
  note_start(out, bar_colour(context));
  // A chord element makes the note share the onset of the one before it, so chord notes must
  // follow each other directly.
  if (!first) line(out, 8, "<chord/>");
  if (pitched) {
    pitch_lines(out, spelling);
  } else {
    line(out, 8, "<unpitched>");
    text_line(out, 10, "display-step", STEP_LETTERS[spelling.step]);
    number_line(out, 10, "display-octave", spelling.octave);
    line(out, 8, "</unpitched>");
  }
  number_line(out, 8, "duration", to_divisions(event.duration, context.divisions));
  // The tie element describes the sound; the tied element from notation_lines draws the curve, so
  // both are written.
  if (note.tie_stop) line(out, 8, R"(<tie type="stop"/>)");
  if (note.tie_start) line(out, 8, R"(<tie type="start"/>)");
  number_line(out, 8, "voice", context.voice);
  value_lines(out, event.value);
  if (pitched) {
    // The map holds only notes that need a printed accidental; a missing entry means none is
    // shown.
    const auto recorded = accidentals.find({position.voice, position.event, index});
    if (recorded != accidentals.end()) text_line(out, 8, "accidental", accidental_name(recorded->second));
  }
  time_modification_lines(out, event.value);
  if (!pitched)
    if (const auto head = notehead_text(note.display)) text_line(out, 8, "notehead", *head);
  staff_line(out, context);
  if (first) {
    for (const BeamValue& beam : beams) {
      out.append(8, ' ');
      out += "<beam number=\"" + std::to_string(beam.level) + "\">" + xml_escape(beam.value) + "</beam>\n";
    }
  }
  // Built apart because a plain note has no notations, and an empty element should not appear.
  std::string notations;
  notation_lines(notations, note, spelling.step, first, event, context.key);
  if (!notations.empty()) {
    line(out, 8, "<notations>");
    out += notations;
    line(out, 8, "</notations>");
  }
  if (first) lyric_lines(out, event);
  line(out, 6, "</note>");
}

}  // namespace

// Decides which notes of a bar print an accidental. Notes of all given voices are walked in time
// order, and each is compared with the alteration last used on its step and octave, or with the
// key signature if there was none. Without key alterations, F sharp, F sharp, F natural in one
// octave give a sharp (1 against 0), nothing (1 against 1) and a natural (0 against 1).
AccidentalMap measure_accidentals(const std::vector<BarVoice>& voices, std::int32_t key) {
  struct Entry {
    Frac onset;
    AccidentalKey position;
    Spelling spelling;
    bool tie_stop = false;
  };
  std::vector<Entry> entries;
  for (std::size_t v = 0; v < voices.size(); ++v)
    for (std::size_t e = 0; e < voices[v].size(); ++e) {
      const BarEvent& event = voices[v][e];
      // Notes that cannot be spelled are left out but still use up their index, so that
      // write_event finds the others under the same key.
      for (std::size_t n = 0; n < event.notes.size(); ++n)
        if (const auto spelling = spell_pitch(event.notes[n].step, event.notes[n].midi))
          entries.push_back({event.onset, {v, e, n}, *spelling, event.notes[n].tie_stop});
    }
  // Voices are stored one after another, so the sort interleaves them by onset. At equal onsets
  // the position decides, which makes the result independent of how the entries were collected.
  base::sort_stable(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int order = compare_frac(a.onset, b.onset);
    if (order != 0) return order < 0;
    return a.position < b.position;
  });
  const KeyAlterations alterations = key_alterations(key);
  // The octave is part of the slot, so a sharp in one octave does not spare the same step in
  // another from its own accidental.
  std::map<std::pair<std::uint8_t, std::int32_t>, std::int32_t> in_force;  // (step class, octave)
  AccidentalMap map;
  for (const Entry& entry : entries) {
    const auto slot = std::pair{entry.spelling.step, entry.spelling.octave};
    const auto found = in_force.find(slot);
    const std::int32_t current = found == in_force.end() ? alterations[entry.spelling.step] : found->second;
    // The end of a tie shows no accidental of its own, but the line below still records its
    // alteration, so a later note on that slot is measured against it.
    if (entry.spelling.alter != current && !entry.tie_stop) map[entry.position] = entry.spelling.alter;
    in_force[slot] = entry.spelling.alter;
  }
  return map;
}

// Writes the grace notes on one side of the event, chosen by `after`. They carry no duration, as
// MusicXML grace notes take no time. Their accidentals are decided against the key signature
// alone, without the map from measure_accidentals.
void write_grace_notes(std::string& out, const BarEvent& event, const EventContext& context, bool after) {
  const KeyAlterations alterations = key_alterations(context.key);
  for (const ChordNote& note : event.notes)
    for (const GraceNote& grace : note.graces) {
      if (grace.after != after) continue;
      const auto spelling = spell_pitch(grace.step, grace.midi);
      if (!spelling) continue;
      note_start(out, bar_colour(context));
      line(out, 8, R"(<grace slash="yes"/>)");
      pitch_lines(out, *spelling);
      number_line(out, 8, "voice", context.voice);
      line(out, 8, "<type>eighth</type>");
      if (spelling->alter != alterations[spelling->step])
        text_line(out, 8, "accidental", accidental_name(spelling->alter));
      staff_line(out, context);
      line(out, 6, "</note>");
    }
}

void write_event(std::string& out, const BarEvent& event, EventPosition position, const EventContext& context,
                 const std::vector<BeamValue>& beams, const AccidentalMap& accidentals) {
  if (event.notes.empty()) {
    write_rest(out, event, context);
    return;
  }
  write_grace_notes(out, event, context, false);
  // Cleared only once a note is written: if note 0 has no spelling, note 1 starts the chord and
  // carries the beams, brackets and lyrics.
  bool first = true;
  for (std::size_t i = 0; i < event.notes.size(); ++i) {
    const auto spelling = spell_pitch(event.notes[i].step, event.notes[i].midi);
    if (!spelling) continue;
    write_note(out, event, i, *spelling, first, position, context, beams, accidentals);
    first = false;
  }
  // Trailing grace notes wait until the chord is complete, since a note in between would separate
  // its chord elements.
  write_grace_notes(out, event, context, true);
}

}  // namespace tolvarine::score_reader::musicxml
