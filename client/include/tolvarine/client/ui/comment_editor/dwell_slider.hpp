#pragma once
// The dwell time slider of the comment editor's anti-rush block.

#include <cstdint>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::screens {

// The dwell time of a comment of `kind` (1..5) over 1 to 10 seconds, its
// track in the kind's colour and the handle, once touched, and the part left
// of it in `accent`; a change stores the milliseconds, snapped to 500.
void dwell_time_slider(toolkit::Context& context, toolkit::Color accent, std::uint8_t kind, float& seconds,
                       std::uint32_t& ms);

}  // namespace tolvarine::client::screens
