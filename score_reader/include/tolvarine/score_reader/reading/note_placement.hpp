#pragma once
// Where a note added to a read bar starts and is drawn: from the tapped x,
// snapped to a note under the tap or interpolated between its neighbours
// and put on the grid of the new note's value, always ending inside the bar.

#include <cstddef>
#include <optional>
#include <span>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct PlacedNote {
  float x = 0;  // page fraction of the width
  Frac onset;
  friend bool operator==(const PlacedNote&, const PlacedNote&) = default;
};

// The bar's length: its expected length, else its partial reading's, else
// that of the nearest bar of its staff on the page that has one.
std::optional<Frac> bar_length_of_measure(const PageNotation& page, const Measure& measure);

// `ratio` is the page's width over its height; `added` the notes the caller
// put in this bar already. None for a bar out of range or without a length.
std::optional<PlacedNote> layout_measure_notes(const PageNotation& page, std::size_t measure, float tapped_x,
                                               float ratio, Frac grid, Frac duration,
                                               std::span<const PlacedNote> added);

}  // namespace tolvarine::score_reader
