#pragma once
// Lookups on a finished score map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

// The first instrument with the id; null when there is none.
const Instrument* find_score_instrument(const ScoreMap& map, std::uint16_t id);
// The first page entry with the index (not the position); null when none.
const PageMap* find_page_map(const ScoreMap& map, std::uint32_t index);
// The instruments, in map order, that some band of some system refers to.
std::vector<Instrument> part_view_entries(const ScoreMap& map);
// "Full Score" for no chosen instrument, one or two names joined by ", ",
// else the count and " parts".
std::string part_selection_label(const ScoreMap& map, std::span<const std::uint16_t> selection);

// The chosen instruments after a click on `id`: every offered id chosen now
// that is not `id`, and `id` when it was not chosen, in offered order; an id
// not offered only cleans and orders the choice. A choice of every offered
// id is the full score (empty).
std::vector<std::uint16_t> toggle_chosen_part(std::span<const std::uint16_t> chosen, std::uint16_t id,
                                              std::span<const std::uint16_t> offered);

// A horizontal line across a system, in page-normalised coordinates of the
// unrotated page.
struct PartLineSegment {
  float y = 0;
  float x0 = 0;
  float x1 = 0;
  friend bool operator==(const PartLineSegment&, const PartLineSegment&) = default;
};

// Where the players' parts of the page with this index begin and end: per
// system in order, a line at the top of its first band and one at the
// bottom of the last band of every run of bands of one instrument, each
// across the system's bounds. Nothing for a page the map does not hold.
std::vector<PartLineSegment> part_line_segments(const ScoreMap& map, std::uint32_t page_index);

}  // namespace tolvarine::core
