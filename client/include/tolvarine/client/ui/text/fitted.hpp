#pragma once
// A one-line text cut to a width.

#include <string>
#include <string_view>

struct ImFont;

namespace tolvarine::client::ui {

// The text cut from its end, with "…", until it fits the width at `size`
// points in `font` (the current font when none); whole when it fits.
std::string fitted_text(std::string_view text, float size, float width, ImFont* font = nullptr);

}  // namespace tolvarine::client::ui
