#pragma once
// The pages of the Preferences window that the window's own folder draws:
// General (the keyboard shortcuts of the menus), Display & Board (the theme
// cards and the board's switches), Tools & Markups (instruments, the
// secondary toolbars, the magic pen's ink, printed fingerings, experimental
// tools) and Metronome (the beat glow and head tempo). Each is registered
// under its page name.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::preferences {

void general_page(app::AppState& state, toolkit::Context& context);
void display_board_page(app::AppState& state, toolkit::Context& context);
void tools_markups_page(app::AppState& state, toolkit::Context& context);
void metronome_page(app::AppState& state, toolkit::Context& context);

// The beat glow's preset colours, in the row's order.
struct GlowPreset {
  std::string_view name;
  core::Rgb color;
};
inline constexpr std::array<GlowPreset, 7> kGlowPresets = {{
    {"Blue", {37, 99, 235}},
    {"Graphite", {64, 64, 64}},
    {"Gold", {218, 165, 32}},
    {"Orange", {249, 115, 22}},
    {"Green", {34, 160, 90}},
    {"Red", {220, 38, 38}},
    {"Violet", {139, 92, 246}},
}};

// The beat glow's colour row: "Follow theme" (no colour), the presets, and
// the colour button showing the colour in effect for the stored settings.
void glow_colour_picker(toolkit::Context& context, std::optional<core::Rgb>& glow_color,
                        const core::MetronomeConfig& stored, core::AppTheme theme);
// "Sensitivity" with the chips "Low", "Medium" and "High".
void head_sensitivity_picker(toolkit::Context& context, core::Sensitivity& sensitivity);

// A head tilt as the gauge shows it: tilt, trigger angle and neutral band
// over 30 degrees (each within -1..1), and where the tilt is.
struct HeadTiltReading {
  enum class Zone : std::uint8_t { Neutral, Up, Down };
  float tilt = 0, trigger = 0, neutral = 0;
  Zone zone = Zone::Neutral;
};
HeadTiltReading head_tilt_reading(float tilt_degrees, float trigger_degrees, float neutral_degrees);
// "Raised 14° · faster · a step at 12°"; "At rest · a step at 12°".
std::string head_tilt_text(float tilt_degrees, float trigger_degrees, float neutral_degrees, bool invert);
// "Highest 14° up, 3° down".
std::string highest_tilt_text(float up_degrees, float down_degrees);
// The gauge of a head tilt with the highest tilts seen.
void paint_tilt_gauge(toolkit::Context& context, const HeadTiltReading& reading, float highest_up, float highest_down);

// The places of the pages where features put their rows
// (registry::Registry::settings_row): the passage audition's switch and note
// names among the experimental features of "Tools & Markups", and the live
// head-tilt readings of the metronome page.
inline constexpr std::string_view kAuditionPreferencesRow = "preferences: passage audition";
inline constexpr std::string_view kHeadTiltReadingsRow = "preferences: head tilt readings";

}  // namespace tolvarine::client::preferences
