#pragma once
// The Preferences window: the list of its pages at the side and the page
// shown, whose body a feature registers by the page's name; the theme
// cards, one per theme, from which the user picks the program's look; and
// the preference row with its switch. Also the outline of the two joined
// circles of the first-run instrument picker, as one polygon. The window's
// open flag and page are the state's `preferences` record.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/theme_choice.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/preference_row.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::preferences {

inline constexpr std::array<std::string_view, 7> kPreferencePages = {
    "General",           "Display & Board", "Auto Page Turn", "Tools & Markups",
    "Page Turner Pedal", "Metronome",       "Account & Rooms"};
inline constexpr std::string_view kPreferencesWindowId = "preferences_window";

struct ThemeCardText {
  core::AppTheme theme;
  std::string_view name, description;
};
inline constexpr std::array<ThemeCardText, 5> kThemeCards = {{
    {core::AppTheme::DarkRosewood, "Dark Rosewood", "Luthier wood & warm brass"},
    {core::AppTheme::IvoryWhite, "Ivory White", "Piano keys & ebony ink"},
    {core::AppTheme::SonataGold, "Sonata Gold", "Smooth soundboard & walnut"},
    {core::AppTheme::Spruce, "Spruce", "Quartersawn timber & amber"},
    {core::AppTheme::Nocturn, "Nocturn", "Pale azure paper & sapphire"},
}};

// The size of each theme card for the available width and the item
// spacing: five across at most 160 wide and 80 high, or, when five would be
// narrower than 120, two across 90 to 180 wide and 50 high.
struct ThemeCardSize {
  float width = 0, height = 0;
  bool narrow = false;
};
ThemeCardSize theme_card_size(float available_width, float spacing);

// The badge of a card: "Default" on Sonata Gold in use, "Active" on any
// other theme in use, none on the others.
std::string_view theme_card_badge(core::AppTheme card, core::AppTheme in_use);

// The points of two circles in the order their joined outline is drawn:
// by their angle around the point between the centres weighted by the
// radii, ascending; a point at the pivot or with a coordinate that is not a
// number cannot break the order.
std::vector<toolkit::Point> bubble_outline_order(std::vector<toolkit::Point> points, toolkit::Point first_centre,
                                                 float first_radius, toolkit::Point second_centre, float second_radius);

// Opens the window; one that was closed starts again on its first page,
// one already open keeps its page.
void open_preferences(app::AppState& state);

// The page list, 160 points wide; a click shows that page.
void preference_page_list(toolkit::Context& context, std::size_t& page);
// The row of theme cards; the theme the user asked for (never the one in use).
std::optional<core::AppTheme> theme_cards(toolkit::Context& context, core::AppTheme in_use);

// Stores a theme; the program takes it on from the next frame.
using app::choose_theme;

// One row of a page: the title and, at the row's end, a switch bound to
// `flag` (the widget kit's switch row, shared with the hands-free pages).
using ui::preference_row;
// Wrapped text of a page in the muted colour, the page's width.
void preference_text(toolkit::Context& context, std::string_view text);

// The body of the page shown, top to bottom; while `enabled` is false, or
// the widgets around it are disabled, it is drawn faded in the toolkit's
// disabled look and takes no input, its layout unchanged.
void scroll_body(toolkit::Context& context, bool enabled, const std::function<void()>& body);

// The window while it is open; Escape or its close button closes it. The
// body of the page shown is the one registered under its name, if any.
void preferences_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::preferences
