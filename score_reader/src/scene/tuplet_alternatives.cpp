/*
 * Supplies the marks for each trial reading of a staff, then merges the readings' bars into the
 * first one. A caller makes the marks, has the staff read with them, and passes the resulting bars
 * to settle_tuplet_bars, which changes only bars refused for a tuplet.
 */
#include "scene/tuplet_alternatives.hpp"

#include <algorithm>

#include "staff/measure_selections.hpp"

namespace tolvarine::score_reader {

std::optional<std::uint8_t> tuplet_trial_normal(std::uint8_t actual, unsigned shift) {
  // Clearing the lowest set bit leaves zero only for a power of two (or zero). The limit on shift
  // keeps the shift below far inside an unsigned.
  if (actual < 7 || (actual & (actual - 1)) == 0 || shift > 8) return std::nullopt;
  unsigned p = 1;
  while (p * 2 <= actual) p *= 2;
  // For 9 notes p is 8, giving 8 in trial 0 and 16 in trial 1. For 200, p is 128 and trial 1 would
  // need 256, so it has no count.
  const unsigned normal = p << shift;
  if (normal > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(normal);
}

bool awaits_tuplet_trials(const TupletMark& mark) {
  return !mark.known_ratio && tuplet_trial_normal(mark.n, 0).has_value();
}

std::vector<TupletMark> tuplet_trial_marks(std::span<const TupletMark> marks, unsigned shift) {
  std::vector<TupletMark> out(marks.begin(), marks.end());
  for (TupletMark& m : out) {
    if (!awaits_tuplet_trials(m)) continue;
    if (const auto normal = tuplet_trial_normal(m.n, shift)) {
      m.m = *normal;
      m.known_ratio = 1;
    }
  }
  return out;
}

std::optional<std::size_t> settle_tuplet_bars(std::vector<Measure>& bars,
                                              const std::array<TupletAlternative, 2>& alternatives) {
  std::optional<std::size_t> last_from;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    // error() is asked only of a bar without music.
    if (bars[b].music || bars[b].music.error() != Culprit::Tuplet) continue;
    std::array<std::span<const Measure>, 2> lists;
    for (std::size_t a = 0; a < alternatives.size(); ++a) lists[a] = alternatives[a].bars;
    const std::vector<std::size_t> filling = aligned_complete_measures(lists, b, bars[b].x0);
    // Trials that read the bar alike (a count chosen in the bar itself,
    // whatever count the trial began from) are one reading.
    const bool alike = std::all_of(filling.begin(), filling.end(), [&](std::size_t a) {
      return *alternatives[a].bars[b].music == *alternatives[filling.front()].bars[b].music;
    });
    if (filling.empty() || !alike) continue;
    const std::size_t only = filling.front();
    bars[b] = alternatives[only].bars[b];
    if (b + 1 == bars.size()) last_from = only;
  }
  return last_from;
}

}  // namespace tolvarine::score_reader
