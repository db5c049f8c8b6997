#pragma once
// The window's menu bar and its menus. Each menu is a list of entries built
// from the application state every frame (what is shown, enabled, ticked,
// and what a click does), shown as themed rows inside the toolkit's popups.
// Entries whose command has no home in the program yet are left out.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/chrome/menus/menu_rows.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

struct MenuEntry {
  enum class Kind : std::uint8_t { Row, Separator, Submenu };
  Kind kind = Kind::Row;
  std::string label;
  std::string shortcut;
  ui::RailIcon icon;
  bool tick = false;
  bool selected = false;
  bool enabled = true;
  std::optional<toolkit::Color> color;
  std::string hover;           // the wide hover text while enabled
  std::string disabled_hover;  // the wide hover text while disabled
  bool closes = true;          // the click closes the whole menu
  bool last = false;           // the menu's closing row: below every feature's rows
  std::function<void(app::AppState&, toolkit::Context&)> action;
  std::function<std::vector<MenuEntry>(app::AppState&, toolkit::Context&)> submenu;
};

MenuEntry menu_separator_entry();
// A row that runs `action` when clicked.
MenuEntry menu_row(std::string label, std::function<void(app::AppState&, toolkit::Context&)> action);

// The places in the View menu where features put their rows (see
// registry::Registry::menu_slot_rows), in menu order.
inline constexpr std::string_view kViewCropSlot = "view: crop";
inline constexpr std::string_view kViewPartMapSlot = "view: part map";
inline constexpr std::string_view kViewTransposeSlot = "view: transpose";
inline constexpr std::string_view kViewMetronomeSlot = "view: metronome";
inline constexpr std::string_view kViewBarHighlightSlot = "view: bar highlight";
inline constexpr std::string_view kViewTimelineSlot = "view: timeline";
inline constexpr std::string_view kViewMaskingTapesSlot = "view: masking tapes";
inline constexpr std::string_view kViewCommentsPanelSlot = "view: comments panel";
// The entry with the label, or none.
const MenuEntry* find_menu_entry(std::span<const MenuEntry> entries, std::string_view label);

// Shows the entries in the current popup (its style first) and runs the
// action of the one clicked.
void show_menu_entries(app::AppState& state, toolkit::Context& context, const std::vector<MenuEntry>& entries);

// The menus' titles in bar order, with their entries for this state.
struct MenuTitle {
  std::string_view title;
  std::function<std::vector<MenuEntry>(app::AppState&, toolkit::Context&)> entries;
};
std::vector<MenuTitle> menu_titles(const app::AppState& state);
// The rows every feature adds to `menu`, in registration order, with the
// closing rows moved to the end and no separator at either end or twice.
std::vector<MenuEntry> menu_entries(registry::Menu menu, app::AppState& state, toolkit::Context& context);

std::vector<MenuEntry> file_menu_entries(app::AppState& state);
std::vector<MenuEntry> edit_menu_entries(app::AppState& state);
std::vector<MenuEntry> view_menu_entries(app::AppState& state, toolkit::Context& context);
std::vector<MenuEntry> tool_menu_entries(app::AppState& state);
std::vector<MenuEntry> navigation_menu_entries(app::AppState& state);
std::vector<MenuEntry> help_menu_entries(app::AppState& state);
std::vector<MenuEntry> score_view_menu_entries(app::AppState& state);
std::vector<MenuEntry> recency_filter_menu_entries(app::AppState& state);
std::vector<MenuEntry> voice_layers_menu_entries(app::AppState& state, core::AppTheme theme);

// Whose page layout the board shows in a room, and the local user's part in
// the room's presentation (told by the rooms).
using PresenterLayout = registry::PresenterLayout;
using PresentationRole = registry::PresentationRole;
// Outside a room none; following while the local user follows the room's
// presenter (with the layout the presenter shares, when known); presenting
// while not following and named as the room's presenter.
PresentationRole presentation_role(const app::AppState& state);
// The zoom's limits.
inline constexpr float kMinZoom = 0.25f;
inline constexpr float kMaxZoom = 5.0f;
// Sets the score's zoom as given (callers keep it within their bounds),
// stamps the change and runs the zoom's document steps.
void set_document_zoom(app::AppState& state, float zoom, toolkit::Clock::time_point now = toolkit::Clock::now());
std::vector<MenuEntry> page_layout_entries(app::AppState& state, const PresentationRole& role);
// The page layout change rule; true when something changed.
bool set_page_view_mode(app::AppState& state, const PresentationRole& role, core::PageViewMode mode);

// Shows one instrument toolbar (0 guitar, 1 music, 2 violin, 3 piano, 4
// favourites) and hides the others, or hides it; saves the settings.
void set_toolbar_visible(app::AppState& state, std::size_t toolbar, bool visible);

// Masking tapes: every tape revealed for thirty seconds (or, `permanent`,
// until covered), or every tape covered; true when a tape changed. Only
// who may edit the room's marks may do either.
// Who may: not a viewer-only member, no past state shown, and either no
// room or its host.
bool may_change_room_marks(const app::AppState& state);
bool peek_all_tapes(app::AppState& state, bool permanent);
bool mask_all_tapes(app::AppState& state);

// The bytes of a file the user chose for added pages: a picture (by its
// extension) turned into a one-page PDF, anything else as it is.
Result<std::vector<std::uint8_t>, std::string> picture_bytes_to_pdf(const std::filesystem::path& path,
                                                                    std::vector<std::uint8_t> bytes);

// The open dialog for a score ("Supported Files"); none when cancelled. A
// dialog that could not be shown says so in the status line.
std::optional<std::filesystem::path> open_score_file_dialog(app::AppState& state);
// The save dialog of an export or a new file. When no chooser can be shown
// the answer is the chooser's error, and the path is asked for in the
// program instead: `save` runs with it once typed (`cancelled` on Cancel).
platform::DialogAnswer save_file_dialog(
    app::AppState& state, std::string_view title, std::string_view default_name, const platform::FileFilter& filter,
    std::function<void(app::AppState&, toolkit::Context&, const std::filesystem::path&)> save,
    std::function<void(app::AppState&)> cancelled = {});
// The desktop's file dialogs of this run, chosen at the first use (queued
// answers only, never a dialog, in a scripted or windowless run; a test
// session in a window without an answer queued says so and asks for the
// path in the program).
inline constexpr std::string_view kNoChooserInTestSession = "A test session shows no file chooser: type the path here.";
platform::FileDialogs& file_dialogs(app::AppState& state);

// The top row of the window: the menu bar over the full width, 26 high.
inline constexpr float kTopRowHeight = 26;
// The screen less the menu row at the top (26 points) and the bottom bar (56
// points) while a score shows it, outside full screen.
base::Rect usable_screen(const app::AppState& state, const toolkit::Context& context);
void top_menu_row(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
