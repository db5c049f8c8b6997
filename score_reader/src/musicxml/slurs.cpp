/*
 * Turns slur candidates into numbered start and stop marks grouped by bar and note. place_slurs
 * keeps the candidates whose ends can be located in order on one row; number_slurs then sweeps
 * over their ends in time and gives overlapping slurs different numbers.
 */
#include "tolvarine/score_reader/musicxml/slurs.hpp"

#include <algorithm>
#include <map>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader::musicxml {

std::vector<PlacedSlur> place_slurs(const std::vector<SlurCandidate>& candidates, const SlurLocator& locate) {
  std::vector<PlacedSlur> placed;
  for (const SlurCandidate& c : candidates) {
    const auto start = locate(c.start);
    const auto stop = locate(c.stop);
    // A slur missing an end or crossing to another row is dropped whole, so no mark is left
    // without its partner.
    if (!start || !stop || start->row != stop->row) continue;
    const bool after = stop->bar > start->bar ||
                       (stop->bar == start->bar && compare_frac(start->onset, stop->onset) < 0);
    if (after) placed.push_back({*start, *stop, c.above});
  }
  return placed;
}

SlurMarks number_slurs(const std::vector<SlurCandidate>& candidates, const SlurLocator& locate) {
  const std::vector<PlacedSlur> slurs = place_slurs(candidates, locate);

  // `at` points into `slurs`, which must not change while these records are in use.
  struct EndRecord {
    const LocatedEnd* at;
    std::uint8_t kind;  // 1 start, 0 stop
    std::size_t slur;
  };
  std::vector<EndRecord> ends;
  ends.reserve(slurs.size() * 2);
  for (std::size_t i = 0; i < slurs.size(); ++i) {
    ends.push_back({&slurs[i].start, 1, i});
    ends.push_back({&slurs[i].stop, 0, i});
  }
  base::sort_stable(ends.begin(), ends.end(), [](const EndRecord& a, const EndRecord& b) {
    if (a.at->row != b.at->row) return a.at->row < b.at->row;
    if (a.at->bar != b.at->bar) return a.at->bar < b.at->bar;
    if (const int c = compare_frac(a.at->onset, b.at->onset); c != 0) return c < 0;
    // At the same onset stops come before starts, so a slur beginning where another ends can reuse
    // its number.
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.slur < b.slur;
  });

  std::vector<std::uint8_t> numbers(slurs.size(), 0);
  std::map<std::uint64_t, std::vector<std::uint8_t>> in_use;
  for (const EndRecord& e : ends) {
    std::vector<std::uint8_t>& row = in_use[e.at->row];
    const auto used = [&](std::uint8_t n) { return std::find(row.begin(), row.end(), n) != row.end(); };
    if (e.kind == 1) {
      // Each row has the numbers 1 and 2. A third slur open at once gets 0, and both its ends are
      // left out below.
      const std::uint8_t n = !used(1) ? 1 : !used(2) ? 2 : 0;
      numbers[e.slur] = n;
      if (n != 0) row.push_back(n);
    } else if (numbers[e.slur] != 0) {
      std::erase(row, numbers[e.slur]);
    }
  }

  SlurMarks marks;
  const auto mark = [&](const LocatedEnd& at, SlurEnd end) {
    marks[BarPosition{at.row, at.bar}][at.note].push_back(end);
  };
  // All stops are added before any start, so a note that ends one slur and begins another lists
  // the stop first.
  for (std::size_t i = 0; i < slurs.size(); ++i)
    if (numbers[i] != 0) mark(slurs[i].stop, {0, slurs[i].above ? std::uint8_t{1} : std::uint8_t{0}, numbers[i]});
  for (std::size_t i = 0; i < slurs.size(); ++i)
    if (numbers[i] != 0) mark(slurs[i].start, {1, slurs[i].above ? std::uint8_t{1} : std::uint8_t{0}, numbers[i]});
  return marks;
}

}  // namespace tolvarine::score_reader::musicxml
