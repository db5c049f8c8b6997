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

std::optional<PedalAction> find_pedal_binding(const PedalConfig& config, const StandardPedalKey& key) {
  for (const auto& b : config.key_bindings)
    if (same_pedal_key(b.key, key)) return b.action;
  return std::nullopt;
}

void remove_pedal_key_bindings(std::vector<PedalBinding>& bindings, const StandardPedalKey& key) {
  std::erase_if(bindings, [&](const PedalBinding& b) { return same_pedal_key(b.key, key); });
}

bool same_pedal_config(const PedalConfig& a, const PedalConfig& b) {
  if (a.enabled != b.enabled || a.debounce_ms != b.debounce_ms || a.suppress_key_repeat != b.suppress_key_repeat ||
      a.visual_feedback != b.visual_feedback || a.haptic_feedback != b.haptic_feedback ||
      a.key_bindings.size() != b.key_bindings.size())
    return false;
  for (std::size_t i = 0; i < a.key_bindings.size(); ++i)
    if (!same_pedal_key(a.key_bindings[i].key, b.key_bindings[i].key) ||
        a.key_bindings[i].action != b.key_bindings[i].action)
      return false;
  return true;
}

PedalConfig learned_pedal_config(const PedalConfig& config, const StandardPedalKey& key) {
  PedalConfig out = config;
  const auto bound = find_pedal_binding(config, key);
  set_pedal_key_action(out, key, bound && *bound != PedalAction::None ? *bound : PedalAction::NextPage);
  return sanitize_pedal_config(std::move(out));
}

std::string pedal_key_label(const StandardPedalKey& key) {
  using Kind = StandardPedalKey::Kind;
  switch (key.kind) {
    case Kind::PageDown: return "Page Down";
    case Kind::PageUp: return "Page Up";
    case Kind::ArrowDown: return "Down Arrow";
    case Kind::ArrowUp: return "Up Arrow";
    case Kind::ArrowRight: return "Right Arrow";
    case Kind::ArrowLeft: return "Left Arrow";
    case Kind::Space: return "Space";
    case Kind::Enter: return "Enter";
    case Kind::Backspace: return "Backspace";
    case Kind::Char: {
      const std::uint32_t c = key.value;
      const char shown = c < 128 ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : '?';
      return std::string("Key '") + shown + "'";
    }
    case Kind::RawKeyCode: break;
  }
  return "Key code " + std::to_string(key.value);
}

std::string_view pedal_action_label(PedalAction action) {
  switch (action) {
    case PedalAction::NextPage: return "Next Page";
    case PedalAction::PreviousPage: return "Previous Page";
    case PedalAction::NextHalfPage: return "Next Half-Page";
    case PedalAction::PreviousHalfPage: return "Previous Half-Page";
    case PedalAction::FirstPage: return "First Page";
    case PedalAction::LastPage: return "Last Page";
    case PedalAction::ToggleMetronome: return "Metronome";
    case PedalAction::None: break;
  }
  return "Nothing";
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
  const auto action = find_pedal_binding(config, event.key);
  if (!action || *action == PedalAction::None) return std::nullopt;
  if (state.accepted && now_ms >= state.at_ms && now_ms - state.at_ms < config.debounce_ms) return std::nullopt;
  state.accepted = true;
  state.at_ms = now_ms;
  return action;
}

}  // namespace tolvarine::core
