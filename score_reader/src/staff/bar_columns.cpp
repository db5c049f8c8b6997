/*
 * Groups the bars of joined staves into columns by system and left edge, then refuses each read
 * bar whose length is not that of more than half the read bars in its column. Columns hold indices
 * into `measures`, which is only marked here and never resized.
 */
#include "staff/bar_columns.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "staff/bar_consensus.hpp"

namespace tolvarine::score_reader {

void check_bar_columns(std::vector<Measure>& measures, const std::vector<bool>& joined,
                       std::span<const std::uint64_t> systems) {
  struct Column {
    std::uint64_t system = 0;
    float x = 0;
    std::vector<std::size_t> bars;
  };
  std::vector<Column> columns;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    const Measure& m = measures[i];
    if (m.staff >= joined.size() || !joined[m.staff]) continue;
    if (m.staff >= systems.size()) {
      if (m.music) mark_bar_not_filling(measures[i]);
      continue;
    }
    const std::uint64_t system = systems[m.staff];
    // The edge is compared with that of the bar that opened the column, so the tolerance does not
    // drift as bars join.
    auto it = std::find_if(columns.begin(), columns.end(),
                           [&](const Column& c) { return c.system == system && std::fabs(c.x - m.x0) < 0.004f; });
    if (it == columns.end()) columns.push_back({system, m.x0, {i}});
    else it->bars.push_back(i);
  }
  for (const Column& c : columns) {
    std::vector<Frac> lengths;
    for (std::size_t i : c.bars)
      if (measures[i].music) lengths.push_back(measures[i].music->length);
    std::optional<Frac> majority;
    // Lengths 1, 1, 3/4 give 1 (4 > 3); 1 against 3/4 gives none (2 > 2 fails), and both bars are
    // refused.
    for (const Frac& l : lengths)
      if (2 * static_cast<std::size_t>(std::count(lengths.begin(), lengths.end(), l)) > lengths.size()) {
        majority = l;
        break;
      }
    for (std::size_t i : c.bars)
      if (measures[i].music && (!majority || measures[i].music->length != *majority)) mark_bar_not_filling(measures[i]);
  }
}

}  // namespace tolvarine::score_reader
