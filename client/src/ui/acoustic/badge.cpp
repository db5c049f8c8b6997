/*
 * Shows the state of the acoustic page turn as a small button with a word and a hover text. The
 * texts come from a table indexed by the state and the colour of the word from a switch, and both
 * treat a value they do not know as Listening. A click is only reported in the response, so
 * pausing and resuming are up to the caller.
 */
#include "tolvarine/client/ui/acoustic/badge.hpp"

#include <array>
#include <string>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::ui {
namespace {

// The views point at string literals, so the accessors below can hand them out without a copy.
struct BadgeTexts {
  std::string_view word, hover;
};
// By AcousticBadgeState.
constexpr std::array<BadgeTexts, 4> kTexts = {{
    {"Page turn not supported for this score",
     "Acoustic page turn cannot follow this score: it needs printed notation the app can read, and this document has "
     "none (a scan, or no music). The microphone stays off."},
    {"Paused", "Acoustic page turn is paused. Click to resume."},
    {"Following", "Acoustic page turn is following the music. Click to pause."},
    {"Listening", "Acoustic page turn is listening for the page's last lines. Click to pause."},
}};

const BadgeTexts& texts(AcousticBadgeState state) {
  const auto i = static_cast<std::size_t>(state);
  // The index is checked against the table, so a value outside the enum cannot read past its end.
  return kTexts[i < kTexts.size() ? i : static_cast<std::size_t>(AcousticBadgeState::Listening)];
}

toolkit::Color word_color(core::AppTheme theme, AcousticBadgeState state) {
  using ui::PaletteRow;
  const toolkit::Color green = ui::palette(PaletteRow::Green, theme), muted = ui::palette(PaletteRow::MutedText, theme);
  switch (state) {
    case AcousticBadgeState::NotSupported: return ui::palette(PaletteRow::FaintText, theme);
    case AcousticBadgeState::Paused: return muted;
    case AcousticBadgeState::Following: return green;
    // Listening leaves the switch and shares the return below with unknown values, so each path
    // returns a colour. It lies halfway between the green of Following and the grey of Paused.
    case AcousticBadgeState::Listening: break;
  }
  return ui::mix_opaque(green, muted, 0.5f);
}

}  // namespace

std::string_view acoustic_badge_word(AcousticBadgeState state) { return texts(state).word; }
std::string_view acoustic_badge_hover_text(AcousticBadgeState state) { return texts(state).hover; }

ui::Response acoustic_turn_status_badge(toolkit::Context& context, AcousticBadgeState state) {
  constexpr float kTextSize = 11, kRounding = 10;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::ThemeVisuals& visuals = ui::current_visuals(context);
  const std::string label = "\U0001F442 " + std::string(acoustic_badge_word(state));
  const bool clickable = state != AcousticBadgeState::NotSupported;
  // The fill and outline of the theme's buttons at rest.
  const ui::WidgetVisuals& look = visuals.idle;
  // A theme without a fill of its own for buttons falls back to the general widget fill.
  const ui::ButtonStyle style{look.button_fill.value_or(look.fill), word_color(theme, state), look.outline.color,
                              kTextSize};
  ui::Response r = ui::TextButton{label, style, kRounding, {}}.show(context);
  // The unsupported badge is still drawn and keeps its hover text, which gives the reason; only
  // the click is taken out of the response.
  if (!clickable) r.clicked = false;
  ui::hand_cursor_if(clickable && r.hovered);
  ui::hover_text(context, r, acoustic_badge_hover_text(state));
  return r;
}

}  // namespace tolvarine::client::ui
