#pragma once
// The tip pill in the board's top-left corner: one short tip about the
// active tool or the shown toolbar, with "New" on the tips the toolbar did
// not have when its tips were last closed, a button for another tip and one
// that closes the tips on this toolbar. The tip ledger in the settings keeps
// what each toolbar has seen.

#include <optional>
#include <string>
#include <vector>
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The tips of the shown toolbar: its tools' and the common tools', once each.
std::vector<std::string> current_toolbar_tips(const app::AppState& state);
// Whether the shown toolbar's tips are due: the tips are on and the ledger
// has no entry for the toolbar, asks for them again, or lacks one of them.
bool toolbar_tips_due(const app::AppState& state);
// The toolbar's tips its ledger entry has not seen; none without an entry.
std::vector<std::string> new_toolbar_tips(const app::AppState& state);
// The new tips followed by the active tool's other tips, or the active
// tool's tips when nothing is new.
std::vector<std::string> tips_to_show(const app::AppState& state);
bool current_tip_is_new(const app::AppState& state);
// The toolbar's entry sees every current tip and stops asking; saved.
void close_toolbar_tips(app::AppState& state);

// Chooses the tip index again when the tool, the presence of a selection or
// the toolbar changed: the first new tip, else a random tip of the tool that
// is not the one shown before.
void choose_tip(app::AppState& state);

struct TipRowResult {
  bool next = false;
  bool close = false;
};
TipRowResult tip_bar_row(toolkit::Context& context, const std::string& tip, bool is_new, float width_limit);

// Whether the pill shows: the toolbar's tips are due and the active tool
// has one, outside full screen and a timeline replay (unless the tool is
// the passage audition).
bool tip_pill_shown(const app::AppState& state);
// Where the pill's top-left corner goes and how wide its text may run: 12
// points in from the board's corner, or 4 below the settings pill when it
// shows (`settings` its rectangle); beside a rail that hugs the board's
// left edge; before the setlist bar, or below it when that leaves too little.
struct TipPillPlace {
  float left = 0;
  float top = 0;
  float width_limit = 0;
};
TipPillPlace tip_pill_place(toolkit::Context& context, toolkit::Rect board, std::optional<toolkit::Rect> settings);
// The pill's padding round its row, on each side.
inline constexpr float kTipPillPaddingX = 5;
inline constexpr float kTipPillPaddingY = 4;

// What the pill is drawn on, under its row, in order: a soft shadow 4
// points below it, the pill (rounded at half its height) filled with the
// card surface a tenth of the way to the accent and outlined in the border
// colour 55 % of the way to it, and a faint highlight line one point below
// its top between the corners' arcs.
std::vector<toolkit::Shape> tip_pill_background(toolkit::Rect pill, core::AppTheme theme);

// The pill, placed from the board's rectangle (below the settings pill when
// it was laid out, beside the rail when the rail hugs the board's left edge).
void show_tip_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board);

}  // namespace tolvarine::client::chrome
