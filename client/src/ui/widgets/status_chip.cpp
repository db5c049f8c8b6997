/*
 * Draws a rounded label that can also act as a button and returns its response to the caller.
 */
#include "tolvarine/client/ui/widgets/status_chip.hpp"

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ui {

// The clickable flag decides the ink, the sense, the accent border and the hand cursor together. A
// chip that is not clickable still reports hover.
Response status_chip(toolkit::Context& context, std::string_view text, bool clickable) {
  constexpr float kTextSize = 12;
  const toolkit::Color ink = palette(context, clickable ? PaletteRow::BodyText : PaletteRow::MutedText);
  const toolkit::Point extent = text_extent(text, kTextSize);
  // The text gets 9 on either side, so a text 40 wide makes a chip of 58. The prefix keeps the id
  // apart from widgets keyed by the bare text, but two chips with equal text under one ImGui id
  // scope share an id.
  Response r = add_widget(std::string("status_chip") + std::string(text), {extent.x + 18, 20},
                          clickable ? Sense::Click : Sense::Hover);
  if (!clickable) r.clicked = false;
  if (r.visible && painter_visible()) {
    const bool lit = clickable && r.hovered;
    context.paint({toolkit::RectShape{r.rect,
                                      {10, 10, 10, 10},
                                      palette(context, PaletteRow::DeepPanel),
                                      {1, palette(context, lit ? PaletteRow::Accent : PaletteRow::Border)}}});
    if (!text.empty())
      context.paint({toolkit::TextShape{
          {(r.rect.left + r.rect.right - extent.x) / 2, (r.rect.top + r.rect.bottom - extent.y) / 2},
          std::string(text),
          kTextSize,
          ink}});
  }
  hand_cursor_if(clickable && r.hovered);
  return r;
}

}  // namespace tolvarine::client::ui
