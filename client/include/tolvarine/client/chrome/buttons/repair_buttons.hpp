#pragma once
// The bar fixer's repair tool buttons: a 28 by 22 pill in the theme's
// idle or active colours whose fill darkens while the pointer is over it,
// with an icon drawn in a square inside; the step arrows drawn on the
// pitch buttons (the staff tool's note card uses them too); and the
// rectangles every bar fixer button keeps for the frame under its label.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::chrome {

// Where the button labelled `label` was drawn in this frame; none when it
// was not drawn in this frame.
void remember_button_rect(toolkit::Context& context, std::string_view label, toolkit::Rect rect);
std::optional<toolkit::Rect> remembered_button_rect(toolkit::Context& context, std::string_view label);

struct RepairButtonColors {
  toolkit::Color fill, outline, icon;
  friend bool operator==(const RepairButtonColors&, const RepairButtonColors&) = default;
};
// The colours of a button by theme (Sonata Gold's with none) and state.
RepairButtonColors repair_button_colors(std::optional<core::AppTheme> theme, bool active);

// Paints an icon into a square in a colour.
using IconPainter = std::function<std::vector<toolkit::Shape>(toolkit::Rect square, toolkit::Color color)>;

// One pill button at the cursor with the tooltip as its hover text; its
// rectangle is remembered under the tooltip. Inside a disabled scope it is
// faded and takes no clicks.
ui::Response repair_tool_button(toolkit::Context& context, std::string_view tooltip, bool active,
                                const IconPainter& icon);

// A step arrow in the rectangle: the shaft left of the middle with its
// head at the tip (a second head behind it for an octave) and a filled note
// head beside it, towards the tip.
std::vector<toolkit::Shape> step_arrow_icon(toolkit::Rect rect, toolkit::Color color, bool up, bool octave);

// A repair tool button, never active, with a step arrow up or down (doubled
// for an octave) and the label as its tooltip; faded and taking no clicks
// while not enabled.
ui::Response pitch_arrow_button(toolkit::Context& context, std::string_view label, bool enabled, bool up, bool octave);

}  // namespace tolvarine::client::chrome
