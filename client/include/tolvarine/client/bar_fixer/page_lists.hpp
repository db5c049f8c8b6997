#pragma once
// What the inspector's Signs, Fonts and Lines tabs read of a page of the open
// score: the signs the reader could not name, the text boxes by font, the
// fonts with their roles, and the handles between neighbouring lines.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// The page lists of the inspector's tabs for a page of the open score, read
// again only when the document, the page or the stored corrections change;
// empty without a PDF.
const std::map<std::string, std::vector<base::Rect>>& page_glyph_boxes(app::AppState& state, std::uint64_t page);
const std::vector<core::FontRow>& page_font_rows(app::AppState& state, std::uint64_t page);
const std::vector<core::UnrecognisedGlyph>& page_unnamed_signs(app::AppState& state, std::uint64_t page);
// The join and split handles of a page of the reading, top to bottom.
std::vector<core::StaffGap> page_system_handles(const app::AppState& state, std::uint64_t page);

}  // namespace tolvarine::client::bar_fixer
