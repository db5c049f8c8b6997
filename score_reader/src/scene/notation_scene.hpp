#pragma once
// The notation scene of one page: its fingerings, the symbol lists of its
// staves, its tie style, its systems, every staff read and joined to the
// staff it continues, and the marks of the page. It reads and writes the
// context the document's reading carries from page to page.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "page/page_pass.hpp"
#include "scene/context.hpp"
#include "scene/staff_lists.hpp"
#include "staff/read_staff.hpp"
#include "tolvarine/score_reader/overrides/system_edits.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// A staff state as the context keeps it, from the meter a staff ended in:
// kind 0 a plain meter, 1 one grouped in threes, 2 none; the bar length in
// `second`, the value grouped in threes in `first`, the alla breve flag.
StaffState staff_state_of(const std::optional<WrittenMeter>& meter);
std::optional<WrittenMeter> meter_of(const StaffState& state);

// What holds for every staff of a page, worked out once before the staves
// are read.
struct PageStaffTables {
  StaffLists lists;
  std::vector<StaffGeometry> geometry;     // per staff
  std::vector<std::vector<float>> bar_xs;  // per staff, ascending
  std::vector<bool> borrowed;              // per staff: bar lines gained across a gap
  std::vector<std::uint64_t> systems;      // per staff
  std::vector<StemLine> strokes;           // the page's vertical strokes
  std::vector<BeamLine> beams;             // the page's beams
  std::vector<TupletMark> tuplets;         // the page's tuplet marks as the staff reader takes them
  std::vector<std::size_t> tuplet_staff;   // the staff of each
  TieStyle tie_style;
  bool merge_stems = false;
  bool short_beamed_stems = false;
  bool beam_option = false;
  bool shared_heads_of_one_value = false;
  bool stems_by_pitch = false;
  bool whole_rests_to_bar_end = false;  // see StaffReadArgs
  bool triplet_seen = false;
  bool sextuplet_seen = false;
  float width = 1, height = 1;
};

// The per-call values of one staff reading.
struct StaffCall {
  std::optional<WrittenMeter> incoming;
  std::optional<std::vector<CarriedEnd>> open_notes;
  PickupState pickup;
  PartialCounters* counters = nullptr;
  // The tuplet marks of the staff, when a reading replaces them.
  const std::vector<TupletMark>* tuplets = nullptr;
  std::span<const std::size_t> tuplet_staff;     // the staff of each of those, when they differ from the pass's
  std::span<const StaffSymbol> extra_symbols;    // rests the cross-staff repair adds
  std::span<const PagePoint> cross_staff_heads;  // the staff's heads under beams that join two staves
  // The symbols of the staff, when a reading replaces them.
  const std::vector<StaffSymbol>* symbols = nullptr;
  // The time signature starts its meter in the bar that holds it: a short
  // first bar there reads as a pickup.
  bool opening_meter = false;
  // A dot beside two heads a second apart is the one's on the line (the
  // staff read again for bars that do not fill).
  bool dots_to_line_heads = false;
  // A dot at a space head's height after it and the head on the line a
  // second from it set right against it is the left one's (read again so).
  bool dots_to_left_heads = false;
  // How the dots on a head two stems share are given (the staff read again
  // for bars that do not fill with the other ways).
  SharedHead shared_head = SharedHead::DotToLonger;
  // Where the staff's first phases are kept for its readings again (the
  // page's tables unchanged), if anywhere.
  StaffPreparations* preparations = nullptr;
  // A reading again for some bars alone (see StaffReadArgs::walk_until and
  // filled_bars_only).
  float walk_until = std::numeric_limits<float>::infinity();
  bool filled_bars_only = false;
};

// Reads staff `k` of the page with its own entries of the page's tables and
// the page-wide values. None when a table has no entry for it (a caller's
// mistake, which reads nothing rather than past a list).
std::optional<StaffReading> read_system_staff(std::size_t k, const PagePass& pass, const PageStaffTables& tables,
                                              const StaffCall& call);

// The tuplet marks of the pass as the staff reader takes them, with the
// staff of each.
void staff_tuplet_marks(const PagePass& pass, std::vector<TupletMark>& marks, std::vector<std::size_t>& staves);

// The scene of one page. A page without staves gives an empty reading and
// leaves the context as it was.
// `system_edits`: the user's splits and joins of this page's systems, applied
// to the staves' system numbers before the systems are used.
PageNotation build_notation_scene(const PagePass& pass, ReadingContext& context,
                                  std::span<const SystemEdit> system_edits = {});

}  // namespace tolvarine::score_reader
