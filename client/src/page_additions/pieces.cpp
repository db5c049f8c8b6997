/*
 * Draws a line of text and a close cross into the ImGui layout for the page additions dialogs.
 */
#include "page_additions/pieces.hpp"

#include <imgui.h>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::page_additions::pages {

// The cursor is read before Dummy moves it past the reserved space. Space is taken and the
// rectangle returned even when nothing is painted, so the layout stays the same.
toolkit::Rect text_line(toolkit::Context& context, std::string_view text, float size, toolkit::Color color) {
  const toolkit::Point extent = ui::text_extent(text, size);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(extent.x, extent.y));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, ui::faded(color)}});
  return {at.x, at.y, at.x + extent.x, at.y + extent.y};
}

void close_cross_button(toolkit::Context& context, bool& flag) {
  if (ui::close_cross_button(context, "##close_cross").clicked) flag = true;
}

}  // namespace tolvarine::client::page_additions::pages
