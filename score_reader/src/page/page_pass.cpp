#include "page/page_pass.hpp"

#include <cmath>

#include "pdf/reader_predicates.hpp"

namespace tolvarine::score_reader {

std::optional<std::size_t> staff_near(const std::vector<StaffLines>& staves, float x, float y, float vertical,
                                      float left, float right) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    const StaffLines& s = staves[i];
    if (!(s.top - vertical * s.space < y && y < s.bottom + vertical * s.space)) continue;
    if (!(s.x0 - left * s.space < x && x < s.x1 + right * s.space)) continue;
    const float d = y < s.top ? s.top - y : (y > s.bottom ? y - s.bottom : 0.0f);
    if (!best || total_less(d, best_distance)) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace tolvarine::score_reader
