#pragma once
// What `animate_bool` keeps between frames, read without moving it: the
// hover lift of a card under its id, for instance.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::ui {

// The value `animate_bool` keeps under the id; none before it was first
// asked for.
std::optional<float> animated_value(toolkit::Context& context, unsigned id);

}  // namespace tolvarine::client::ui
