#pragma once
// The proportions of a guitar chord box, in units of its scale s, on the
// board and in the exported PDF alike. Rows are counted from 0 under the top
// line; the margins and string columns are core's.

#include <cstdint>

namespace tolvarine::client::paint::fretboard {

inline constexpr float kRow = 0.28f;     // the height of a fret row
inline constexpr float kLine = 0.02f;    // strings and fret lines
inline constexpr float kNut = 0.07f;     // the nut's line at the open position
inline constexpr float kBarre = 0.136f;  // the barre's line
inline constexpr float kDot = 0.068f;    // a finger dot's radius
inline constexpr float kFingerSize = 0.105f;
inline constexpr float kMarkSize = 0.13f;     // "O" and "X" above the strings
inline constexpr float kMarkRaise = 0.095f;   // their centres above the top line
inline constexpr float kNumeralSize = 0.15f;  // the starting fret's numeral
inline constexpr float kTuningSize = 0.105f;
inline constexpr float kTuningDrop = 0.085f;  // the tuning's middle below the diagram's top

// The middle of a row below the grid's top line.
inline float row_middle(std::uint8_t row, float s) { return (static_cast<float>(row) + 0.5f) * kRow * s; }

}  // namespace tolvarine::client::paint::fretboard
