/*
 * Draws the row of cells for choosing a comment's sign and the block that sets its anti-rush
 * alarm. Signs are small numbers that index the label and hover tables, with 0 standing for a
 * plain comment. Both drawing functions write straight into the caller's values, and the alarm
 * block shows its slider only while the alarm is on.
 */
#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

#include "tolvarine/client/ui/comment_editor/dwell_slider.hpp"
#include "tolvarine/client/ui/comment_editor/sign_card.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::ui {
namespace {

// Indexed by sign number, as is the table of hover texts, so the two must keep the same order.
constexpr std::array<std::string_view, kSignCount> kLabels = {"None", "Eyes", "Caution", "Stop", "Shift", "Breath"};
constexpr std::array<std::string_view, kSignCount> kHoverTexts = {
    "A plain comment", "Eyes Up", "Caution / Accidental", "Don't Rush", "Finger Shift", "Breath / Pause"};

// The cells' colours in the theme's palette.
struct SignCellColors {
  toolkit::Color chosen_fill;  // the translucent accent tint
  toolkit::Color idle_fill;    // the deep panel
  toolkit::Color accent;       // the plain comment's chosen outline
  toolkit::Color muted;        // the hovered outline and the unchosen names
  toolkit::Color strong;       // the chosen name
};

SignCellColors sign_cell_colors(core::AppTheme theme) {
  const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  // The values follow the order of the struct's fields. All five have the same type, so a swap
  // would compile and just show wrong colours.
  return {row(ui::PaletteRow::AccentTint), row(ui::PaletteRow::DeepPanel), row(ui::PaletteRow::Accent),
          row(ui::PaletteRow::MutedText), row(ui::PaletteRow::BodyText)};
}

}  // namespace

// A number outside the table yields an empty text instead of reading past the end.
std::string_view sign_chip_label(std::uint8_t sign) { return sign < kSignCount ? kLabels[sign] : std::string_view(); }
std::string_view sign_chip_hover_text(std::uint8_t sign) {
  return sign < kSignCount ? kHoverTexts[sign] : std::string_view();
}

// Sets clicked for a click on any cell, including the one already chosen, and never clears it.
void comment_sign_cells(toolkit::Context& context, std::span<const std::uint8_t> signs, std::uint8_t& sign,
                        float cell_width, bool& clicked) {
  constexpr float kHeight = 32, kNameSize = 11.5f;
  const SignCellColors colors = sign_cell_colors(ui::effective_app_theme(context));
  bool first = true;
  for (std::uint8_t value : signs) {
    if (!first) ImGui::SameLine(0, 4);
    first = false;
    // The key comes from the sign's number, so a sign listed twice would give two cells the same
    // key.
    const std::string key = "##sign_cell" + std::to_string(value);
    const ui::Response r = ui::add_widget(key, {cell_width, kHeight}, ui::Sense::Click);
    ui::hover_text(context, r, sign_chip_hover_text(value));
    ui::hand_cursor_if(r.hovered);
    if (r.visible && ui::painter_visible()) {
      const bool chosen = sign == value;
      // Sign 0 has no case of its own in sign_card_colors and would get the default gold, so the
      // theme's accent is used for its outline.
      const toolkit::Color own = value == 0 ? colors.accent : ui::sign_card_colors(value).fill;
      const toolkit::Stroke outline = chosen      ? toolkit::Stroke{1.3f, own}
                                      : r.hovered ? toolkit::Stroke{1, colors.muted}
                                                  : toolkit::Stroke{};
      context.paint(
          {toolkit::RectShape{r.rect, {7, 7, 7, 7}, chosen ? colors.chosen_fill : colors.idle_fill, outline}});
      const float cy = (r.rect.top + r.rect.bottom) / 2;
      // A card of 28 by 22, set 0.75 above the middle. The icon's shadow reaches 1.5 lower, so
      // card and shadow together span 11.75 to each side of the centre line.
      const toolkit::Rect card{r.rect.left + 4, cy - 11.75f, r.rect.left + 32, cy + 10.25f};
      for (toolkit::Shape& shape : ui::comment_sign_icon(card, value)) context.paint(std::move(shape));
      const std::string_view name = sign_chip_label(value);
      const toolkit::Point extent = ui::text_extent(name, kNameSize);
      context.paint({toolkit::TextShape{
          {r.rect.left + 38, cy - extent.y / 2}, std::string(name), kNameSize, chosen ? colors.strong : colors.muted}});
    }
    if (r.clicked) {
      // The cell was painted before this, so the new choice shows from the next frame on.
      sign = value;
      clicked = true;
    }
  }
}

void anti_rush_block(toolkit::Context& context, CommentSignChoice& choice, toolkit::Color body, toolkit::Color muted,
                     std::uint8_t sign, toolkit::Color accent) {
  const ui::Response toggle = ui::themed_checkbox(context, choice.anti_rush,
                                                  ui::CheckboxLabel("Anti-Rush Alarm", 12.0f, body));
  ui::hover_text(context, toggle, "Sound an alert if the page is turned before the dwell time.");
  // The checkbox has already updated the flag, so the slider appears in the frame of the click.
  // The dwell time is left untouched while the alarm is off.
  if (!choice.anti_rush) return;
  ImGui::Dummy(ImVec2(0, 4));
  // A working copy for the slider, 2500 ms becoming 2.5. The stored milliseconds change only when
  // the slider is moved.
  float seconds = static_cast<float>(choice.dwell_ms) / 1000.0f;
  dwell_time_slider(context, accent, sign, seconds, choice.dwell_ms);
  dwell_range_labels(context, muted);
}

}  // namespace tolvarine::client::ui
