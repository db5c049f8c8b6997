#pragma once
// The bars the staff reader read from a staff that is really tablature: a
// whole system of such staves gives its bars back, the first bar of each.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A staff that looks like tablature to the staff reader, with the number of
// bars the page held before its bars were added.
struct TabCandidate {
  std::size_t staff = 0;
  std::size_t bar_offset = 0;
  friend bool operator==(const TabCandidate&, const TabCandidate&) = default;
};

// The bar offsets, in candidate order, of the candidates whose whole system
// (every staff with its system number) is made of candidates. `systems`
// holds the system number of every staff of the page.
std::vector<std::size_t> tab_taken_staves(std::span<const TabCandidate> candidates,
                                          std::span<const std::uint64_t> systems);

// The bars taken for tablature: those of `tab_taken_staves`, followed by every
// candidate of `opening` when it holds every staff of the page's first system.
std::vector<std::size_t> tab_taken_bars(std::span<const TabCandidate> candidates, std::span<const TabCandidate> opening,
                                        std::span<const std::uint64_t> systems);

}  // namespace tolvarine::score_reader
