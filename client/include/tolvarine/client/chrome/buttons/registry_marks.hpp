#pragma once
// Marks in the chrome registry (rail_button.hpp): how many rectangles it
// holds this frame, and the registry cut back to that many, so that a
// layout that must leave nothing behind takes back what it registered.

#include <cstddef>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::chrome {

std::size_t registry_size(toolkit::Context& context);
void drop_rects_after(toolkit::Context& context, std::size_t count);

}  // namespace tolvarine::client::chrome
