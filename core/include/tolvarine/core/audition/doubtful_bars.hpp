#pragma once
// Which bars of an audition count as doubtful: the refused bars a region
// reading played, or those under the selection when the reading failed,
// without the bars the user confirmed, and marked when a score patch of the
// page already fixes them. Also the one-line label of a doubtful bar.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::core::audition {

// A bar of a page by its staff and its place on that staff (from 1).
using BarKey = std::pair<std::uint32_t, std::uint32_t>;

// The bar a played mark stands for; none when its page, staff or left edge
// (compared exactly) is not in the reading.
std::optional<DoubtfulBar> doubtful_bar_of_mark(std::span<const score_reader::PageNotation> pages,
                                                std::uint64_t page_index, const score_reader::MeasureMark& mark);

// The refused bars (not those refused as empty) under the rectangle, by
// staff and then measure order, with no played-as text.
std::vector<DoubtfulBar> refused_bars_in_region(std::span<const score_reader::PageNotation> pages,
                                                std::uint64_t page_index, float left, float top, float right,
                                                float bottom);

// The bars of the marks that are not confirmed, in the marks' order.
std::vector<DoubtfulBar> unconfirmed_doubtful_bars(std::span<const score_reader::PageNotation> pages,
                                                   std::uint64_t page_index,
                                                   std::span<const score_reader::MeasureMark> marks,
                                                   std::span<const BarKey> confirmed);

// Sets `patched` on each bar a patch of the page targets (same staff, same
// left edge exactly).
void mark_patched_bars(std::vector<DoubtfulBar>& bars, std::span<const ScorePatch> page_patches,
                       const score_reader::PageNotation& page);

// "staff 1 · bar 3 · stray accidental at x 0.412"
std::string doubtful_bar_label(const DoubtfulBar& bar);

}  // namespace tolvarine::core::audition
