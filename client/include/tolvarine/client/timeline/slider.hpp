#pragma once
// The rehearsal timeline's slider over its steps.

#include <cstddef>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::timeline {

// The 220 x 30 slider; answers the step the user clicked or dragged to.
std::optional<std::size_t> timeline_slider(toolkit::Context& context, core::AppTheme theme, std::size_t count,
                                           std::size_t current);

}  // namespace tolvarine::client::timeline
