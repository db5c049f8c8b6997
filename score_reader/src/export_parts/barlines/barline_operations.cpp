/*
 * Reduces the measures of each staff to a list of bar line positions, so that staves can be
 * compared and the bars read by staves matching a reference can be flagged. The measure pointers
 * are borrowed from the rows, so the measures must outlive them. Taking listed measures out of a
 * page is a separate step that matches on staff and left edge.
 */
#include "export_parts/barlines/barline_operations.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace tolvarine::score_reader {

std::vector<std::vector<const Measure*>> measure_refs_of_rows(std::span<const std::vector<RowBar>> rows) {
  std::vector<std::vector<const Measure*>> out;
  out.reserve(rows.size());
  for (const std::vector<RowBar>& row : rows) {
    std::vector<const Measure*>& refs = out.emplace_back();
    refs.reserve(row.size());
    for (const RowBar& bar : row) refs.push_back(bar.measure);
  }
  return out;
}

std::vector<float> barline_positions_of_row(std::span<const Measure* const> row) {
  std::vector<float> out;
  out.reserve(row.size() + 1);
  for (const Measure* m : row) out.push_back(m->x0);
  // Measures from 10 to 50 and from 50 to 90 give 10, 50, 90; the right edge of an inner measure
  // is not part of the list.
  if (!row.empty()) out.push_back(row.back()->x1);
  return out;
}

std::vector<std::vector<float>> barline_positions_of_rows(std::span<const std::vector<const Measure*>> rows) {
  std::vector<std::vector<float>> out;
  out.reserve(rows.size());
  for (const std::vector<const Measure*>& row : rows) out.push_back(barline_positions_of_row(row));
  return out;
}

bool same_barline_positions(std::span<const float> a, std::span<const float> b) {
  if (a.size() != b.size()) return false;
  // Written as a negated "less than" so that a NaN position, which compares false, counts as a
  // difference.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) < 0.005f)) return false;
  return true;
}

void flag_read_positions(std::size_t first, std::size_t end, std::span<const std::vector<const Measure*>> rows,
                         std::span<const std::vector<float>> positions, std::span<const float> reference,
                         std::vector<bool>& flags) {
  const std::size_t staves = std::min(rows.size(), positions.size());
  std::vector<bool> agrees(staves);
  for (std::size_t k = 0; k < staves; ++k) agrees[k] = same_barline_positions(positions[k], reference);
  for (std::size_t i = first; i < end; ++i) {
    bool read = false;
    // A staff that disagrees with the reference is ignored even where it is read, since its bar i
    // may be a different bar.
    for (std::size_t k = 0; k < staves && !read; ++k)
      read = agrees[k] && i < rows[k].size() && rows[k][i]->music.has_value();
    flags.push_back(read);
  }
}

void remove_listed_measures(std::vector<Measure>& measures, std::span<const Measure* const> listed) {
  // The keys are copied before anything is erased, because `listed` may point into `measures`,
  // whose elements move during the erase.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> gone;
  gone.reserve(listed.size());
  for (const Measure* m : listed) gone.emplace_back(m->staff, std::bit_cast<std::uint32_t>(m->x0));
  std::erase_if(measures, [&](const Measure& m) {
    return std::find(gone.begin(), gone.end(), std::pair{m.staff, std::bit_cast<std::uint32_t>(m.x0)}) != gone.end();
  });
}

}  // namespace tolvarine::score_reader
