/*
 * Places the notes of a bar on a time axis shared by all its staves. Notes and grace notes of the
 * bar's measures are gathered, sorted by beat and pitch, and appended to the caller's timeline,
 * with those that sound together joined in one event. New events go only to the end, so bars must
 * arrive with rising starts for the timeline to stay in order.
 */
#include "tolvarine/score_reader/play_order/timeline.hpp"

#include <algorithm>
#include <cmath>

#include "staff/grace_timing.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

double value_of(Frac f) { return static_cast<double>(f.num) / static_cast<double>(f.den); }

// Prefers the full music to the partial. The pointer leads into `m` and lasts no longer than it.
const MeasureMusic* music_of(const Measure& m) {
  if (m.music) return &*m.music;
  return m.partial ? &*m.partial : nullptr;
}

struct Item {
  double beat = 0;
  bool treble = false;
  std::uint8_t midi = 0;
};

}  // namespace

std::optional<Frac> bar_length(const ReadingBar& bar, const PageNotation& page) {
  std::vector<Frac> candidates;
  for (std::uint64_t i : bar.measures)
    if (i < page.measures.size())
      if (const MeasureMusic* music = music_of(page.measures[i])) candidates.push_back(music->length);
  for (std::uint64_t i : bar.measures)
    if (i < page.measures.size() && page.measures[i].expected) candidates.push_back(*page.measures[i].expected);
  std::optional<Frac> best;
  // The longest candidate wins, and on equal length the later one: 3/4 followed by 6/8 gives 6/8.
  for (Frac f : candidates)
    if (!best || !base::total_less(value_of(f), value_of(*best))) best = f;
  return best;
}

void bar_timeline_events(std::span<const Measure> measures, const ReadingBar& bar, double start,
                         std::vector<TimelineEvent>& timeline) {
  std::vector<Item> items;
  for (std::uint64_t i : bar.measures) {
    if (i >= measures.size()) continue;
    const Measure& m = measures[i];
    const MeasureMusic* music = music_of(m);
    if (!music) continue;
    const bool treble = m.clef == Clef::G;
    const auto [notes, graces] = realize_grace_notes(*music);
    // Onsets are fractions of a whole note and beats are quarters: onset 3/8 in a bar starting at
    // 8 falls on 9.5.
    for (const NoteEvent& n : notes) items.push_back({start + 4 * value_of(n.onset), treble, n.midi});
    for (const GraceTiming& g : graces) items.push_back({start + 4 * value_of(g.onset), treble, g.midi});
  }
  base::sort_stable(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (base::total_less(a.beat, b.beat)) return true;
    if (base::total_less(b.beat, a.beat)) return false;
    return a.midi < b.midi;
  });
  for (const Item& item : items) {
    if (!timeline.empty()) {
      TimelineEvent& last = timeline.back();
      // The tolerance absorbs rounding in the beats; the place is compared too, so notes of
      // different bars stay apart.
      if (std::fabs(last.beat - item.beat) <= 1e-6 && last.page == bar.page && last.system == bar.system &&
          last.bar == bar.bar) {
        const bool known = std::any_of(last.notes.begin(), last.notes.end(),
                                       [&](const auto& n) { return n.second == item.midi; });
        // A pitch found on two staves is kept once, with the staff flag of the first.
        if (!known) last.notes.push_back({item.treble, item.midi});
        continue;
      }
    }
    timeline.push_back({{{item.treble, item.midi}}, item.beat, item.beat, bar.page, bar.system, bar.bar, false});
  }
}

}  // namespace tolvarine::score_reader
