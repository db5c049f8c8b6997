#pragma once
// Which staves a page's bar lines join into one system, and the page of a
// Sibelius print through Qt 4 where every staff stands alone; the height of
// a beam band at an x.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// A vertical segment in points, lo its upper end.
struct PageStroke {
  float x = 0, lo = 0, hi = 0;
};
std::vector<PageStroke> page_strokes(const PagePass& pass);

// One number per staff, counting up from 0: a staff keeps the number of the
// staff above it when a stroke joins the two.
std::vector<std::uint32_t> staff_system_numbers(const std::vector<StaffLines>& staves,
                                                std::span<const PageStroke> strokes);
bool single_staff_sibelius_qt(const EngraverProfile& engraver, const std::vector<StaffLines>& staves,
                              std::span<const PageStroke> strokes);
float beam_height_at(const BeamBand& beam, float x);

}  // namespace tolvarine::score_reader
