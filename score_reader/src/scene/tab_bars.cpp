/*
 * Hands back bar offsets system by system: a single staff that is not a candidate keeps the bars
 * of its whole system. The opening candidates go through the same test, against the first system
 * only.
 */
#include "scene/tab_bars.hpp"

#include <algorithm>

namespace tolvarine::score_reader {
namespace {

// Whether every staff with system number `system` is one of the candidates.
bool whole_system(std::span<const TabCandidate> candidates, std::span<const std::uint64_t> systems,
                  std::uint64_t system) {
  for (std::size_t s = 0; s < systems.size(); ++s) {
    if (systems[s] != system) continue;
    if (std::none_of(candidates.begin(), candidates.end(), [&](const TabCandidate& c) { return c.staff == s; }))
      return false;
  }
  return true;
}

}  // namespace

std::vector<std::size_t> tab_taken_staves(std::span<const TabCandidate> candidates,
                                          std::span<const std::uint64_t> systems) {
  std::vector<std::size_t> out;
  // The bounds test must come first, because systems[c.staff] is read for the next one. With
  // systems {1, 1, 2} and candidates on staves 0 and 2, staff 1 holds system 1 back and only the
  // offset of staff 2 is returned.
  for (const TabCandidate& c : candidates)
    if (c.staff < systems.size() && whole_system(candidates, systems, systems[c.staff])) out.push_back(c.bar_offset);
  return out;
}

std::vector<std::size_t> tab_taken_bars(std::span<const TabCandidate> candidates, std::span<const TabCandidate> opening,
                                        std::span<const std::uint64_t> systems) {
  std::vector<std::size_t> out = tab_taken_staves(candidates, systems);
  // The empty test guards front().
  if (!systems.empty() && whole_system(opening, systems, systems.front()))
    for (const TabCandidate& c : opening) out.push_back(c.bar_offset);
  return out;
}

}  // namespace tolvarine::score_reader
