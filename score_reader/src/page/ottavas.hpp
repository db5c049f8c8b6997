#pragma once
// Ottava marks (8va, 8vb, 15ma and their glyphs), the dashed line running
// right from them, whether they stand above a staff or below one, and that
// staff.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// 0 above ("va", "alta", ...), 1 below ("vb", "bassa", ...), 2 anything else.
std::uint8_t parse_ottava_suffix(std::string_view text);
// The staff a mark at height y stands beside: above it (side 0) or below it
// (side 1), within 12 spaces.
std::optional<std::size_t> staff_beside(const PagePass& pass, std::uint8_t side, float y, float x);
// How close a mark at height y from x_from to x_to comes to the staff and
// what stands on it.
float mark_clearance(const PagePass& pass, std::size_t staff, float y, float x_from, float x_to);

// The ottava lines of the pass's page (its staves, symbols and words filled).
std::vector<page::OttavaLine> find_ottavas(const PagePass& pass);

}  // namespace tolvarine::score_reader
