#include "frame/page_additions/pieces.hpp"

#include <imgui.h>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::frame::pages {

toolkit::Rect text_line(toolkit::Context& context, std::string_view text, float size, toolkit::Color color) {
  const toolkit::Point extent = ui::text_extent(text, size);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(extent.x, extent.y));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, ui::faded(color)}});
  return {at.x, at.y, at.x + extent.x, at.y + extent.y};
}

void themed_separator(toolkit::Context& context) {
  const ui::Response r = ui::add_widget("##themed_separator", {ImGui::GetContentRegionAvail().x, 1}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const toolkit::Color border = ui::palette(ui::PaletteRow::Border, ui::effective_app_theme(context));
  context.paint({toolkit::RectShape{r.rect, {}, border, {}}});
}

void close_cross_button(toolkit::Context& context, bool& flag) {
  const ui::Response r = ui::add_widget("##close_cross", {34, 34}, ui::Sense::Click);
  if (r.clicked) flag = true;
  if (!r.visible || !ui::painter_visible()) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color muted = ui::palette(ui::PaletteRow::MutedText, theme);
  const toolkit::Point c = ui::center(r.rect);
  if (r.hovered) context.paint({toolkit::CircleShape{c, 17, ui::palette(ui::PaletteRow::Panel, theme), {}}});
  const float inset = 34 * 0.32f, half = 17 - inset;
  const toolkit::Stroke line{1.4f, ui::faded(muted)};
  context.paint({toolkit::LineShape{{c.x - half, c.y - half}, {c.x + half, c.y + half}, line}});
  context.paint({toolkit::LineShape{{c.x + half, c.y - half}, {c.x - half, c.y + half}, line}});
  ui::hand_cursor_if(r.hovered);
}

void space(float height) { ImGui::Dummy(ImVec2(0, height)); }

}  // namespace tolvarine::client::frame::pages
