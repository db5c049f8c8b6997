/*
 * Picks the bar that a beam group over two staves belongs to and builds the invisible rests with
 * which a staff is read again. Group heads are in page points while bars hold page fractions, so
 * bar edges are multiplied by the page width before the two are compared. Bar choice, start and
 * rests are all computed from the durations in the group, which `time_cross_staff_tuplets`
 * rewrites in place, so its retiming reaches only calls made after it.
 */
#include "scene/cross_staff_repair.hpp"

#include <algorithm>
#include <cmath>

#include "page/staff_systems.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

// `v & (v - 1)` clears the lowest set bit, so nothing is left when there was only one. Zero is
// ruled out, so a group without duration never counts as a plain length.
bool power_of_two(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

bool holds_all(const Measure& bar, std::span<const CrossStaffNote> group, float page_width) {
  const float from = bar.x0 * page_width, to = bar.x1 * page_width;
  // An empty group would pass here, so both callers turn it away first. The comparison is strict:
  // a head centred exactly on a bar's edge is not held by that bar.
  return std::all_of(group.begin(), group.end(), [&](const CrossStaffNote& n) {
    const float x = n.head.centre_x();
    return from < x && x < to;
  });
}

}  // namespace

std::vector<GroupNote> group_notes(std::span<const CrossStaffNote> group) {
  std::vector<GroupNote> out;
  for (const CrossStaffNote& n : group)
    out.push_back({n.staff, n.dur, n.head.x, n.head.width, n.head.y, n.head.height});
  return out;
}

std::optional<std::size_t> cross_staff_bar(std::span<const CrossStaffNote> group, std::uint64_t staff,
                                           std::uint32_t incoming_kind, std::span<const Measure> bars,
                                           float page_width) {
  if (std::none_of(group.begin(), group.end(), [&](const CrossStaffNote& n) { return n.staff == staff; }))
    return std::nullopt;
  Frac total{0, 1};
  for (const CrossStaffNote& n : group) total = frac_ops::add(total, n.dur);
  const bool plain = power_of_two(total.num) && power_of_two(total.den);
  // A total of 3/4 leaves 1 after the division by three and counts only under kind 1. A total of
  // 5/8 is neither plain nor dotted, so it needs a bar whose expected length is 5/8.
  const bool dotted = incoming_kind == 1 && total.num % 3 == 0 && power_of_two(total.num / 3) &&
                      power_of_two(total.den);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    // A group beamed across the whole bar adds up to the bar's length.
    const bool whole_bar = bars[b].expected && total == *bars[b].expected;
    if (!plain && !dotted && !whole_bar) continue;
    // `error()` may be read only when `music` holds no value, so that test has to come first.
    if (!bars[b].music && repairable_cross_staff(bars[b].music.error()) && holds_all(bars[b], group, page_width))
      return b;
  }
  return std::nullopt;
}

bool repairable_cross_staff(Culprit c) { return c == Culprit::DoesNotFill || c == Culprit::Tuplet; }

bool time_cross_staff_tuplets(std::vector<CrossStaffNote>& group, std::vector<TupletMark>& marks,
                              std::vector<std::size_t>& mark_staff, std::uint64_t staff, float space) {
  if (group.size() < 2) return false;
  // Front and back are taken as the leftmost and rightmost notes, so the group must arrive in x
  // order.
  const float from = group.front().head.x - space;
  const float to = group.back().head.x + group.back().head.width + space;
  std::vector<std::size_t> over;
  for (std::size_t m = 0; m < marks.size() && m < mark_staff.size(); ++m) {
    const TupletMark& t = marks[m];
    const bool of_group = std::any_of(group.begin(), group.end(),
                                      [&](const CrossStaffNote& n) { return n.staff == mark_staff[m]; });
    if (of_group && t.valid() && t.n >= 2 && from < t.cx && t.cx < to) over.push_back(m);
  }
  if (over.empty()) return false;
  // The numbers are dealt their notes from left to right, so they are put in x order first.
  base::sort_stable(over.begin(), over.end(), [&](std::size_t a, std::size_t b) { return marks[a].cx < marks[b].cx; });
  // Two triplet numbers over six notes match, 3 + 3; over seven notes they do not. The equality
  // also keeps `next + t.n - 1` inside the group in the loop below.
  std::size_t count = 0;
  for (std::size_t m : over) count += marks[m].n;
  // Every note of the group in a tuplet, and each number over its own notes.
  if (count != group.size()) return false;
  std::size_t next = 0;
  for (std::size_t m : over) {
    TupletMark& t = marks[m];
    const CrossStaffNote& first = group[next];
    const CrossStaffNote& last = group[next + t.n - 1];
    if (t.cx < first.head.x - space || t.cx > last.head.x + last.head.width + space) return false;
    // With m 2 and n 3 an eighth becomes 1/8 * 2/3 = 1/12, and three of them add up to a quarter.
    for (std::size_t k = next; k < next + t.n; ++k) group[k].dur = frac_ops::mul(group[k].dur, reduce_frac(t.m, t.n));
    // Once the span is a bracket, `stem_on_other_staffs_tuplet` passes over this number, since it
    // looks only at spans of kind Beam.
    t.span = {TupletSpan::Kind::Bracket, 0};
    t.from_x = first.head.x;
    t.to_x = last.head.x + last.head.width;
    mark_staff[m] = staff;
    next += t.n;
  }
  return true;
}

