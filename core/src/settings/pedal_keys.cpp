#include "tolvarine/core/settings/pedal_keys.hpp"

#include <algorithm>

namespace tolvarine::core {

bool same_pedal_key(const StandardPedalKey& a, const StandardPedalKey& b) {
  using Kind = StandardPedalKey::Kind;
  if (a.kind != b.kind) return false;
  return (a.kind != Kind::Char && a.kind != Kind::RawKeyCode) || a.value == b.value;
}

void set_pedal_key_action(PedalConfig& config, const StandardPedalKey& key, PedalAction action) {
  for (auto& b : config.key_bindings)
    if (same_pedal_key(b.key, key)) {
      b.action = action;
      return;
    }
  config.key_bindings.push_back({key, action});
}

std::optional<PedalAction> pedal_key_action(PedalPressState& state, const PedalKeyEvent& event, std::uint64_t now_ms,
                                            const PedalConfig& config) {
  if (!config.enabled) return std::nullopt;
  const auto is_key = [&](const StandardPedalKey& k) { return same_pedal_key(k, event.key); };
  if (!event.pressed) {
    std::erase_if(state.held, is_key);
    return std::nullopt;
  }
  const bool held = std::any_of(state.held.begin(), state.held.end(), is_key);
  if (config.suppress_key_repeat && (event.repeat || held)) return std::nullopt;
  if (!held) state.held.push_back(event.key);
  const auto binding = std::find_if(config.key_bindings.begin(), config.key_bindings.end(),
                                    [&](const PedalBinding& b) { return is_key(b.key); });
  if (binding == config.key_bindings.end() || binding->action == PedalAction::None) return std::nullopt;
  if (state.accepted && now_ms >= state.at_ms && now_ms - state.at_ms < config.debounce_ms) return std::nullopt;
  state.accepted = true;
  state.at_ms = now_ms;
  return binding->action;
}

}  // namespace tolvarine::core
