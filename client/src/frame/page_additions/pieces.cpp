/*
 * Page pieces that take their room from ImGui's layout first and paint on the toolkit context
 * afterwards, so the layout stays the same when nothing is painted.
 */
#include "frame/page_additions/pieces.hpp"

#include <imgui.h>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::frame::pages {

toolkit::Rect text_line(toolkit::Context& context, std::string_view text, float size, toolkit::Color color) {
  const toolkit::Point extent = ui::text_extent(text, size);
  // Read before Dummy, which moves the cursor past the text.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(extent.x, extent.y));
  // Unpainted text still returns its full rect: 40 by 12 at (10, 20) gives {10, 20, 50, 32}.
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, ui::faded(color)}});
  return {at.x, at.y, at.x + extent.x, at.y + extent.y};
}

void themed_separator(toolkit::Context& context) {
  const ui::Response r = ui::add_widget("##themed_separator", {ImGui::GetContentRegionAvail().x, 1}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const toolkit::Color border = ui::palette(context, ui::PaletteRow::Border);
  context.paint({toolkit::RectShape{r.rect, {}, border, {}}});
}

void close_cross_button(toolkit::Context& context, bool& flag) {
  // A click only raises the flag; without one it keeps its value, so the caller has to clear it.
  if (ui::close_cross_button(context, "##close_cross").clicked) flag = true;
}

}  // namespace tolvarine::client::frame::pages
