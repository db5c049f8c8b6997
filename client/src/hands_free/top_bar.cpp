// The hands-free eye and the acoustic page turn's ear in the open score's top
// row, while each is on: a click pauses or resumes.

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/hands_free/top_bar.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::hands_free {

namespace {

// Draws nothing while hands-free is switched off. The paused flag picks the colour, the hover text
// and the struck-out look together, so the three agree within a frame.
void hands_free_eye(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at) {
  if (!state.history.config.hands_free.enabled) return;
  const bool paused = hands_free_hub(state).paused();
  const toolkit::Color color = paused ? toolkit::rgb(0x96, 0x8E, 0x84) : toolkit::rgb(0xA7, 0xC8, 0x78);
  const char* hover = paused ? "Hands-free page turning is paused. Click to resume (Ctrl+Shift+A)"
                             : "Hands-free page turning is on. Click to pause (Ctrl+Shift+A)";
  if (chrome::top_bar_glyph(context, at, "top_bar_hands_free", "\U0001F441", color, paused, hover).clicked) {
    // The glyph above was drawn with the old state, so a repaint is asked for to show the new one.
    toggle_auto_scroll_pause(state, true, context.input().time);
    context.request_repaint();
  }
}

// Needs both the acoustic switch and a score with pages. The badge alone decides the colour, the
// strike and the text.
void acoustic_ear(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at) {
  if (!app::record_of<HandsFreeState>(state).acoustic.switched_on || state.document.page_sizes.empty()) return;
  using Badge = core::hands_free::AcousticBadgeState;
  const Badge badge = acoustic_badge(state);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color green = ui::palette(ui::PaletteRow::Green, theme),
                       muted = ui::palette(ui::PaletteRow::MutedText, theme);
  // Midpoint of two colour channels, rounded: 100 and 201 give 150.5, so 151. The bytes are
  // subtracted as ints, so a smaller first value gives a negative difference instead of wrapping.
  const auto halfway = [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::clamp(std::lround((a - b) * 0.5 + b), 0L, 255L));
  };
  toolkit::Color color = green;
  const char* hover = "Acoustic page turn is following the music. Click to pause.";
  bool struck = false;
  // Following keeps the defaults set above; the other cases replace what differs. Listening stands
  // halfway between the muted and green colours and is not struck out.
  switch (badge) {
    case Badge::Following: break;
    case Badge::Listening:
      color = {halfway(muted.r, green.r), halfway(muted.g, green.g), halfway(muted.b, green.b), 255};
      hover = "Acoustic page turn is listening for the page's last lines. Click to pause.";
      break;
    case Badge::Paused:
      color = muted;
      struck = true;
      hover = "Acoustic page turn is paused. Click to resume.";
      break;
    case Badge::NotSupported:
      color = ui::palette(ui::PaletteRow::Red, theme);
      struck = true;
      hover =
          "Acoustic page turn cannot follow this score: it needs printed notation the app can read, and this "
          "document has none (a scan, or no music). The microphone stays off.";
      break;
  }
  // The glyph call comes first in the condition because it also draws the ear. With the badge test
  // in front, an unsupported score would show no ear; in this order it shows one whose clicks do
  // nothing.
  if (chrome::top_bar_glyph(context, at, "top_bar_acoustic", "\U0001F442", color, struck, hover).clicked &&
      badge != Badge::NotSupported) {
    acoustic_shared(state).toggle_paused();
    context.request_repaint();
  }
}

}  // namespace

// Both glyphs share the same row position, so the order of these calls is their order in the row.
void hands_free_top_bar(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at) {
  hands_free_eye(state, context, at);
  acoustic_ear(state, context, at);
}

}  // namespace tolvarine::client::hands_free
