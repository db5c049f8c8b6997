/*
 * Reads a point from a two-element JSON array and writes it back, putting 0 for any coordinate
 * that is not finite.
 */
#include "tolvarine/base/geometry_json.hpp"

#include <cmath>

namespace tolvarine::base {

json::Result<void> json_read(json::Reader& r, Point& p) { return json::read_tuple(r, "a tuple of size 2", p.x, p.y); }

void json_write(json::Writer& w, const Point& p) {
  w.begin_array();
  w.f32(std::isfinite(p.x) ? p.x : 0.0f);
  w.f32(std::isfinite(p.y) ? p.y : 0.0f);
  w.end_array();
}

}  // namespace tolvarine::base
