#pragma once
// The account's symbol overrides in the settings: the set of the account in
// use (under the empty key while nobody is signed in) read from its text,
// and a changed set written back with its sync mark and saved at once.

#include <cstdint>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"

namespace tolvarine::client::app {

// The key the settings keep the set under: nobody signs in yet, so "".
std::string override_account_key(const AppState& state);
// The stored text of the account, "" without one.
std::string current_override_entry(const AppState& state);
core::SymbolOverrides current_symbol_overrides(const AppState& state);

// Stores the set's text (an empty set removes the entry), marks the change
// at max(last mark + 1, `now_ms`) as not yet sent, and saves the settings
// file; a failed save is told on the status line.
void write_override_set(AppState& state, const core::SymbolOverrides& overrides, std::int64_t now_ms);

}  // namespace tolvarine::client::app
