#pragma once
// The program's hover texts: a serif text in the strong-text colour, wrapped
// at 220 points (small) or 280 (wide), shown below the widget once the pointer
// has rested on it for the theme's tooltip delay.

#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

struct HoverTextForm {
  float max_width = 220;
  float size = 10.5f;
};
inline constexpr HoverTextForm kSmallHoverText{220, 10.5f};
inline constexpr HoverTextForm kWideHoverText{280, 12};

// Places the next hover popup `name` at the widget's rectangle grown by 2
// across and 4 up and down: below it, or above it when the popup does not
// fit below on the screen and does above; moved left as far as it must to
// end at the screen's right edge. Its size is its `content`'s within the
// style's padding, or its size of its last frame when no content is given.
void place_hover_popup(const toolkit::Rect& widget, const std::string& name, toolkit::Point content = {});
// Places the next popup `name` with its top left at `at`, moved back inside
// the screen by its size of its last frame.
void place_popup_inside_screen(toolkit::Point at, const std::string& name);

// Whether the widget's hover text is due in this frame.
bool hover_text_due(toolkit::Context& context, const Response& response);
// Shows the text in `form` when due; returns the response.
const Response& show_hover_text(toolkit::Context& context, const Response& response, std::string_view text,
                                HoverTextForm form);

inline const Response& hover_text(toolkit::Context& context, const Response& response, std::string_view text) {
  return show_hover_text(context, response, text, kSmallHoverText);
}
inline const Response& wide_hover_text(toolkit::Context& context, const Response& response, std::string_view text) {
  return show_hover_text(context, response, text, kWideHoverText);
}
// The wide form, only on a disabled widget.
const Response& disabled_hover_text(toolkit::Context& context, const Response& response, bool enabled,
                                    std::string_view text);

// The response of the last item ImGui added (for widgets of the toolkit).
Response last_item_response();
// The same with its value changed as the widget reported.
inline Response last_item_response_of(bool changed) {
  Response r = last_item_response();
  r.changed = changed;
  return r;
}

}  // namespace tolvarine::client::ui
