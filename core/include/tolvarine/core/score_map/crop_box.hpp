#pragma once
// The crop suggested from the ink of the pages and the rule for moving one
// edge of a crop: both keep a crop at least 0.2 of the page across.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// Pages whose ink box counts towards the suggestion.
inline constexpr std::size_t kCropBoxPages = 30;
// The margin kept round each page's ink, in points.
inline constexpr float kCropBoxMargin = 10;

// The union of the first pages' ink boxes (page fractions, unturned), each
// grown by 10 points and clamped to the page; a page without a known size
// counts as 612 by 792 points. No box gives the whole page, and so does a
// result that is not finite; an axis narrower than 0.2 starts at most at 0.8
// and is 0.2 long.
NormRect document_crop_box(std::span<const std::optional<NormRect>> boxes,
                           std::span<const std::pair<float, float>> page_sizes);

// The crop with one edge (0 left, 1 top, 2 right, 3 bottom) moved to
// `value`, never closer than 0.2 to the opposite edge nor off the page; a
// value that is not finite changes nothing.
NormRect clamp_crop_edge(NormRect crop, std::uint8_t edge, float value);

}  // namespace tolvarine::core
