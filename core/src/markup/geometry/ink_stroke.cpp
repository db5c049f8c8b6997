/*
 * Turns a stroke into a disc if it hardly leaves its first point, and otherwise into runs cut at
 * sharp corners, with caps at both ends and at each cut.
 */
#include "tolvarine/core/markup/geometry/ink_stroke.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tolvarine::core {
namespace {

// Squared distances compare as the distances do (a NaN fails every test).
float squared_distance(base::Point a, base::Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

InkGeometry ink_stroke_runs(const std::vector<base::Point>& points, float width) {
  if (points.empty()) return InkEmpty{};
  const float half = 0.5f * width;
  // This is only the limit for counting as a dot: at width 4 the points must stay within 1 of the
  // first, while the disc drawn has radius 2.
  const float dot_radius = std::max(0.25f * width, 0.5f);
  const base::Point first = points.front();
  // A NaN distance fails the test and so counts as outside.
  const float dot_squared = dot_radius * dot_radius;
  const bool dot = std::all_of(points.begin(), points.end(),
                               [&](base::Point p) { return squared_distance(first, p) <= dot_squared; });
  if (dot) return InkDisc{first, half};

  std::vector<base::Point> kept;
  kept.reserve(points.size());
  kept.push_back(first);
  // Dropping steps of 0.0001 or less keeps neighbouring points apart, so the cosine below is not
  // divided by zero for repeated points.
  for (std::size_t i = 1; i < points.size(); ++i)
    if (squared_distance(kept.back(), points[i]) > 0.0001f * 0.0001f) kept.push_back(points[i]);
  if (kept.empty()) broken("a stroke has points");

  InkRuns out;
  std::vector<base::Point> run{kept.front()};
  for (std::size_t j = 1; j < kept.size(); ++j) {
    run.push_back(kept[j]);
    if (j + 1 < kept.size()) {
      const base::Point t{kept[j].x - kept[j - 1].x, kept[j].y - kept[j - 1].y};
      const base::Point u{kept[j + 1].x - kept[j].x, kept[j + 1].y - kept[j].y};
      const float cosine = (t.x * u.x + t.y * u.y) / std::sqrt((t.x * t.x + t.y * t.y) * (u.x * u.x + u.y * u.y));
      // Cuts where the direction turns by more than about 60 degrees; a right angle has cosine 0
      // and is cut.
      if (cosine < 0.49999997f) {
        out.runs.push_back(std::move(run));
        // The corner point ends one run and starts the next, so they meet there. The assignment
        // also refills the vector that was just moved from.
        run = {kept[j]};
      }
    }
  }
  out.runs.push_back(std::move(run));
  out.caps.reserve(out.runs.size() + 1);
  out.caps.push_back({kept.front(), half});
  for (std::size_t r = 0; r < out.runs.size(); ++r) {
    if (out.runs[r].empty()) broken("a run has points");
    // The last run's end is left to the cap added after the loop, so n runs get n + 1 caps.
    if (r + 1 < out.runs.size()) out.caps.push_back({out.runs[r].back(), half});
  }
  out.caps.push_back({kept.back(), half});
  return out;
}

}  // namespace tolvarine::core
