#pragma once
// Erasing a read note with everything drawn for it: its head, the
// accidental in front of it, the fingerings that belong to it and the marks
// of its own (stem, flag, ledger lines, dots), each painted out and the page
// lines it covered drawn again. Companion ids are the main id followed by
// "+sign", "+fing" or "+part" and a running number.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/patch_engine/note_patches.hpp"
#include "tolvarine/score_reader/bars/hit_test.hpp"
#include "tolvarine/score_reader/page/products.hpp"

namespace tolvarine::core {

// What the note tools know of a page besides its reading.
struct PageItems {
  float aspect = 1;
  std::span<const score_reader::SymbolBox> accidentals;
  std::span<const LineSegment> segments;
  const score_reader::PageSymbolLists* lists = nullptr;
};

// The head points of every bar of the staff: the read heads (or those of the
// partial reading), then the points left out of the music, bar by bar.
std::vector<Point> staff_head_points(std::span<const score_reader::Measure> measures, std::uint64_t staff);

// A fingering's text as a digit: an optional "+" and decimal digits, capped
// at 9; any other text 0.
std::uint8_t fingering_digit(std::string_view text);

// Empty when the target is no note with a found head (or a clicked sign),
// or its staff or bar is not on the page. `erased_heads` are the heads that
// stored patches painted out already.
std::vector<ScorePatch> erase_whole_note(const score_reader::PageNotation& page, const PageItems& items,
                                         std::span<const Point> erased_heads, const NoteTarget& target,
                                         const std::string& patch_id);

}  // namespace tolvarine::core
