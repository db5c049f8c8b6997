#pragma once
// The clefs of one staff, octave clefs drawn with a separate octave mark
// among them, and the staff's typical notehead height.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Where a clef stands and the absolute step (7 x octave + letter, middle C
// 28) of the note on its reference line, `line_position` half spaces above
// the bottom line. The top line carries line_step + 8 - line_position.
struct ClefMark {
  float x = 0;
  std::optional<Clef> clef;
  std::int32_t line_step = 0;
  std::int32_t line_position = 0;
  friend bool operator==(const ClefMark&, const ClefMark&) = default;
};

struct ClefReading {
  float typical_head_height = 0;  // the upper median of the full notehead heights, 0 without heads
  std::vector<ClefMark> marks;    // one per clef symbol, in symbol order
};

// The step of a note at (x, y) under the last clef left of x (strictly):
// the clef's line step, less its line position, plus the half spaces the
// note stands above `reference_y` (rounded half away from zero; the sum kept
// within 32 bits, NaN counting 0). None left of every clef, or under a clef
// of no known kind.
std::optional<std::int32_t> step_under_clef(std::span<const ClefMark> clefs, float reference_y, float staff_space,
                                            float x, float y);

// The upper median of the heights of the Head and Note symbols at least 0.8
// of the tallest (grace heads left out however many); 0 without any.
float typical_head_height(std::span<const StaffSymbol> symbols);

// Reads every clef symbol of the staff into a ClefMark and claims (sets the
// flag of) the octave marks and the small digits it has explained: octave
// eights, and small numbers beside a notehead. `claimed` has one flag per
// symbol; flags are only ever set.
ClefReading read_clefs(std::span<const StaffSymbol> symbols, const StaffGeometry& geometry,
                       std::span<std::uint8_t> claimed);

}  // namespace tolvarine::score_reader
