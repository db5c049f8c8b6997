/*
 * Turns quality-checked parts into the bytes of a format 1 MIDI file. The bars are first put in
 * playing order, and that one order drives both the conductor track (tempo, meter, key) and the
 * notes, which keeps them aligned. Notes become spans in absolute ticks, grouped by part and
 * voice, with ties already joined. The spans then become sorted on and off events, one track for
 * each voice that has notes left. Tick sums stop at the 32-bit limit instead of wrapping.
 */
#include "tolvarine/score_reader/midi/midi_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

using musicxml::ChordNote;

constexpr std::uint32_t kTicksPerWhole = 4 * MIDI_TICKS_PER_QUARTER;
constexpr std::uint32_t kSlowestTempo = 0xFF'FFFF;  // three bytes of microseconds
constexpr std::uint8_t kVelocity = 0x50;
// The header's count is 16 bits wide; the conductor track takes one.
constexpr std::size_t kMostNoteTracks = 0xFFFF - 1;

// A sounding note in absolute ticks, with its key after transposition. A later tied note may still
// move the end.
struct NoteSpan {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  std::uint8_t key = 0;
};

using TrackKey = std::pair<std::size_t, std::size_t>;  // (part, voice)

// n × 1920 / d ticks, to the nearest (halves up): a length 1920 does not
// divide (a 7- or 9-tuplet) lands on the tick nearest its exact time, as a
// player of the MusicXML document places it; what does not fit in 32 bits
// stops there.
std::uint32_t ticks_of(Frac f) {
  const std::uint64_t den = f.den == 0 ? 1 : f.den;
  // Adding half the denominator rounds to nearest: 2/7 of a whole gives (3840 + 3) / 7 = 549,
  // where the exact value is 548.57.
  const std::uint64_t t = (std::uint64_t{f.num} * kTicksPerWhole + den / 2) / den;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(t, std::numeric_limits<std::uint32_t>::max()));
}

// Stops at the largest value, as a wrapped sum would put later bars before earlier ones.
std::uint32_t add_ticks(std::uint32_t a, std::uint32_t b) {
  return b > std::numeric_limits<std::uint32_t>::max() - a ? std::numeric_limits<std::uint32_t>::max() : a + b;
}

std::int32_t key_of(const PartMeasure& m) { return m.key.has_key ? m.key.fifths : 0; }

bool is_percussion(const ChordNote& n) { return n.display != 255; }

// One percussion note is enough to move the whole part, pitched notes included, to the percussion
// channel.
bool has_percussion(const ExportPart& part) {
  for (const PartMeasure& m : part.measures)
    for (const BarVoice& v : m.voices)
      for (const BarEvent& e : v)
        if (std::any_of(e.notes.begin(), e.notes.end(), is_percussion)) return true;
  return false;
}

// The repeats and jumps of the first part decide for all parts, so every part plays the same bars.
// An index may lie past the end of a shorter part; the users of the order skip it.
std::vector<std::uint64_t> playing_order(const QualityOutput& parts, bool follow_repeats) {
  if (parts.parts.empty()) return {};
  const std::vector<PartMeasure>& first = parts.parts.front().measures;
  std::vector<std::uint64_t> order;
  if (follow_repeats) {
    std::vector<PlayBar> forms;
    forms.reserve(first.size());
    for (const PartMeasure& m : first) forms.push_back(bar_form(m));
    return expand_play_order(forms);
  }
  order.reserve(first.size());
  for (std::uint64_t i = 0; i < first.size(); ++i) order.push_back(i);
  return order;
}

// The part whose keys are the score's: the first written at concert pitch
// (or of unknown transposition) that gives a key in every bar.
const ExportPart& reference_part(const QualityOutput& parts) {
  for (const ExportPart& p : parts.parts)
    if (p.transposition.state != 1 &&
        std::all_of(p.measures.begin(), p.measures.end(), [](const PartMeasure& m) { return m.key.has_key; }))
      return p;
  // Falls back to the first part when none qualifies, so the list must not be empty;
  // conductor_events returns before calling with an empty one.
  return parts.parts.front();
}

TrackEvent meter_event(std::uint32_t tick, const MeasureMeter& meter) {
  const std::uint32_t beat_type = meter.beat_type == 0 ? 1 : meter.beat_type;
  // The file stores the beat type as a power of two, so 6/8 becomes 6 and 3. The 24 is MIDI clocks
  // per metronome click and the 8 is 32nd notes per quarter.
  const std::array<std::uint8_t, 4> data{static_cast<std::uint8_t>(meter.beats & 0xFF),
                                         static_cast<std::uint8_t>(std::countr_zero(beat_type)), 24, 8};
  return {tick, midi_meta_event(0x58, data)};
}

TrackEvent key_event(std::uint32_t tick, std::int32_t fifths) {
  const auto clamped = static_cast<std::int8_t>(std::clamp(fifths, -7, 7));
  // A flat key is stored as a two's complement byte, so -3 becomes 0xFD. The second byte is the
  // mode, written as major throughout.
  const std::array<std::uint8_t, 2> data{static_cast<std::uint8_t>(clamped), 0};
  return {tick, midi_meta_event(0x59, data)};
}

