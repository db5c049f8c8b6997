#pragma once
// The round icon button of panels and floating windows, and its most common
// form: the close cross.

#include <functional>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// Paints an icon into its square in the colour the button chose.
using IconPainter = std::function<void(toolkit::Context&, toolkit::Rect, toolkit::Color)>;

// A square of `side` points that takes clicks, drawn as a circle of radius
// side / 2 in the theme's colours; the icon goes into the square of
// 0.58 × side round its centre, in `color` (the theme's hover colour while
// hovered). Shows the pointing hand while hovered.
Response round_icon_button(toolkit::Context& context, std::string_view key, const IconPainter& icon,
                           toolkit::Color color, float side);

// The close button of floating windows: 34 across, the cross in the muted
// text colour of the theme.
Response close_cross_button(toolkit::Context& context, std::string_view key);

}  // namespace tolvarine::client::ui
