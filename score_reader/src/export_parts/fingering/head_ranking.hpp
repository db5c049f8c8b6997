#pragma once
// The note head a fingering belongs to: the heads of its staff ranked by a
// distance in staff spaces in which a horizontal offset counts 1.35 times
// less than a vertical one, the nearest taken only when it is close and
// clearly nearer than the next.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// One note head of the bars written on a staff: its cell (slot, bar), its
// index in the bar's `heads` and its place on the page.
struct HeadCandidate {
  std::size_t slot = 0;
  std::size_t bar = 0;
  std::size_t head = 0;
  float x = 0;
  float y = 0;
};

struct RankedHead {
  std::size_t slot = 0;
  std::size_t bar = 0;
  float distance = 0;
  std::size_t head = 0;
  friend bool operator==(const RankedHead&, const RankedHead&) = default;
};

// A quarter of the staff's height; none when `staff_index` names no staff of
// the page or the staff has no height.
std::optional<float> fingering_staff_space(const PageNotation& page, const DetectedFingering& fingering);

// One ranked head per candidate, in the candidates' order.
std::vector<RankedHead> rank_heads(std::span<const HeadCandidate> heads, float centre_x, float centre_y, float space);

// Stable, by distance ascending in the total order of floats.
void sort_by_distance(std::vector<RankedHead>& ranked);

// The head the fingering goes to among heads sorted by distance: the first,
// when it lies within 2.5 spaces and the second is at least 1.5 times as far.
std::optional<RankedHead> nearest_clear_head(std::span<const RankedHead> sorted);

// The head of `heads` the fingering belongs to, if any.
std::optional<RankedHead> fingering_head(const PageNotation& page, const DetectedFingering& fingering,
                                         std::span<const HeadCandidate> heads);

}  // namespace tolvarine::score_reader
