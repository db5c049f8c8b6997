/*
 * Shows a small text popup beside a widget once the pointer has rested on it long enough, and
 * finds a place on the screen for popups. show_hover_text first asks hover_text_due, which keeps
 * the start of the rest in the context's memory under a key made from the widget's id. It then
 * wraps the text, passes the resulting size to place_hover_popup and opens the window. The placing
 * functions set the position of the next ImGui window, so they have to run before its Begin.
 */
#include "tolvarine/client/ui/widgets/hover_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

void place_hover_popup(const toolkit::Rect& widget, const std::string& name, toolkit::Point content) {
  const float top = widget.top - 4, bottom = widget.bottom + 4;
  const ImGuiWindow* last = ImGui::FindWindowByName(name.c_str());
  const ImGuiStyle& style = ImGui::GetStyle();
  // The popup's size: its content's within its padding and border (known
  // before the window is laid out, also in its first frame), else as large
  // as it was in its last frame.
  ImVec2 size = last ? last->Size : ImVec2(0, 0);
  if (content.x > 0 || content.y > 0)
    size = ImVec2(std::ceil(content.x + 2 * (style.WindowPadding.x + style.WindowBorderSize)) + 1,
                  std::ceil(content.y + 2 * (style.WindowPadding.y + style.WindowBorderSize)) + 1);
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  const float screen_top = screen->Pos.y, screen_bottom = screen->Pos.y + screen->Size.y;
  // A popup that would run past the screen's right edge ends at it.
  const float left = std::max(screen->Pos.x,
                              std::min(widget.left - 2, std::floor(screen->Pos.x + screen->Size.x - size.x)));
  // The popup goes above only if it would overrun the bottom and has room there; the pivot (0, 1)
  // makes the position its lower left corner. On a screen 600 high, a popup 40 high for a widget
  // from 560 to 580 would end at 624, so its lower edge is put at 556.
  if (bottom + size.y > screen_bottom && top - size.y >= screen_top)
    ImGui::SetNextWindowPos(ImVec2(left, top), ImGuiCond_Always, ImVec2(0, 1));
  else ImGui::SetNextWindowPos(ImVec2(left, bottom));
}

void place_popup_inside_screen(toolkit::Point at, const std::string& name) {
  const ImGuiWindow* last = ImGui::FindWindowByName(name.c_str());
  // Without an earlier frame the size counts as zero, and only the point itself is kept on the
  // screen. With a known width of 100, a popup at x 780 on a screen 800 wide moves to 700.
  const ImVec2 size = last ? last->Size : ImVec2(0, 0);
  const ImGuiViewport* screen = ImGui::GetMainViewport();
  const float x = std::max(screen->Pos.x, std::min(at.x, screen->Pos.x + screen->Size.x - size.x));
  const float y = std::max(screen->Pos.y, std::min(at.y, screen->Pos.y + screen->Size.y - size.y));
  ImGui::SetNextWindowPos(ImVec2(x, y));
}

bool hover_text_due(toolkit::Context& context, const Response& response) {
  struct Rest {
    double since = 0;
    // The last frame that saw the pointer rest here. -2 is next to no real frame, so the following
    // hover starts the wait anew.
    int frame = -2;
  };
  auto& rest = context.memory().data<Rest>(response.id ^ 0x7F4A7C15u);
  const int frame = ImGui::GetFrameCount();
  if (!response.hovered || ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
    rest.frame = -2;
    return false;
  }
  const double now = context.input().time;
  // A gap of a single frame restarts the wait. The current frame is accepted too, so that a second
  // call within it does not.
  if (rest.frame != frame - 1 && rest.frame != frame) rest.since = now;
  rest.frame = frame;
  const double delay = theme_spacing().tooltip_delay;
  const double waited = now - rest.since;
  if (waited < delay) {
    // A resting pointer brings no input to cause a new frame, so one is requested for the end of
    // the wait: 0.2 seconds into a delay of 0.5, it is asked for after 0.3.
    context.request_repaint_after(
        std::chrono::duration_cast<toolkit::Clock::duration>(std::chrono::duration<double>(delay - waited)));
    return false;
  }
  return true;
}

// Returns the very response it was given, by reference, so a caller that passes a temporary must
// not hold on to the result.
const Response& show_hover_text(toolkit::Context& context, const Response& response, std::string_view text,
                                HoverTextForm form) {
  if (!hover_text_due(context, response)) return response;
  const core::AppTheme theme = effective_app_theme(context);
  ImFont* serif = context.family(std::string(kSerif));
  const std::string name = "##hover_text" + std::to_string(response.id);
  const TextLines lines = wrap_text(text, form.size, form.max_width, serif);
  place_hover_popup(response.rect, name, lines.extent);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin(name.c_str(), nullptr, flags)) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Gives the auto-sized window the extent of the text that is painted over it.
    ImGui::Dummy(ImVec2(lines.extent.x, lines.extent.y));
    if (serif) ImGui::PushFont(serif);
    paint_lines(context, lines, {at.x, at.y}, form.size, palette(PaletteRow::StrongText, theme));
    if (serif) ImGui::PopFont();
  }
  // ImGui wants an End for each Begin, also for one that returned false.
  ImGui::End();
  return response;
}

const Response& disabled_hover_text(toolkit::Context& context, const Response& response, bool enabled,
                                    std::string_view text) {
  if (enabled) return response;
  // A disabled widget is not hovered in ImGui's sense; the pointer over it is.
  Response over = response;
  // Only the copy is changed: it keeps the id, so the rest is timed as for an enabled widget, and
  // the caller gets its own response back with hovered as it was.
  over.hovered = ImGui::IsMouseHoveringRect(ImVec2(response.rect.left, response.rect.top),
                                            ImVec2(response.rect.right, response.rect.bottom)) &&
                 ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  show_hover_text(context, over, text, kWideHoverText);
  return response;
}

// Reads what ImGui holds about the last item, so it must be called before another one is
// submitted. clicked is set as the button goes down, not on release, and visible is true even for
// a clipped item.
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
