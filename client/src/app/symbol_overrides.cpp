/*
 * Reads and writes the symbol overrides kept as text in the settings, with a sync mark beside
 * them. Reader and writer both take their key from override_account_key, so they reach the same
 * entry.
 */
#include "tolvarine/client/app/symbol_overrides.hpp"

#include <algorithm>

namespace tolvarine::client::app {

std::string override_account_key(const AppState&) { return {}; }

std::string current_override_entry(const AppState& state) {
  const auto& stored = state.history.config.score_overrides;
  const auto it = stored.find(override_account_key(state));
  return it == stored.end() ? std::string() : it->second;
}

core::SymbolOverrides current_symbol_overrides(const AppState& state) {
  return core::parse_symbol_overrides(current_override_entry(state));
}

void write_override_set(AppState& state, const core::SymbolOverrides& overrides, std::int64_t now_ms) {
  auto& config = state.history.config;
  const std::string key = override_account_key(state);
  if (overrides.empty()) config.score_overrides.erase(key);
  else config.score_overrides[key] = core::write_symbol_overrides(overrides);
  // The mark is set even when the entry was erased, so a removal is noted as a change too.
  core::OverrideSyncMark& mark = config.score_overrides_sync[key];
  // The time moves forward even if the clock went back: a mark of 1000 and a now_ms of 900 give
  // 1001.
  mark.changed_at_ms = std::max(mark.changed_at_ms + 1, now_ms);
  mark.dirty = true;
  if (auto saved = core::save_history_config(state.history); !saved)
    set_status_text(state, "The settings could not be saved: " + saved.error());
}

}  // namespace tolvarine::client::app
