#pragma once
// The geometry of a drawn ink stroke in screen points: a dot when every point
// stays near the first, else polylines split where the path turns by more
// than 60 degrees, with round caps at both ends and at each such corner.

#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

struct InkDisc {
  base::Point center;
  float radius = 0;
  friend bool operator==(const InkDisc&, const InkDisc&) = default;
};

struct InkEmpty {
  friend bool operator==(const InkEmpty&, const InkEmpty&) = default;
};
struct InkRuns {
  std::vector<std::vector<base::Point>> runs;  // each with at least one point
  std::vector<InkDisc> caps;
  friend bool operator==(const InkRuns&, const InkRuns&) = default;
};
using InkGeometry = std::variant<InkEmpty, InkDisc, InkRuns>;

// `width` is the stroke width in screen points.
InkGeometry ink_stroke_runs(const std::vector<base::Point>& points, float width);

}  // namespace tolvarine::core
