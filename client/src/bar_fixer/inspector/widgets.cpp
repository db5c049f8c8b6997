/*
 * Draws the inspector's pill-shaped buttons, spaced headings and muted text with Dear ImGui. The
 * buttons differ only in colours and in what is written on them, and all go through pill, which
 * measures the text, places the widget, animates the hover and paints. The caller learns of a
 * press from the returned Response, as nothing is kept here between calls.
 */
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

constexpr float kTextSize = 12;
constexpr float kGlyphSize = 20;
// Half of kMinHeight, so a pill of the least height has fully round ends.
constexpr float kRounding = 11;
constexpr float kMinHeight = 22;
constexpr float kPadX = 10;
constexpr float kHoverSeconds = 0.12f;
// At full hover the fill is scaled by 1 - 0.12 = 0.88.
constexpr float kHoverDarkening = 0.12f;

// `shown` in `family` at `size` (the label at 12 points in the default font
// when there is none), the widget known by its label.
ui::Response pill(toolkit::Context& context, std::string_view label, const ui::ButtonStyle& style,
                  std::string_view shown = {}, float size = kTextSize, const std::string& family = {}) {
  if (shown.empty()) shown = label;
  const toolkit::Rect laid = context.lay_out_text(shown, size, family).layout;
  // Text in the default font is measured with ui::text_extent, and text in a named family by its
  // own layout.
  const toolkit::Point text = family.empty() ? ui::text_extent(shown, size)
                                             : toolkit::Point{laid.width(), laid.height()};
  // A text 30 wide and 14 high gives a pill of 50 by 22, as 14 + 6 stays below the least height.
  // Taller glyphs make the pill grow.
  const ui::Response r = ui::add_widget(label, {text.x + 2 * kPadX, std::max(kMinHeight, text.y + 6)},
                                        ui::Sense::Click);
  chrome::remember_button_rect(context, label, r.rect);
  // The animation's key is seeded with the widget's id, so each pill fades on its own.
  const float hover = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, kHoverSeconds);
  ui::hand_cursor_if(r.hovered);
  // Only the painting is skipped for a pill out of sight. Its rectangle is already remembered and
  // its response still returned.
  if (!r.visible || !ui::painter_visible()) return r;
  const toolkit::Color fill = ui::faded(chrome::scaled_color(style.fill, 1 - kHoverDarkening * hover));
  context.paint({toolkit::RectShape{
      r.rect, {kRounding, kRounding, kRounding, kRounding}, fill, {1, ui::faded(style.stroke_color)}}});
  // Text is placed by its top left corner, so half its size is taken off the centre.
  const toolkit::Point c = ui::center(r.rect);
  context.paint({toolkit::TextShape{
      {c.x - text.x / 2, c.y - text.y / 2}, std::string(shown), size, ui::faded(style.text_color), family}});
  return r;
}

}  // namespace

ui::Response glyph_chip(toolkit::Context& context, std::string_view label, char32_t glyph, bool selected) {
  const ui::ButtonStyle style = ui::choice_chip_style(ui::effective_app_theme(context), selected, kTextSize);
  // Without the music font the glyph couldn't be shown, so the label is written instead. The
  // widget is known by its label either way.
  if (context.family(std::string(ui::kSmufl)) == nullptr) return pill(context, label, style);
  std::string text;
  base::append_utf8(text, glyph);
  return pill(context, label, style, text, kGlyphSize, std::string(ui::kSmufl));
}

ui::Response panel_chip(toolkit::Context& context, std::string_view label, bool selected) {
  return pill(context, label, ui::choice_chip_style(ui::effective_app_theme(context), selected, kTextSize));
}

ui::Response panel_button(toolkit::Context& context, std::string_view label) {
  return pill(context, label, ui::small_button_style(ui::effective_app_theme(context)));
}

ui::Response prominent_button(toolkit::Context& context, std::string_view label) {
  // Uses the chip style as if selected, which sets it apart from panel_button.
  return pill(context, label, ui::choice_chip_style(ui::effective_app_theme(context), true, kTextSize));
}

// Puts a thin space between capitals, so "Bar" becomes B, A and R set apart. Empty text stays
// empty.
std::string accent_heading_text(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    const char32_t c = base::next_scalar(text, pos);
    // Added before each character but the first, so no space trails at the end and the heading
    // isn't shifted when it is aligned.
    if (!first) base::append_utf8(out, U'\u2009');
    first = false;
    // u_toupper maps one code point to one, so a letter whose capital needs two, such as "ß",
    // stays as it is.
    base::append_utf8(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))));
  }
  return out;
}

void accent_heading(toolkit::Context& context, std::string_view text) {
  ui::small_accent_label(context, accent_heading_text(text));
}

void muted_text(toolkit::Context& context, std::string_view text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // The wrap width is kept at 1 or more, even when no room is left in the row.
  ui::text_label(context, text, kTextSize, ui::palette(ui::PaletteRow::MutedText, theme),
                 std::max(ImGui::GetContentRegionAvail().x, 1.0f));
}

}  // namespace tolvarine::client::bar_fixer
