#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace tolvarine::client::screens {

void centre_next_item(float width) {
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(2.0f, (ImGui::GetContentRegionAvail().x - width) / 2));
}

ui::Response centered_row(toolkit::Context& context, std::string_view id, float width, float height, ImFont* font,
                          float size, std::string& text, float margin_x, const ui::TextFieldStyle& look) {
  if (font == nullptr) font = ImGui::GetFont();
  const float margin_y = std::max((height - size) / 2, 2.0f);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float window_scale = window->FontWindowScale;
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font->FontSize > 0 ? size / font->FontSize : 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(margin_x, margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(look.fill));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(look.fill));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(look.fill));
  ImGui::SetNextItemWidth(width);
  const std::string label = "##" + std::string(id);
  ui::Response r;
  r.changed = toolkit::edit_in_editor_form(text, [&](std::string& t) { return ImGui::InputText(label.c_str(), &t); });
  r.id = ImGui::GetItemID();
  r.visible = true;
  r.hovered = ImGui::IsItemHovered();
  r.focused = ImGui::IsItemActive();
  r.lost_focus = ImGui::IsItemDeactivated();
  r.clicked = ImGui::IsItemClicked();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  r.rect = {a.x, a.y, b.x, b.y};
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
  ImGui::SetWindowFontScale(window_scale);
  ImGui::PopFont();
  const toolkit::Stroke& outline = look.outline(r.hovered, r.focused);
  if (ui::painter_visible())
    context.paint(
        {toolkit::RectShape{r.rect, {look.rounding, look.rounding, look.rounding, look.rounding}, {}, outline}});
  return r;
}

ui::Response hinted_row(toolkit::Context& context, std::string_view id, float width, float height, std::string& text,
                        float margin_x, float text_size, std::string_view hint, toolkit::Color hint_color,
                        const ui::TextFieldStyle& look) {
  const ui::Response r = centered_row(context, id, width, height, nullptr, text_size, text, margin_x, look);
  if (text.empty() && !r.focused && !hint.empty() && ui::painter_visible()) {
    constexpr float kHintSize = 15;
    const ui::TextLines lines = ui::wrap_text(hint, kHintSize, 0);
    const float top = r.rect.top + (r.rect.height() - lines.extent.y) / 2;
    ui::paint_lines(context, lines, {r.rect.left + margin_x, top}, kHintSize, hint_color);
  }
  return r;
}

}  // namespace tolvarine::client::screens
