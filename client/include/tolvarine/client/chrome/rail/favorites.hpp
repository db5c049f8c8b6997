#pragma once
// The favourites bar: the user's own pinned tools in the rail, its arrange
// mode (drag to reorder, a corner badge to unpin), the round "Add a tool"
// button, the picker listing every tool and the hint shown while the bar is
// empty. Every change is saved at once, stamped with its time.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/client/records/favorites.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The bar as a start finds it: the stored list or the default one.
records::FavoritesState favorites_from_settings(const core::HistoryConfig& config);

// Records a changed list in the settings: copied, stamped, marked for
// sending and saved.
void commit_favorites(app::AppState& state);

// The bar's body inside the rail, at the rail's button size.
void show_favorites_bar(app::AppState& state, toolkit::Context& context, float size);

ui::Response favorites_add_button(toolkit::Context& context, float size, bool picker_open, bool bar_empty);
// The unpin badge at the item's top-right corner; true when clicked.
bool favorite_remove_badge(toolkit::Context& context, toolkit::Rect item, records::ToolId tool, bool offered);
// One picker row, 210 x 30; pinned rows take no clicks.
ui::Response favorites_picker_row(toolkit::Context& context, records::ToolId tool, bool pinned);
using PickerEntries = std::vector<std::pair<records::ToolId, bool>>;  // (tool, pinned)
void favorites_picker_list(toolkit::Context& context, const PickerEntries& entries,
                           std::optional<records::ToolId>& chosen);
void favorites_picker_body(toolkit::Context& context, float max_height, const PickerEntries& entries,
                           std::optional<records::ToolId>& chosen);
void favorites_hint_text(toolkit::Context& context);
// Every tool in key order with whether it is shown on the bar; the passage
// audition only with the experiment on.
PickerEntries favorites_picker_entries(const app::AppState& state);

// The frame's part beside the rail: the picker while open, else the hint
// while the bar is empty. `available` is the screen's usable rectangle.
void favorites_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect available);

}  // namespace tolvarine::client::chrome
