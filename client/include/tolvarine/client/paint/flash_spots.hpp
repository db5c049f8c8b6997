#pragma once
// A spot that draws the eye to a place on a page: a red disc, solid to 0.65
// of its radius and fading to its edge, half opaque while it holds and
// fading in its last moments.

#include <cstdint>
#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::client::paint {

// The spot's opacity `t_ms` after it began: 0.5 for 800 ms, then fading to
// 0 at 1 s; a double pulse shows that twice, 0 to 1 s and 1.3 to 2.3 s, each
// fading over its last 0.3 s.
float flash_spot_alpha(std::uint64_t t_ms, bool double_pulse);
// The disc in one mesh; none for a radius or an opacity that is not above 0.
std::optional<toolkit::MeshShape> flash_spot(base::Point centre, float radius, float alpha);
// The last moment a spot shows, in milliseconds after it began.
inline constexpr std::uint64_t kSinglePulseMs = 999;
inline constexpr std::uint64_t kDoublePulseMs = 2299;
// Whole milliseconds from `start` to `now`, 0 when `now` is not later.
std::uint64_t ms_since(toolkit::Clock::time_point start, toolkit::Clock::time_point now);

}  // namespace tolvarine::client::paint
