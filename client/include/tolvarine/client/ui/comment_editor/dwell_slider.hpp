#pragma once
// The dwell time slider of the comment editor's anti-rush block and its
// range labels.

#include <cstdint>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {

// The slider's range in seconds.
inline constexpr float kMinDwellSeconds = 1.0f, kMaxDwellSeconds = 10.0f;

// The dwell time of a comment of `kind` (1..5) over 1 to 10 seconds, as wide
// as the current item width (the anti-rush block's inner width), its
// track in the kind's colour and the handle, once touched, and the part left
// of it in `accent`; a change stores the milliseconds, snapped to 500.
void dwell_time_slider(toolkit::Context& context, toolkit::Color accent, std::uint8_t kind, float& seconds,
                       std::uint32_t& ms);

// The slider's range under it: "1.0 s" at the left and "10.0 s" at the right
// end of the current item width, in 9.5-point text.
void dwell_range_labels(toolkit::Context& context, toolkit::Color color);

}  // namespace tolvarine::client::ui
