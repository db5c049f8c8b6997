#pragma once
// Violin stamps in the markup document: placing one, storing it as one undo
// step, turning a bow mark over, changing a symbol within its family, and
// the bow tool's double click. Points are normalised, in the view.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// A new stamp with the stamp colour and size; it becomes the pressed item
// and the item the tool settings edit. Its id.
std::string place_violin_stamp(app::AppState& state, std::uint16_t page, core::Point pos, std::uint8_t symbol);
void store_violin_stamp(app::AppState& state, const core::ViolinStampData& stamp);
// Down-bow and up-bow swap; any other symbol, or no such stamp, gives false.
bool toggle_violin_stamp(app::AppState& state, std::string_view id);
// True when the symbol is of the stamp's family (written only when it
// changes); false for another family or no such stamp.
bool set_violin_stamp_symbol(app::AppState& state, std::string_view id, std::uint8_t symbol);
// The bow tool's double click at a point: an up-bow on empty paper, the
// first click's new stamp made an up-bow, or another bow mark turned once.
// The id it placed or changed.
std::optional<std::string> double_click_bow_stamp(app::AppState& state, std::uint16_t page, core::Point pos,
                                                  float page_width_px, float page_height_px, float scale);

}  // namespace tolvarine::client::tools
