#pragma once
// The bar table: every bar of a read score numbered from 1 through the whole
// document, with the measures (one per staff of its system) that make it up.
// It is the common address of a bar after the reading.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct BarEntry {
  std::size_t page = 0;     // index of the page in the reading
  std::size_t measure = 0;  // index in that page's `measures`
  std::size_t staff = 0;    // the measure's staff
  std::size_t bar = 0;      // the bar number, from 1
  friend bool operator==(const BarEntry&, const BarEntry&) = default;
};

struct BarTable {
  std::vector<BarEntry> entries;  // by bar, then staff
  std::size_t bar_count = 0;      // bars are 1 ..= bar_count
  friend bool operator==(const BarTable&, const BarTable&) = default;
};

// Bars 1 ..= `last` from `first`, both inclusive.
struct BarNumberRange {
  std::size_t first = 0;
  std::size_t last = 0;
  friend bool operator==(const BarNumberRange&, const BarNumberRange&) = default;
};

// Numbers the measures of every system column by column across its staves;
// a staff's leftmost measure in a system that holds nothing (`Empty`) gets no
// number. Numbering never restarts. Never fails.
BarTable number_bars(std::span<const PageNotation> pages);

// The entries of bar `bar`, in staff order; empty for a number without any.
std::vector<BarEntry> measures_of_bar(const BarTable& table, std::size_t bar);

// The bar number of a page's measure; none for a measure without one.
std::optional<std::size_t> bar_of_measure(const BarTable& table, std::size_t page, std::size_t measure);

// The indices i, from <= i < to, of the page's measures on staff `staff`.
std::vector<std::size_t> measures_of_staff(const PageNotation& page, std::size_t staff, std::size_t from,
                                           std::size_t to);

}  // namespace tolvarine::score_reader
