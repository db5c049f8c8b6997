#pragma once
// Small widgets that give text the themed look: the accent label, the
// framed tag, the "Resume" badge of cards, and the filter of typed codes.
// Each reads the effective theme on every call; a widget is the window's
// last item, so callers ask ImGui about hovering and clicks as usual.

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

// One line of text with its top-left corner at `at`, in the default font.
void paint_text(toolkit::Context& context, toolkit::Point at, std::string_view text, float size, toolkit::Color color);

// A one-line label at 11 points in the accent colour; returns its rectangle.
toolkit::Rect small_accent_label(toolkit::Context& context, std::string_view text);

// A text at `size` points in `color` at the cursor, broken into lines no
// wider than `wrap_width` (one line when 0); its response (clicks count when
// `sense` is Click, with the pointing hand over it).
Response text_label(toolkit::Context& context, std::string_view text, float size, toolkit::Color color,
                    float wrap_width = 0, Sense sense = Sense::Hover);

// A framed tag: the text at 11 points in `color` inside a rounded frame
// (margins 8 by 3, radius 9); returns the frame's rectangle.
toolkit::Rect themed_text_block(toolkit::Context& context, std::string_view text, toolkit::Color color);

// The "Resume" badge in the top-right corner of a card: light text on
// translucent black in every theme. Nothing is painted in a hidden or fully
// transparent window.
void paint_resume_badge(toolkit::Context& context, toolkit::Rect card);

// The colours of a choice chip: accent fill and on-accent strong text when
// selected, else a quiet surface with muted text.
ButtonStyle choice_chip_style(core::AppTheme theme, bool selected, float font_size);
// A selectable chip of a segmented choice at 13 points: accent when
// selected, strong text then. Returns the button's response (a click
// chooses it).
Response choice_chip(toolkit::Context& context, std::string_view text, bool selected);

// The serif one-line field: `width` by 28 at 12.5 points, in the field
// style (its fill, and an outline that follows hover and focus).
Response serif_text_field(toolkit::Context& context, std::string_view id, float width, std::string& text);

// Appends the text's ASCII letters and digits to `out`, lower case made
// upper, everything else dropped, and stops once `limit` + 1 were appended.
// True when the text ran out first.
bool collect_code_chars(std::string_view text, std::string& out, std::size_t limit);

}  // namespace tolvarine::client::ui
