#pragma once
// What one staff takes over from the staff it continues in the previous
// system (or on the previous page), and the page-level carry between pages.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "page/pass_records.hpp"
#include "pdf/vertical_lines.hpp"
#include "reading/bar_cover.hpp"
#include "scene/context.hpp"

namespace tolvarine::score_reader {

// Where staff i stands in its system: its position k among the system's n
// staves, its label, and, for a label, how many staves of the system before
// it carry the same label (j) and how many in all (c).
struct StaffPlace {
  std::size_t k = 0;
  std::size_t n = 0;
  std::optional<std::string> label;
  std::size_t j = 0;
  std::size_t c = 0;
};

// The place of staff i among `labels` (one per staff of the page) and
// `systems` (the system number of each staff); none for an index past them.
std::optional<StaffPlace> staff_place(std::span<const std::optional<std::string>> labels,
                                      std::span<const std::uint64_t> systems, std::size_t i);

// The entry of a previous-system list a staff continues: the one at its
// position when both systems have as many staves, otherwise for a label the
// first entry with that label (`first_by_label`, the notes still sounding)
// or the j-th of exactly c such entries (every other list); else none.
std::optional<std::size_t> matching_entry(std::span<const std::optional<std::string>> entry_labels,
                                          const StaffPlace& place, bool first_by_label);

// The notes still sounding where the staff this one continues ended on the
// system before (the first entry by label when the systems' staves differ):
// the staff's first bar takes up the ties that reach it, a tied head taking
// the pitch it continues. None when no entry matches or that staff's last
// bar was not read.
std::optional<std::vector<CarriedEnd>> continue_ties_across_systems(
    std::span<const Labelled<std::optional<std::vector<CarriedEnd>>>> open_notes, const StaffPlace& place);

// The grace notes the staff this one continues left after its last bar
// line (`graces`, their pitches in x order) open the staff's first bar, each
// before the note at the bar's start nearest it in pitch. A first bar not
// read, or with no note at its start, takes none.
void open_with_graces(std::vector<Measure>& bars, std::span<const std::uint8_t> graces);

// Whether a bar line closes the staff's right end: one within 1.5 spaces of
// its right edge that spans it (its top at most 0.3 space below the top
// line, its bottom at most 0.3 space above the bottom line). A staff without
// one ends in a bar the line break cuts. Inline: a page asks it of each of
// its strokes for each staff.
inline bool right_end_closed(const StaffLines& staff, std::span<const StemLine> bar_lines) {
  const float sp = staff.space;
  return std::any_of(bar_lines.begin(), bar_lines.end(), [&](const StemLine& l) {
    return std::fabs(l.x - staff.x1) <= 1.5f * sp && l.top <= staff.top + 0.3f * sp &&
           l.bottom >= staff.bottom - 0.3f * sp;
  });
}

// The pickup the first system of a page sets: the first read bar with an
// expected length decides, a pickup when its length is shorter than that.
std::optional<PickupRecord> opening_pickup(std::span<const Measure> bars);

// The start of a page: the tuplet flags take the page's tuplet numbers in
// (once set they stay set), and the previous-system lists move out of the
// context, every line-break entry marked as carried over the page turn.
struct PageCarry {
  std::vector<Labelled<std::optional<std::vector<CarriedEnd>>>> open_notes;
  std::vector<Labelled<StaffState>> staff_states;
  std::vector<Labelled<std::optional<MeasureMusic>>> last_bar_music;
  std::vector<LineBreakEntry> line_break_states;
  std::vector<Labelled<std::vector<std::uint8_t>>> graces_at_end;
  StaffState running_signature;  // kind 2 without a carried signature
  bool no_carried_signature = true;
};
PageCarry carry_into_page(ReadingContext& context, std::span<const std::uint8_t> tuplet_numbers);

}  // namespace tolvarine::score_reader
