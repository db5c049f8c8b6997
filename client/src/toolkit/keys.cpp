#include "tolvarine/client/toolkit/keys.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace tolvarine::client::toolkit {
namespace {

// Hides a consumed key from the widgets that run later in the frame.
void release_for_widgets(const Context& context, Key key) {
  context.make_current();
  ImGuiIO& io = ImGui::GetIO();
  int k = static_cast<int>(key);
  io.KeysDown[k] = false;
  io.KeysDownDuration[k] = -1.0f;
}

bool ctrl_like(const Modifiers& m) { return m.ctrl || m.command; }

}  // namespace

bool matches_logically(const Modifiers& held, const Modifiers& wanted) {
  if (wanted.alt && !held.alt) return false;
  if (wanted.shift && !held.shift) return false;
  if (wanted.mac_cmd != held.mac_cmd) return false;
  return ctrl_like(wanted) == ctrl_like(held);
}

bool key_pressed(const Context& context, Key key) {
  for (const auto& event : context.input().events)
    if (const auto* k = std::get_if<KeyEvent>(&event); k && k->pressed && k->key == key) return true;
  return false;
}

const Modifiers& held_modifiers(const Context& context) { return context.input().modifiers; }

bool no_modifiers(const Context& context) {
  const auto& m = held_modifiers(context);
  return !m.alt && !m.ctrl && !m.shift && !m.command;
}

namespace {
template <class Match>
bool consume_first(Context& context, Key key, Match match) {
  auto& events = context.input_mut().events;
  auto it = std::find_if(events.begin(), events.end(), [&](const RawEvent& e) {
    const auto* k = std::get_if<KeyEvent>(&e);
    return k && k->pressed && k->key == key && match(k->modifiers);
  });
  if (it == events.end()) return false;
  events.erase(it);
  release_for_widgets(context, key);
  return true;
}
}  // namespace

bool consume_shortcut(Context& context, const Shortcut& shortcut) {
  return consume_first(context, shortcut.key,
                       [&](const Modifiers& m) { return matches_logically(m, shortcut.modifiers); });
}

bool consume_key_exact(Context& context, const Modifiers& modifiers, Key key) {
  return consume_first(context, key, [&](const Modifiers& m) {
    return m.alt == modifiers.alt && m.shift == modifiers.shift && m.mac_cmd == modifiers.mac_cmd &&
           ctrl_like(m) == ctrl_like(modifiers);
  });
}

bool widget_wants_keyboard(const Context& context) {
  context.make_current();
  // ImGui's flag tells of the last frame: a field that Enter closed in it
  // still "wants" this frame's keys, and a tool key typed at once after
  // would be lost. A field still has the keyboard when it is the active item.
  return ImGui::GetIO().WantTextInput && text_field_has_keyboard();
}

bool text_field_has_keyboard() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
}

void filter_key_events(Context& context, const std::function<bool(const KeyEvent&)>& keep) {
  auto& events = context.input_mut().events;
  std::vector<Key> removed;
  std::erase_if(events, [&](const RawEvent& e) {
    const auto* k = std::get_if<KeyEvent>(&e);
    if (!k || keep(*k)) return false;
    removed.push_back(k->key);
    return true;
  });
  for (Key key : removed) release_for_widgets(context, key);
}

}  // namespace tolvarine::client::toolkit
