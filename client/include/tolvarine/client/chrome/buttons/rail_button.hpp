#pragma once
// The chrome's square icon button and what it shares with the other chrome:
// the rectangles of named chrome kept for one frame, the icon colour of a
// button (chosen for contrast against the accent glow when selected), the
// tooltip with title, shortcut and body, the dotted grip that moves a floating
// toolbar, and the vertical divider.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::chrome {

// The chrome registry: (name, rectangle) pairs of this frame in the order
// they were laid out. The frame empties it once per frame.
void clear_registry(toolkit::Context& context);
void register_rect(toolkit::Context& context, std::string_view name, toolkit::Rect rect);
// The first rectangle registered under the name this frame.
std::optional<toolkit::Rect> find_rect(toolkit::Context& context, std::string_view name);
// The name a window at the foot of the screen registers its rectangle under
// for the status line to stand above it (the student's pass, say).
inline constexpr std::string_view kStatusLineStandsAbove = "status_line_stands_above";
// Whether the point lies on any chrome laid out so far this frame (a press
// there is not a press on the page below it).
bool point_over_chrome(toolkit::Context& context, toolkit::Point point);

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double contrast_ratio(toolkit::Color a, toolkit::Color b);

// Every channel, alpha too, times `k` (a premultiplied colour at an opacity).
toolkit::Color scaled_color(toolkit::Color c, float k);

// The icon colour of a chrome button.
toolkit::Color swatch_color(core::AppTheme theme, bool selected, bool hovered);
// The 1-point border round a selected chrome button's accent glow.
toolkit::Color selected_border_color(core::AppTheme theme);

struct RailButton {
  ui::RailIcon icon;
  std::string name;
  std::string title;
  std::string shortcut;  // empty: none
  std::string body;
  float size = 36;
  bool selected = false;
  bool enabled = true;
};

// Lays out, paints and registers one button. The response's `clicked` is a
// primary click; `secondary_clicked` and `long_pressed` are set beside it.
struct RailResponse : ui::Response {
  bool secondary_clicked = false;
  bool long_pressed = false;
};
RailResponse rail_icon_button(toolkit::Context& context, const RailButton& button);

// A click area claimed before the item laid out under it, so that the item
// does not take the clicks that fall on it.
struct AheadResponse {
  unsigned id = 0;
  bool hovered = false;
  bool held = false;
  bool clicked = false;
};
AheadResponse sense_ahead(unsigned id, toolkit::Rect rect);

// The selected chrome look over `rect`: a soft glow under it (`blur`
// points, at `glow` of its full strength), the accent gradient at hover
// amount `hover` and the selected border.
void paint_selected(toolkit::Context& context, toolkit::Rect rect, float radius, float hover, float blur, float glow);
// The soft glow under selected chrome alone: offset a point down, `blur`
// points wide, in the glow colour at `glow` of its full strength.
void paint_glow(toolkit::Context& context, toolkit::Rect rect, float radius, float blur, float glow);

// Shows the chrome tooltip when the pointer rests on the widget.
const ui::Response& chrome_tooltip(toolkit::Context& context, const ui::Response& response, std::string_view title,
                                   std::string_view shortcut, std::string_view body);

// A 7-point slot `height` high with a centred 1-point line, height - 10 tall.
void chrome_divider(toolkit::Context& context, float height);

// What a grip hands back for one frame.
struct GripResponse {
  std::optional<toolkit::Point> drag_delta;  // while dragged: this frame's motion
  bool drag_stopped = false;
  bool double_clicked = false;
};
GripResponse toolbar_grip(toolkit::Context& context, std::string_view name, float width, float height,
                          std::string_view hover_title, std::string_view hover_text);

}  // namespace tolvarine::client::chrome
