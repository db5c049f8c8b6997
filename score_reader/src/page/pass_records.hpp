#pragma once
// Records of the page pass: a staff found from its horizontal lines and a
// filled band shaped like a beam. Page points, y growing downward.

#include <cstdint>

namespace tolvarine::score_reader {

struct StaffLines {
  float top = 0;
  float bottom = 0;
  float x0 = 0;
  float x1 = 0;
  float space = 0;         // distance between neighbouring lines
  std::uint8_t lines = 5;  // 5, 6 (tablature) or 1 (a one-line staff)
  friend bool operator==(const StaffLines&, const StaffLines&) = default;
};

// The left and right ends of the band (x and the middle y of each vertical
// end) and its mean vertical thickness.
struct BeamBand {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  float thickness = 0;
  friend bool operator==(const BeamBand&, const BeamBand&) = default;
};

}  // namespace tolvarine::score_reader
