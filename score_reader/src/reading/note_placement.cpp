/*
 * Turns a tapped x in a measure into a note position with an onset. The bar's length comes first,
 * since without one there is no result; then the drawn and added notes are sorted by x. A tap
 * close to a head takes over that head's place, and any other is interpolated between its
 * neighbours and rounded to the grid.
 */
#include "tolvarine/score_reader/reading/note_placement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {
namespace {

std::optional<Frac> own_length(const Measure& m) {
  if (m.expected) return m.expected;
  if (m.partial) return m.partial->length;
  return std::nullopt;
}

double value(Frac f) { return f.den == 0 ? 0.0 : static_cast<double>(f.num) / static_cast<double>(f.den); }

// The k-th grid point as a fraction: 3 on a grid of 1/8 is 3/8. When the exact reduction gives no
// result, the nearest fraction stands in.
Frac grid_onset(std::uint32_t k, Frac grid) {
  const auto f = reduce_frac_wide(static_cast<std::uint64_t>(k) * grid.num, grid.den == 0 ? 1 : grid.den);
  return f ? *f : frac_ops::nearest(static_cast<long double>(k) * frac_ops::value_of(grid));
}

// Appends the x of each note's head with its onset, for the notes that have a head.
void note_positions(const std::vector<NoteEvent>& notes, const std::vector<PagePoint>& heads,
                    std::vector<PlacedNote>& out) {
  const std::size_t n = std::min(notes.size(), heads.size());
  for (std::size_t i = 0; i < n; ++i) out.push_back({heads[i].x, notes[i].onset});
}

}  // namespace

// Falls back to the measure on the same staff whose left edge is nearest, the earlier one on a
// tie. The measure itself is recognised by address, so pass the element of page.measures and not a
// copy.
std::optional<Frac> bar_length_of_measure(const PageNotation& page, const Measure& measure) {
  if (auto own = own_length(measure)) return own;
  const Measure* best = nullptr;
  float best_d = 0;
  for (const Measure& m : page.measures) {
    if (&m == &measure || m.staff != measure.staff || !(m.expected || m.music)) continue;
    const float d = std::fabs(m.x0 - measure.x0);
    if (!best || base::total_less(d, best_d)) best = &m, best_d = d;
  }
  if (!best) return std::nullopt;
  if (best->expected) return best->expected;
  // music is set here, because the loop passes over measures with neither expected nor music.
  return best->music->length;
}

std::optional<PlacedNote> layout_measure_notes(const PageNotation& page, std::size_t index, float tapped_x, float ratio,
                                               Frac grid, Frac duration, std::span<const PlacedNote> added) {
  if (index >= page.measures.size()) return std::nullopt;
  const Measure& m = page.measures[index];
  if (m.staff >= page.staves.size()) return std::nullopt;
  const auto length = bar_length_of_measure(page, m);
  if (!length) return std::nullopt;
  const Staff& staff = page.staves[m.staff];

  std::vector<PlacedNote> notes(added.begin(), added.end());
  if (m.music) {
    note_positions(m.music->notes, m.music->heads, notes);
  } else if (m.partial) {
    note_positions(m.partial->notes, m.partial->heads, notes);
  } else {
    for (const EyeNote& e : m.by_eye) notes.push_back({e.head.x, e.at});
  }
  base::sort_stable(notes.begin(), notes.end(),
                    [](const PlacedNote& a, const PlacedNote& b) { return base::total_less(a.x, b.x); });

  // A staff 40 high at ratio 1 gives 7.5, at ratio 2 half that. ratio must not be zero.
  const float tolerance = (staff.bottom - staff.top) * 0.25f * 0.75f / ratio;
  const PlacedNote* snap = nullptr;
  for (const PlacedNote& n : notes) {
    const float d = std::fabs(n.x - tapped_x);
    if (d <= tolerance && (!snap || d < std::fabs(snap->x - tapped_x))) snap = &n;
  }
  if (snap) return PlacedNote{snap->x, snap->onset};

  // The bar's edges stand in for missing neighbours, at onset 0 and at the full length.
  PlacedNote left{m.x0, Frac{0, 1}}, right{m.x1, *length};
  bool real_left = false;
  for (const PlacedNote& n : notes)
    if (n.x < tapped_x) left = n, real_left = true;
  for (const PlacedNote& n : notes)
    if (n.x > tapped_x) {
      right = n;
      break;
    }
  real_left = real_left && left.x > m.x0;
  const double t = (tapped_x - left.x) / std::max(static_cast<double>(right.x - left.x), 0.000001);
  const double step = std::max(value(grid), 0.000001);
  // The last grid index from which the note still ends inside the bar: length 1, duration 1/4 and
  // step 1/8 give 6. The small addend keeps a quotient just under 6 from dropping to 5.
  const double top = std::floor(0.000000001 + (value(*length) - value(duration)) / step);
  const double max_index = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
  const auto last = static_cast<std::uint32_t>(std::clamp(top, 0.0, max_index));
  const double guess = std::round((value(left.onset) + t * (value(right.onset) - value(left.onset))) / step);
  auto k = static_cast<std::uint32_t>(std::clamp(guess, 0.0, static_cast<double>(last)));
  if (real_left && compare_frac(grid_onset(k, grid), left.onset) <= 0) {
    // The first grid point after the left neighbour lies at most one step
    // past its onset's own grid index.
    const double near = std::clamp(std::floor(value(left.onset) / step) - 1, 0.0, static_cast<double>(last));
    // The counter is 64 bits wide because last can be the largest 32-bit value, where a 32-bit
    // counter would wrap and never end.
    for (std::uint64_t i = static_cast<std::uint64_t>(near); i <= last; ++i)
      if (compare_frac(grid_onset(static_cast<std::uint32_t>(i), grid), left.onset) > 0) {
        k = static_cast<std::uint32_t>(i);
        break;
      }
  }
  const Frac onset = grid_onset(k, grid);
  // A note already at this onset lends its x, so the two line up.
  for (const PlacedNote& n : notes)
    if (n.onset == onset) return PlacedNote{n.x, onset};
  return PlacedNote{tapped_x, onset};
}

}  // namespace tolvarine::score_reader