std::vector<TrackEvent> conductor_events(const QualityOutput& parts, const QualitySettings& settings,
                                         const std::vector<std::uint64_t>& order) {
  const std::uint32_t us = midi_tempo_microseconds(settings.tempo_bpm);
  // High byte first: 120 beats a minute is 500000 microseconds, stored as 07 A1 20.
  const std::array<std::uint8_t, 3> tempo{static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
                                          static_cast<std::uint8_t>(us)};
  std::vector<TrackEvent> events{{0, midi_meta_event(0x51, tempo)}};
  if (parts.parts.empty()) return events;
  const std::vector<PartMeasure>& bars = reference_part(parts).measures;
  std::uint32_t tick = 0;
  bool first = true;
  MeasureMeter meter;
  std::int32_t key = 0;
  for (std::uint64_t i : order) {
    if (i >= bars.size()) continue;
    const PartMeasure& bar = bars[i];
    const std::int32_t bar_key = key_of(bar);
    // Compares with the bar played before, not the bar written before, so a jump back into another
    // meter or key announces it again. The first bar played always writes both.
    if (first || bar.meter != meter) events.push_back(meter_event(tick, bar.meter));
    if (first || bar_key != key) events.push_back(key_event(tick, bar_key));
    first = false;
    meter = bar.meter;
    key = bar_key;
    tick = add_ticks(tick, ticks_of(bar.length));
  }
  return events;
}

// The spans of every voice of one part along the playing order, ties joined.
void part_spans(const ExportPart& part, std::size_t p, const std::vector<std::uint64_t>& order,
                std::map<TrackKey, std::vector<NoteSpan>>& tracks) {
  // Turns written pitch into sounding pitch: chromatic -2 with octave change -1 gives -14, so
  // written 62 sounds as 48.
  const int offset = part.transposition.state == 1
                         ? part.transposition.chromatic + 12 * part.transposition.octave_change
                         : 0;
  // Holds positions in the voice's span list rather than pointers, which would dangle when the
  // list grows. It outlives the bar loop, so ties cross bar lines.
  std::map<std::pair<std::size_t, std::uint8_t>, std::size_t> ties;  // (voice, written key) -> span
  std::uint32_t bar_start = 0;
  for (std::uint64_t i : order) {
    if (i >= part.measures.size()) continue;
    const PartMeasure& bar = part.measures[i];
    for (std::size_t v = 0; v < bar.voices.size(); ++v) {
      // Creates the entry even for a voice without notes; write_midi removes the empty ones.
      std::vector<NoteSpan>& spans = tracks[{p, v}];
      for (const BarEvent& e : bar.voices[v]) {
        const std::uint32_t start = add_ticks(bar_start, ticks_of(e.onset));
        // The end from the exact end, so that the next note starts where this one stops.
        const std::uint32_t end = add_ticks(bar_start, ticks_of(frac_ops::add(e.onset, e.duration)));
        for (const ChordNote& n : e.notes) {
          const int key = is_percussion(n) ? MIDI_PERCUSSION_KEY : n.midi + offset;
          if (key < 0 || key > 127) continue;
          const std::pair<std::size_t, std::uint8_t> tie_key{v, n.midi};
          std::size_t index = spans.size();
          bool extended = false;
          // An open tie is used up by the next note of the same voice and written key. If that
          // note stops the tie, the span grows; if not, the tie is dropped and the note is struck
          // anew.
          if (auto found = ties.find(tie_key); found != ties.end()) {
            if (n.tie_stop) {
              index = found->second;
              spans[index].end = end;
              extended = true;
            }
            ties.erase(found);
          }
          if (!extended) spans.push_back({start, end, static_cast<std::uint8_t>(key)});
          // A note that both stops and starts a tie passes on the same span: three tied whole
          // notes from tick 0 become one span from 0 to 5760.
          if (n.tie_start) ties[tie_key] = index;
        }
      }
    }
    // Advances by the bar's length, not by where its voices end, so a short voice cannot pull the
    // next bar forward.
    bar_start = add_ticks(bar_start, ticks_of(bar.length));
  }
}

std::string track_name(const ExportPart& part, std::size_t p, std::size_t v) {
  std::string name = part.name ? *part.name : "Part " + std::to_string(p + 1);
  return name + " voice " + std::to_string(v + 1);
}

