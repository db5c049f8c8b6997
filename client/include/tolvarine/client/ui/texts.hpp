#pragma once
// Texts made ready for display: right-to-left runs in visual order, and a
// text cut to a width.

#include <string>
#include <string_view>

namespace tolvarine::client::ui {

// Whether the text holds a Hebrew or Arabic letter or mark (the Arabic-Indic
// digits do not count).
bool has_right_to_left(std::string_view text);

// The text in visual order, line by line; unchanged when it holds no
// right-to-left character (or is not valid UTF-8).
std::string bidi_display_text(std::string_view text);

// The text unchanged when it fits `width` points at text size `size` in the
// current font; otherwise characters are dropped from its end and "…" is
// appended until it fits. Needs a frame in progress.
std::string truncate_to_width(std::string_view text, float size, float width);

// The width of a one-line text at text size `size` in the current font.
float text_width(std::string_view text, float size);

}  // namespace tolvarine::client::ui
