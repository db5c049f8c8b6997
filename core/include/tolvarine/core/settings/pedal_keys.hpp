#pragma once
// The page-turn pedal's key bindings at work: the action a key press gives
// under the pedal settings (debounce, key repeat, the keys held down), and
// setting the action of a key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::core {

// What the pedal remembers between key events.
struct PedalPressState {
  bool accepted = false;    // a press was taken before
  std::uint64_t at_ms = 0;  // when
  std::vector<StandardPedalKey> held;
};

struct PedalKeyEvent {
  StandardPedalKey key;
  bool pressed = true;
  bool repeat = false;  // the system's auto-repeat
};

// Whether two keys are one: the named keys by kind alone, a character or a
// raw key code by its value too.
bool same_pedal_key(const StandardPedalKey& a, const StandardPedalKey& b);

// The key's binding takes the action; a key without one gets a binding.
void set_pedal_key_action(PedalConfig& config, const StandardPedalKey& key, PedalAction action);

// The action of the first binding of the key, or none.
std::optional<PedalAction> find_pedal_binding(const PedalConfig& config, const StandardPedalKey& key);
// Removes every binding of the key, keeping the order of the rest.
void remove_pedal_key_bindings(std::vector<PedalBinding>& bindings, const StandardPedalKey& key);
// Two settings are one when their flags, debounce and bindings (keys
// compared as same_pedal_key does) are.
bool same_pedal_config(const PedalConfig& a, const PedalConfig& b);
// Learning a key: it keeps an action it has (other than None), else turns
// forward; the result is sanitised.
PedalConfig learned_pedal_config(const PedalConfig& config, const StandardPedalKey& key);

// "Page Down", "Key 'A'", "Key code 42"; "Next Page", "Nothing".
std::string pedal_key_label(const StandardPedalKey& key);
std::string_view pedal_action_label(PedalAction action);

// The action of a press, or none: the pedal off, a release, a repeat or a
// key already held while repeats are suppressed, an unbound key or one bound
// to no action, and a press sooner than the debounce time after the last
// accepted one all give none.
std::optional<PedalAction> pedal_key_action(PedalPressState& state, const PedalKeyEvent& event, std::uint64_t now_ms,
                                            const PedalConfig& config);

}  // namespace tolvarine::core
