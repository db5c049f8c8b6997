#pragma once
// Texts measured and cut to a width in the current font.

#include <string>
#include <string_view>

namespace tolvarine::client::ui {

// The text unchanged when it fits `width` points at text size `size` in the
// current font; otherwise characters are dropped from its end and "…" is
// appended until it fits. Needs a frame in progress.
std::string truncate_to_width(std::string_view text, float size, float width);

// The width of a one-line text at text size `size` in the current font.
float text_width(std::string_view text, float size);

}  // namespace tolvarine::client::ui
