/*
 * Looks a measure's bar up by linear scan: the first entry matching page and measure wins, no
 * match gives nullopt.
 */
#include "tolvarine/score_reader/bars/bar_lookups.hpp"

namespace tolvarine::score_reader {

std::optional<std::uint64_t> bar_of_measure(std::span<const BarTableEntry> table, std::uint64_t page,
                                            std::uint64_t measure) {
  for (const auto& e : table)
    if (e.page == page && e.measure == measure) return e.bar;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
