#pragma once
// The last stage of score-map detection: the bands of every system given to
// the score's instruments (by their margin labels, by a layout seen before or
// by position), and the score map assembled from the pages' systems.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/score_map/detection/systems.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

using DetectedPage = std::pair<std::uint32_t, std::vector<DetectedSystem>>;  // page index and its systems

// Appends an instrument with the next id (the largest + 1, 0 for the first,
// 65535 staying 65535), the name or else "Staff N" (N the count + 1), no
// abbreviation and min(staff count, 255) staves; returns its id.
std::uint16_t add_score_instrument(std::vector<Instrument>& instruments, std::optional<std::string> name,
                                   std::size_t staff_count);

// Band i takes ids[i]; bands beyond them get new numbered instruments.
std::vector<std::uint16_t> assign_bands_by_position(std::span<const std::size_t> band_sizes,
                                                    std::span<const std::uint16_t> ids,
                                                    std::vector<Instrument>& instruments);

// The map of `page_count` pages (one entry per page, in index order) from the
// detected pages given in page order.
ScoreMap build_score_map(std::uint32_t page_count, std::span<const DetectedPage> pages);

}  // namespace tolvarine::core
