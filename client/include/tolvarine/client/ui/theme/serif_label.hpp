#pragma once
// A label in the "Serif" family: measured, broken into lines and painted in
// that family when the installed fonts have it (else the proportional one).

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// As `text_label`: the text at `size` points in `color` at the cursor,
// broken into lines no wider than `wrap_width` (one line when 0).
Response serif_text_label(toolkit::Context& context, std::string_view text, float size, toolkit::Color color,
                          float wrap_width = 0, Sense sense = Sense::Hover);

// Paints the lines from `at` down in `family` (the default font when
// empty), one text shape per line.
void paint_lines_in(toolkit::Context& context, const TextLines& lines, toolkit::Point at, float size,
                    toolkit::Color color, std::string_view family);

}  // namespace tolvarine::client::ui
