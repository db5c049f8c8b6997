#pragma once
// The part-map block of the View menu: the "Part: " submenu choosing the
// parts the board shows, the "Show Part Lines" switch, and the entry that splits the score by instrument
// (detects a part map) or opens the part-map editor on the stored one.

#include <vector>

#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::score_map {

inline constexpr char kHostOnlyPartMapText[] = "Only the room's host can split the score or change its part map.";

std::vector<chrome::MenuEntry> part_map_entries(const app::AppState& state);

// The split entry's action: nothing without an open PDF; the host-only text
// in a room the user does not host; the editor on a copy of the stored map;
// without one, while the engraved check runs, a split asked for once it
// ends; the check's reason when it found nothing to split; else the
// analysis, unless one runs.
void split_or_edit_part_map(app::AppState& state);

// The frame's step after the engraved check: a split asked for while it ran
// is carried out once its outcome is known.
void split_after_check_step(app::AppState& state);

}  // namespace tolvarine::client::score_map
