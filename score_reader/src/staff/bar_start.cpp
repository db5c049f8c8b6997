/*
 * Works out what is known of a bar before its chords are read, from the input alone and with no
 * state kept between bars. start_bar settles emptiness first, since the meter change test uses it,
 * then the clef and the expected length, and last the decision. The unpitched test returns before
 * the other marks are weighed, so its culprit wins over theirs.
 */
#include "staff/bar_start.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

namespace {

// A full-height line of the staff (a bar line drawn as a stroke) with lo < x < hi.
bool full_line_between(const BarStartInput& in, float lo, float hi) {
  const float s = in.geometry.space;
  return std::any_of(in.stems.begin(), in.stems.end(), [&](const StemLine& k) {
    return lo < k.x && k.x < hi && k.top <= in.geometry.top + 0.3f * s && k.bottom >= in.geometry.bottom - 0.3f * s;
  });
}

// A signature in the bar counts as a change when a stroke stands a little left of the bar's edge.
// The window stops 0.4 spaces short of that edge, so a line at the edge itself does not count:
// with 10 units to a space and the edge at 200, the stroke must lie between 185 and 196.
bool meter_changes(const BarStartInput& in, BarRange bar, bool empty) {
  const float s = in.geometry.space;
  for (const MeterMark& m : in.meters) {
    if (!bar.holds(m.x)) continue;
    if (full_line_between(in, bar.left - 1.5f * s, bar.left - 0.4f * s)) return true;
    if (bar.left <= in.geometry.x0 + s) {
      if (empty && full_line_between(in, bar.right - 1.5f * s, bar.right - 0.4f * s)) return true;
      if (in.carried_meter) {
        const std::optional<Frac> len = m.meter ? std::optional(m.meter->len) : std::nullopt;
        // A signature of no known meter has no length here and so differs from the carried one.
        if (len != in.carried_meter->len) return true;
      }
    }
  }
  return in.pending_meter_change;
}

std::optional<Clef> clef_in_force(std::span<const ClefMark> clefs, BarRange bar) {
  const ClefMark* before = nullptr;
  for (const ClefMark& c : clefs)
    if (c.x < bar.left + 0.01f) before = &c;
  // Marks come in symbol order, so `before` is the last one listed, not necessarily the rightmost.
  // If its kind is unknown, the first clef inside the bar answers instead, even when that answer
  // is none.
  if (before && before->clef) return before->clef;
  for (const ClefMark& c : clefs)
    if (bar.holds(c.x)) return c.clef;
  return std::nullopt;
}

}  // namespace

namespace {

// Whether a time signature inside the bar stands after all of its chords
// and rests: it is the next bar's (MuseScore sets a new meter before the
// start-repeat sign of the bar it opens, with no bar line of its own).
bool meter_opens_next_bar(const MeterMark& m, BarRange bar, std::span<const ChordEvent> events) {
  if (!bar.holds(m.x)) return false;
  bool before = false;
  for (const ChordEvent& e : events) {
    if (!bar.holds(e.x)) continue;
    if (e.x > m.x) return false;
    before = true;
  }
  // In a bar without events this is false, so the signature stays the bar's own.
  return before;
}

}  // namespace

const MeterMark* meter_mark_in_force(std::span<const MeterMark> meters, BarRange bar,
                                     std::span<const ChordEvent> events) {
  for (auto m = meters.rbegin(); m != meters.rend(); ++m)
    if (m->x < bar.right && !meter_opens_next_bar(*m, bar, events)) return &*m;
  return nullptr;
}

BarStart start_bar(const BarStartInput& in, BarRange bar) {
  BarStart b;
  b.empty = std::none_of(in.events.begin(), in.events.end(), [&](const ChordEvent& e) { return bar.holds(e.x); });
  b.meter_change = meter_changes(in, bar, b.empty);
  b.clef = clef_in_force(in.clefs, bar);
  if (const MeterMark* last = meter_mark_in_force(in.meters, bar, in.events)) {
    // A signature of no known meter leaves the length open; the carried meter is not used in its
    // place.
    if (last->meter) b.expected = last->meter->len;
  } else if (in.carried_meter) {
    b.expected = in.carried_meter->len;
  }

  const auto in_bar = [&](const CulpritMark& m) { return bar.holds(m.x); };
  // A bar of rests alone passes this test and goes on to the marks.
  if (in.unpitched) {
    const bool chord = std::any_of(in.events.begin(), in.events.end(),
                                   [&](const ChordEvent& e) { return !e.is_rest() && bar.holds(e.x); });
    const bool x_head = std::any_of(in.symbols.begin(), in.symbols.end(), [&](const StaffSymbol& s) {
      return s.symbol.kind == SymbolKind::XHead && bar.holds(s.centre_x());
    });
    if (chord || x_head || std::any_of(in.marks.begin(), in.marks.end(), in_bar)) {
      b.decision = BarStart::Decision::Refuse;
      b.culprit = Culprit::Unpitched;
      return b;
    }
  }
  const auto first = std::find_if(in.marks.begin(), in.marks.end(), in_bar);
  if (first == in.marks.end()) return b;
  b.culprit = first->culprit;
  b.culprit_x = first->x;
  // One major mark after a minor first one is enough to refuse the bar, yet the culprit reported
  // stays the first.
  const bool later_major = std::any_of(std::next(first), in.marks.end(),
                                       [&](const CulpritMark& m) { return in_bar(m) && !is_minor_culprit(m.culprit); });
  b.decision = is_minor_culprit(first->culprit) && !later_major ? BarStart::Decision::ReadFromCheckpoint
                                                                : BarStart::Decision::Refuse;
  return b;
}

}  // namespace tolvarine::score_reader