std::vector<TrackEvent> note_events(const std::vector<NoteSpan>& spans, std::uint8_t channel) {
  struct Note {
    std::uint32_t tick;
    bool on;
    std::uint8_t key;
  };
  std::vector<Note> notes;
  notes.reserve(2 * spans.size());
  for (const NoteSpan& s : spans) {
    notes.push_back({s.start, true, s.key});
    notes.push_back({s.end, false, s.key});
  }
  // False sorts before true, so at equal ticks offs precede ons. With key 60 at 0–480 and 480–960,
  // the first note's off comes before the second's on; the other way round it would cut the new
  // note short.
  base::sort_stable(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
    return std::tuple(a.tick, a.on, a.key) < std::tuple(b.tick, b.on, b.key);
  });
  std::vector<TrackEvent> events;
  events.reserve(notes.size());
  for (const Note& n : notes) {
    // The channel fills the low four bits of the status byte and must be below 16.
    const auto status = static_cast<std::uint8_t>((n.on ? 0x90 : 0x80) | channel);
    events.push_back({n.tick, {status, n.key, n.on ? kVelocity : std::uint8_t{0}}});
  }
  return events;
}

}  // namespace

std::uint32_t midi_tempo_microseconds(std::uint16_t tempo_bpm) {
  if (tempo_bpm == 0) return kSlowestTempo;
  // The cap keeps the value within three bytes: 3 beats a minute would need 20,000,000
  // microseconds and is held at 16,777,215, while 4 still fits with 15,000,000.
  return std::min<std::uint32_t>(60'000'000u / tempo_bpm, kSlowestTempo);
}

std::uint8_t midi_channel(std::size_t part, bool percussion) {
  if (percussion) return MIDI_PERCUSSION_CHANNEL;
  // Fifteen channels remain beside the percussion one, and numbers from that one up move by one to
  // step over it. Part 15 shares the channel of part 0.
  const auto n = static_cast<std::uint8_t>(part % 15);
  return n < MIDI_PERCUSSION_CHANNEL ? n : static_cast<std::uint8_t>(n + 1);
}

// Reduces a bar to what expand_play_order needs. Signs add up, but of several jumps in one bar the
// last one wins.
PlayBar bar_form(const PartMeasure& measure) {
  PlayBar form;
  form.passes = measure.ending;
  form.repeat_start = measure.repeat_forward;
  form.repeat_end = measure.repeat_backward;
  form.movement_start = measure.movement_start;
  using Sign = JumpKind::Sign;
  for (const JumpKind& j : measure.jumps) {
    switch (j.sign) {
      case Sign::Segno: form.segno = true; break;
      case Sign::Coda: form.coda = true; break;
      case Sign::ToCoda: form.to_coda = true; break;
      case Sign::Fine: form.fine = true; break;
      case Sign::DaCapo:
      case Sign::DalSegno:
        form.jump = j.sign == Sign::DaCapo ? BarJump::DaCapo : BarJump::DalSegno;
        form.jump_to = j.end;
        break;
    }
  }
  return form;
}

MidiFile write_midi(const QualityOutput& parts, const QualitySettings& settings) {
  const std::vector<std::uint64_t> order = playing_order(parts, settings.follow_repeats);

  std::map<TrackKey, std::vector<NoteSpan>> tracks;
  for (std::size_t p = 0; p < parts.parts.size(); ++p) part_spans(parts.parts[p], p, order, tracks);
  // A note of no length would end before it starts: it is not played.
  for (auto it = tracks.begin(); it != tracks.end();) {
    std::erase_if(it->second, [](const NoteSpan& s) { return s.end <= s.start; });
    // Erasing returns the next entry, so the loop advances by that or by std::next, never both.
    it = it->second.empty() ? tracks.erase(it) : std::next(it);
  }
  while (tracks.size() > kMostNoteTracks) tracks.erase(std::prev(tracks.end()));

  MidiFile file;
  file.withheld_numbers = parts.withheld_numbers;
  file.track_count = tracks.size() + 1;
  std::vector<std::uint8_t>& out = file.bytes;
  constexpr std::array<std::uint8_t, 10> kHeader{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};  // length 6, format 1
  out.assign(kHeader.begin(), kHeader.end());
  // Both header fields are 16 bits, high byte first. The limit on note tracks keeps the count,
  // conductor included, within 0xFFFF.
  for (std::size_t value : {file.track_count, std::size_t{MIDI_TICKS_PER_QUARTER}}) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  }
  // In format 1 the tempo map belongs in the first track, so this is written ahead of the notes.
  write_midi_track(out, conductor_events(parts, settings, order));

  std::vector<bool> percussion(parts.parts.size());
  for (std::size_t p = 0; p < parts.parts.size(); ++p) percussion[p] = has_percussion(parts.parts[p]);
  // The map's order puts the tracks by part, then by voice.
  for (const auto& [key, spans] : tracks) {
    const auto [p, v] = key;
    const ExportPart& part = parts.parts[p];
    const std::string name = track_name(part, p, v);
    std::vector<TrackEvent> events{
        {0, midi_meta_event(0x03, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()))}};
    std::vector<TrackEvent> notes = note_events(spans, midi_channel(p, percussion[p]));
    events.insert(events.end(), std::make_move_iterator(notes.begin()), std::make_move_iterator(notes.end()));
    write_midi_track(out, std::move(events));
    // Counts spans, so a chain of tied notes counts once and a repeated bar counts at each
    // playing.
    file.note_count += spans.size();
  }
  return file;
}

}  // namespace tolvarine::score_reader
