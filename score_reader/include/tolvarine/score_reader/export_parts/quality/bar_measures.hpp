#pragma once
// The building blocks with which the export grades a bar: its neighbours on
// the page (bars of its staff, bars lined up with it on the other staves of
// its line, bars of its staff group), the orders of its notes and lists that
// follow them, and the articulation words each engraver's pages are trusted
// with. Everything here reads the reading and returns references into it or
// small new lists.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

using BarList = std::vector<const Measure*>;

// Every bar of the page on `bar`'s staff, `bar` itself included, in page order.
BarList same_staff_bars(const PageNotation& page, const Measure& bar);

// The bars of the other staves of line `system` that overlap `bar` by more
// than half of the wider of the two.
BarList aligned_bars_in_system(const PageNotation& page, const Measure& bar, std::uint64_t system);

// The widths of the read bars of the list, in list order.
std::vector<float> read_bar_widths(const BarList& bars);

// The list ordered by the distance of its left edges from `bar`'s, the
// nearest first; bars at one distance keep their order.
BarList sort_nearest_first(BarList bars, const Measure& bar);

// The written forms of the read bars with a key and a meter that lie over
// more than half of `bar` on the other staves of its staff groups: for every
// group holding its staff, in order, and every other staff of the group
// upward, that staff's first such bar. Taken one at a time, so that the
// caller stops at the first it can use.
class GroupPartners {
 public:
  GroupPartners(const PageNotation& page, const Measure& bar) : page_(page), bar_(bar) {}
  // The next written form, or null when there is none.
  const Written* next();

 private:
  const PageNotation& page_;
  const Measure& bar_;
  std::size_t group_ = 0;
  std::uint64_t staff_ = 0;
  bool in_group_ = false;
};

// Corrections of a whole bar (fields `page`, `staff`, `x0`) at `bar` of
// page `page`: the same page and staff, left edges closer than 0.0001.
template <class Entry>
std::vector<const Entry*> entries_at_bar(std::span<const Entry> entries, std::size_t page, const Measure& bar) {
  std::vector<const Entry*> out;
  for (const Entry& e : entries)
    if (e.page == page && e.staff == bar.staff && std::fabs(e.x0 - bar.x0) < 0.0001f) out.push_back(&e);
  return out;
}

// Corrections placed at a note head (fields `page`, `x`, `y`, `has_limit`,
// `limit_x`) on page `page`, in list order.
template <class Entry>
std::vector<const Entry*> entries_of_page(std::span<const Entry> entries, std::size_t page) {
  std::vector<const Entry*> out;
  for (const Entry& e : entries)
    if (e.page == page) out.push_back(&e);
  return out;
}

// Those that reach the point: at it (both coordinates closer than 0.0001),
// or on its height and reaching right past it up to their limit.
template <class Entry>
std::vector<const Entry*> entries_at_point(const std::vector<const Entry*>& entries, PagePoint point) {
  std::vector<const Entry*> out;
  for (const Entry* e : entries) {
    if (!(std::fabs(point.y - e->y) < 0.0001f)) continue;
    if (std::fabs(point.x - e->x) < 0.0001f || (e->has_limit && point.x > e->x && point.x < e->limit_x))
      out.push_back(e);
  }
  return out;
}

// Orders of a bar's notes as permutations (entry k names the note that goes
// to place k): by onset, then pitch; by onset, the longer first.
std::vector<std::size_t> order_notes_by_onset_and_pitch(std::span<const NoteEvent> notes);
std::vector<std::size_t> order_notes_by_onset_longest_first(std::span<const NoteEvent> notes);

// A list rearranged by a permutation built from it.
template <class T>
std::vector<T> permute_notes(std::span<const std::size_t> order, std::span<const T> list) {
  std::vector<T> out;
  out.reserve(order.size());
  for (std::size_t i : order) out.push_back(list[i]);
  return out;
}

// A list that runs beside the notes rearranged the same way; it may be
// shorter, and what it lacks is passed over.
template <class T>
std::vector<T> permute_beside(std::span<const std::size_t> order, std::span<const T> list) {
  std::vector<T> out;
  for (std::size_t i : order)
    if (i < list.size()) out.push_back(list[i]);
  return out;
}

// Whether the export keeps an articulation word read on a page of `engraver`.
bool articulation_allowed(Engraver engraver, std::string_view word);

}  // namespace tolvarine::score_reader
