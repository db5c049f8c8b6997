#pragma once
// The frame's small queries over this frame's input: a snapshot of the
// pointer, shortcut pairs consumed, and the pedal keys (a key captured for a
// binding, the events a pedal filter lets through).

#include <array>
#include <functional>
#include <optional>

#include "tolvarine/client/toolkit/keys.hpp"

namespace tolvarine::client::frame {

struct PointerSnapshot {
  bool any_down = false;
  bool any_pressed = false;
  bool any_released = false;
  bool clicked = false;
  bool escape_pressed = false;
  friend bool operator==(const PointerSnapshot&, const PointerSnapshot&) = default;
};
PointerSnapshot read_pointer_snapshot(const toolkit::Context& context);

// Consumes the first shortcut when it was pressed, otherwise tries the second.
bool consume_either_shortcut(toolkit::Context& context, const toolkit::Shortcut& first,
                             const toolkit::Shortcut& second);
// Ctrl+T, otherwise Command+T.
bool consume_transpose_shortcut(toolkit::Context& context);
// The first of the four that was pressed, tried in order.
bool consume_any_of_four_shortcuts(toolkit::Context& context, const std::array<toolkit::Shortcut, 4>& shortcuts);

// The key of the frame's first press that is not a repeat, with every event
// of that key taken out of the frame; none when there was no such press.
std::optional<toolkit::Key> capture_next_key_press(toolkit::Context& context);
// Keeps the key events the filter lets through, in order, and drops the rest.
void filter_pedal_keys(toolkit::Context& context, const std::function<bool(const toolkit::KeyEvent&)>& pedal_filter);

}  // namespace tolvarine::client::frame
