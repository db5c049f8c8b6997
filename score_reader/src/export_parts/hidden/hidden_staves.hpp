#pragma once
// Systems where the engraver left out the staves of resting instruments:
// which staff of the nearest full system each staff of such a short system
// stands for, found by name (key words aside) or by clef, unit by unit (a
// staff group is one unit), and taken only when exactly one assignment
// exists; the staves added for the parts it leaves out. Also the choice of
// the staff count of a full system, which the parts are laid out on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_names.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

using SlotGroup = std::pair<std::size_t, std::size_t>;  // half-open positions

// The name without "in <key>" ("Clarinet in Bb 1" -> "Clarinet 1"); the
// first "in" alone is looked at.
std::string strip_key_words(std::string_view name);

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

// One system of one page: its staff indexes ordered by `top`, and the page.
struct PageSystem {
  std::vector<std::size_t> staves;
  std::size_t page = 0;
};

// Every page's systems, pages in order, systems by ascending `system` number.
std::vector<PageSystem> systems_of_pages(std::span<const PageNotation> pages);

// The systems (indexes into `systems`) of exactly `part_count` staves, or of
// fewer but at least one, that hold a bar on some staff.
std::vector<std::size_t> full_systems(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                      std::size_t part_count);
std::vector<std::size_t> short_systems(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                       std::size_t part_count);

// The system's positions as units, in order: a staff group of the page that
// starts at a position and whose last staff stands where the complete group
// would end covers that many positions; every other position is a unit alone.
std::vector<SlotGroup> staff_units(const PageNotation& page, const PageSystem& system);

// A short system placed on a full one: per position of the reference system,
// the staff of the short system that stands for it, if any.
struct HiddenStaffMatch {
  std::vector<std::optional<std::size_t>> slots;
  std::size_t short_system = 0;
  std::size_t reference_system = 0;
};

// The short systems whose units match the units of their reference system
// (the nearest full system before, else after) in exactly one way; a short
// system that is one half of a system read as two gets none.
std::vector<HiddenStaffMatch> match_hidden_staves(std::span<const PageNotation> pages,
                                                  std::span<const PageSystem> systems, std::size_t part_count);

// The bar lines of a system's first staff: the left edge of every bar and the
// right edge of the last.
std::vector<float> barline_positions(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                     std::size_t system);

// Two short systems of one page, together no more staves than the parts,
// whose bar lines agree: one system whose staves were read as two.
bool same_barlines(std::span<const PageNotation> pages, std::span<const PageSystem> systems, std::size_t a,
                   std::size_t b, std::size_t part_count);

// The clef of a staff with its line: the written clef of its first read bar
// that states one, else the clef of its first bar (line 0); none without bars.
std::optional<ClefOnLine> staff_clef(const PageNotation& page, std::size_t page_index, std::size_t staff);

// The pages with every matched short system given staves of its own for the
// parts it leaves out: bars without notes that carry the key, meter and
// length of the system's bars and the clef of their part (read as empty when
// nothing can be borrowed). Nothing when no system is matched, so that the
// caller's pages stand.
std::optional<std::vector<PageNotation>> fill_hidden_staves(std::span<const PageNotation> pages);

// The bars of the staves of the short systems that a part count of
// `part_count` would match.
std::size_t count_hidden_staff_bars(std::span<const PageNotation> pages, std::size_t part_count);

// Whether the larger staff count `candidate` may replace `current`: every
// system of that many staves holds as many bars on each staff.
bool full_system_candidate(std::size_t candidate, std::size_t current, std::span<const PageNotation> pages);

// The larger staff count whose score (its bar total plus the bars of the
// short systems it matches) is highest and above `current_score`, the
// smaller count on equal scores: (score, count); none when no count qualifies.
std::optional<std::pair<std::size_t, std::size_t>> best_full_system_count(
    const std::map<std::size_t, std::size_t>& bar_totals, std::size_t current, std::size_t current_score,
    std::span<const PageNotation> pages);

// The staff count the parts are laid out on; none for a reading without bars.
std::optional<std::size_t> choose_staff_count(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader
