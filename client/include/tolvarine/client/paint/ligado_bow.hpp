#pragma once
// The shape of a ligado, on the board and in the exported PDF alike: a
// quadratic bow from its start to its end whose apex sags from the middle
// of the chord, and the gap between the apex and the articulation.

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::paint {

struct LigadoBow {
  base::Point control;  // of the quadratic curve
  base::Point apex;     // the curve's middle
};

// `sag` is how far the apex lies from the chord's middle along y, in the
// coordinates of `s` and `e`.
inline LigadoBow ligado_bow(base::Point s, base::Point e, float sag) {
  const base::Point m{(s.x + e.x) / 2, (s.y + e.y) / 2};
  return {{m.x, m.y + 2 * sag}, {m.x, m.y + sag}};
}

// Between the apex and the near edge of the articulation, in points of the
// page at zoom 1.
inline constexpr float kLigadoTextGap = 4;

}  // namespace tolvarine::client::paint
