#pragma once
// The ending bracket over one bar of a page's reading and the repeat signs
// at its edges, and the bar of a staff at a place, as the MusicXML writer and
// the play order ask for them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct VoltaAtMeasure {
  std::optional<std::string> numbers;  // the volta's passes, "1" or "1, 2"; none without a volta
  bool starts = false;                 // the volta begins at the bar's left edge
  bool stops = false;                  // it ends at the bar's right edge
  bool closed = false;                 // its bracket is closed at the right
  bool repeat_start = false;           // a start repeat stands at the bar's left edge
  bool repeat_end = false;             // an end repeat stands at its right edge
  friend bool operator==(const VoltaAtMeasure&, const VoltaAtMeasure&) = default;
};

// The volta over bar `measure` of the page (the first of the page's form that
// covers it on the bar's system) and the repeat bars of that system at its
// edges. A bar past the page's measures has neither.
VoltaAtMeasure volta_at_measure(const PageNotation& page, std::size_t measure);

// The bar of `staff` at x: the first of the staff's bars (in page order) whose
// right edge lies right of x, else the staff's last bar; none when the staff
// has no bar on the page.
std::optional<std::size_t> staff_measure_at(const PageNotation& page, std::uint64_t staff, float x);

// The passes as decimal texts.
std::vector<std::string> pass_numbers_text(const std::vector<std::uint8_t>& passes);

}  // namespace tolvarine::score_reader
