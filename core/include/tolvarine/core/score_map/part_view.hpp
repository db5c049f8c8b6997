#pragma once
// The part view's layout: the staves of the chosen instruments cut out of
// every system of the score map and stacked as strips of one width, each
// strip with the part of its system's header that lies above it.

#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

struct PartViewStrip {
  std::uint32_t has_header = 0;
  NormRect header;  // the system's header above the band, when has_header
  std::uint32_t page = 0;
  std::uint32_t system = 0;  // within its page
  NormRect band;             // the chosen staves across the system's width
  // The strip's place when strips are stacked at a width of 1: its top, and
  // the heights of its band and of its header row above it.
  float offset = 0;
  float band_height = 0;
  float header_height = 0;
  friend bool operator==(const PartViewStrip&, const PartViewStrip&) = default;
};

struct PartViewLayout {
  std::vector<PartViewStrip> strips;  // pages in map order, systems in order
  float total_height = 0;
  float gap = 0;
  std::uint16_t smallest_chosen = 0;
  friend bool operator==(const PartViewLayout&, const PartViewLayout&) = default;
};

// One strip for every system holding a band of a chosen instrument (indices
// into the map's instruments; an index beyond them chooses nothing). The
// band runs from the top of the highest chosen band to the bottom of the
// lowest, across the system's bounds. `aspect_ratios` holds each page's
// height over its width (a page beyond the list, or with a ratio that is not
// positive, gives its strips no height); strips are `gap` apart.
PartViewLayout layout_part_view(const ScoreMap& map, const std::vector<std::uint16_t>& chosen,
                                const std::vector<float>& aspect_ratios, float gap);

// Among the strips of `page`, the one whose band is vertically nearest to
// the page-normalised `y` (nought inside the band); the earlier wins a tie.
std::optional<std::size_t> nearest_part_view_strip(const std::vector<PartViewStrip>& strips, std::uint32_t page,
                                                   float y);

}  // namespace tolvarine::core
