/*
 * Converts between staff positions, diatonic steps and MIDI numbers. A step is seven times the
 * octave plus a letter from 0 for C to 6 for B. midi_at_point first has clef_at_measure work out
 * the top line's step, octave shift and key from bars already read, then turns y into a step and
 * adds the alteration from alter_in_force. step_for_pitch_class goes the other way and spells a
 * MIDI number in a key.
 */
#include "staff/pitch.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>
#include <vector>

#include "tolvarine/base/rounding.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr std::array<std::int64_t, 7> kPitchClass = {0, 2, 4, 5, 7, 9, 11};

// Rounds towards minus infinity, so step -1 falls in octave -1 as letter 6; plain division would
// give octave 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::size_t letter_of(std::int64_t step) { return static_cast<std::size_t>(((step % 7) + 7) % 7); }

// A difference in semitones as an alteration in -5 .. 6.
std::int32_t normalised(std::int64_t d) {
  // A remainder of 11 becomes -1 and 7 becomes -5, while 6 stays 6.
  const std::int64_t r = ((d % 12) + 12) % 12;
  return static_cast<std::int32_t>(r < 7 ? r : r - 12);
}

std::int32_t saturated(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The natural MIDI number of a step with an octave shift, in 64 bits.
std::int64_t natural_midi(std::int64_t step, std::int64_t shift) {
  // Step 28 is letter 0 of octave 4: 48 + 0 + 12 = 60, middle C. The shift is in semitones.
  return 12 * floor_div(step, 7) + kPitchClass[letter_of(step)] + shift + 12;
}

// The music of a bar: its reading, else the part of it that was read.
const MeasureMusic* music_of(const Measure& m) {
  if (m.music) return &*m.music;
  return m.partial ? &*m.partial : nullptr;
}

// Top-line step and octave shift of a clef.
std::pair<std::int32_t, std::int32_t> clef_table(Clef c) {
  // Step 38 on the top line is 7 * 5 + 3, an F, MIDI 77 before the shift.
  switch (c) {
    case Clef::G: return {38, 0};
    case Clef::G8vb: return {38, -12};
    case Clef::G8va: return {38, 12};
    case Clef::G15ma: return {38, 24};
    case Clef::F: return {26, 0};
    case Clef::F8vb: return {26, -12};
    case Clef::F8va: return {26, 12};
    case Clef::C: return {32, 0};
    case Clef::Percussion: return {38, 0};
    case Clef::PercussionOneLine: return {34, 0};
  }
  return {38, 0};
}

}  // namespace

std::int32_t midi_of_step(const ClefInForce& clef, std::int32_t step) {
  return saturated(natural_midi(step, clef.octave_shift));
}

std::int32_t alter_for_step(std::int32_t step, std::uint8_t midi) {
  // Octaves drop out, so the clef's shift need not be known: step 28 with MIDI 61 or 49 gives 1, a
  // sharp.
  return normalised(std::int64_t{midi} - kPitchClass[letter_of(step)]);
}

std::int32_t alter_in_force(const Measure& measure, const ClefInForce& clef, std::int32_t step, float x) {
  const std::int32_t key = clef.key_alters[letter_of(step)];
  const MeasureMusic* music = music_of(measure);
  if (!music) return key;
  // The three lists run in parallel; the shortest one bounds the index.
  const std::size_t n = std::min({music->written.steps.size(), music->notes.size(), music->heads.size()});
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < n; ++i) {
    const float hx = music->heads[i].x;
    // The whole step is compared, not just the letter, so an alteration in another octave does not
    // carry over.
    if (music->written.steps[i] != step || !(hx <= x)) continue;
    // The rightmost note at or before x decides, and on equal x the later one in the list.
    if (!last || !base::total_less(hx, music->heads[*last].x)) last = i;
  }
  // The alteration is recovered from the note's sounding pitch, not from a printed sign.
  return last ? alter_for_step(step, music->notes[*last].midi) : key;
}

