#include "tolvarine/client/ui/theme/text_widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;

constexpr float kTagTextSize = 11;

// Lays out an item of `size` at the cursor; its rectangle, or none when it
// is clipped away.
std::optional<Rect> add_item(std::string_view key, ImVec2 size) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + size.x, at.y + size.y));
  const ImGuiID id = window->GetID(key.data(), key.data() + key.size());
  ImGui::ItemSize(bb);
  if (!ImGui::ItemAdd(bb, id)) return std::nullopt;
  return Rect{bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y};
}

}  // namespace

void paint_text(toolkit::Context& context, Point at, std::string_view text, float size, Color color) {
  context.paint({toolkit::TextShape{at, std::string(text), size, color}});
}

Rect small_accent_label(toolkit::Context& context, std::string_view text) {
  const Color accent = palette(context, PaletteRow::Accent);
  const auto rect = add_item(text, ImVec2(text_width(text, kTagTextSize), kTagTextSize));
  if (!rect) return {};
  paint_text(context, {rect->left, rect->top}, text, kTagTextSize, accent);
  return *rect;
}

namespace {

Response label_in(toolkit::Context& context, std::string_view text, float size, Color color, float wrap_width,
                  Sense sense, ImFont* font, std::string_view family) {
  const TextLines lines = wrap_text(text, size, wrap_width, font);
  const Point extent = text.empty() ? Point{} : Point{lines.extent.x, std::max(lines.extent.y, lines.line_height)};
  const Response r = add_widget(text, extent, sense);
  if (r.visible && painter_visible()) paint_lines_in(context, lines, {r.rect.left, r.rect.top}, size, color, family);
  hand_cursor_if(sense == Sense::Click && r.hovered);
  return r;
}

}  // namespace

Response text_label(toolkit::Context& context, std::string_view text, float size, Color color, float wrap_width,
                    Sense sense) {
  return label_in(context, text, size, color, wrap_width, sense, nullptr, {});
}

void paint_lines_in(toolkit::Context& context, const TextLines& lines, Point at, float size, Color color,
                    std::string_view family) {
  for (std::size_t i = 0; i < lines.lines.size(); ++i)
    if (!lines.lines[i].empty())
      context.paint({toolkit::TextShape{
          {at.x, at.y + lines.line_height * static_cast<float>(i)}, lines.lines[i], size, color, std::string(family)}});
}

Response serif_text_label(toolkit::Context& context, std::string_view text, float size, Color color, float wrap_width,
                          Sense sense) {
  const FontSelection serif = serif_font(context, size);
  return label_in(context, text, size, color, wrap_width, sense, serif.font, serif.serif ? kSerif : std::string_view{});
}

Rect themed_text_block(toolkit::Context& context, std::string_view text, Color color) {
  const core::AppTheme theme = effective_app_theme(context);
  const bool dark = is_dark(theme);
  const Color fill = palette(dark ? PaletteRow::DeepPanel : PaletteRow::CardSurface, theme);
  const Color outline = palette(dark ? PaletteRow::StrongBorder : PaletteRow::Border, theme);
  constexpr float kMarginX = 8, kMarginY = 3, kRadius = 9;
  const float width = text_width(text, kTagTextSize);
  const auto rect = add_item(text, ImVec2(width + 2 * kMarginX, kTagTextSize + 2 * kMarginY));
  if (!rect) return {};
  context.paint({toolkit::RectShape{*rect, {kRadius, kRadius, kRadius, kRadius}, fill, {1, outline}}});
  paint_text(context, {rect->left + kMarginX, rect->top + kMarginY}, text, kTagTextSize, color);
  return *rect;
}

void paint_resume_badge(toolkit::Context& context, Rect card) {
  static constexpr std::string_view kText = "Resume";
  constexpr float kSize = 10;
  const float width = text_width(kText, kSize) + 12;
  const float height = kSize + 4;
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (window->SkipItems || !(ImGui::GetStyle().Alpha > 0)) return;
  const Rect badge{card.right - 6 - width, card.top + 6, card.right - 6, card.top + 6 + height};
  const float r = height / 2;
  context.paint({toolkit::RectShape{badge, {r, r, r, r}, Color{0, 0, 0, 168}, {}}});
  paint_text(context, {badge.left + 6, badge.top + 2}, kText, kSize, toolkit::hex_color(0xEDE4D6));
}

ButtonStyle choice_chip_style(core::AppTheme theme, bool selected, float font_size) {
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  ButtonStyle style;
  style.font_size = font_size;
  style.strong = selected;
  if (selected) {
    style.fill = row(PaletteRow::Accent);
    style.text_color = row(PaletteRow::OnAccentText);
    style.stroke_color = row(PaletteRow::AccentHover);
  } else {
    style.fill = row(is_dark(theme) ? PaletteRow::DeepPanel : PaletteRow::CardSurface);
    style.text_color = row(PaletteRow::MutedText);
    style.stroke_color = row(PaletteRow::Border);
  }
  return style;
}

Response choice_chip(toolkit::Context& context, std::string_view text, bool selected) {
  return ui::themed_text_button(text, choice_chip_style(effective_app_theme(context), selected, 13)).show(context);
}

Response serif_text_field(toolkit::Context& context, std::string_view id, float width, std::string& text) {
  const core::AppTheme theme = effective_app_theme(context);
  const FontSelection font = serif_font(context, 12.5f);
  return ui::centered_row(context, id, width, 28, font.font, font.size, text, 8, compact_text_field_style(theme));
}

bool collect_code_chars(std::string_view text, std::string& out, std::size_t limit) {
  std::size_t appended = 0;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9', upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z';
    if (!digit && !upper && !lower) continue;
    out.push_back(lower ? static_cast<char>(c - 'a' + 'A') : c);
    if (++appended == limit + 1) return false;
  }
  return true;
}

}  // namespace tolvarine::client::ui
