// The transposed reading: a copy of the pages with every chosen bar and
// chord symbol moved, the key in force carried from bar to bar.

#include "tolvarine/core/transpose/reading.hpp"

#include <algorithm>

#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core::transpose {

namespace sr = score_reader;

namespace {

// The sum is formed in 32 bits and then clamped, so 125 moved up by 5 becomes 127 and does not
// wrap around. A clamped note no longer keeps its exact interval.
std::uint8_t moved_pitch(std::uint8_t midi, std::int32_t semitones) {
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>(std::int32_t{midi} + semitones, 0, 127));
}

// Steps parallel to `events`, as far as both lists go, respelled from the
// pitches before they move.
void respell_steps(std::vector<std::int32_t>& steps, const std::vector<sr::NoteEvent>& events,
                   const sr::KeyShift& shift) {
  // Steps beyond the shorter list stay as they were.
  const std::size_t n = std::min(steps.size(), events.size());
  for (std::size_t i = 0; i < n; ++i)
    steps[i] = sr::transpose_step(shift, steps[i], sr::alter_for_step(steps[i], events[i].midi)).step;
}

void move_pitches(std::vector<sr::NoteEvent>& events, std::int32_t semitones) {
  for (sr::NoteEvent& e : events) e.midi = moved_pitch(e.midi, semitones);
}

// The key a bar's written record sets, when it is a key signature.
std::optional<std::int32_t> key_of(const sr::MeasureMusic& music) {
  // Empty has two meanings here: the bar writes no key, or its accidentals form no key signature.
  // Either way the caller keeps the key already in force.
  if (!music.written.key) return std::nullopt;
  return sr::fifths_from_alters(*music.written.key);
}

// A bar whose full reading failed can still change the key through its partial one, so later bars
// follow it. The full reading wins when both exist.
const sr::MeasureMusic* music_for_keys(const sr::Measure& m) {
  if (m.music) return &*m.music;
  if (m.partial) return &*m.partial;
  return nullptr;
}

// The first key written on any page also serves the bars before it. Partial readings are not
// consulted, and the result is 0, no sharps or flats, when no key is written or the first one is
// not a key signature.
std::int8_t starting_fifths(std::span<const sr::PageNotation> pages) {
  for (const sr::PageNotation& page : pages)
    for (const sr::Measure& m : page.measures)
      if (m.music && m.music->written.key) return static_cast<std::int8_t>(key_of(*m.music).value_or(0));
  return 0;
}

}  // namespace

// The bar is taken by value and returned changed. Drum bars come back untouched, since their notes
// name instruments and not pitches. Each step is paired with its event by index, so respelling
// must finish before any pitch moves: alter_for_step needs the old step and the old pitch
// together.
sr::MeasureMusic transpose_measure_music(sr::MeasureMusic music, const sr::KeyShift& shift) {
  if (music.written.drums) return music;
  respell_steps(music.written.steps, music.notes, shift);
  respell_steps(music.written.held_steps, music.held, shift);
  respell_steps(music.written.tied_steps, music.tied, shift);
  move_pitches(music.notes, shift.semitones);
  move_pitches(music.held, shift.semitones);
  move_pitches(music.tied, shift.semitones);
  move_pitches(music.tied_out, shift.semitones);
  for (sr::Grace& g : music.graces) g.midi = moved_pitch(g.midi, shift.semitones);
  for (sr::OrnamentEntry& o : music.ornaments) {
    o.ornament.upper = moved_pitch(o.ornament.upper, shift.semitones);
    o.ornament.lower = moved_pitch(o.ornament.lower, shift.semitones);
  }
  // Only a bar that wrote a key gets the new one; the others go on inheriting it.
  if (music.written.key) music.written.key = sr::key_alters_from_fifths(shift.fifths);
  return music;
}

// The input pages are left alone and the result has the same number of pages in the same order.
// `page_set` holds positions in `pages`; without it every page moves.
std::vector<sr::PageNotation> transpose_reading(std::span<const sr::PageNotation> pages, bool prefer_flats,
                                                std::int8_t semitones,
                                                const std::optional<std::set<std::uint64_t>>& page_set) {
  std::vector<sr::PageNotation> out(pages.begin(), pages.end());
  if (semitones == 0) return out;
  // This lives outside the page loop, so a key carries over page breaks. Pages that are not chosen
  // still update it, or the next chosen page would be spelled from an outdated key.
  std::int8_t fifths = starting_fifths(pages);
  for (std::size_t p = 0; p < out.size(); ++p) {
    sr::PageNotation& page = out[p];
    const bool chosen = !page_set || page_set->count(p) != 0;
    std::vector<std::int8_t> in_force;
    in_force.reserve(page.measures.size());
    for (sr::Measure& m : page.measures) {
      // Keys are followed on the bar as read, before it moves.
      if (const sr::MeasureMusic* music = music_for_keys(m))
        if (auto key = key_of(*music)) fifths = static_cast<std::int8_t>(*key);
      // Pushed before the skip and once for each bar, so that in_force[i] is the key of bar i when
      // the chords look it up.
      in_force.push_back(fifths);
      if (!chosen) continue;
      const sr::KeyShift shift = sr::transpose_key(fifths, prefer_flats, semitones);
      if (m.music) m.music = transpose_measure_music(std::move(*m.music), shift);
      if (m.partial) m.partial = transpose_measure_music(std::move(*m.partial), shift);
      // These notes carry no steps to respell here, so only their pitch moves.
      for (sr::EyeNote& e : m.by_eye) e.midi = moved_pitch(e.midi, semitones);
      for (sr::LeftOutNote& n : m.left_out_notes) n.midi = moved_pitch(n.midi, semitones);
    }
    if (!chosen) continue;
    for (sr::ChordSymbol& c : page.chords) {
      // A chord tied to a note takes the key of that note's bar, which matters when the key
      // changes in mid-page. Without a note, or with a bar index out of range, it takes the key in
      // force at the end of the page.
      const std::int8_t key = c.note && c.note->measure < in_force.size() ? in_force[c.note->measure] : fifths;
      c.chord = sr::transpose_chord_symbol(sr::transpose_key(key, prefer_flats, semitones), c.chord);
    }
  }
  return out;
}

}  // namespace tolvarine::core::transpose
