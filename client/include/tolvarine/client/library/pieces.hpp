#pragma once
// The small widgets the library screens share: the tab and danger button
// styles, the secondary pill, a one-line field with its hint, a row whose
// items flow on to the next line, and the rating stars.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::library {

// The entry that opens the folder of a score or a library folder in the
// desktop's file manager.
inline constexpr std::string_view kShowInFolderLabel = "Show in folder";

// The scope tabs, mode buttons and chips: the current one in the accent.
ui::ButtonStyle tab_style(core::AppTheme theme, bool current);
// Red text for the buttons that remove something.
ui::ButtonStyle danger_style(core::AppTheme theme);
ui::Response styled_button(toolkit::Context& context, std::string_view label, const ui::ButtonStyle& style);
// The compact neutral pill: 12 points of body text, 12 by 2 inside the
// outline, radius 13.5, at least 27 tall (sand in Spruce).
ui::Response secondary_pill_button(toolkit::Context& context, std::string_view label);
bool secondary_pill(toolkit::Context& context, std::string_view label);
bool glow_pill(toolkit::Context& context, std::string_view label);
// The width either pill of this label takes.
float pill_width(std::string_view label);
// The two large buttons of the archive dialogs: the accent one ("Import",
// "Export") at 16 strong points, the neutral one ("Cancel") at 15.
ui::ButtonStyle archive_accent_style(core::AppTheme theme);
ui::ButtonStyle archive_neutral_style(core::AppTheme theme);
// A large dialog button in the style, rounded 18 and at least 44 tall; it
// acts on its click, and also when the pointer is over it as a primary click
// is released in this frame.
bool archive_button(toolkit::Context& context, std::string_view label, const ui::ButtonStyle& style);
// The title row of the library archive dialogs: the title at 17 points in
// the strong colour and, at the row's right end, the round close button (34
// points, its cross in the muted colour). True when that button is clicked.
bool archive_dialog_title_row(toolkit::Context& context, std::string_view title);
// A text on one line in visual order, cut to the width left with "…"; the
// whole text is its hover text while it is cut (always with `always_hover`).
ui::Response single_line_label(toolkit::Context& context, std::string_view text, float size, toolkit::Color color,
                               bool always_hover = false);
// The width a text button of this label takes.
float button_width(std::string_view label, float font_size);

// A one-line field `width` by 28 at 12.5 points showing `hint` while empty;
// `id` keeps its editing state.
ui::Response hint_field(toolkit::Context& context, std::string_view id, float width, std::string_view hint,
                        std::string& text);

// The hint of an empty text field just added (its rect in `field`), at 12.5
// points in `color`, 8 points in from its left edge and centred in its
// height; nothing while the field is focused or holds text.
void field_hint(toolkit::Context& context, const ui::Response& field, std::string_view text, std::string_view hint,
                toolkit::Color color);

// A field's hint in the serif italic, `margin_x` in from the left edge of
// `field` and centred in its height, clipped to it (`color` when given, else
// the muted text colour).
void paint_field_hint(toolkit::Context& context, toolkit::Rect field, float margin_x, std::string_view hint,
                      std::optional<toolkit::Color> color = std::nullopt);

// A count in a small frame: the text at 11.5 points in the strong-text
// colour, margins 8 by 3, radius 10, on the panel colour with a border.
toolkit::Rect stat_tile(toolkit::Context& context, std::string_view text);
// The toolkit's spinner and the text beside it at 13 points in `color`, at
// the cursor, both centred on one line; its width, for callers that centre
// it.
void progress_row(toolkit::Context& context, std::string_view text, toolkit::Color color);
float progress_row_width(std::string_view text);

// The title row of the library archive windows, 34 high: `title` at 17
// points in `color`, then the `controls` (`controls_width` wide, drawn at the
// row's top) at the row's right end.
void archive_title_row(toolkit::Context& context, std::string_view title, toolkit::Color color, float controls_width,
                       const std::function<void()>& controls);

// Items laid out left to right that go on to a new line when the next one
// would pass the right edge; `spacing` apart both ways.
class FlowRow {
 public:
  explicit FlowRow(float spacing = 8);
  // Call before each item with the width it takes.
  void item(float width);

 private:
  float spacing_, left_, right_;
  bool first_ = true;
};

// The ten points of a star around (x, y) with the tips at `radius`.
std::array<toolkit::Point, 10> star_points(float x, float y, float radius);
void paint_star(toolkit::Context& context, toolkit::Point centre, float radius, bool filled, toolkit::Color color);
// Five stars, `size` each, 2 apart: the first `rating` filled.
ui::Response rating_stars(toolkit::Context& context, std::uint8_t rating, float size);
// Five clickable stars; a click on the lit last one clears the rating.
bool rating_star_editor(toolkit::Context& context, float size, std::uint8_t& rating, toolkit::Color filled,
                        toolkit::Color empty);

}  // namespace tolvarine::client::library
