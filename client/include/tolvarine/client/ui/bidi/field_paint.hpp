#pragma once
// A Dear ImGui text field over right-to-left text: the field draws its text
// invisibly and this paints the text, the selection and the caret with each
// line ending at the field's right edge.

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"

struct ImFont;
struct ImRect;

namespace tolvarine::client::ui {

// The field's positions count its 16-bit characters, in which a character
// beyond the Basic Multilingual Plane stands as one stand-in; the editors
// count characters.
std::size_t units_to_chars(std::string_view text, int units);

// Paints the field `id` (its frame and padding, its font at `size`) over
// `text`: the text in `text_color`, the active field's selection in
// `selection` and its caret.
void paint_right_to_left(toolkit::Context& context, unsigned id, const ImRect& frame, toolkit::Point padding,
                         ImFont* font, float size, const std::string& text, toolkit::Color text_color,
                         toolkit::Color selection);

}  // namespace tolvarine::client::ui