std::optional<ClefInForce> clef_at_measure(const PageNotation& page, std::size_t index) {
  if (index >= page.measures.size()) return std::nullopt;
  const Measure& target = page.measures[index];
  if (target.staff >= page.staves.size()) return std::nullopt;
  const Staff& staff = page.staves[target.staff];
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].staff == target.staff) near.push_back(i);
  // The target bar has distance 0 and so comes among the first; bars on either side count alike,
  // and the stable sort keeps ties in page order.
  auto distance = [&](std::size_t i) { return std::fabs(page.measures[i].x0 - target.x0); };
  base::sort_stable(near.begin(), near.end(),
                    [&](std::size_t a, std::size_t b) { return base::total_less(distance(a), distance(b)); });

  ClefInForce out;
  // The key comes from the nearest bar that records one, which may be a different bar from the one
  // that settles the clef below.
  for (std::size_t i : near) {
    const MeasureMusic* m = music_of(page.measures[i]);
    if (m && m->written.key) {
      out.key_alters = *m->written.key;
      break;
    }
  }
  for (std::size_t i : near) {
    const Measure& bar = page.measures[i];
    const MeasureMusic* m = music_of(bar);
    if (!m || m->written.steps.empty() || m->notes.empty() || m->heads.empty()) continue;
    // If the target has a clef, bars with a different one cannot tell where its steps lie.
    if (target.clef && bar.clef != target.clef) continue;
    const std::int64_t s0 = m->written.steps.front();
    const std::uint8_t m0 = m->notes.front().midi;
    const double half_space = (double{staff.bottom} - staff.top) * 0.25 * 0.5;
    // A quarter of the staff height is a space, and half of that is one step. On a staff from 100
    // to 140, a head at 120 lies 20 / 5 = 4 steps below the top; if written as step 34, the top
    // line is 38.
    out.top_step = saturated(s0 + base::round_to_i32((m->heads.front().y - staff.top) / half_space));
    const std::int64_t a0 = alter_for_step(static_cast<std::int32_t>(s0), m0);
    // What is left after the natural pitch and the alteration is the octave shift, rounded to
    // whole octaves. Step 34 is naturally 71; sounding as 59 its alteration is 0, the rest is -12
    // and so is the shift.
    const std::int64_t rest = std::int64_t{m0} - natural_midi(s0, 0) - a0;
    out.octave_shift = saturated(12 * std::int64_t{base::round_to_i32(static_cast<double>(rest) / 12.0)});
    return out;
  }
  // Without a usable note, the nearest bar of this staff that has a clef supplies the table
  // values, while a key found above is kept. With no such bar there is no answer.
  const Measure* nearest = nullptr;
  for (const Measure& bar : page.measures) {
    if (bar.staff != target.staff || !bar.clef) continue;
    if (!nearest || std::fabs(bar.x0 - target.x0) < std::fabs(nearest->x0 - target.x0)) nearest = &bar;
  }
  if (!nearest) return std::nullopt;
  std::tie(out.top_step, out.octave_shift) = clef_table(*nearest->clef);
  return out;
}

std::optional<std::uint8_t> midi_at_point(const PageNotation& page, std::size_t index, float x, float y) {
  if (index >= page.measures.size()) return std::nullopt;
  const Measure& measure = page.measures[index];
  if (measure.staff >= page.staves.size()) return std::nullopt;
  const auto clef = clef_at_measure(page, index);
  if (!clef) return std::nullopt;
  const Staff& staff = page.staves[measure.staff];
  const double half_space = (double{staff.bottom} - staff.top) * 0.25 * 0.5;
  // y grows downwards, so steps are subtracted: 20 below a top line of 38, with a half space of 5,
  // gives 34. Points outside the staff continue at the same spacing, as on ledger lines.
  const std::int32_t step = saturated(std::int64_t{clef->top_step} - base::round_to_i32((y - staff.top) / half_space));
  const std::int64_t midi = natural_midi(step, clef->octave_shift) + alter_in_force(measure, *clef, step, x);
  // The range is checked before the cast, which would otherwise wrap a pitch outside 0 to 127 into
  // a wrong one.
  if (midi < 0 || midi >= 128) return std::nullopt;
  return static_cast<std::uint8_t>(midi);
}

std::int32_t step_for_pitch_class(std::uint8_t midi, const std::array<std::int32_t, 7>& key) {
  const std::int64_t pc = midi % 12;
  auto need = [&](std::size_t letter) { return normalised(pc - kPitchClass[letter]); };
  std::optional<std::size_t> letter;
  // A letter whose alteration in the key already gives the pitch is preferred. With B flat in the
  // key, MIDI 70 needs -1 on letter 6 and becomes step 34.
  for (std::size_t l = 0; l < 7 && !letter; ++l)
    if (key[l] == need(l)) letter = l;
  if (!letter) {
    const auto natural = std::find(kPitchClass.begin(), kPitchClass.end(), pc);
    if (natural != kPitchClass.end()) {
      letter = static_cast<std::size_t>(natural - kPitchClass.begin());
    } else {
      // Outside the key and the naturals, the key's sum picks the side: sharps for zero or more,
      // flats below. With no alterations, 61 becomes C sharp, step 28.
      const std::int64_t sum = std::accumulate(key.begin(), key.end(), std::int64_t{0});
      const std::int32_t wanted = sum >= 0 ? 1 : -1;
      for (std::size_t l = 0; l < 7 && !letter; ++l)
        if (need(l) == wanted) letter = l;
    }
  }
  const std::size_t l = letter.value_or(0);
  // The alteration comes off before the octave is taken, so a C flat stays with the C above it: 59
  // spelled on letter 0 gives 60 / 12 - 1 = 4 and step 28, not 21.
  const std::int64_t octave = floor_div(std::int64_t{midi} - need(l) - kPitchClass[l], 12) - 1;
  return saturated(7 * octave + static_cast<std::int64_t>(l));
}

}  // namespace tolvarine::score_reader
