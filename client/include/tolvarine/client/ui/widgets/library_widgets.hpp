#pragma once
// The themed widgets the library screens share with the inspectors, the
// dashboard cards and the dialogs: the section caption and its
// letter-spacing, the serif hint of text fields, the navigation row, the
// card title row and the accent pill that a flag enables. Each reads the
// effective theme on every call.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

// The text with a thin space (U+2009) between every two characters, case
// kept: the letter-spacing of captions and headings.
std::string letter_spaced(std::string_view text);

// A section caption: an 8-point indent, then the text letter-spaced at 11
// points in the accent colour. In Spruce it sits on a paper pill (its rect
// grown by 8 by 4, never rounder than 12) with a light grain, a faint top
// line and a warm outline; the other themes draw no background. Returns the
// caption's rectangle (empty when clipped away).
toolkit::Rect caption_chip(toolkit::Context& context, std::string_view text);

// The look of a text field's hint: 12.5 points, muted text, in the "Serif"
// family when the fonts have it (else the default font). Adds nothing.
struct HintText {
  std::string text;
  float size = 12.5f;
  toolkit::Color color;
  std::string family;  // empty: the default font
  // The shape that paints it with its top-left corner at `at`.
  toolkit::TextShape at(toolkit::Point at) const { return {at, text, size, color, family}; }
};
HintText serif_hint_text(toolkit::Context& context, std::string_view text);

// One navigation row, `width` (the full available width when 0) by 34,
// clickable with the pointing hand: when selected an accent-tinted fill (the accent at alpha 45 in Dark
// Rosewood), an accent outline, an accent bar at its left and the label in
// the accent (accent hover in Dark Rosewood); hovered, the panel fill and
// the strong text; else the label alone in the body text.
Response themed_list_row(toolkit::Context& context, std::string_view label, bool selected, float width = 0);
// The fill of a selected list row: the accent blended 14 % over the card
// surface, or the accent at alpha 45 in Dark Rosewood.
toolkit::Color list_row_selected_fill(core::AppTheme theme);

// The title row of a card: a 26 by 26 icon drawn by `icon` (given that rect
// and the current theme's palette colours, in row order), 8 points of space
// and the title at 17 points in the strong text, centred on the icon; 4
// points of space after.
using PaletteColours = std::array<toolkit::Color, kPaletteRows>;
using CardIconPainter = std::function<void(toolkit::Context&, toolkit::Rect, const PaletteColours&)>;
void card_title_row(toolkit::Context& context, std::string_view title, const CardIconPainter& icon);
PaletteColours palette_colours(core::AppTheme theme);

// The small accent pill in a scope that is disabled unless `enabled`: then
// it is drawn faded and no click of it is reported.
Response enabled_pill_button(toolkit::Context& context, bool enabled, std::string_view label);

}  // namespace tolvarine::client::ui
