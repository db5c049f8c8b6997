/*
 * Builds a dropdown from a pill-shaped button and an ImGui popup that lists pills and headings
 * under it. The button is drawn first and its click toggles the popup; when that is open, the rows
 * are laid out and a click on one becomes the returned index. The popup's open state lives in
 * ImGui under an id made from id_source, so that text must stay the same from frame to frame. The
 * selected row is the caller's to store.
 */
#include "tolvarine/client/ui/widgets/dropdown.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/chevron.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"

namespace tolvarine::client::ui {

using toolkit::Point;

float dropdown_button_width(const std::optional<std::string>& prefix, std::string_view text, float min_width) {
  // The text starts 16 points in, or 6 after the prefix. With a prefix 40 wide and a text 50 wide,
  // x0 is 62 and the width 62 + 50 + 38 = 150, unless min_width is larger.
  const float x0 = prefix ? 16 + text_extent(*prefix, 11.5f).x + 6 : 16;
  return std::max(min_width, x0 + text_extent(text, 13).x + 12 + 18 + 8);
}

Response dropdown_button(toolkit::Context& context, std::string_view id_source,
                         const std::optional<std::string>& prefix, std::string_view text, bool open, float min_width) {
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  const Point prefix_extent = prefix ? text_extent(*prefix, 11.5f) : Point{};
  const Point text_size = text_extent(text, 13);
  const float x0 = prefix ? 16 + prefix_extent.x + 6 : 16;
  Response r = add_widget(id_source, {dropdown_button_width(prefix, text, min_width), 34}, Sense::Click);
  if (!r.visible) return r;
  // An open list keeps the toolkit from hovering what lies beside it; a
  // click on the button counts all the same (it closes that list and acts).
  sense_beside_popup(r);
  hand_cursor_if(r.hovered);
  if (!painter_visible()) return r;
  const bool lit = r.hovered || open;
  const toolkit::Rect& b = r.rect;
  context.paint({toolkit::RectShape{b,
                                    {17, 17, 17, 17},
                                    row(lit ? PaletteRow::Panel : PaletteRow::CardSurface),
                                    {1, row(lit ? PaletteRow::Accent : PaletteRow::Border)}}});
  const float cy = (b.top + b.bottom) / 2;
  if (prefix)
    context.paint(
        {toolkit::TextShape{{b.left + 16, cy - prefix_extent.y / 2}, *prefix, 11.5f, row(PaletteRow::MutedText)}});
  // Uses the same x0 and end margins as dropdown_button_width: a button 150 wide with x0 at 62
  // leaves 62 for a text of 50. Only a rect narrower than that sum leads to clipping.
  const float room = b.right - 18 - 8 - (b.left + x0);
  if (!text.empty()) {
    toolkit::Shape shape{toolkit::TextShape{{b.left + x0, cy - text_size.y / 2},
                                            std::string(text),
                                            13,
                                            row(open ? PaletteRow::Accent : PaletteRow::StrongText)}};
    if (text_size.x > room) context.paint_clipped(std::move(shape), {b.left + x0, b.top, b.left + x0 + room, b.bottom});
    else context.paint(std::move(shape));
  }
  ui::paint_chevron(context, {b.right - 17, cy}, open, row(PaletteRow::Accent));
  return r;
}

namespace detail {

std::optional<std::size_t> run_dropdown(toolkit::Context& context, std::string_view id_source,
                                        const std::optional<std::string>& prefix, std::string_view button_text,
                                        float min_width, const std::vector<DropdownRow>& rows, bool keep_open) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const std::string popup_name = std::string("##dropdown_list_") + std::string(id_source);
  // Worked out in the parent window, whose id stack goes into the hash; inside the popup the same
  // name would give another id.
  const ImGuiID popup_id = window->GetID(popup_name.c_str());
  // The open state is read before this frame's click is handled, so the button's look follows a
  // toggle one frame later.
  const Response button = dropdown_button(context, id_source, prefix, button_text,
                                          ImGui::IsPopupOpen(popup_id, ImGuiPopupFlags_None), min_width);
  const bool open = toggle_popup_on_click(context, popup_id, button);
  std::optional<std::size_t> chosen;
  if (!open) return chosen;
  const ImGuiStyle& style = ImGui::GetStyle();
  const float width = button.rect.width();
  ImGui::SetNextWindowPos(ImVec2(button.rect.left, button.rect.bottom));
  // With padding that is not negative this comes to the button's width but at least 160: a button
  // of 120 gives 160, one of 200 gives 200.
  const float inner = std::max(width - 2 * style.WindowPadding.x, std::max(width, 160.0f));
  ImGui::SetNextWindowContentSize(ImVec2(inner, 0));
  if (ImGui::BeginPopupEx(popup_id, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove)) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
    float height = 0;
    // A heading is its gap, one spacing and its text area, 28 in all, the same as a pill; the last
    // 2 is the spacing after each row. One heading and two pills give 90, less the trailing 2, so
    // 88. Past 320 the child scrolls.
    for (const auto& row : rows) height += (row.heading ? 8 + 2 + 18 : 28) + 2;
    height = std::max(0.0f, height - 2);
    ImGui::BeginChild("##rows", ImVec2(inner, std::min(height, 320.0f)), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Keeps rows with equal texts apart. The index counts headings as well, and so does the
      // returned one.
      ImGui::PushID(static_cast<int>(i));
      if (rows[i].heading) {
        ui::section_heading(context, rows[i].text);
      } else if (ui::labelled_pill(context, rows[i].text, rows[i].selected).clicked) {
        chosen = i;
      }
      ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    // A release on the button is left out because toggle_popup_on_click already deals with it;
    // otherwise the click that opens the list would close it at once.
    const bool elsewhere = ImGui::IsMouseReleased(ImGuiMouseButton_Left) && !button.hovered;
    // A choice closes the list, except in the multi-pick form, where the
    // list is kept (closing it and putting it back would show it anew).
    const bool kept = chosen && keep_open;
    if (!kept && (escape || elsewhere || chosen)) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  // The button was painted before the choice was known, so another frame is needed to show what
  // the caller makes of it.
  if (chosen) context.request_repaint();
  return chosen;
}

}  // namespace detail
}  // namespace tolvarine::client::ui
