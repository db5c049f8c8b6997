/*
 * Tests whether a bar is filled with sound by sweeping a reach through the notes' time spans.
 */
#include "reading/bar_cover.hpp"

#include <utility>
#include <vector>

namespace tolvarine::score_reader {

bool covers_bar(const MeasureMusic& music, std::optional<std::uint8_t> voice) {
  std::vector<std::pair<Frac, Frac>> spans;
  for (const auto* list : {&music.notes, &music.held})
    for (const NoteEvent& n : *list)
      if (!voice || n.voice == *voice) spans.push_back({n.onset, frac_ops::add(n.onset, n.dur)});
  sort_by_fraction_pair(spans);
  Frac reach{0, 1};
  for (const auto& [from, to] : spans) {
    // Spans come by rising onset, so no later one can close this gap.
    if (frac_ops::less(reach, from)) return false;
    if (frac_ops::less(reach, to)) reach = to;
  }
  return !frac_ops::less(reach, music.length);
}

}  // namespace tolvarine::score_reader
