#include "tolvarine/client/ui/widgets/buttons.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/gradients.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;

toolkit::CornerRadius round_all(float r) { return {r, r, r, r}; }

}  // namespace

Response TextButton::show(toolkit::Context& context) const {
  const ImVec2 padding = ImGui::GetStyle().FramePadding;
  const Point text = text_extent(label, style.font_size);
  const Point size{std::max(min_size.x, text.x + 2 * padding.x), std::max(min_size.y, text.y + 2 * padding.y)};
  Response r = add_widget(label, size, Sense::Click);
  if (!r.visible || !painter_visible()) return r;
  context.paint({toolkit::RectShape{r.rect, round_all(rounding), style.fill, {1, style.stroke_color}}});
  if (!label.empty()) {
    const Point c = center(r.rect);
    context.paint({toolkit::TextShape{{c.x - text.x / 2, c.y - text.y / 2}, label, style.font_size, style.text_color}});
  }
  return r;
}

TextButton themed_dialog_button(std::string_view label, const ButtonStyle& style) {
  return {std::string(label), style, 18, {0, 44}};
}

Response glow_pill_button(toolkit::Context& context, std::string_view label, Point min_size, float font_size,
                          float height, float pad_x) {
  const core::AppTheme theme = effective_app_theme(context);
  const bool dark = is_dark(theme);
  const Color label_color = faded(palette(PaletteRow::OnAccentText, theme));
  const Point text = text_extent(label, font_size);
  const Point size{std::max(min_size.x, text.x + 2 * pad_x), std::max(min_size.y, height)};
  Response r = add_widget(label.empty() ? std::string_view("##glow_pill") : label, size, Sense::Click);
  if (!r.visible) return r;
  const float t = animate_bool(context, r.id, r.hovered, 0.12f);
  if (!painter_visible()) return r;
  const float radius = std::min(size.y / 2, 18.0f);
  if (t > 0) {
    const float k = dark ? 70.0f : 50.0f;
    const Color base = dark ? toolkit::hex_color(0xFFC978) : palette(PaletteRow::AccentHover, theme);
    const auto alpha = static_cast<std::uint8_t>(std::clamp(k * t, 0.0f, 255.0f));
    context.paint({toolkit::soft_shadow_mesh(r.rect, radius, {{0, 2}, 18 * t, 0, faded(with_alpha(base, alpha))})});
  }
  const auto [top, bottom] = ui::accent_glow_color(theme, t);
  // A disabled scope fades the whole pill.
  for (auto& shape : ui::gradient_rect_mesh(r.rect, radius, faded(top), faded(bottom))) context.paint(std::move(shape));
  const Color outline = dark ? Color{38, 38, 38, 38} : palette(PaletteRow::AccentHover, theme);
  context.paint({toolkit::RectShape{r.rect, round_all(radius), {}, {1, faded(outline)}}});
  if (!label.empty()) {
    const Point c = center(r.rect);
    context.paint(
        {toolkit::TextShape{{c.x - text.x / 2, c.y - text.y / 2}, std::string(label), font_size, label_color}});
  }
  return r;
}

Response color_swatch_button(toolkit::Context& context, std::string_view key, std::uint32_t rgba, bool selected) {
  const core::AppTheme theme = effective_app_theme(context);
  const bool dark = is_dark(theme);
  Response r = add_widget(key, {18, 18}, Sense::Click);
  if (!r.visible) return r;
  hand_cursor_if(r.hovered);
  if (!painter_visible()) return r;
  const Rect& b = r.rect;
  context.paint({toolkit::RectShape{
      {b.left + 2, b.top + 2, b.right - 2, b.bottom - 2}, round_all(3), from_unmultiplied_rgba(rgba), {}}});
  toolkit::Stroke ring;
  if (selected) ring = {2, dark ? toolkit::hex_color(0xDCBE8C) : palette(PaletteRow::Accent, theme)};
  else ring = {1, dark ? toolkit::hex_color(0x3C3228) : palette(PaletteRow::Border, theme)};
  context.paint({toolkit::RectShape{{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, round_all(4), {}, ring}});
  return r;
}

AuditionBadgeLayout measure_audition_badge(Color label_color) {
  AuditionBadgeLayout l;
  l.audition = {"Audition", 10, label_color, text_extent("Audition", 10)};
  l.exp = {"Exp", 7, toolkit::hex_color(0x342006), text_extent("Exp", 7)};
  l.width = l.audition.extent.x + 15 + 2 + l.exp.extent.x + 5 + 3;
  return l;
}

ButtonStyle secondary_button_style(core::AppTheme theme) {
  struct Row {
    Color fill, text, stroke;
  };
  static constexpr Row rows[] = {
      {{20, 17, 16, 255}, {237, 228, 214, 255}, {90, 74, 56, 255}},     // DarkRosewood
      {{226, 226, 230, 255}, {28, 28, 31, 255}, {210, 210, 215, 255}},  // IvoryWhite
      {{229, 218, 200, 255}, {39, 31, 23, 255}, {216, 200, 176, 255}},  // SonataGold
      {{234, 219, 192, 255}, {39, 31, 23, 255}, {200, 182, 154, 255}},  // Spruce
      {{222, 232, 242, 255}, {20, 34, 52, 255}, {204, 218, 234, 255}},  // Nocturn
  };
  const Row& r = rows[theme_index(theme)];
  return {r.fill, r.text, r.stroke, 15, false};
}

Response themed_secondary_button(toolkit::Context& context, std::string_view label) {
  return themed_dialog_button(label, secondary_button_style(effective_app_theme(context))).show(context);
}

Response themed_card(toolkit::Context& context, std::string_view label) {
  const core::AppTheme theme = effective_app_theme(context);
  const ButtonStyle style{palette(PaletteRow::CardSurface, theme), palette(PaletteRow::BodyText, theme),
                          palette(PaletteRow::Border, theme), 12, false};
  return TextButton{std::string(label), style, 12, {}}.show(context);
}

ButtonStyle small_button_style(core::AppTheme theme) {
  struct Row {
    Color fill, text, stroke;
  };
  static constexpr Row rows[] = {
      {{20, 16, 16, 255}, {242, 221, 184, 255}, {90, 74, 56, 255}},     // DarkRosewood
      {{255, 255, 255, 255}, {18, 18, 20, 255}, {210, 210, 215, 255}},  // IvoryWhite
      {{250, 245, 237, 255}, {28, 21, 13, 255}, {216, 200, 176, 255}},  // SonataGold
      {{234, 219, 192, 255}, {28, 21, 13, 255}, {200, 182, 154, 255}},  // Spruce
      {{248, 251, 255, 255}, {14, 26, 42, 255}, {204, 218, 234, 255}},  // Nocturn
  };
  const Row& r = rows[theme_index(theme)];
  return {r.fill, r.text, r.stroke, 13, false};
}

}  // namespace tolvarine::client::ui
