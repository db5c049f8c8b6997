/*
 * Computes red flash spots: ms_since gives the elapsed time, flash_spot_alpha turns milliseconds
 * into an opacity, and flash_spot turns an opacity into a mesh of a solid core and a ring. None of
 * them keeps state, and an opacity of 0 yields no mesh.
 */
#include "tolvarine/client/paint/flash_spots.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace tolvarine::client::paint {

// A pulse holds 0.5 and then fades out within a second: a single one at 900 ms gives 100 / 200 *
// 0.5 = 0.25. The double pulse restarts at 1300 ms after a gap of 300 ms, so 2150 ms counts as 850
// and also gives 0.25.
float flash_spot_alpha(std::uint64_t t_ms, bool double_pulse) {
  if (double_pulse) {
    if (t_ms > 2299) return 0;
    const std::uint64_t u = t_ms >= 1300 ? t_ms - 1300 : t_ms;
    if (u > 999) return 0;
    if (u < 701) return 0.5f;
    return static_cast<float>(1000 - u) / 300.0f * 0.5f;
  }
  if (t_ms > 999) return 0;
  if (t_ms < 801) return 0.5f;
  return static_cast<float>(1000 - t_ms) / 200.0f * 0.5f;
}

std::optional<toolkit::MeshShape> flash_spot(base::Point centre, float radius, float alpha) {
  if (!(radius > 0) || !(alpha > 0)) return std::nullopt;
  const auto a = static_cast<std::uint8_t>(std::lround(std::min(alpha, 1.0f) * 255));
  const toolkit::Color solid = toolkit::premultiplied(255, 0, 0, a);
  constexpr std::uint32_t kSteps = 48;
  toolkit::MeshShape mesh;
  mesh.vertices.reserve(1 + 2 * kSteps);
  mesh.indices.reserve(9 * kSteps);
  mesh.vertices.push_back({centre, {}, solid});
  for (std::uint32_t i = 0; i < kSteps; ++i) {
    const double angle = static_cast<double>(i) / kSteps * 2 * std::numbers::pi;
    const auto c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    mesh.vertices.push_back({{centre.x + 0.65f * radius * c, centre.y + 0.65f * radius * s}, {}, solid});
    mesh.vertices.push_back({{centre.x + radius * c, centre.y + radius * s}, {}, {}});
  }
  // Each step adds one triangle of the core and two of the ring; the modulo joins step 47 back to
  // step 0.
  for (std::uint32_t i = 0; i < kSteps; ++i) {
    const std::uint32_t inner = 1 + 2 * i, outer = inner + 1;
    const std::uint32_t next_inner = 1 + 2 * ((i + 1) % kSteps), next_outer = next_inner + 1;
    mesh.indices.insert(mesh.indices.end(),
                        {0, inner, next_inner, inner, outer, next_outer, inner, next_outer, next_inner});
  }
  return mesh;
}

std::uint64_t ms_since(toolkit::Clock::time_point start, toolkit::Clock::time_point now) {
  // A start after now would give a negative duration, which wraps to a huge number in the unsigned
  // result.
  if (now <= start) return 0;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
}

}  // namespace tolvarine::client::paint
