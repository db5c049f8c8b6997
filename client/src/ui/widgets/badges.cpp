#include "tolvarine/client/ui/widgets/badges.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::ui {
using toolkit::Color;

void paint_round_badge(toolkit::Context& context, toolkit::Rect rect, Color color) {
  if (!painter_visible()) return;
  const toolkit::Point c = center(rect);
  const float half = (rect.right - rect.left) / 2;
  context.paint({toolkit::CircleShape{c, 0.16f * half, color, {}}});
  context.paint({toolkit::CircleShape{c, 0.48f * half, {}, {1.4f, with_alpha(color, 200)}}});
  context.paint({toolkit::CircleShape{c, 0.82f * half, {}, {1.2f, with_alpha(color, 110)}}});
}

void badge_row_text(toolkit::Context& context, std::string_view title, bool highlighted, Color normal, Color highlight,
                    Color subtitle_color, std::optional<std::string_view> subtitle) {
  ImGui::BeginGroup();
  (void)text_label(context, bidi_display_text(title).view(), 14, highlighted ? highlight : normal);
  if (subtitle) (void)text_label(context, bidi_display_text(*subtitle).view(), 11, subtitle_color);
  ImGui::EndGroup();
}

Response muted_note(toolkit::Context& context, std::string_view text) {
  return text_label(context, text, 13, palette(context, PaletteRow::MutedText),
                    std::max(1.0f, ImGui::GetContentRegionAvail().x));
}

ButtonStyle secondary_button_colors(core::AppTheme theme) {
  struct Row {
    std::uint32_t fill, text, border;
  };
  static constexpr Row kRows[] = {
      {0x141110, 0xEDE4D6, 0x5A4A38},  // DarkRosewood
      {0xE2E2E6, 0x1C1C1F, 0xD2D2D7},  // IvoryWhite
      {0xE5DAC8, 0x271F17, 0xD8C8B0},  // SonataGold
      {0xEADBC0, 0x271F17, 0xC8B69A},  // Spruce
      {0xDEE8F2, 0x142234, 0xCCDAEA},  // Nocturn
  };
  const Row& row = kRows[theme_index(theme)];
  return {toolkit::hex_color(row.fill), toolkit::hex_color(row.text), toolkit::hex_color(row.border), 15, false};
}

Response secondary_button(toolkit::Context& context, std::string_view label) {
  return TextButton{std::string(label), secondary_button_colors(effective_app_theme(context)), 18, {0, 44}}.show(
      context);
}

}  // namespace tolvarine::client::ui
