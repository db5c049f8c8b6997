#pragma once
// The home screen: what the window shows while no score is open. Either the
// library screen, when the user asked for it, a page another feature shows
// in the dashboard's place (the activity page), or the dashboard page: a
// greeting card, the recent score tiles ("Recently opened", or "Starter
// scores" before anything was opened) and the score library's cards, its
// sections fading and sliding in one after another once per run.

#include <cstdint>
#include <functional>
#include <vector>

#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/grid.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/textures.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

inline constexpr std::string_view kHomeScreenId = "home_screen";
inline constexpr std::size_t kRecentTilesShown = 8;

// A card another feature adds to the dashboard, drawn by `place` (the
// invitations 1, joining a room 2, the students 3, the recent people 4, the
// recent rooms 5), cards of one place in the order added; a name is added
// once. The places before kRoomsBlockEnd make the rooms block, which follows
// the library's section, or leads the page for a user who hosts: one with a
// hosted room among the recent ones, or one a card's `leads` answers for (a
// teacher with students). The rooms block's cards stand 16 points apart,
// with 24 after the last. On a wide page the rooms block is a band of two
// columns, places before kBandRightFrom on the left, the others on the
// right; the shorter column is made as tall as the other, through the
// `stretched` drawing (given the extra height) of its first card that has
// one and shows (the join card on the left, the students card or else the
// recent people on the right), else with space below its cards.
struct DashboardCard {
  const char* name;
  std::function<void(app::AppState&, toolkit::Context&)> draw;
  int place = 10;
  std::function<bool(app::AppState&)> leads = {};
  std::function<void(app::AppState&, toolkit::Context&, float extra_height)> stretched = {};
};
inline constexpr int kRoomsBlockEnd = 5, kBandRightFrom = 3;
// The page width from which the dashboard takes its wide layout.
inline constexpr float kDashboardWideFrom = 1040;
// The dashboard's column for the page's available width W: wide from 1040
// (at most 1400 wide with 72 points of margins), medium from 700 (760 and
// 56), narrow below (560 and 40); never narrower than 240, centred (its left
// inset never below 0).
enum class DashboardLayout : std::uint8_t { Narrow, Medium, Wide };
struct DashboardColumn {
  float width = 0, left_inset = 0;
  DashboardLayout layout = DashboardLayout::Narrow;
};
DashboardColumn dashboard_page_layout(float available);
// Draws `content` in the dashboard's column of the current window, with
// the item spacing at 0; the column's width and layout are given to it.
void in_dashboard_column(toolkit::Context& context, const std::function<void(const DashboardColumn&)>& content);

// Runs `content` in a group at the cursor whose content and work regions end
// `width` to the right of it (a column of a row of columns).
void in_narrowed_column(float width, const std::function<void()>& content);
void add_dashboard_card(DashboardCard card);
std::vector<DashboardCard>& dashboard_cards();

// A page another feature shows in the dashboard's place while its `shows`
// answers true (the first such of those added); a name is added once.
struct HomePage {
  const char* name;
  std::function<bool(app::AppState&)> shows;
  std::function<void(app::AppState&, toolkit::Context&)> draw;
};
void add_home_page(HomePage page);
// The rooms block of the wide page (key "band"): two columns of
// (width - 24) / 2 with 24 points between them, then 24 points of space.
void dashboard_split_row(app::AppState& state, toolkit::Context& context, float width);
// Whether the rooms block comes before the library's section: only for
// somebody signed in.
bool rooms_block_first(app::AppState& state);

// The reveal of section `index` at `elapsed` seconds since the first
// section was drawn: 0 before it starts, 1 once it has arrived (ease-out
// cubic over 0.28 s, each section 0.04 s after the one before).
float reveal_eased(double elapsed, int index);

// Draws `content` with its reveal: faded and up to 6 points lower while it
// arrives.
void animated_section(toolkit::Context& context, int index, const std::function<void()>& content);

// The home screen shown as the program starts is drawn still at once, its
// reveal taken as played: the start's first frames are its busiest, and a
// screen kept moving through them keeps the renderer at work (a software
// renderer, seconds of processor time). Later in a run the reveal plays
// when the home screen first comes.
void skip_reveal(toolkit::Context& context);

// The scores that were opened, the latest first; ties by title.
std::vector<const core::library::ScoreRecord*> recently_opened(const core::library::UserLibraryManifest& manifest);

// Whether the "Resume" badge shows: opened less than a day before `now`
// (Unix seconds); a time in the future counts as now.
bool resume_badge_due(std::uint64_t last_opened, std::uint64_t now);
// The tint of recent tiles: a warm grey in dark themes, white otherwise.
toolkit::Color recent_tile_tint(toolkit::Color window);

// One recent tile: the page 111 by 148 and the title; a click lands in
// `slot`; a right click opens its menu, whose one row takes the score off
// the recent ones (RemoveRecentDocument with the score's path). The tile's rectangle is kept in the widget memory under
// the hash of "library_recent_tile_rect" and the score's id, its page's under "library_recent_thumb" and the id,
// rewritten every frame.
inline constexpr const char* kRecentTileMenuId = "library_recent_tile_menu";
inline constexpr const char* kRemoveFromRecentLabel = "Remove from Recent";
void recent_score_tile(app::AppState& state, toolkit::Context& context, const core::library::ScoreRecord& score,
                       ActionSlot& slot);
// The first eight of `scores` as tiles.
void recent_tiles_row(app::AppState& state, toolkit::Context& context,
                      const std::vector<const core::library::ScoreRecord*>& scores, ActionSlot& slot);

// The body of the dashboard's library card: the title row with the header
// and the scope tabs (no "Close"), the removal and sample-reset questions
// ("Reset Sample Scores…" asks first, in the same frame), then the scope:
// the Library scope's search row and views, with the samples that suit the
// user's instruments first; the recent tiles; or, for "Rooms", the library
// screen, where the rooms view is drawn.
void hub_body(app::AppState& state, toolkit::Context& context, ActionSlot& slot);
// What the recent scope lists for the library as it is now, through the
// lists kept in the screen's choices: made again only when the library
// changed (its listing revision), the instruments played or the choice of
// every starter score; a frame that changes none of them does no work over
// the library.
const KeptRecent& kept_recent(LibraryState& library, const core::InstrumentProfile& played);
// "Recently opened" with the tiles of the scores opened last or, before
// any was opened, "Starter scores" with the samples; false (nothing drawn)
// when the library has neither.
bool recent_scores_section(app::AppState& state, toolkit::Context& context, ActionSlot& slot);

// The program's logo as a texture, decoded once into the widget memory;
// none while it cannot be decoded.
const toolkit::Texture* dashboard_logo(toolkit::Context& context);

// The size of the dashboard's background rosette: a third of the panel's
// width, 180 to 460 points.
float dashboard_ornament_size(float panel_width);
// The dashboard page inside the current window, over its faint rosette; its
// library request.
ActionSlot show_dashboard(app::AppState& state, toolkit::Context& context);

// Closes the open score (its markings saved beside it) and goes back home;
// nothing in a room, which the room's own controls leave.
void close_score(app::AppState& state);
// The File menu's "Close Score" row while a score of this computer is open.
void close_score_row(app::AppState& state, std::vector<chrome::MenuEntry>& out);

// The home screen's whole frame below the menu row.
void home_screen(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
