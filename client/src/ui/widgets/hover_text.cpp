#include "tolvarine/client/ui/widgets/hover_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

void place_hover_popup(const toolkit::Rect& widget, const std::string& name) {
  const float left = widget.left - 2, top = widget.top - 4, bottom = widget.bottom + 4;
  const ImGuiWindow* last = ImGui::FindWindowByName(name.c_str());
  const float height = last ? last->Size.y : 0;
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  const float screen_top = screen->Pos.y, screen_bottom = screen->Pos.y + screen->Size.y;
  if (bottom + height > screen_bottom && top - height >= screen_top)
    ImGui::SetNextWindowPos(ImVec2(left, top), ImGuiCond_Always, ImVec2(0, 1));
  else ImGui::SetNextWindowPos(ImVec2(left, bottom));
}

bool hover_text_due(toolkit::Context& context, const Response& response) {
  struct Rest {
    double since = 0;
    int frame = -2;
  };
  auto& rest = context.memory().data<Rest>(response.id ^ 0x7F4A7C15u);
  const int frame = ImGui::GetFrameCount();
  if (!response.hovered || ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
    rest.frame = -2;
    return false;
  }
  const double now = context.input().time;
  if (rest.frame != frame - 1 && rest.frame != frame) rest.since = now;
  rest.frame = frame;
  const double delay = theme_spacing().tooltip_delay;
  const double waited = now - rest.since;
  if (waited < delay) {
    context.request_repaint_after(
        std::chrono::duration_cast<toolkit::Clock::duration>(std::chrono::duration<double>(delay - waited)));
    return false;
  }
  return true;
}

const Response& show_hover_text(toolkit::Context& context, const Response& response, std::string_view text,
                                HoverTextForm form) {
  if (!hover_text_due(context, response)) return response;
  const core::AppTheme theme = effective_app_theme(context);
  ImFont* serif = context.family(std::string(kSerif));
  const std::string name = "##hover_text" + std::to_string(response.id);
  place_hover_popup(response.rect, name);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin(name.c_str(), nullptr, flags)) {
    const TextLines lines = wrap_text(text, form.size, form.max_width, serif);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(lines.extent.x, lines.extent.y));
    if (serif) ImGui::PushFont(serif);
    paint_lines(context, lines, {at.x, at.y}, form.size, palette(PaletteRow::StrongText, theme));
    if (serif) ImGui::PopFont();
  }
  ImGui::End();
  return response;
}

const Response& disabled_hover_text(toolkit::Context& context, const Response& response, bool enabled,
                                    std::string_view text) {
  if (enabled) return response;
  // A disabled widget is not hovered in ImGui's sense; the pointer over it is.
  Response over = response;
  over.hovered = ImGui::IsMouseHoveringRect(ImVec2(response.rect.left, response.rect.top),
                                            ImVec2(response.rect.right, response.rect.bottom)) &&
                 ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  show_hover_text(context, over, text, kWideHoverText);
  return response;
}

Response last_item_response() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  Response r;
  r.id = g.LastItemData.ID;
  r.rect = {g.LastItemData.Rect.Min.x, g.LastItemData.Rect.Min.y, g.LastItemData.Rect.Max.x, g.LastItemData.Rect.Max.y};
  r.visible = true;
  r.hovered = ImGui::IsItemHovered();
  r.clicked = ImGui::IsItemClicked();
  return r;
}

}  // namespace tolvarine::client::ui
