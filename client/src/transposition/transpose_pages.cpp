/*
 * Draws the part of the transpose dialog where pages are chosen: a text field, a button that
 * empties it, and a line below with either the error or the pages in force. An empty text stands
 * for all pages. The text is edited in place and a change is only reported, so parsing it is the
 * caller's task.
 */
#include "tolvarine/client/transposition/transpose_pages.hpp"

#include <imgui.h>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::transposition {
namespace {

using ui::PaletteRow;

constexpr float kFieldWidth = 208, kFieldHeight = 32, kTextSize = 13;

}  // namespace

PageRangeColors page_range_colors(core::AppTheme theme) {
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  // The struct is filled by position, so the order here must match its declaration. DarkRosewood
  // takes the hover shade of the accent where the other themes take the accent itself.
  return {row(PaletteRow::DeepPanel), row(PaletteRow::BodyText), row(PaletteRow::MutedText),
          row(theme == core::AppTheme::DarkRosewood ? PaletteRow::AccentHover : PaletteRow::Accent),
          row(PaletteRow::Red)};
}

// Returns true when the text changed in this frame, whether by typing or by the button.
bool page_range_field(toolkit::Context& context, std::string& text, const PageRangeColors& colors, bool error,
                      core::AppTheme theme) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, ImGui::GetStyle().ItemSpacing.y));
  ui::TextFieldStyle look = ui::text_field_style(theme);
  look.fill = colors.field;
  // At rest the outline shows an error. Under the pointer it takes the focus colour, and with the
  // focus the ring painted below shows the error instead.
  look.inactive = {1, error ? colors.error : colors.hint};
  look.hovered = {1, colors.focus};
  look.active = {1.5f, colors.focus};
  look.rounding = 12;
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(colors.text));
  const ui::Response field = ui::centered_row(context, "transpose_pages", kFieldWidth, kFieldHeight, nullptr, kTextSize,
                                              text, 10, look);
  ImGui::PopStyleColor();
  bool changed = field.changed;
  if (ui::painter_visible()) {
    const toolkit::Rect& r = field.rect;
    if (text.empty()) {
      // Only the height is used, so measuring the shorter text of the same size is enough to
      // centre the hint.
      const float height = ui::text_extent("All pages", kTextSize).y;
      context.paint({toolkit::TextShape{
          {r.left + 10, r.top + (r.height() - height) / 2}, "All pages (e.g. 1, 3-5)", kTextSize, colors.hint}});
    }
    // The ring lies 2 outside the field, and its rounding of 14 is the field's 12 plus these 2,
    // which keeps the two curves parallel.
    if (field.focused)
      context.paint({toolkit::RectShape{{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2},
                                        {14, 14, 14, 14},
                                        {},
                                        {2, error ? colors.error : colors.focus}}});
  }
  ImGui::SameLine();
  // The button is filled with the accent colour while all pages are chosen, so it also shows the
  // present choice.
  const bool all = text.empty();
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const ui::ButtonStyle style = all ? ui::ButtonStyle{row(PaletteRow::Accent), row(PaletteRow::OnAccentText),
                                                      row(PaletteRow::AccentHover), 13, true}
                                    : ui::ButtonStyle{row(PaletteRow::CardSurface), row(PaletteRow::MutedText),
                                                      row(PaletteRow::Border), 13, false};
  const ui::Response button = ui::TextButton{"All pages", style, 17, {84, 34}}.show(context);
  ui::hover_text(context, button, "Transpose every page of the score");
  // A click while the field is already empty is no change, and the caller need not parse again.
  if (button.clicked && !text.empty()) {
    text.clear();
    changed = true;
  }
  ImGui::PopStyleVar();
  return changed;
}

// The error passed in comes from an earlier parse, so a mistake typed in this frame shows from the
// next one.
bool pages_row(toolkit::Context& context, std::string& text, const std::optional<std::string>& error,
               const std::string& pages_text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const PageRangeColors colors = page_range_colors(theme);
  ui::small_accent_label(context, "Pages");
  ImGui::Dummy(ImVec2(0, 4));
  const bool apply = page_range_field(context, text, colors, error.has_value(), theme);
  ImGui::Dummy(ImVec2(0, 4));
  if (error) ui::text_label(context, *error, 12, colors.error, 300);
  else ui::text_label(context, pages_text, 12, colors.hint, 300);
  return apply;
}

}  // namespace tolvarine::client::transposition