bool stem_on_other_staffs_tuplet(float x, float y, std::span<const TupletMark> marks,
                                 std::span<const std::size_t> mark_staff, std::uint64_t staff,
                                 std::span<const BeamBand> beams, std::span<const StemLine> strokes, float space) {
  for (std::size_t m = 0; m < marks.size() && m < mark_staff.size(); ++m) {
    const TupletMark& t = marks[m];
    if (mark_staff[m] == staff || t.span.kind != TupletSpan::Kind::Beam || t.span.beam >= beams.size()) continue;
    const BeamBand& b = beams[t.span.beam];
    for (const StemLine& k : strokes) {
      if (!(std::fabs(k.x - x) < 1.2f * space) || !(b.x0 - 0.5f <= k.x && k.x <= b.x1 + 0.5f)) continue;
      const float e = beam_height_at(b, k.x);
      // With y growing downward, a rising stem has its bottom at the head and its top at the beam,
      // and a hanging stem the reverse. Both ends must agree to within a space.
      const bool rises = std::fabs(k.bottom - y) < space && std::fabs(k.top - e) < space;
      const bool hangs = std::fabs(k.top - y) < space && std::fabs(k.bottom - e) < space;
      if (rises || hangs) return true;
    }
  }
  return false;
}

std::vector<StaffSymbol> value_items_for_other_staves(std::span<const CrossStaffNote> group, std::uint64_t staff) {
  return value_items_for_other_staves(group_notes(group), staff);
}

std::optional<std::size_t> upper_staff_bar(std::span<const CrossStaffNote> group, std::span<const Measure> page_bars,
                                           float page_width) {
  if (group.empty()) return std::nullopt;
  std::uint64_t upper = group.front().staff;
  // The smallest staff number in the group is taken as the upper staff.
  for (const CrossStaffNote& n : group) upper = std::min(upper, n.staff);
  for (std::size_t b = 0; b < page_bars.size(); ++b)
    if (page_bars[b].staff == upper && holds_all(page_bars[b], group, page_width)) return b;
  return std::nullopt;
}

std::optional<std::vector<StaffSymbol>> rests_under_upper_staff(std::span<const CrossStaffNote> group,
                                                                std::uint64_t staff, const Measure& upper_bar,
                                                                float upper_space, float page_width) {
  if (!upper_bar.music || !upper_bar.expected) return std::nullopt;
  const MeasureMusic& music = *upper_bar.music;
  std::vector<const CrossStaffNote*> in_order;
  for (const CrossStaffNote& n : group) in_order.push_back(&n);
  base::sort_stable(in_order.begin(), in_order.end(), [](const CrossStaffNote* a, const CrossStaffNote* b) {
    return a->head.centre_x() < b->head.centre_x();
  });
  // Heads and notes are paired by index, so the search stops at the shorter list.
  const std::size_t pairs = std::min(music.heads.size(), music.notes.size());
  Frac sum{0, 1};
  std::optional<Frac> start;
  for (const CrossStaffNote* n : in_order) {
    if (n->staff == upper_bar.staff)
      for (std::size_t h = 0; h < pairs && !start; ++h)
        if (std::fabs(n->head.centre_x() - music.heads[h].x * page_width) <= 0.3f * upper_space) {
          // The durations of the notes before this one lead back to the group's start: an onset of
          // 3/8 after a single eighth puts it at 3/8 - 1/8 = 1/4. An onset smaller than that sum
          // would place the start before the bar, so no rests are given.
          const Frac o = music.notes[h].onset;
          if (frac_ops::less(o, sum)) return std::nullopt;
          start = frac_ops::sub(o, sum);
        }
    if (start) break;
    sum = frac_ops::add(sum, n->dur);
  }
  if (!start) return std::nullopt;
  // This keeps the group's own order, not that of `in_order`, and `rests_around_run` takes its
  // first and last items as the ends of the run.
  const std::vector<GroupNote> items = group_notes(group);
  std::vector<StaffSymbol> rests = value_items_for_other_staves(items, staff);
  const auto around = rests_around_run(items, staff, *start, *upper_bar.expected, upper_bar.x0 * page_width,
                                       upper_bar.x1 * page_width);
  if (!around) return std::nullopt;
  rests.insert(rests.end(), around->begin(), around->end());
  return rests;
}

}  // namespace tolvarine::score_reader
