#pragma once
// The window's icon decoded from its PNG (the built-in one, embedded).

#include <cstdint>
#include <optional>
#include <span>

#include "tolvarine/client/toolkit/app.hpp"

namespace tolvarine::client::ui {

// The decoded icon, or none when it does not decode (or would be too large).
std::optional<toolkit::NativeOptions::Icon> decode_window_icon(std::span<const std::uint8_t> png);

}  // namespace tolvarine::client::ui
