#pragma once
// Small widgets of the teaching and rooms screens: the round badge in front
// of a list row with its text block, the muted note of explanations and
// status lines, and the colours of the 44-point secondary button.

#include <optional>
#include <string_view>

#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// Three circles round the rect's centre, c being half its width: a dot of
// 0.16 c, a ring of 0.48 c (1.4 wide, alpha 200) and one of 0.82 c (1.2
// wide, alpha 110).
void paint_round_badge(toolkit::Context& context, toolkit::Rect rect, toolkit::Color color);

// The title at 14 points (the highlight colour when highlighted) and, when
// given, the subtitle at 11 points on the next line; both in display order.
void badge_row_text(toolkit::Context& context, std::string_view title, bool highlighted, toolkit::Color normal,
                    toolkit::Color highlight, toolkit::Color subtitle_color, std::optional<std::string_view> subtitle);

// The text at 13 points in the muted text colour, wrapped to the space
// left in the row.
Response muted_note(toolkit::Context& context, std::string_view text);

// The secondary button: 15-point text, the theme's quiet fill and border.
ButtonStyle secondary_button_colors(core::AppTheme theme);
// It shown: 44 points tall, rounded 18.
Response secondary_button(toolkit::Context& context, std::string_view label);

}  // namespace tolvarine::client::ui
