#pragma once
// The rooms screens' fixed-height one-line text field.

#include <functional>
#include <string>

#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

struct ImFont;

namespace tolvarine::client::ui {

// Moves the cursor right so that an item `width` wide stands centred in the
// width left on the line, at least 2 points in.
void centre_next_item(float width);

// A one-line text field of exactly `width` wide, at least `height` high, in
// `font` at `size`, with the horizontal margin and a vertical one of
// max((height - size) / 2, 2); `look` gives its fill, its corner radius and
// the outline of each state, inside its own scope.
ui::Response centered_row(toolkit::Context& context, std::string_view id, float width, float height, ImFont* font,
                          float size, std::string& text, float margin_x, const ui::TextFieldStyle& look);
// The same in the default font, its text centred in height, showing `hint`
// (15 points in `hint_color`) while it is empty and not typed in.
ui::Response hinted_row(toolkit::Context& context, std::string_view id, float width, float height, std::string& text,
                        float margin_x, float text_size, std::string_view hint, toolkit::Color hint_color,
                        const ui::TextFieldStyle& look);

}  // namespace tolvarine::client::ui
