#pragma once
// Ottava marks (8va, 8vb, 15ma and their glyphs), the dashed line running
// right from them, whether they stand above a staff or below one, and that
// staff.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// 0 above ("va", "alta", ...), 1 below ("vb", "bassa", ...), 2 anything else.
std::uint8_t parse_ottava_suffix(std::string_view text);
// An ottava's mark set as a word: its octaves, its direction (0 above, 1
// below, 2 unsaid: a bare "8") and where the mark ends, a suffix set as a
// word of its own just after the number ("8" "va") taken in.
struct OttavaWordMark {
  std::uint8_t octaves = 0;
  std::uint8_t dir = 2;
  float x1 = 0;
};
// The pass's word `i` read as an ottava's mark, if it is one.
std::optional<OttavaWordMark> ottava_word_mark(const PagePass& pass, std::size_t i);
// The staff a mark at height y stands beside: above it (side 0) or below it
// (side 1), within 12 spaces.
std::optional<std::size_t> staff_beside(const PagePass& pass, std::uint8_t side, float y, float x);
// How close a mark at height y from x_from to x_to comes to the staff and
// what stands on it.
float mark_clearance(const PagePass& pass, std::size_t staff, float y, float x_from, float x_to);

// The ottava lines of the pass's page (its staves, symbols and words
// filled), with those left running on at the page's end in `open`.
std::vector<page::OttavaLine> find_ottavas(const PagePass& pass, std::vector<page::OpenOttava>& open);
// The lines the last page left running on (`from_last_page`) go on over the
// staves in the same place of this page's first system, as over the next
// system on a page, and on from there: added to the pass's ottava lines,
// and to its open ones when they reach this page's end.
void continue_ottavas_over_page_turn(PagePass& pass, std::span<const page::OpenOttava> from_last_page);

}  // namespace tolvarine::score_reader
