/*
 * Answers questions about this frame's pointer and keyboard input, from ImGui's mouse state and
 * the context's own events. Reading the pointer leaves the input as it was, while the shortcut
 * functions consume what they match, so the order in which callers ask decides who gets a key.
 */
#include "tolvarine/client/frame/input_queries.hpp"

#include <imgui.h>

namespace tolvarine::client::frame {
using toolkit::Context;
using toolkit::Key;
using toolkit::KeyEvent;

PointerSnapshot read_pointer_snapshot(const Context& context) {
  context.make_current();
  const ImGuiIO& io = ImGui::GetIO();
  PointerSnapshot s;
  // ImGui keeps the farthest drag as a squared distance, so the threshold is squared too: at 6
  // pixels, a release after straying 5 (25 < 36) is a click and after 6 it is not.
  const float drag = io.MouseDragThreshold * io.MouseDragThreshold;
  for (int b = 0; b < 3; ++b) {
    s.any_down = s.any_down || io.MouseDown[b];
    s.any_pressed = s.any_pressed || io.MouseClicked[b];
    s.any_released = s.any_released || io.MouseReleased[b];
    s.clicked = s.clicked || (io.MouseReleased[b] && io.MouseDragMaxDistanceSqr[b] < drag);
  }
  s.escape_pressed = toolkit::key_pressed(context, Key::Escape);
  return s;
}

bool consume_either_shortcut(Context& context, const toolkit::Shortcut& first, const toolkit::Shortcut& second) {
  // The second is tried only when the first did not match, so one call consumes at most one of
  // them.
  return toolkit::consume_shortcut(context, first) || toolkit::consume_shortcut(context, second);
}

bool consume_transpose_shortcut(Context& context) {
  return consume_either_shortcut(context, toolkit::ctrl(Key::T), toolkit::command(Key::T));
}

bool consume_any_of_four_shortcuts(Context& context, const std::array<toolkit::Shortcut, 4>& shortcuts) {
  for (const auto& s : shortcuts)
    if (toolkit::consume_shortcut(context, s)) return true;
  return false;
}

std::optional<Key> capture_next_key_press(Context& context) {
  std::optional<Key> key;
  for (const auto& event : context.input().events)
    if (const auto* k = std::get_if<KeyEvent>(&event); k && k->pressed && !k->repeat) {
      key = k->key;
      break;
    }
  // Compares the key alone, so its release or repeat in the same frame is treated like the press.
  if (key) toolkit::filter_key_events(context, [&](const KeyEvent& e) { return e.key != *key; });
  return key;
}

void filter_pedal_keys(Context& context, const std::function<bool(const KeyEvent&)>& pedal_filter) {
  toolkit::filter_key_events(context, pedal_filter);
}

}  // namespace tolvarine::client::frame
