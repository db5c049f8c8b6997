/*
 * Lays out a card around caller-drawn content and returns its hit area. The content runs first,
 * inside narrowed window bounds, because the card's height follows from it; the outer rectangle is
 * then registered as an item, and its hover state drives the lift used to paint the background.
 */
#include "tolvarine/client/ui/cards/cards.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/ui/cards/shapes.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client::ui {

Response card_frame(toolkit::Context& context, CardKind kind, std::string_view key, bool textured,
                    const std::function<void()>& content) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  // The id also keys the hover animation, so cards under the same id stack need different keys.
  const ImGuiID id = window->GetID(key.data(), key.data() + key.size());
  const bool raised = kind == CardKind::Raised;
  const float mx = raised ? 18 : 16, my = raised ? 16 : 12;
  // Made before content() runs and given its shapes after it, once the size is known.
  BehindContent behind(context);

  const ImVec2 start = window->DC.CursorPos;
  const float width = ImGui::GetContentRegionAvail().x;
  const float saved_content = window->ContentRegionRect.Max.x, saved_work = window->WorkRect.Max.x;
  window->ContentRegionRect.Max.x = start.x + width - mx;
  // Never wider than the work area was; both limits are put back after the group, or later items
  // would stay narrowed.
  window->WorkRect.Max.x = std::min(saved_work, start.x + width - mx);
  ImGui::SetCursorScreenPos(ImVec2(start.x + mx, start.y + my));
  ImGui::BeginGroup();
  content();
  ImGui::EndGroup();
  window->ContentRegionRect.Max.x = saved_content;
  window->WorkRect.Max.x = saved_work;
  const ImVec2 inner_max = ImGui::GetItemRectMax();
  // Empty content still leaves both margins: an inset card is then 24 high.
  const ImRect outer(start, ImVec2(start.x + width, std::max(inner_max.y, start.y + my) + my));
  // Back to the corner, so that ItemSize advances the layout by the whole card rather than by its
  // content.
  ImGui::SetCursorScreenPos(start);
  ImGui::ItemSize(outer);
  Response r;
  r.id = id;
  r.rect = {outer.Min.x, outer.Min.y, outer.Max.x, outer.Max.y};
  r.visible = ImGui::ItemAdd(outer, id, nullptr, ImGuiItemFlags_NoNav);
  // Tests the rectangle itself, so the card stays hovered while the pointer is on a widget inside
  // it.
  r.hovered = ImGui::IsMouseHoveringRect(outer.Min, outer.Max, true) &&
              ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem | ImGuiHoveredFlags_ChildWindows);
  // Called even when nothing is painted, which keeps the animation up to date.
  const float lift = animate_bool(context, id, r.hovered, 0.12f);

  if (painter_visible()) {
    const core::AppTheme theme = effective_app_theme(context);
    auto shapes = raised ? raised_card_shapes(r.rect, lift, theme, 24)
                         : inset_card_shapes(r.rect, lift, theme, textured);
    behind.paint({toolkit::CompositeShape{std::move(shapes)}});
  }
  return r;
}

}  // namespace tolvarine::client::ui
