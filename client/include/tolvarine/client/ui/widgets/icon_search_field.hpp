#pragma once
// The search field with a leading icon: the bidirectional one-line field,
// its text moved right to leave room for the icon, the hint shown while it
// is empty and the icon painted over its left end. The activity feed's
// search and the library's rooms search are its two sizes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

struct ImFont;

namespace tolvarine::client::ui {

// Paints the icon into the square, in the colour.
using IconPainter = std::function<void(toolkit::Context&, toolkit::Rect, toolkit::Color)>;

// The grey of the feed's search icon, the same in every theme.
inline constexpr toolkit::Color kSearchIconColor{150, 142, 132, 255};

struct IconSearchLook {
  ImFont* font = nullptr;  // none: the current font
  float size = 15;         // of the text and the hint
  float height = 44;
  float text_left = 32;      // from the field's left edge to its text
  float icon_side = 15;      // the icon's square
  float icon_centre_x = 17;  // from the field's left edge
  toolkit::Color icon_color = kSearchIconColor;
  toolkit::Color hint_color;
  std::string hint_family;   // empty: the default font
  ui::TextFieldStyle field;  // fill, corner radius and outlines
  bool outlined = true;
  std::optional<std::string> fixed_id;  // keeps the editor's state across layout changes
};

// The field `width` wide in `look`, bound to `text`; the rectangle and the
// editor's changed, focused and hovered.
ui::Response icon_search_field(toolkit::Context& context, const IconSearchLook& look, float width, std::string& text,
                               std::string_view hint, const IconPainter& icon);

// The activity feed's: 15 points in the proportional family, 44 high, the
// text 32 in, the 15-point icon centred 17 in, in the grey above; the hint
// in the muted text colour.
ui::Response icon_search_field(toolkit::Context& context, float width, std::string& text, std::string_view hint,
                               const IconPainter& icon);

// The library's rooms search: 12.5 points in the serif family (else the
// proportional one), 28 high, the text 24 in, the 12-point icon centred 13
// in, in the muted text colour; its editor keeps its state under `id`.
ui::Response room_search_field(toolkit::Context& context, std::string_view id, float width, std::string& text,
                               std::string_view hint, const IconPainter& icon);

// The magnifier as an icon painter.
void search_icon(toolkit::Context& context, toolkit::Rect square, toolkit::Color color);

}  // namespace tolvarine::client::ui
