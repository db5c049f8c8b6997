#pragma once
// Reading the keyboard of a frame: a key "pressed" stays in the frame's input
// for others; a shortcut "consumed" is removed from it and from the widgets'
// key state, so nothing later in the frame reacts to it.

#include <functional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {

struct Shortcut {
  Modifiers modifiers;
  Key key;
};

// Ctrl and Command spellings of one shortcut (Command is Ctrl on Linux).
constexpr Shortcut ctrl(Key key, bool shift = false, bool alt = false) {
  return {{.alt = alt, .ctrl = true, .shift = shift}, key};
}
constexpr Shortcut command(Key key, bool shift = false, bool alt = false) {
  return {{.alt = alt, .shift = shift, .command = true}, key};
}

// The toolkit's logical match: alt and shift must be held only when the
// shortcut names them; ctrl, command and mac_cmd must be held exactly when
// it names them (ctrl and command stand in for each other).
bool matches_logically(const Modifiers& held, const Modifiers& wanted);

// A press (or repeat) of `key` in this frame's events.
bool key_pressed(const Context& context, Key key);
// The frame's held modifiers.
const Modifiers& held_modifiers(const Context& context);
bool no_modifiers(const Context& context);
// Removes the first press of the shortcut from this frame; true when there
// was one.
bool consume_shortcut(Context& context, const Shortcut& shortcut);
// Consumes a press of `key` made with exactly these modifiers.
bool consume_key_exact(Context& context, const Modifiers& modifiers, Key key);
// A widget holds the keyboard (a text field is being typed into).
bool widget_wants_keyboard(const Context& context);
// A text field of the current Dear ImGui context is the active item.
bool text_field_has_keyboard();

// Removes every key event for which `keep` answers false, keeping the order
// of the others (and the widgets' key state in step).
void filter_key_events(Context& context, const std::function<bool(const KeyEvent&)>& keep);

}  // namespace tolvarine::client::toolkit
