#pragma once
// One chord or rest of a staff as the staff reader reads it: its heads (as
// indices of the staff's working symbols), its written value and the marks
// that gave it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "staff/head_list.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// The stem of a chord (the values are the reading's).
enum class Stem : std::uint8_t { Down = 0, Up = 1, None = 2 };

struct ChordEvent {
  std::optional<HeadList> heads;  // none: a rest
  bool full_bar = false;          // a rest that fills its bar
  Frac dur;                       // written value, before tuplet scaling
  std::uint8_t numbered = 0;
  std::uint8_t flags = 0;
  std::uint8_t beams = 0;
  std::uint8_t dots = 0;
  float x = 0;
  float y = 0;  // a rest's height
  Stem up = Stem::None;

  bool is_rest() const { return !heads.has_value(); }
  friend bool operator==(const ChordEvent&, const ChordEvent&) = default;
};

}  // namespace tolvarine::score_reader
