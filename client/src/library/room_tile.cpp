#include "tolvarine/client/library/room_tile.hpp"

#include <imgui.h>

#include <functional>
#include <optional>
#include <string>

#include "tolvarine/client/ui/cards/cards.hpp"

namespace tolvarine::client::library {
using toolkit::Context;

ui::Response activity_room_tile(Context& context, std::string_view key, bool textured,
                                const std::function<std::optional<float>()>& content) {
  // Where the content's right-end control begins: the click stops short of
  // it.
  std::optional<float> limit;
  const ui::Response card = ui::inset_card(context, "activity_room" + std::string(key), textured,
                                           [&] { limit = content(); });
  toolkit::Rect hit = card.rect;
  if (limit && hit.right > *limit - 4) hit.right = *limit - 4;
  // The texts inside take the pointer's hover, so the tile's own click is
  // told from where the press and the release were.
  const std::string hit_key = "activity_room_hit" + std::string(key);
  const ImGuiIO& io = ImGui::GetIO();
  const auto inside = [&](ImVec2 p) {
    return p.x >= hit.left && p.x < hit.right && p.y >= hit.top && p.y < hit.bottom;
  };
  const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && inside(io.MousePos);
  ui::Response r;
  r.rect = hit;
  r.id = ImGui::GetID(hit_key.c_str());
  r.visible = card.visible;
  r.hovered = over;
  r.pressed = over && ImGui::IsMouseDown(ImGuiMouseButton_Left) && inside(io.MouseClickedPos[ImGuiMouseButton_Left]);
  r.clicked = over && ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
              inside(io.MouseClickedPos[ImGuiMouseButton_Left]);
  ui::hand_cursor_if(r.hovered);
  return r;
}

}  // namespace tolvarine::client::library
