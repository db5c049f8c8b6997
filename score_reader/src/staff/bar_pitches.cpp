/*
 * Turns the heads of one bar into MIDI numbers, then lets ties overrule them. pitch_bar walks the
 * heads in the given order, because an accidental beside a head holds for that head and those
 * after it. carry_tied_pitches needs its result and the filled `head_steps`: it settles ties
 * coming into the bar first, then follows ties between heads, and last adds the pitches to
 * `staff_pitches`, where ties from later bars find them.
 */
#include "staff/bar_pitches.hpp"

#include <algorithm>
#include <compare>
#include <limits>
#include <set>

namespace tolvarine::score_reader {

namespace {

// Semitones above C for the letters C to B, indexed by a step's place in its octave.
constexpr std::int32_t kPitchClass[7] = {0, 2, 4, 5, 7, 9, 11};

std::optional<std::uint8_t> midi_in_range(std::int64_t v) {
  if (v < 0 || v > 255) return std::nullopt;
  return static_cast<std::uint8_t>(v);
}

std::int64_t midi_of(std::int32_t alteration, std::int32_t step, std::int32_t octaves) {
  // The step's octave (rounded down) and its letter within it.
  const std::int64_t s = step;
  // Plain division would round towards zero, so negative steps are shifted first: step -1 gives
  // octave -1 and letter 6, a valid index, and MIDI 11 - 12 + 12 = 11. Step 28 gives octave 4,
  // letter 0 and MIDI 60.
  const std::int64_t octave = (s >= 0 ? s : s - 6) / 7;
  const std::int64_t letter = s - 7 * octave;
  return static_cast<std::int64_t>(alteration) + kPitchClass[letter] + 12 * octave + 12LL * octaves + 12;
}

}  // namespace

std::int32_t ottava_octaves(std::span<const OttavaShift> spans, float c) {
  std::int32_t sum = 0;
  // Both ends of a span count as inside, and overlapping active spans add up.
  for (const OttavaShift& o : spans)
    if (o.active && o.x0 <= c && c <= o.x1) sum += o.octaves;
  return sum;
}

namespace {

// The pitch of head `s` on `step` with that alteration (none on a
// percussion staff).
std::optional<HeadPitch> pitch_on_step(const PitchContext& c, const StaffSymbol& s, std::int32_t step,
                                       std::int32_t alteration) {
  const auto midi = midi_in_range(
      midi_of(c.percussion_mode ? 0 : alteration, step, ottava_octaves(c.ottavas, s.centre_x())));
  if (!midi) return std::nullopt;
  return HeadPitch{step, *midi};
}

}  // namespace

std::optional<HeadPitch> head_pitch(const PitchContext& c, std::size_t head, const StepAlterations& accidentals) {
  if (head >= c.symbols.size()) return std::nullopt;
  const StaffSymbol& s = c.symbols[head];
  const std::optional<std::int32_t> under = step_under_clef(c.clefs, c.geometry.bottom, c.geometry.space, s.x, s.y);
  if (!under) return std::nullopt;
  const std::int32_t step = *under;
  std::int32_t alteration = 0;
  if (!c.percussion_mode) {
    const auto a = accidentals.find(step);
    // An accidental from earlier in the bar replaces the key's alteration rather than adding to
    // it, so a stored 0 cancels a sharp or flat of the key.
    alteration = a != accidentals.end() ? a->second : key_alteration_at(c.keys, s.x, step);
  }
  return pitch_on_step(c, s, step, alteration);
}

BarPitching pitch_bar(const PitchContext& c, std::span<const std::size_t> bar_heads, HeadSteps& head_steps,
                      std::unordered_map<std::size_t, Ornamentation>& ornament_neighbours) {
  BarPitching b;
  pitch_bar(c, bar_heads, head_steps, ornament_neighbours, b);
  return b;
}

void pitch_bar(const PitchContext& c, std::span<const std::size_t> bar_heads, HeadSteps& head_steps,
               std::unordered_map<std::size_t, Ornamentation>& ornament_neighbours, BarPitching& b) {
  // Only `b` is reset; `head_steps` and `ornament_neighbours` gain entries from bar to bar. A bar
  // that fails midway keeps the pitches found before the failing head, so `pitched` must be
  // checked.
  b.head_pitches.clear();
  b.bar_accidentals.clear();
  b.doubtful_steps.clear();
  b.ambiguous_accidental = false;
  b.pitched = true;
  b.head_pitches.reserve(bar_heads.size());
  for (std::size_t h : bar_heads) {
    // This uses the accidentals of the heads before this one; its step is needed to look up and
    // store the head's own accidental below.
    const auto r = head_pitch(c, h, b.bar_accidentals);
    if (!r) {
      b.pitched = false;
      break;
    }
    const std::int32_t step = r->step;
    const auto placed = c.accidentals.beside.find(h);
    if (placed != c.accidentals.beside.end()) {
      if (b.bar_accidentals.empty()) b.bar_accidentals.reserve(8);  // room for the bar's few, made once
      b.bar_accidentals[step] = placed->second;
      // An accidental written beside a head settles its step again, so later heads there are no
      // longer doubtful.
      std::erase(b.doubtful_steps, step);
    }
    // A head with an accidental of its own takes that one on its step.
    std::optional<HeadPitch> pitch;
    if (const auto outside = c.accidentals.outside.find(h); outside != c.accidentals.outside.end()) {
      // The outside accidental is not put into `bar_accidentals`. The next head on this step
      // without its own keeps the earlier alteration, and the bar is flagged as ambiguous.
      b.doubtful_steps.push_back(step);
      pitch = pitch_on_step(c, c.symbols[h], step, outside->second);
    } else if (placed == c.accidentals.beside.end()) {
      if (std::find(b.doubtful_steps.begin(), b.doubtful_steps.end(), step) != b.doubtful_steps.end())
        b.ambiguous_accidental = true;
      pitch = r;  // the bar's accidentals are as they were for the step
    } else {
      pitch = pitch_on_step(c, c.symbols[h], step, placed->second);
    }
    if (!pitch) {
      b.pitched = false;
      break;
    }
    b.head_pitches[h] = pitch->midi;
    head_steps[h] = step;

    const auto orn = c.ornaments.find(h);
    if (orn == c.ornaments.end()) continue;
    const StaffSymbol& s = c.symbols[h];
    const float cx = s.centre_x();
    const std::int32_t o = ottava_octaves(c.ottavas, cx);
    const auto neighbour = [&](std::int32_t n, bool above) {
      // The smallest alteration written on this side of the ornament.
      std::optional<std::int32_t> alteration;
      for (const auto& [index, acc] : c.ornament_accidentals)
        if (acc.ornament == orn->second.symbol && acc.above == above && (!alteration || acc.alteration < *alteration))
          alteration = acc.alteration;
      // With no accidental written at the ornament, the neighbour follows the bar's accidental on
      // its own step, then the key at the ornament's x.
      if (!alteration) {
        const auto a = b.bar_accidentals.find(n);
        alteration = a != b.bar_accidentals.end() ? a->second : key_alteration_at(c.keys, cx, n);
      }
      return midi_in_range(midi_of(*alteration, n, o));
    };
    const auto upper = neighbour(step + 1, true);
    const auto lower = upper ? neighbour(step - 1, false) : std::nullopt;
    if (!upper || !lower) {
      b.pitched = false;
      // The head keeps its own pitch and the walk goes on, though the bar as a whole counts as not
      // pitched.
      continue;
    }
    ornament_neighbours[h] = {orn->second.kind, orn->second.delayed, *upper, *lower};
  }
}

void carry_tied_pitches(BarPitching& bar, std::span<const StaffSymbol> symbols, const AlterationMap& placed,
                        StaffTies& ties, std::vector<IncomingTie>& incoming,
                        const std::optional<std::vector<CarriedEnd>>& carried, const HeadSteps& head_steps,
                        HeadPitches& staff_pitches) {
  auto& pitches = bar.head_pitches;
  std::vector<IncomingTie> kept;
  // A head has one tie into it: a tie that can reach only one head has it,
  // and a tie with a choice takes the first head no other tie has taken.
  std::set<HeadId> taken;
  // Collected before any tie is settled, so that a tie with a choice cannot take a head that a
  // later tie in the list depends on.
  for (const IncomingTie& t : incoming)
    if (t.heads.size() == 1) taken.insert(t.heads.front());
  for (IncomingTie& t : incoming) {
    const bool settled = !t.heads.empty() && !pitches.empty() &&
                         std::any_of(t.heads.begin(), t.heads.end(),
                                     [&](HeadId h) { return pitches.contains(static_cast<std::size_t>(h)); });
    if (!settled) {
      kept.push_back(std::move(t));
      continue;
    }
    // Without carried notes there is no pitch to take over: kind 0 is recorded as a tie with no
    // earlier head, and kind 1 makes the bar ambiguous.
    if (!carried) {
      if (t.kind == 0) ties.pairs[t.heads.front()] = std::nullopt;
      else if (t.kind == 1) bar.ambiguous_accidental = true;
      continue;
    }
    for (HeadId q : t.heads) {
      if (t.heads.size() > 1 && taken.contains(q)) continue;
      const auto m = pitches.find(static_cast<std::size_t>(q));
      const auto s = head_steps.find(static_cast<std::size_t>(q));
      if (m == pitches.end() || s == head_steps.end()) continue;
      // A match on the step is enough even if the pitch differs: a head read as 65 on the step of
      // a carried 66 becomes 66. If no candidate matches, the tie still leaves the list.
      const auto note = std::find_if(carried->begin(), carried->end(), [&](const CarriedEnd& e) {
        return e.midi == m->second || (e.has_step == 1 && e.step == s->second);
      });
      if (note == carried->end()) continue;
      ties.pairs[q] = std::nullopt;
      m->second = note->midi;
      taken.insert(q);
      break;
    }
  }
  incoming = std::move(kept);

  // The staff's ties that end on a head of this bar, left to right; the
  // order is total, as no two ties end on one head.
  std::vector<std::pair<HeadId, HeadId>> pairs;
  // The key is the later head and the value the earlier one; ties from outside the bar have no
  // value and are skipped.
  for (const auto& [a, b] : ties.pairs)
    if (b && pitches.contains(static_cast<std::size_t>(a))) pairs.emplace_back(a, *b);
  const auto x_of = [&](HeadId h) {
    return h < symbols.size() ? symbols[h].x : std::numeric_limits<float>::quiet_NaN();
  };
  // Left to right lets a pitch run through a chain: if the first of three tied heads is 66, the
  // second becomes 66 before the third reads it. The strong order also places NaN, which a plain <
  // could not sort consistently.
  std::sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) {
    const auto order = std::strong_order(x_of(a.first), x_of(b.first));
    return order != 0 ? order < 0 : a.first < b.first;
  });
  for (const auto& [a, b] : pairs) {
    const auto pa = pitches.find(static_cast<std::size_t>(a));
    std::optional<std::uint8_t> pb;
    // This bar's pitches come first because they may just have been changed by a tie;
    // `staff_pitches` serves heads of earlier bars.
    if (const auto p = pitches.find(static_cast<std::size_t>(b)); p != pitches.end()) pb = p->second;
    else if (const auto q = staff_pitches.find(static_cast<std::size_t>(b)); q != staff_pitches.end()) pb = q->second;
    if (!pb) continue;
    if (pa->second != *pb && placed.contains(static_cast<std::size_t>(a))) {
      ties.pairs.erase(a);
      continue;
    }
    pa->second = *pb;
  }
  // Done last so that the staff receives the pitches as the ties left them.
  for (const auto& [h, m] : pitches) staff_pitches[h] = m;
}

}  // namespace tolvarine::score_reader
