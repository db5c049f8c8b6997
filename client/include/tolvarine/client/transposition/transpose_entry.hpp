#pragma once
// The View menu's "Transpose…" entry: present while the open score has a
// read bar, labelled with the interval in force, opening the Transpose window.

#include <optional>

#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::transposition {

std::optional<chrome::MenuEntry> transpose_entry(const app::AppState& state);

}  // namespace tolvarine::client::transposition
