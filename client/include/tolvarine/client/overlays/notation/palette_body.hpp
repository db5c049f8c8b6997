#pragma once
// The body of the notation palette: the laid-out sections' boxes, headings
// and cells drawn at the current place of the GUI, each cell a button with
// the symbol's label as its hover text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/client/records/stamp_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/notation_palette.hpp"

namespace tolvarine::client::overlays {

// The palette's colours; without `themed` the fixed plain look is used.
struct PaletteLook {
  bool themed = false;
  toolkit::Color cell_fill, cell_hovered, frame_fill, selected_stroke, highlight, heading, stroke, glyph;
};

// "Recent" for the recent row (and any section above 12), else the group's
// name.
std::string_view notation_section_title(std::uint8_t section);

// Takes (2 × inset + the grid's width) × the content's height at the GUI's
// cursor; the layout's positions count from its top-left corner moved right
// by `inset`. The cell of `selected` is outlined. Sets `picked` when a cell
// is clicked and appends every cell as drawn to `cells`.
void notation_palette_body(toolkit::Context& context, const core::PaletteLayout& layout, float inset,
                           const PaletteLook& look, std::uint32_t base_id, std::optional<core::NotationSymbol> selected,
                           std::optional<core::NotationSymbol>& picked,
                           std::vector<records::NotationPaletteCell>& cells);

}  // namespace tolvarine::client::overlays
