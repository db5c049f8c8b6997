#pragma once
// The two small operations around reading one staff of a system: the notes
// still sounding where the staff ends (handed to the staff that continues
// it), and renumbering a staff's bar-indexed records as its bars join the
// page's list.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "staff/read_staff.hpp"

namespace tolvarine::score_reader {

// From the staff's last bar that is not empty: the carried keys (each with
// its pitch, and its value when the value table has one), then every note
// and held note that ends exactly at the bar's end. None when every bar is
// empty, the last such bar was refused, or a carried key has no pitch.
std::optional<std::vector<CarriedEnd>> staff_end_notes(std::span<const Measure> bars,
                                                       const std::optional<std::vector<std::uint64_t>>& carried,
                                                       const std::unordered_map<std::uint64_t, std::uint8_t>& pitches,
                                                       const std::unordered_map<std::uint64_t, std::int32_t>& values);

// Appends a staff's records to the page's list, each bar index moved on by
// the number of bars the page held before this staff's bars.
template <typename Record>
void shift_bar_indexes(std::vector<std::pair<std::size_t, Record>> records,
                       std::vector<std::pair<std::size_t, Record>>& page, std::size_t offset) {
  for (auto& [bar, record] : records) page.emplace_back(bar + offset, std::move(record));
}

}  // namespace tolvarine::score_reader
