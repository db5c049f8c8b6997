#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

#include "tolvarine/client/ui/comment_editor/dwell_slider.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"

namespace tolvarine::client::screens {
namespace {

constexpr std::array<std::string_view, kSignCount> kLabels = {"None", "Eyes", "Caution", "Stop", "Shift", "Breath"};
constexpr std::array<std::string_view, kSignCount> kHoverTexts = {
    "A plain comment", "Eyes Up", "Caution / Accidental", "Don't Rush", "Finger Shift", "Breath / Pause"};

}  // namespace

std::string_view sign_chip_label(std::uint8_t sign) { return sign < kSignCount ? kLabels[sign] : std::string_view(); }
std::string_view sign_chip_hover_text(std::uint8_t sign) {
  return sign < kSignCount ? kHoverTexts[sign] : std::string_view();
}

void sign_chip_row(toolkit::Context& context, std::span<const std::uint8_t> signs, std::uint8_t& sign, float cell_width,
                   bool& clicked) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  bool first = true;
  for (std::uint8_t value : signs) {
    if (!first) ImGui::SameLine(0, 4);
    first = false;
    const std::string key = "##sign_chip" + std::to_string(value);
    ui::Response r = ui::add_widget(key, {cell_width, 26}, ui::Sense::Click);
    if (r.clicked) {
      sign = value;
      clicked = true;
    }
    ui::hand_cursor_if(r.hovered);
    if (r.visible && ui::painter_visible()) {
      const bool chosen = sign == value;
      const toolkit::Color fill = chosen      ? row(ui::PaletteRow::AccentTint)
                                  : r.hovered ? row(ui::PaletteRow::Panel)
                                              : row(ui::PaletteRow::CardSurface);
      const toolkit::Stroke outline{1, row(chosen ? ui::PaletteRow::Accent : ui::PaletteRow::Border)};
      context.paint({toolkit::RectShape{r.rect, {6, 6, 6, 6}, fill, outline}});
      const std::string_view label = sign_chip_label(value);
      const toolkit::Point extent = ui::text_extent(label, 11.5f);
      const toolkit::Point c = ui::center(r.rect);
      context.paint({toolkit::TextShape{{c.x - extent.x / 2, c.y - extent.y / 2},
                                        std::string(label),
                                        11.5f,
                                        row(chosen ? ui::PaletteRow::Accent : ui::PaletteRow::BodyText)}});
    }
    ui::hover_text(context, r, sign_chip_hover_text(value));
  }
}

void anti_rush_panel(toolkit::Context& context, CommentSignChoice& choice, toolkit::Color body, toolkit::Color muted,
                     std::uint8_t sign, toolkit::Color accent) {
  const ui::Response toggle = ui::themed_checkbox(context, choice.anti_rush,
                                                  ui::CheckboxLabel("Anti-Rush Alarm", 12.0f, body));
  ui::hover_text(context, toggle, "Sound an alert if the page is turned before the dwell time.");
  if (!choice.anti_rush) return;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(0, 0));
  context.paint({toolkit::TextShape{{at.x, at.y}, "Dwell time", 11, muted}});
  ImGui::Dummy(ImVec2(0, 11));
  float seconds = static_cast<float>(choice.dwell_ms) / 1000.0f;
  dwell_time_slider(context, accent, sign, seconds, choice.dwell_ms);
}

}  // namespace tolvarine::client::screens
