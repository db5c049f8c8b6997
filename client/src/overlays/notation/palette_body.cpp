/*
 * Paints the notation palette from a finished layout and makes each of its cells clickable.
 * notation_palette_body reserves the whole area, then paints boxes, headers and cells in that
 * order, so that later shapes lie on top of earlier ones. A click goes out through `picked`, and
 * every cell drawn is appended to `cells` with its screen rectangle, which the caller can keep for
 * later use. Each colour comes from the given look when it is themed and from a fixed set
 * otherwise.
 */
#include "tolvarine/client/overlays/notation/palette_body.hpp"

#include <imgui.h>

#include <string>

#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::overlays {
namespace {

using toolkit::rgb;

base::Rect moved(base::Rect r, base::Point by) {
  return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

toolkit::CornerRadius corners(float r) { return {r, r, r, r}; }

}  // namespace

// Sections up to 12 take their name from the symbol groups; 13 and above are titled "Recent".
std::string_view notation_section_title(std::uint8_t section) {
  return section > 12 ? "Recent" : core::notation_group_name(section);
}

void notation_palette_body(toolkit::Context& context, const core::PaletteLayout& layout, float inset,
                           const PaletteLook& look, std::uint32_t base_id, std::optional<core::NotationSymbol> selected,
                           std::optional<core::NotationSymbol>& picked,
                           std::vector<records::NotationPaletteCell>& cells) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(2 * inset + layout.grid_width, layout.content_height);
  // Reserves the full size, so that a scrolling parent knows how far it can scroll; everything
  // below is placed by absolute position.
  ImGui::Dummy(size);
  // When the area is wholly clipped nothing is painted, `picked` is untouched and no cells are
  // appended.
  if (!ImGui::IsItemVisible()) return;
  const base::Point origin{at.x + inset, at.y};
  const bool themed = look.themed;
  for (const core::PaletteHeader& box : layout.boxes) {
    context.paint({toolkit::RectShape{moved(box.rect, origin),
                                      corners(6),
                                      themed ? look.frame_fill : rgb(64, 46, 24),
                                      {1, themed ? look.stroke : rgb(180, 118, 58)}}});
  }
  const float text_size = 13;
  for (const core::PaletteHeader& h : layout.headers) {
    const base::Rect r = moved(h.rect, origin);
    const toolkit::Color colour = h.section == 0 ? (themed ? look.highlight : rgb(232, 182, 101))
                                                 : (themed ? look.heading : rgb(150, 142, 132));
    const std::string title(notation_section_title(h.section));
    const toolkit::TextLayout text = context.lay_out_text(title, text_size);
    // Centres the text in its row, allowing for the offset of its own top: a row from 0 to 20 with
    // a text height of 12 and a top of 2 gives 10 - 6 - 2 = 2.
    const float y = (r.top + r.bottom) / 2 - text.layout.height() / 2 - text.layout.top;
    context.paint({toolkit::TextShape{{r.left, y}, title, text_size, colour}});
  }
  // Placing the cells moves the cursor. It is put back at the end so that the caller's next item
  // follows the reserved area, not the last cell.
  const ImVec2 kept = ImGui::GetCursorScreenPos();
  for (const core::PaletteCell& cell : layout.cells) {
    const base::Rect r = moved(cell.rect, origin);
    const std::uint8_t section = cell.recent ? core::kRecentSection : core::notation_symbol_info(cell.symbol).group;
    // A symbol can stand both among the recent ones and in its own group, so the section is part
    // of the id; without it the two buttons would clash.
    ImGui::PushID(static_cast<int>(base_id));
    ImGui::PushID(static_cast<int>(cell.symbol));
    ImGui::PushID(section);
    ImGui::SetCursorScreenPos(ImVec2(r.left, r.top));
    const bool clicked = ImGui::InvisibleButton("cell", ImVec2(r.width(), r.height()));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
    // An empty selection matches no cell; a set one marks every cell with that symbol, the recent
    // one included.
    const bool is_selected = selected == cell.symbol;
    toolkit::Stroke stroke;
    if (is_selected) stroke = {1.5f, themed ? look.selected_stroke : rgb(210, 160, 92)};
    else if (themed) stroke = {1, look.stroke};
    const toolkit::Color fill = themed ? (hovered ? look.cell_hovered : look.cell_fill)
                                       : (hovered ? rgb(38, 26, 14) : rgb(32, 27, 23));
    context.paint({toolkit::RectShape{r, corners(4), fill, stroke}});
    const toolkit::Color glyph = themed ? (hovered ? look.highlight : look.glyph)
                                        : (hovered ? rgb(255, 201, 120) : rgb(237, 228, 214));
    paint::notation_glyph_fitted(context, nullptr, r, cell.symbol, glyph);
    if (hovered) ImGui::SetTooltip("%s", std::string(core::notation_symbol_info(cell.symbol).label).c_str());
    if (clicked) picked = cell.symbol;
    cells.push_back({r, cell.symbol, section});
  }
  ImGui::SetCursorScreenPos(kept);
}

}  // namespace tolvarine::client::overlays
