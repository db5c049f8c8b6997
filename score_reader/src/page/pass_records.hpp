#pragma once
// Records of the page pass: a staff found from its horizontal lines. Page
// points, y growing downward.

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

}  // namespace tolvarine::score_reader
