#pragma once
// The pickup carried between the bars and staves of a page.

#include <cstdint>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// `set` is 2 when nothing was written, 0 for no pickup, 1 for a pickup of
// num/den (bit 0: a pickup length is in force), opening a bar of `meter`
// (num 0: not known).
struct PickupState {
  std::uint32_t set = 2;
  std::uint32_t num = 0;
  std::uint32_t den = 0;
  Frac meter{0, 1};
  bool in_force() const { return (set & 1) != 0; }
  Frac length() const { return {num, den}; }
  friend bool operator==(const PickupState&, const PickupState&) = default;
};

}  // namespace tolvarine::score_reader
