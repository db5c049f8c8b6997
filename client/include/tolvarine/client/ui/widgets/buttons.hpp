#pragma once
// The program's buttons and swatches: the glowing accent pill, the large text
// button built from a style record, the colour swatch and the measurements of
// the "Audition" badge. Each reads the effective theme on every call.

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

// The style record of the program's text buttons, built per theme by each
// screen.
struct ButtonStyle {
  toolkit::Color fill;
  toolkit::Color text_color;
  toolkit::Color stroke_color;
  float font_size = 14;
  bool strong = false;  // strong text keeps the given colour and font
  friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

// A text button not shown yet: callers may change it (the minimum size most
// often) before adding it to the layout.
struct TextButton {
  std::string label;
  ButtonStyle style;
  float rounding = 0;
  toolkit::Point min_size;
  // Adds it at the cursor: the label centred within the toolkit's button
  // padding, the fill and a 1-point outline.
  Response show(toolkit::Context& context) const;
};

// Rounded 18, at least 0 x 44.
TextButton themed_dialog_button(std::string_view label, const ButtonStyle& style);

// The outline button that stands beside a dialog's main button ("Cancel",
// "Close"): text at 15 points, rounded 18, at least 44 high, in the theme's
// quiet fill, text and outline.
ButtonStyle secondary_button_style(core::AppTheme theme);
Response themed_secondary_button(toolkit::Context& context, std::string_view label);

// A small button in the theme's card colours: text at 12 points, rounded 12.
Response themed_card(toolkit::Context& context, std::string_view label);

// The small buttons of the dialogs (the crop dialog's row, the blank page
// count's steppers): fill, text and outline per theme, text at 13 points.
ButtonStyle small_button_style(core::AppTheme theme);

// The accent pill: a warm gradient that glows while the pointer is over it.
Response glow_pill_button(toolkit::Context& context, std::string_view label, toolkit::Point min_size, float font_size,
                          float height, float pad_x);
// The two presets in use.
inline Response large_glow_pill(toolkit::Context& context, std::string_view label, toolkit::Point min_size = {}) {
  return glow_pill_button(context, label, min_size, 16, 44, 24);
}
inline Response small_glow_pill(toolkit::Context& context, std::string_view label, toolkit::Point min_size = {}) {
  return glow_pill_button(context, label, min_size, 12, 27, 12);
}

// An 18-point colour chip with its selection ring; `rgba` holds red in the low
// byte, then green, blue and alpha, unmultiplied. `key` tells swatches apart.
Response color_swatch_button(toolkit::Context& context, std::string_view key, std::uint32_t rgba, bool selected);

struct LaidText {
  std::string text;
  float size = 0;
  toolkit::Color color;
  toolkit::Point extent;
};
struct AuditionBadgeLayout {
  LaidText audition, exp;
  float width = 0;
};
AuditionBadgeLayout measure_audition_badge(toolkit::Color label_color);

}  // namespace tolvarine::client::ui
