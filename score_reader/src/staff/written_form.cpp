/*
 * Adds to a read bar what its notes do not say: rests of several bars, and the meter, key and
 * clefs it is written in. read_multi_bar_rest_bar works on the outcome and can turn an Empty bar
 * into a reading. fill_written_form works on a reading, walks the staff's events inside the bar
 * once, and looks for separate clef changes only when the events do not share one clef.
 */
#include "staff/written_form.hpp"

#include <algorithm>

#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

// The whole list is walked and the last listed match wins, so the result depends on list order and
// not on the nearest x. Null means no clef stands to the left.
const ClefMark* clef_before(std::span<const ClefMark> clefs, float x) {
  const ClefMark* found = nullptr;
  for (const ClefMark& c : clefs)
    if (c.x < x) found = &c;
  return found;
}

bool on_a_line(const ClefMark& c) { return c.line_position >= 0 && c.line_position <= 8 && c.line_position % 2 == 0; }

std::uint8_t line_of(const ClefMark& c) { return static_cast<std::uint8_t>(c.line_position / 2 + 1); }

std::vector<ClefChange> clef_changes_of(const MeasureMusic& music, const WrittenContext& c) {
  // Heads and notes are paired by index, so unequal sizes rule out any answer.
  if (music.notes.empty() || music.heads.size() != music.notes.size()) return {};
  std::vector<std::pair<Frac, const ClefMark*>> entries;
  for (std::size_t i = 0; i < music.notes.size(); ++i) {
    // The factor brings head positions into the coordinates of the clef marks.
    const ClefMark* m = clef_before(c.clefs, music.heads[i].x * c.scale_x);
    if (!m) return {};
    entries.emplace_back(music.notes[i].onset, m);
  }
  base::sort_stable(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return static_cast<std::uint64_t>(a.first.num) * b.first.den <
           static_cast<std::uint64_t>(b.first.num) * a.first.den;
  });
  std::vector<std::pair<Frac, const ClefMark*>> out;
  for (const auto& e : entries) {
    // Repeats of the current clef collapse. Two clefs at one onset, or a return to an earlier clef
    // such as G, F, G, cannot be told as a simple sequence and give an empty list.
    if (!out.empty() && *out.back().second == *e.second) continue;
    if (!out.empty() && out.back().first == e.first) return {};
    if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return *o.second == *e.second; })) return {};
    out.push_back(e);
  }
  std::vector<ClefChange> changes;
  for (const auto& [onset, m] : out) {
    // One unreadable or off-line clef discards the whole list, so a partial one is never returned.
    if (!m->clef || !on_a_line(*m)) return {};
    changes.push_back({onset, {*m->clef, line_of(*m)}});
  }
  return changes;
}

}  // namespace

void read_multi_bar_rest_bar(MeasureOutcome& music, std::span<const MultiBarRest> rests, BarRange bar,
                             const std::optional<WrittenMeter>& meter) {
  std::vector<const MultiBarRest*> here;
  for (const MultiBarRest& r : rests)
    if (bar.holds(r.x)) here.push_back(&r);
  if (here.empty()) return;
  // A reading without notes is turned into Empty first, so that it passes the next test like a bar
  // that failed as Empty.
  if (music && music->notes.empty() && music->held.empty()) music = tl::unexpected(Culprit::Empty);
  if (music || music.error() != Culprit::Empty) return;
  // Missing counts also compare equal to each other, which is why the first count is still tested
  // below.
  for (std::size_t i = 1; i < here.size(); ++i)
    if (here[i]->count != here[i - 1]->count) return;
  if (!here[0]->count || !meter) return;
  MeasureMusic rest;
  // A count of 4 in 3/4 gives a length of 3.
  rest.length = frac_ops::mul(Frac{*here[0]->count, 1}, reduce_frac(meter->len.num, meter->len.den));
  music = std::move(rest);
}

void fill_written_form(MeasureMusic& music, const WrittenContext& c, BarRange bar,
                       const std::optional<WrittenMeter>& meter) {
  // The bar's events, walked where they stand among the staff's.
  const auto in_bar = [&](const ChordEvent& e) { return bar.holds(e.x); };
  const auto first_event = std::find_if(c.events.begin(), c.events.end(), in_bar);
  const bool any = first_event != c.events.end();
  Written& w = music.written;
  w.meter = meter;
  w.key.reset();
  // The key entry in force at x: the last one listed at or left of it.
  const auto key_at = [&](float x) {
    const KeyEntry* k = nullptr;
    for (const KeyEntry& e : c.keys)
      if (e.x <= x) k = &e;
    return k;
  };
  const auto same_key = [](const KeyEntry* a, const KeyEntry* b) {
    // Two missing entries count as the same key; a missing one and a present one do not.
    return a == b || (a && b && a->alterations == b->alterations);
  };
  // One walk tells whether the bar's events all stand in one key and under
  // one clef, ending where neither holds.
  const KeyEntry* first = any ? key_at(first_event->x) : nullptr;
  const ClefMark* clef = any ? clef_before(c.clefs, first_event->x) : nullptr;
  // Without events in the bar both start false and the loop does not run. A first event with no
  // clef before it makes `uniform` false at once.
  bool one_key = any, uniform = clef != nullptr;
  for (auto e = first_event; e != c.events.end() && (one_key || uniform); ++e) {
    if (!in_bar(*e)) continue;
    one_key = one_key && same_key(key_at(e->x), first);
    if (uniform) {
      const ClefMark* m = clef_before(c.clefs, e->x);
      uniform = m && *m == *clef;
    }
  }
  // Events that agree on having no key entry leave the key unset.
  if (one_key) w.key = first ? std::optional(first->alterations) : std::nullopt;
  w.clef.reset();
  if (uniform && clef->clef && on_a_line(*clef)) w.clef = ClefOnLine{*clef->clef, line_of(*clef)};
  if (w.steps.size() != music.notes.size() || w.held_steps.size() != music.held.size() ||
      w.tied_steps.size() != music.tied.size())
    w.complete = false;
  // A shared clef that is unreadable or off a line gives neither a clef nor changes.
  if (!w.clef && !uniform) w.clef_changes = clef_changes_of(music, c);
}

}  // namespace tolvarine::score_reader
