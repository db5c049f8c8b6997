#include "tolvarine/core/playback/hidden_notes_limit.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace tolvarine::core {
namespace {

using score_reader::ScoreNote;
using Wide = unsigned __int128;

// A fraction of a whole note, kept in wide terms so that sums and products
// of 32-bit terms cannot overflow.
struct Fraction {
  Wide num = 0, den = 1;
};

Wide gcd(Wide a, Wide b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

Fraction reduced(Fraction f) {
  const Wide g = gcd(f.num, f.den);
  return g > 1 ? Fraction{f.num / g, f.den / g} : f;
}

Fraction onset(const ScoreNote& n) { return {n.onset_num, n.onset_den == 0 ? 1u : n.onset_den}; }
Fraction length(const ScoreNote& n) { return {n.dur_num, n.dur_den == 0 ? 1u : n.dur_den}; }

Fraction plus(Fraction a, Fraction b) { return reduced({a.num * b.den + b.num * a.den, a.den * b.den}); }
bool equal(Fraction a, Fraction b) { return a.num * b.den == b.num * a.den; }
bool less(Fraction a, Fraction b) { return a.num * b.den < b.num * a.den; }
Fraction end_of(const ScoreNote& n) { return plus(onset(n), length(n)); }

std::size_t onset_groups(HiddenBarNotesLimit limit) {
  switch (limit) {
    case HiddenBarNotesLimit::One: return 1;
    case HiddenBarNotesLimit::Two: return 2;
    case HiddenBarNotesLimit::Three: return 3;
    case HiddenBarNotesLimit::Full: break;
  }
  return 0;
}

}  // namespace

std::vector<ScoreNote> limit_hidden_notes(HiddenBarNotesLimit limit, std::span<const ScoreNote> notes) {
  const std::size_t groups_allowed = onset_groups(limit);
  if (groups_allowed == 0) return {notes.begin(), notes.end()};
  std::vector<ScoreNote> kept;
  std::optional<Fraction> group_onset;  // of the last kept plain note
  std::size_t groups = 0;
  for (const ScoreNote& n : notes) {
    if (!n.ornament) {
      if (!group_onset || !equal(*group_onset, onset(n))) {
        if (groups == groups_allowed) break;
        ++groups;
        group_onset = onset(n);
      }
    }
    kept.push_back(n);
  }
  if (kept.empty()) return kept;
  // The cut-off: where the notes that start with the last kept one end.
  const Fraction last = onset(kept.back());
  Fraction cut = end_of(kept.back());
  for (const ScoreNote& n : kept)
    if (equal(onset(n), last) && less(cut, end_of(n))) cut = end_of(n);
  std::erase_if(kept, [&](const ScoreNote& n) { return n.ornament && !less(onset(n), cut); });
  constexpr Wide kMost = std::numeric_limits<std::uint32_t>::max();
  for (ScoreNote& n : kept) {
    const Fraction o = onset(n);
    // Only a note sounding across the cut-off is shortened (one that starts
    // after it, in a list out of order, cannot end before it starts).
    if (!less(cut, end_of(n)) || !less(o, cut)) continue;
    const Fraction rest = reduced({cut.num * o.den - o.num * cut.den, cut.den * o.den});
    if (rest.num > kMost || rest.den > kMost) continue;
    n.dur_num = static_cast<std::uint32_t>(rest.num);
    n.dur_den = static_cast<std::uint32_t>(rest.den);
  }
  return kept;
}

}  // namespace tolvarine::core
