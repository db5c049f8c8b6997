#pragma once
// The repair of bars emptied by a beam shared with the neighbouring staff of
// a piano system: the staff is read again with invisible rests where the
// group's other notes stand, and, on the staff below the group's upper
// staff, rests that fill the bar before and after the group's run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "page/page_pass.hpp"
#include "scene/emptied_rests.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/cross_staff.hpp"

namespace tolvarine::score_reader {

// The group's notes as the rest builders take them, keyed by their staves.
std::vector<GroupNote> group_notes(std::span<const CrossStaffNote> group);

// The bar of the staff's reading a group belongs to: the group has a note on
// `staff`, its notes add up to a plain length (or three times one when the
// incoming state is of kind 1, or the bar's own length: a group beamed
// across the whole bar), and the first bar refused as not filling
// (or refused for a tuplet, `repairable_cross_staff`) whose range (page
// fractions times `page_width`) holds every note's centre
// strictly. None when the group does not qualify.
std::optional<std::size_t> cross_staff_bar(std::span<const CrossStaffNote> group, std::uint64_t staff,
                                           std::uint32_t incoming_kind, std::span<const Measure> bars,
                                           float page_width);

// A bar refused so that the cross-staff repair reads it again: it does not
// fill, or a tuplet's number over the group counts notes of the other staff.
bool repairable_cross_staff(Culprit c);

// A tuplet's number over a beam that joins two staves stands by one staff,
// but its notes stand on both: where the numbers (of any of the group's
// staves) standing over the group count its notes exactly, each taking the
// next of them in x order, those notes take the tuplet's value and each
// number becomes a bracket over its notes read on `staff` (`mark_staff` the
// staff of each of `marks`). Whether any did.
bool time_cross_staff_tuplets(std::vector<CrossStaffNote>& group, std::vector<TupletMark>& marks,
                              std::vector<std::size_t>& mark_staff, std::uint64_t staff, float space);

// Whether a head at (x, y) (points) has its stem on the beam of a tuplet
// number read for another staff than `staff` (`mark_staff` the staff of
// each of `marks`, `beams` the page's): a note of a tuplet beamed across
// the staves that no group timed, left at its plain value on this staff.
bool stem_on_other_staffs_tuplet(float x, float y, std::span<const TupletMark> marks,
                                 std::span<const std::size_t> mark_staff, std::uint64_t staff,
                                 std::span<const BeamBand> beams, std::span<const StemLine> strokes, float space);

// The first pass: a rest at every note of the group on another staff.
std::vector<StaffSymbol> value_items_for_other_staves(std::span<const CrossStaffNote> group, std::uint64_t staff);

// The second pass, for the staff right below the group's upper staff: from
// the upper staff's read bar that holds the group (`upper_bar`, with its
// expected length), where the group starts in the bar, and the rests that
// fill the bar around it; none when the bar or the start cannot be told.
std::optional<std::vector<StaffSymbol>> rests_under_upper_staff(std::span<const CrossStaffNote> group,
                                                                std::uint64_t staff, const Measure& upper_bar,
                                                                float upper_space, float page_width);

// The upper staff's bar holding every note of the group: the first of the
// page's bars of that staff whose range holds them all strictly.
std::optional<std::size_t> upper_staff_bar(std::span<const CrossStaffNote> group, std::span<const Measure> page_bars,
                                           float page_width);

}  // namespace tolvarine::score_reader
