/*
 * Converts between exact lengths, kept as fractions of a whole note, and written note values made
 * of a type, dots and an optional tuplet ratio; it also spells MIDI pitches. value_duration gives
 * the length of a value, and the single-value searches run the other way, trying candidates in a
 * fixed order and taking the first match. split_length and split_span break up what one value
 * cannot hold. split_span rests on fits_aligned, so its pieces start on multiples of their own
 * length. No state is kept between calls.
 */
#include "tolvarine/score_reader/musicxml/values.hpp"

#include "tolvarine/score_reader/keys/key_alters.hpp"

#include <algorithm>

namespace tolvarine::score_reader::musicxml {

namespace {

using frac_ops::add;
using frac_ops::less;
using frac_ops::same;
using frac_ops::sub;

// The candidate groups: plain values, then each tuplet ratio in turn.
constexpr std::size_t PLAIN = 0;
// Groups run from 0 to GROUP_COUNT - 1, and group g above 0 stands for TUPLET_RATIOS[g - 1], so
// the order of that table is also the order in which the searches try ratios.
constexpr std::size_t GROUP_COUNT = 1 + TUPLET_RATIOS.size();

NoteValue candidate(std::size_t group, std::uint64_t type, std::uint8_t dots) {
  NoteValue v{.type = type, .tuplet = std::nullopt, .dots = dots};
  if (group != PLAIN) v.tuplet = TUPLET_RATIOS[group - 1];
  return v;
}

// Dotted values in plain, triplet and quintuplet groups alone: a rarer ratio
// on a dotted value would write lengths a tie writes plainly (5/8 as a dotted
// half of 6:5).
std::uint8_t max_dots(std::size_t group) { return group <= COMMON_TUPLET_RATIOS ? 2 : 0; }

// The first candidate of the groups first..last (in candidate order) that
// passes `test`; the candidates are made one at a time, never tabled.
template <class Test>
std::optional<NoteValue> first_candidate(std::size_t first, std::size_t last, Test&& test) {
  // Groups are the outer loop and dots the inner one, so an earlier group wins over a later one,
  // and within a group the type order of NOTE_TYPES comes before the number of dots. Both ends are
  // included.
  for (std::size_t g = first; g <= last; ++g)
    for (std::uint64_t type = 0; type < NOTE_TYPES.size(); ++type)
      for (std::uint8_t dots = 0; dots <= max_dots(g); ++dots) {
        const NoteValue v = candidate(g, type, dots);
        if (test(v)) return v;
      }
  return std::nullopt;
}

// The first aligned value of the groups first..last.
std::optional<NoteValue> first_aligned(Frac position, Frac end, std::size_t first, std::size_t last) {
  // fits_aligned refuses dots, so the dotted candidates made here are passed over and the result
  // is undotted.
  return first_candidate(first, last, [&](const NoteValue& v) { return fits_aligned(position, end, v); });
}

// A tuplet value of the groups 1..last, else any of 0..last.
std::optional<NoteValue> tuplet_first_within(Frac position, Frac end, std::size_t last) {
  if (auto v = first_aligned(position, end, PLAIN + 1, last)) return v;
  return first_aligned(position, end, PLAIN, last);
}

// A plain value, else any of the groups 0..last.
std::optional<NoteValue> plain_first_within(Frac position, Frac end, std::size_t last) {
  if (auto v = first_aligned(position, end, PLAIN, PLAIN)) return v;
  return first_aligned(position, end, PLAIN, last);
}

// Needs at least one piece, since it starts from front(). split_span_within calls it on two
// fillings of equal size for a span with start before end, so neither is empty there.
Frac shortest_piece(const std::vector<PlacedValue>& pieces) {
  Frac shortest = value_duration(pieces.front().value);
  for (const PlacedValue& p : pieces) shortest = std::min(shortest, value_duration(p.value), less);
  return shortest;
}

// Compares terms, not values: 2/8 and 1/4 differ here. value_duration reduces its result, so a
// length to be matched must be in lowest terms as well.
bool exact_terms(Frac a, Frac b) { return a.num == b.num && a.den == b.den; }

}  // namespace

// With k dots the length is multiplied by (2^(k+1) - 1) / 2^k, then by normal / actual for a
// tuplet. A quarter of 1/4 with one dot gives 1 * 3 over 4 * 2, or 3/8; undotted in a 3:2 triplet
// it gives 2/12, reduced to 1/6.
Frac value_duration(const NoteValue& value) {
  // A type past the table is clamped to the last entry, so the lookup stays in range.
  const Frac base = NOTE_TYPES[std::min<std::uint64_t>(value.type, NOTE_TYPES.size() - 1)].length;
  const std::uint64_t k = value.dots;
  std::uint64_t num = std::uint64_t{base.num} * ((std::uint64_t{2} << k) - 1);
  std::uint64_t den = std::uint64_t{base.den} << k;
  if (value.tuplet) {
    num *= value.tuplet->normal;
    den *= value.tuplet->actual;
  }
  // Guards the two divisions below against a zero divisor.
  std::uint64_t g = gcd_u64(num, den);
  if (g == 0) g = 1;
  return Frac{static_cast<std::uint32_t>(num / g), static_cast<std::uint32_t>(den / g)};
}

std::string_view note_type_name(std::uint64_t type) {
  return type < NOTE_TYPES.size() ? NOTE_TYPES[type].name : NOTE_TYPES[3].name;
}

// divisions counts units per quarter note, hence the factor 4 from whole notes. With 480
// divisions, 3/8 gives 480 * 4 * 3 / 8 = 720. The division rounds down, so a length that divisions
// cannot express exactly loses its remainder.
std::uint64_t to_divisions(Frac length, std::uint32_t divisions) {
  if (length.den == 0) return 0;
  return std::uint64_t{divisions} * 4 * length.num / length.den;
}

// Rests, missing values, types 0 to 3, LONGA and types outside the table carry no beam. Type 4
// gets one beam, type 5 two, and so on up to LONGA.
std::uint8_t beam_level(bool has_notes, const std::optional<NoteValue>& value) {
  if (!has_notes || !value || value->type <= 3 || value->type == LONGA || value->type >= NOTE_TYPES.size()) return 0;
  // LONGA sits in the table among the beamed types, so the types after it are counted from there:
  // LONGA + 1 gives 1 + 5 = 6.
  if (value->type > LONGA) return static_cast<std::uint8_t>(value->type - LONGA + 5);  // the 256th's six
  return static_cast<std::uint8_t>(value->type - 3);
}

// Takes just the letter from step and finds the octave from the MIDI number, accepting at most a
// double flat or double sharp. Step 6 with MIDI 60 leaves d = 60 - 11 = 49, and octave 3 gives 49
// - 48 = 1, so the note is B sharp 3. Returns nothing when the letter is too far away, as C is for
// MIDI 66.
std::optional<Spelling> spell_pitch(std::int32_t step, std::uint8_t midi) {
  static constexpr std::array<std::int32_t, 7> natural = {0, 2, 4, 5, 7, 9, 11};
  // The second modulo brings negative steps into 0..6, as % keeps the sign: -1 becomes 6.
  const std::int32_t c = ((step % 7) + 7) % 7;
  const std::int32_t d = std::int32_t{midi} - natural[static_cast<std::size_t>(c)];
  for (std::int32_t o = -1; o <= 9; ++o) {
    // Octaves lie 12 semitones apart and the accepted window spans 5, so at most one octave can
    // match and the loop order does not affect the result.
    const std::int32_t alter = d - 12 * (o + 1);
    if (alter >= -2 && alter <= 2) return Spelling{static_cast<std::uint8_t>(c), alter, o};
  }
  return std::nullopt;
}

// Pairs notes and steps by index, so lists of unequal size fail at once; two empty lists pass.
bool all_spellable(std::span<const NoteEvent> notes, std::span<const std::int32_t> steps) {
  if (notes.size() != steps.size()) return false;
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (!spell_pitch(steps[i], notes[i].midi)) return false;
  return true;
}

// Zero and alterations beyond two semitones both read as a natural.
std::string_view accidental_name(std::int32_t alter) {
  switch (alter) {
    case -2: return "flat-flat";
    case -1: return "flat";
    case 1: return "sharp";
    case 2: return "double-sharp";
    default: return "natural";
  }
}

KeyAlterations key_alterations(std::int32_t fifths) { return key_alters_from_fifths(fifths); }

// Tries plain values with up to two dots, then undotted values of each ratio, then dotted ones of
// the common ratios, and last triple dots. The length must be in lowest terms, or nothing matches.
std::optional<NoteValue> value_for_length(Frac length) {
  if (length.num == 0) return std::nullopt;
  const auto writes = [&](const NoteValue& v) { return exact_terms(value_duration(v), length); };
  // A dotted triplet or quintuplet value only where no undotted tuplet value
  // writes the length: five 3/40 notes are a 5:6 group of 16ths, where dotted
  // quintuplet 16ths never close a group.
  if (auto v = first_candidate(PLAIN, PLAIN, writes)) return v;
  if (auto v = first_candidate(PLAIN + 1, GROUP_COUNT - 1,
                               [&](const NoteValue& c) { return c.dots == 0 && writes(c); }))
    return v;
  if (auto v = first_candidate(PLAIN + 1, COMMON_TUPLET_RATIOS, writes)) return v;
  // A plain value of three dots (15/32, a quarter's) where no other writes
  // the length: the note as printed, not refused.
  for (std::uint64_t type = 0; type < NOTE_TYPES.size(); ++type)
    if (const NoteValue v = candidate(PLAIN, type, 3); writes(v)) return v;
  return std::nullopt;
}

// Searches the one group of this ratio, so a length that a plain value could write still comes
// back as a tuplet value: 1/4 in 3:2 is a dotted quarter. A ratio outside the table gives nothing.
std::optional<NoteValue> tuplet_value_for_length(Frac length, TupletRatio ratio) {
  const auto* it = std::find(TUPLET_RATIOS.begin(), TUPLET_RATIOS.end(), ratio);
  if (it == TUPLET_RATIOS.end()) return std::nullopt;
  const std::size_t group = 1 + static_cast<std::size_t>(it - TUPLET_RATIOS.begin());
  return first_candidate(group, group, [&](const NoteValue& v) { return exact_terms(value_duration(v), length); });
}

// Multiplies the ratios term by term and reduces: 5:6 inside 3:2 gives 15:12, or 5:4.
TupletRatio nested_ratio(TupletRatio outer, TupletRatio inner) {
  const std::uint64_t actual = std::uint64_t{outer.actual} * inner.actual;
  const std::uint64_t normal = std::uint64_t{outer.normal} * inner.normal;
  std::uint64_t g = gcd_u64(actual, normal);
  if (g == 0) g = 1;
  return TupletRatio{static_cast<std::uint32_t>(actual / g), static_cast<std::uint32_t>(normal / g)};
}

// The inner ratio must be in the table, as it sets how many dots are allowed; the product need not
// be, and it is what the returned value carries. A triplet in a triplet yields 9:4, so an eighth
// lasts 1/8 * 4/9 = 1/18.
std::optional<NoteValue> nested_value_for_length(Frac length, TupletRatio outer, TupletRatio inner) {
  const auto* it = std::find(TUPLET_RATIOS.begin(), TUPLET_RATIOS.end(), inner);
  if (it == TUPLET_RATIOS.end()) return std::nullopt;
  const std::uint8_t dots = max_dots(1 + static_cast<std::size_t>(it - TUPLET_RATIOS.begin()));
  const TupletRatio product = nested_ratio(outer, inner);
  for (std::uint64_t type = 0; type < NOTE_TYPES.size(); ++type)
    for (std::uint8_t d = 0; d <= dots; ++d) {
      const NoteValue v{.type = type, .tuplet = product, .dots = d};
      if (exact_terms(value_duration(v), length)) return v;
    }
  return std::nullopt;
}

// Takes the longest plain value that still fits, again and again: 5/8 becomes a half, then an
// eighth. Zero gives an empty list, while nothing is returned when no plain value fits the rest or
// a ninth piece would be needed.
std::optional<std::vector<NoteValue>> split_length(Frac length) {
  std::vector<NoteValue> pieces;
  if (length.num == 0) return pieces;
  Frac remaining = length;
  for (;;) {
    std::optional<NoteValue> best;
    // Tied breves, as a free-meter bar has always written them, rather than a longa.
    first_candidate(PLAIN, PLAIN, [&](const NoteValue& v) {
      if (v.type == LONGA) return false;
      const Frac d = value_duration(v);
      if (!less(remaining, d) && (!best || less(value_duration(*best), d))) best = v;
      // Refusing each candidate makes the search visit them all, so it serves as a loop and best
      // ends as the longest value that fits.
      return false;
    });
    if (!best) return std::nullopt;
    pieces.push_back(*best);
    remaining = sub(remaining, value_duration(*best));
    if (pieces.size() > 8) return std::nullopt;
    if (remaining.num == 0) return pieces;
  }
}

// Tests that the value stops by end and that position is a whole multiple of its length. At 1/4 a
// quarter gives 1 * 4 % (4 * 1) = 0 and fits, but a half gives 1 * 2 % (4 * 1) = 2 and does not.
bool fits_aligned(Frac position, Frac end, const NoteValue& value) {
  if (value.dots != 0) return false;
  const Frac dur = value_duration(value);
  if (less(end, add(position, dur))) return false;
  const std::uint64_t divisor = std::uint64_t{position.den} * dur.num;
  // A value of zero length is refused here, which also keeps fill_span from standing still on such
  // a pick.
  if (divisor == 0) return false;
  return std::uint64_t{position.num} * dur.den % divisor == 0;
}

// Lays values end to end, each starting where the last one stopped. A pick has to move position
// forward, or the loop would not finish. An empty or reversed span gives an empty list, which is a
// success; a failed pick drops the whole filling.
std::optional<std::vector<PlacedValue>> fill_span(Frac start, Frac end, const ValuePick& pick) {
  std::vector<PlacedValue> pieces;
  Frac position = start;
  while (less(position, end)) {
    const std::optional<NoteValue> v = pick(position, end);
    if (!v) return std::nullopt;
    pieces.push_back({position, *v});
    position = add(position, value_duration(*v));
  }
  return pieces;
}

std::optional<NoteValue> pick_plain(Frac position, Frac end) { return first_aligned(position, end, PLAIN, PLAIN); }

std::optional<NoteValue> pick_tuplet_first(Frac position, Frac end) {
  return tuplet_first_within(position, end, GROUP_COUNT - 1);
}

std::optional<NoteValue> pick_plain_first(Frac position, Frac end) {
  return plain_first_within(position, end, GROUP_COUNT - 1);
}

namespace {

// The span search over the tuplet groups 1..last.
std::optional<std::vector<PlacedValue>> split_span_within(Frac start, Frac end, std::size_t last) {
  // The shortest filling so far that writes plain values first and closes the span in a single
  // ratio; prefix holds those plain values.
  std::optional<std::vector<PlacedValue>> best;
  std::vector<PlacedValue> prefix;
  Frac position = start;
  while (less(position, end)) {
    // Each ratio tries to fill the whole rest of the span alone. For 0 to 7/12, triplets from the
    // start take 1/3 + 1/6 + 1/12, but after a plain half one triplet eighth of 1/12 is enough, so
    // two pieces win.
    for (std::size_t g = 1; g <= last; ++g) {
      std::vector<PlacedValue> group;
      Frac s = position;
      bool complete = true;
      while (less(s, end)) {
        const auto v = first_aligned(s, end, g, g);
        if (!v) {
          complete = false;
          break;
        }
        group.push_back({s, *v});
        s = add(s, value_duration(*v));
      }
      if (!complete) continue;
      // On equal counts the later try wins: the longer plain prefix, or the later ratio at the
      // same position.
      if (!best || prefix.size() + group.size() <= best->size()) {
        std::vector<PlacedValue> result = prefix;
        result.insert(result.end(), group.begin(), group.end());
        best = std::move(result);
      }
    }
    const auto step = pick_plain(position, end);
    // No plain value fits here, so the prefix cannot grow; what best holds still counts.
    if (!step) break;
    prefix.push_back({position, *step});
    position = add(position, value_duration(*step));
  }

  auto other = fill_span(start, end, [last](Frac p, Frac e) { return tuplet_first_within(p, e, last); });
  if (best && other) {
    // Fewer pieces win. On a tie the filling whose shortest piece is longer wins, and the
    // single-ratio one is kept when those are equal too.
    if (other->size() != best->size()) return other->size() < best->size() ? other : best;
    return less(shortest_piece(*best), shortest_piece(*other)) ? other : best;
  }
  if (best) return best;
  if (other) return other;
  return fill_span(start, end, [last](Frac p, Frac e) { return plain_first_within(p, e, last); });
}

}  // namespace

// Returns nothing when none of the fillings tried reaches end exactly; an empty span comes back as
// an empty list from the plain attempt.
std::optional<std::vector<PlacedValue>> split_span(Frac start, Frac end) {
  if (auto plain = fill_span(start, end, pick_plain)) return plain;
  // Triplets and quintuplets alone first, so that a rarer ratio writes only a
  // span they cannot.
  if (auto common = split_span_within(start, end, COMMON_TUPLET_RATIOS)) return common;
  return split_span_within(start, end, GROUP_COUNT - 1);
}

}  // namespace tolvarine::score_reader::musicxml
