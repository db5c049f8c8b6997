#pragma once
// Lines where the engraver left out the staves of resting instruments: which
// part slot of the full layout each staff of such a line stands for, found by
// name (key phrases aside) or by clef, staff group by staff group, and taken
// only when exactly one assignment exists. Also the choice of the staff count
// the parts are laid out on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

using SlotGroup = std::pair<std::size_t, std::size_t>;  // half-open positions

// Equal word for word after lower-casing and turning , . ( ) into spaces;
// never for an empty first name.
bool part_names_equal(std::string_view a, std::string_view b);

// The name without "in <key>" ("Clarinet in Bb 1" -> "Clarinet 1"); the
// first "in" alone is looked at.
std::string strip_key_phrase(std::string_view name);

// The kind of a staff's clef: the first written clef of its read measures,
// else the clef of its first measure; none without measures.
std::optional<Clef> clef_class(const PageNotation& page, std::size_t staff);

// The part slots of the full layout and one line to fit onto them.
struct SlotFit {
  std::span<const PageNotation> pages;
  std::vector<std::vector<std::string>> slot_names;            // per slot
  std::vector<std::pair<std::size_t, std::size_t>> reference;  // per slot: (page, staff)
  std::size_t page = 0;
  std::vector<std::size_t> line;  // the line's staves, top to bottom

  bool name_equals_part(std::string_view name, std::size_t slot) const;
  bool name_matches_part(std::string_view name, std::size_t slot) const;
  bool staff_fits_slot(std::size_t position, std::size_t slot) const;
  bool group_fits_strict(SlotGroup line_group, SlotGroup slot_group) const;
  bool group_fits_lenient(SlotGroup line_group, SlotGroup slot_group) const;
};

using GroupTest = std::function<bool(std::size_t line_group, std::size_t slot_group)>;

// The ways to give every line group, in order, its own slot group, slot
// groups in increasing order: (m + 1) x (n + 1) counts capped at 2; cell
// [0][0] is the number of ways.
std::vector<std::vector<std::uint8_t>> count_line_embeddings(std::size_t line_groups, std::size_t slot_groups,
                                                             const GroupTest& fits);

// One line of fewer staves taken onto the layout: the slot of every staff.
struct LineOnLayout {
  std::size_t page = 0;
  std::vector<std::size_t> staves;  // top to bottom
  std::vector<std::size_t> slots;   // per staff
  std::size_t bars = 0;             // the line's bar total
};

// The layout of `staff_count` staves: its slots (names and reference staves)
// and staff groups, and the lines of fewer staves whose staves fit it in
// exactly one way.
struct HiddenLayout {
  SlotFit slots;
  std::vector<SlotGroup> groups;
  std::vector<LineOnLayout> lines;
};
HiddenLayout map_lines_to_layout(std::span<const PageNotation> pages, std::size_t staff_count);
std::vector<LineOnLayout> line_groups_to_layout(std::span<const PageNotation> pages, std::size_t staff_count);

// The clef of a staff with its line: the written clef of its first read bar
// that states one, else the clef of its first bar (line 0); none without bars.
std::optional<ClefOnLine> staff_clef(const PageNotation& page, std::size_t page_index, std::size_t staff);

// The pages with every line taken onto the layout given staves of its own
// for the parts it leaves out: bars without notes that carry the key, meter
// and length of the line's bars and the clef of their part (read as empty
// when nothing can be borrowed). Nothing when no line is taken in, so that
// the caller's pages stand.
std::optional<std::vector<PageNotation>> fill_hidden_staves(std::span<const PageNotation> pages);

// The bars of the lines that the layout of `staff_count` staves takes in.
std::size_t hidden_gain(std::span<const PageNotation> pages, std::size_t staff_count);

// Whether `candidate` may replace `chosen`: larger, and every line of that
// many staves holds as many bars on each staff.
bool layout_consistent(std::span<const PageNotation> pages, std::size_t chosen, std::size_t candidate);

// The staff count the parts are laid out on; none for a reading without bars.
std::optional<std::size_t> choose_staff_count(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
