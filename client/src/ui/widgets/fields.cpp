/*
 * Wraps the bidi one-line text field in this program's look and turns its outcome into an ordinary
 * Response. hinted_row runs centered_row first and then paints a hint over the empty field.
 * ImGui's last-item state carries the result between the field and the wrapper, so no other item
 * may come between them.
 */
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace tolvarine::client::ui {

void centre_next_item(float width) {
  // With 300 points free and an item of 200 the cursor moves by 50; an item too wide to centre
  // still gets 2.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(2.0f, (ImGui::GetContentRegionAvail().x - width) / 2));
}

ui::Response centered_row(toolkit::Context& context, std::string_view id, float width, float height, ImFont* font,
                          float size, std::string& text, float margin_x, const ui::TextFieldStyle& look) {
  // The one-line field of the bidi code: a right-to-left text is drawn in
  // display order, shaped, with its own caret and selection.
  ui::SearchFieldInputs in;
  in.font = font;
  in.size = size;
  in.width = width;
  in.height = height;
  in.margin_x = margin_x;
  // The two style variables and three colours pushed here are popped further down, so the counts
  // must match and the field must run this exactly once. One fill for all three states keeps
  // ImGui's hover and active shades out.
  in.style = [&look] {
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, look.rounding);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(look.fill));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(look.fill));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(look.fill));
  };
  ImGui::PushID(id.data(), id.data() + id.size());
  // Everything read below through ImGui::GetItem and IsItem calls refers to this field.
  const ui::SearchFieldResponse field = ui::bidi_search_field(context, in, text);
  // The field's editor is the last item.
  ui::Response r;
  r.changed = field.changed;
  r.id = ImGui::GetItemID();
  r.visible = true;
  r.hovered = field.hovered;
  r.focused = field.focused;
  r.lost_focus = ImGui::IsItemDeactivated();
  r.clicked = ImGui::IsItemClicked();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  r.rect = {a.x, a.y, b.x, b.y};
  ImGui::PopID();
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(2);
  // Painted last, because the stroke depends on the hover and focus just read; ImGui's own frame
  // border is set to 0 for that reason.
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
  // Tested after the field has run, so a first character typed this frame already hides the hint.
  if (text.empty() && !r.focused && !hint.empty() && ui::painter_visible()) {
    constexpr float kHintSize = 15;
    const ui::TextLines lines = ui::wrap_text(hint, kHintSize, 0);
    const float top = r.rect.top + (r.rect.height() - lines.extent.y) / 2;
    ui::paint_lines(context, lines, {r.rect.left + margin_x, top}, kHintSize, hint_color);
  }
  return r;
}

}  // namespace tolvarine::client::ui
