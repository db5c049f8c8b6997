/*
 * Turns the page's vertical lines into strokes in points and numbers the staves by system,
 * comparing each staff with the one before it, so staves must come in order down the page. The
 * single-staff test reads those numbers; the beam height is a separate calculation.
 */
#include "page/staff_systems.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

std::vector<PageStroke> page_strokes(const PagePass& pass) {
  std::vector<PageStroke> out;
  if (!pass.primitives) return out;
  const float w = pass.page_size[0], h = pass.page_size[1];
  out.reserve(pass.primitives->vertical_lines.size());
  for (const VerticalLine& v : pass.primitives->vertical_lines)
    out.push_back({v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h});
  return out;
}

std::vector<std::uint32_t> staff_system_numbers(const std::vector<StaffLines>& staves,
                                                std::span<const PageStroke> strokes) {
  std::vector<std::uint32_t> out;
  out.reserve(staves.size());
  for (std::size_t i = 0; i < staves.size(); ++i) {
    if (i == 0) {
      out.push_back(0);
      continue;
    }
    if (strokes.empty()) {
      out.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    const StaffLines& prev = staves[i - 1];
    const StaffLines& here = staves[i];
    // The stroke must span the gap between the staves, give or take half a point. From a bottom at
    // 100 to a top at 140, a stroke from 80 to 160 joins them and one from 105 to 160 does not.
    const bool joined = std::any_of(strokes.begin(), strokes.end(), [&](const PageStroke& k) {
      return prev.x0 - 2 <= k.x && k.x <= prev.x1 + 2 && k.lo <= prev.bottom + 0.5f && k.hi >= here.top - 0.5f;
    });
    out.push_back(joined ? out.back() : out.back() + 1);
  }
  return out;
}

bool single_staff_sibelius_qt(const EngraverProfile& engraver, const std::vector<StaffLines>& staves,
                              std::span<const PageStroke> strokes) {
  if (!engraver.single_staves_printed_wide()) return false;
  if (staves.size() < 2) return true;
  // Numbers never fall, so two equal neighbours mean a joined pair.
  const auto numbers = staff_system_numbers(staves, strokes);
  for (std::size_t i = 1; i < numbers.size(); ++i)
    if (numbers[i] == numbers[i - 1]) return false;
  return true;
}

float beam_height_at(const BeamBand& b, float x) {
  // A band with almost no width would divide by nearly zero, so its mean height is used.
  if (std::fabs(b.x1 - b.x0) < 0.001f) return (b.y0 + b.y1) / 2;
  return b.y0 + (x - b.x0) * (b.y1 - b.y0) / (b.x1 - b.x0);
}

}  // namespace tolvarine::score_reader
