#include "tolvarine/client/library/room_tile.hpp"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/text/fitted.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::library {
using toolkit::Context;
using ui::PaletteRow;

ui::Response activity_room_card(Context& context, std::string_view key, bool textured,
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

ui::Response activity_room_tile(Context& context, std::string_view key, std::uint64_t number,
                                const RoomTileTexts& texts) {
  return activity_room_card(context, key, false, [&]() -> std::optional<float> {
    std::optional<float> limit;
    const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float action_width = texts.action.empty() ? 0 : ui::text_extent(texts.action, 11).x;
    const std::string count = number > 0 ? std::to_string(number) : std::string();
    const float count_width = count.empty() ? 0 : ui::text_extent(count, 11).x + 14;
    const float text_width = std::max(20.0f, width - action_width - count_width - 12);
    ImGui::BeginGroup();
    (void)ui::text_label(context, ui::bidi_display_text(ui::fitted_text(texts.title, 13, text_width)).view(), 13,
                         ui::palette(context, PaletteRow::StrongText));
    if (!texts.detail.empty())
      (void)ui::text_label(context, ui::bidi_display_text(ui::fitted_text(texts.detail, 11, text_width)).view(), 11,
                           ui::palette(context, PaletteRow::MutedText));
    ImGui::EndGroup();
    const float bottom = ImGui::GetItemRectMax().y;
    const float mid = (at.y + bottom) / 2;
    float right = at.x + width;
    if (!texts.action.empty()) {
      right -= action_width;
      limit = right;
      ImGui::SetCursorScreenPos(ImVec2(right, mid - ui::text_extent(texts.action, 11).y / 2));
      (void)ui::text_label(context, texts.action, 11, ui::palette(context, PaletteRow::Accent));
    }
    if (!count.empty() && ui::painter_visible()) {
      // A green dot and the number, before the label.
      const float left = right - count_width;
      context.paint({toolkit::CircleShape{{left + 4, mid}, 3, ui::palette(context, PaletteRow::Green), {}}});
      const toolkit::Point extent = ui::text_extent(count, 11);
      context.paint(
          {toolkit::TextShape{{left + 10, mid - extent.y / 2}, count, 11, ui::palette(context, PaletteRow::Green)}});
    }
    ImGui::SetCursorScreenPos(ImVec2(at.x, bottom));
    ImGui::Dummy(ImVec2(width, 0));
    return limit;
  });
}

}  // namespace tolvarine::client::library
