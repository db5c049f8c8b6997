#pragma once
// Lookups of the bar fixer over a reading: the bar a measure is numbered as,
// and the staff and measure under a page point.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace tolvarine::score_reader {

// A bar-table entry as the play order numbers bars.
struct BarTableEntry {
  std::uint64_t page = 0, measure = 0, staff = 0, bar = 0;
};
std::optional<std::uint64_t> bar_of_measure(std::span<const BarTableEntry> table, std::uint64_t page,
                                            std::uint64_t measure);

// The staff and measure under a page point (y down), for the bar fixer.
struct StaffAtPoint {
  std::uint8_t found = 0;
  float x1 = 0;  // right edge of the measure found
  std::uint64_t page = 0;
  float x = 0, y = 0;
  std::uint8_t flag = 0;
};
// `Notation` is the reading of a page: `staves` with `top` and `bottom`,
// `measures` with `staff`, `x0` and `x1`.
template <typename Notation>
StaffAtPoint staff_at_point(const Notation& page, std::uint64_t page_index, float x, float y, std::uint8_t flag) {
  StaffAtPoint r;
  r.page = page_index;
  r.x = x;
  r.y = y;
  r.flag = flag;
  std::optional<std::size_t> chosen;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const auto& s = page.staves[i];
    float d = static_cast<float>(s.top) - y;
    if (y - static_cast<float>(s.bottom) > d) d = y - static_cast<float>(s.bottom);
    if (d < 0) d = 0;
    if (1.5f * (static_cast<float>(s.bottom) - static_cast<float>(s.top)) >= d && d < best) {
      best = d;
      chosen = i;
    }
  }
  if (!chosen) return r;
  for (const auto& m : page.measures) {
    if (static_cast<std::size_t>(m.staff) == *chosen && m.x0 <= x && x < m.x1) {
      r.found = 1;
      r.x1 = static_cast<float>(m.x1);
      break;
    }
  }
  return r;
}

}  // namespace tolvarine::score_reader
