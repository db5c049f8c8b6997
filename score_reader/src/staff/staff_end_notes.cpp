/*
 * Gathers the notes that last past a staff's final bar, and moves a staff's records onto page-wide
 * bar indexes.
 */
#include "staff/staff_end_notes.hpp"

#include <utility>

#include "staff/measure_selections.hpp"

namespace tolvarine::score_reader {

std::optional<std::vector<CarriedEnd>> staff_end_notes(std::span<const Measure> bars,
                                                       const std::set<std::uint64_t>* carried,
                                                       const HeadPitches& pitches, const HeadSteps& steps) {
  const Measure* last = nullptr;
  // Trailing empty bars are skipped, but a bar refused for another reason ends the search and
  // gives none, even if earlier bars were read.
  for (auto b = bars.rbegin(); b != bars.rend() && !last; ++b)
    if (b->music || b->music.error() != Culprit::Empty) last = &*b;
  if (!last || !last->music) return std::nullopt;
  std::vector<CarriedEnd> out;
  if (carried)
    for (std::uint64_t key : *carried) {
      const auto pitch = pitches.find(static_cast<std::size_t>(key));
      // One head without a pitch drops the whole result, while a missing step only leaves has_step
      // at 0.
      if (pitch == pitches.end()) return std::nullopt;
      const auto step = steps.find(static_cast<std::size_t>(key));
      if (step != steps.end()) out.push_back({1, step->second, pitch->second});
      else out.push_back({0, 0, pitch->second});
    }
  notes_ending_at_bar_end(*last, out);
  return out;
}

void shift_bar_indexes(std::vector<PendingReading> records, std::vector<PendingReading>& page, std::size_t offset) {
  for (PendingReading& r : records) {
    // With offset 12, index 3 becomes 15.
    r.measure += offset;
    page.push_back(std::move(r));
  }
}

}  // namespace tolvarine::score_reader
