#pragma once
// Making a theme the toolkit's theme: the theme kept in the widget memory,
// the visuals of each theme (built on the toolkit's stock dark or light
// look) and the text styles and spacing every theme shares.
//
// The settings record is the source of truth; the copy in the widget memory
// (persisted with the toolkit's state, by variant name) is what the painters
// read each frame through current_app_theme.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

struct ImGuiStyle;

namespace tolvarine::client::ui {

// One widget state: its background, border stroke and foreground.
struct WidgetVisuals {
  toolkit::Color fill;
  toolkit::Stroke outline;
  toolkit::Color text;
  float rounding = 0;
  // The fill behind text buttons; none keeps the toolkit's stock one.
  std::optional<toolkit::Color> button_fill;
  friend bool operator==(const WidgetVisuals&, const WidgetVisuals&) = default;
};

struct ShadowVisuals {
  toolkit::Point offset;
  float blur = 0;
  float spread = 0;
  toolkit::Color color;
  friend bool operator==(const ShadowVisuals&, const ShadowVisuals&) = default;
};

struct ThemeVisuals {
  bool dark = false;
  toolkit::Color panel_fill;   // behind everything
  toolkit::Color window_fill;  // floating windows and popups
  toolkit::Stroke window_outline;
  float window_rounding = 0;
  ShadowVisuals window_shadow;
  ShadowVisuals popup_shadow;  // popups and menus
  float menu_rounding = 0;
  toolkit::Color deepest_fill;  // text fields, scroll tracks
  WidgetVisuals static_widget, idle, hovered, pressed, open;
  toolkit::Color selection_fill;
  toolkit::Stroke selection_outline;
  std::optional<toolkit::Color> link;  // none keeps the stock link colour
  friend bool operator==(const ThemeVisuals&, const ThemeVisuals&) = default;
};

// The toolkit's stock looks the themes start from.
ThemeVisuals stock_visuals(bool dark);
// The theme's visuals: the stock look of its base with the theme's values.
ThemeVisuals theme_visuals(core::AppTheme theme);

enum class TextStyle : std::uint8_t { Small, Body, Button, Heading, Monospace };

struct TextStyleFont {
  float size = 0;
  std::string_view family;  // a family of the installed fonts
  friend bool operator==(const TextStyleFont&, const TextStyleFont&) = default;
};

// The text styles and spacing every theme sets.
struct ThemeSpacing {
  std::array<TextStyleFont, 5> text_styles;  // by TextStyle
  float menu_margin = 0;                     // on every side
  toolkit::Point button_padding;
  float tooltip_delay = 0;  // seconds the pointer rests before a tooltip
  friend bool operator==(const ThemeSpacing&, const ThemeSpacing&) = default;
};
const ThemeSpacing& theme_spacing();
const TextStyleFont& text_style(TextStyle style);

enum class PaletteRow : std::uint8_t;  // ui/theme/palette.hpp

// The theme kept in the widget memory; none before the first application or
// when the kept entry cannot be read. Callers use Sonata Gold for none.
std::optional<core::AppTheme> current_app_theme(toolkit::Context& context);
// The effective theme: the kept one, or Sonata Gold.
core::AppTheme effective_app_theme(toolkit::Context& context);
// A palette row's colour in the effective theme.
toolkit::Color palette(toolkit::Context& context, PaletteRow row);
// Writes the theme into the persisted widget memory (by variant name).
void store_app_theme(toolkit::Context& context, core::AppTheme theme);
// Stores the theme, reinstalls the fonts, sets the text styles and spacing
// and the theme's visuals in the toolkit's style.
void apply_app_theme(toolkit::Context& context, core::AppTheme theme);
// The visuals last applied (the effective theme's before any application).
const ThemeVisuals& current_visuals(toolkit::Context& context);

// What the visuals and spacing set in the toolkit's style, from the stock
// colours of the theme's base.
void write_style(ImGuiStyle& style, const ThemeVisuals& visuals, const ThemeSpacing& spacing);

}  // namespace tolvarine::client::ui
