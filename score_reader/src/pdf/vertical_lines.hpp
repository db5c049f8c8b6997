#pragma once
// Services on the page's vertical lines for the staff reader and the scene.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

struct StemLine {
  float x = 0, top = 0, bottom = 0;
  friend bool operator==(const StemLine&, const StemLine&) = default;
};
}  // namespace tolvarine::score_reader
