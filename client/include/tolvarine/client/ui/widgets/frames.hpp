#pragma once
// The framed looks of windows and messages: the frame of modal dialogs and
// their header row, the short-lived status message in the middle of the window, and the large
// provider buttons of the sign-in window.

#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

struct ModalFrameStyle {
  float margin_x = 24, margin_y = 20;  // inner margins, each side
  float rounding = 12;
  toolkit::Stroke outline;
  toolkit::SoftShadow shadow;
  toolkit::Color fill;
  friend bool operator==(const ModalFrameStyle&, const ModalFrameStyle&) = default;
};
ModalFrameStyle modal_frame_style(core::AppTheme theme);

// Paints `shadow` under the current window (its rectangle with corner
// radius `rounding`): in a window of its own that takes no input, placed on
// screen just behind it, so the shadow shows around the window and under
// nothing of it. Call it between the window's begin and end; nothing is
// painted for a hidden or collapsed window or a transparent shadow.
void paint_window_shadow(toolkit::Context& context, const toolkit::SoftShadow& shadow, float rounding);

// Sets the frame's margins, rounding, outline and fill for the next window
// begun while it lives.
class ModalFrameScope {
 public:
  explicit ModalFrameScope(const ModalFrameStyle& style);
  ~ModalFrameScope();
  ModalFrameScope(const ModalFrameScope&) = delete;
  ModalFrameScope& operator=(const ModalFrameScope&) = delete;
};

// The header row of a themed modal window: the title in the serif family at
// 24 points in the strong-text colour and, at the row's right end, a round
// close button 34 points across with a cross in the muted-text colour. True
// in the frame in which that button is clicked. A window that cannot be
// closed yet (`closable` false) shows the title alone, the row as high.
bool themed_modal_frame(toolkit::Context& context, std::string_view title, bool closable = true);

// The theme's frame of a small floating notice (panel fill, a 1-point
// border, corners of 10, margins of 6) and the colour of its text.
ModalFrameStyle notice_frame_style(core::AppTheme theme);
toolkit::Color notice_text_color(core::AppTheme theme);

// A 1-point line across the available width in the palette's border
// colour, between the parts of a dialog's body; nothing is painted in a
// faded-out area.
void themed_separator(toolkit::Context& context);

// Shows the message on the topmost layer for this frame in the notice
// frame, its top centre 100 points above the centre of the screen: the
// floating frame's text at 16 points, not strong, in the notice colour,
// broken into lines where it is long.
void status_message_popup(toolkit::Context& context, std::string_view message);

struct ProviderButtonStyle {
  toolkit::Color fill, text, outline;
  float size = 15;
};
// The two sign-in routes' looks (dark in every theme).
ProviderButtonStyle google_button_style();
ProviderButtonStyle apple_button_style();

// 320 by 44; fill and outline warm up on hover. With an icon texture the
// 17-point icon stands 10 points before the text.
Response provider_sign_in_button(toolkit::Context& context, std::optional<toolkit::TextureId> icon,
                                 std::string_view text, const ProviderButtonStyle& style);

}  // namespace tolvarine::client::ui
