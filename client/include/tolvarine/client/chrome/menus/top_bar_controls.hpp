#pragma once
// The open score's controls at the right end of the top row, seen from the
// right: Close, Preferences, what features put at the lead place (the
// hands-free eye and the acoustic page turn's ear, while each is on), a
// divider, Zoom in, the zoom in percent, Zoom out, and what features put at
// the score's place (Play or Pause and the playback options, the
// presenter's zoom chip).

#include <string_view>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

inline constexpr float kTopBarButton = 24;

// The places of the row where features put their controls
// (registry::Registry::top_bar_controls), and the place run once the row is
// drawn (for popups below it).
inline constexpr std::string_view kTopBarLeadPlace = "top bar: lead";
inline constexpr std::string_view kTopBarScorePlace = "top bar: score";
inline constexpr std::string_view kTopBarPopupsPlace = "top bar: popups";

// The cursor walking leftwards along the row: each control ends where the
// last began, 4 points apart, centred on the row; the room left is what
// lies between the cursor and the menu bar's right edge.
struct TopBarRow {
  float x;
  float centre;
  float menu_right;
  bool first = true;
  void place(float width, float height);
  float room() const { return x - menu_right; }
};
// A 24-point icon button of the row.
RailResponse top_bar_button(toolkit::Context& context, TopBarRow& at, ui::IconKind icon, const char* id,
                            const char* label, const char* shortcut, const char* hover, bool selected = false,
                            bool enabled = true);
// A glyph as a frameless text button, struck through when asked.
ui::Response top_bar_glyph(toolkit::Context& context, TopBarRow& at, const char* id, std::string_view glyph,
                           toolkit::Color color, bool struck, std::string_view hover);

// Zoom in and out by the buttons: times 1.2 or 0.8, within 0.25 to 5.
float zoomed_in(float zoom);
float zoomed_out(float zoom);
// The zoom as a whole percent; 0 for a zoom that is not a number.
int zoom_percent(float zoom);

// Lays the controls out leftwards from `right`, centred on `centre_y`, and
// carries out their clicks; `menu_right` is the menu bar's right edge. The
// left edge of the leftmost control.
float top_bar_controls(app::AppState& state, toolkit::Context& context, float menu_right, float right, float centre_y);
// What features show below the row once it is drawn.
void top_bar_popups(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
