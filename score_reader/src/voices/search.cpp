/*
 * Searches depth first for ways to share a bar's items among a few voices. The items are sorted by
 * x, the VoiceSearch constructor works out their columns once, and search_voices then places one
 * item per level of recursion, trying the open voices and one new one. The slots and placements
 * are shared by all levels, so each level undoes its own change before the next try. Full
 * placements are turned into note events, and those that sound the same are kept once.
 */
#include "voices/search.hpp"

#include <algorithm>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

namespace f = frac_ops;

VoiceDirection direction_of(const VoiceItem& item) {
  if (is_rest(item) || !item.up) return VoiceDirection::Any;
  return *item.up ? VoiceDirection::Up : VoiceDirection::Down;
}

// The onset of p agrees with the x order of the items placed before it: an
// item within hw starts with it, one more than 3.2 hw left of it earlier,
// any other one no later.
bool consistent(const VoiceSearch& s, std::size_t index, Frac onset) {
  // With the items in three clean runs, the latest start of each run's prefix stands for the whole
  // run, so only the item's own column is walked.
  if (s.ordered[index]) {
    auto starts_after = [&](std::size_t end) {  // an item before `end` starts after `onset`
      if (end == 0 || !s.latest[end - 1]) return false;
      return compare_frac(s.placed[*s.latest[end - 1]].onset, onset) > 0;
    };
    const std::size_t a = s.far_end[index], b = s.column_start[index];
    if (a > 0 && s.latest[a - 1] && compare_frac(s.placed[*s.latest[a - 1]].onset, onset) >= 0) return false;
    if (starts_after(b)) return false;
    // Whole rests are skipped because they are placed at onset 0 wherever they are drawn.
    for (std::size_t i = b; i < index; ++i)
      if (!is_whole_rest(*s.items[i]) && !(s.placed[i].onset == onset)) return false;
    return true;
  }
  // The slow way, item by item. A NaN distance fails both width tests and falls to the last
  // branch, which only asks that the earlier item start no later.
  const float x = s.items[index]->x;
  for (std::size_t i = 0; i < index; ++i) {
    if (is_whole_rest(*s.items[i])) continue;
    const float diff = x - s.items[i]->x;
    const int c = compare_frac(s.placed[i].onset, onset);
    if (diff < s.hw) {
      if (!(s.placed[i].onset == onset)) return false;
    } else if (diff > 3.2f * s.hw) {
      if (c >= 0) return false;
    } else if (c > 0) {
      return false;
    }
  }
  return true;
}

// Records item `index` at `onset` and the latest start up to it.
void place(VoiceSearch& s, std::size_t index, std::size_t voice, Frac onset) {
  // Builds on the entry of the item before, so items must be placed in index order. Nothing has to
  // be reset on the way back: a new try overwrites its entry before a deeper level reads it.
  s.placed[index] = {voice, onset};
  std::optional<std::size_t> latest = index > 0 ? s.latest[index - 1] : std::nullopt;
  if (!is_whole_rest(*s.items[index]) && (!latest || compare_frac(onset, s.placed[*latest].onset) > 0)) latest = index;
  s.latest[index] = latest;
}

}  // namespace

VoiceSearch::VoiceSearch(VoiceItems sorted_items, Frac expected_length, float half_space, std::size_t voices)
    : items(std::move(sorted_items)), expected(expected_length), hw(half_space), max_voices(voices) {
  const std::size_t n = items.size();
  placed.resize(n);
  latest.resize(n);
  far_end.resize(n), column_start.resize(n), ordered.resize(n);
  for (std::size_t p = 0; p < n; ++p) {
    // Runs of far (0), middle (1) and same-column (2) items, in this order.
    int run = 0;
    bool fits = true;
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < p; ++i) {
      const float diff = items[p]->x - items[i]->x;
      // With hw 2, an item 1 to the left is in the same column (2), one 5 to the left is in the
      // middle (1), and one 7 to the left is far (0), being beyond 6.4.
      const int kind = diff < hw ? 2 : diff > 3.2f * hw ? 0 : 1;
      if (kind < run) fits = false;
      run = kind;
      if (kind == 0) a = i + 1;
      if (kind <= 1) b = i + 1;
    }
    far_end[p] = a, column_start[p] = b, ordered[p] = fits;
  }
  slots.reserve(max_voices + 1);
}

void search_voices(VoiceSearch& s, std::size_t index) {
  ++s.steps;
  if (s.over_step_limit() || s.solutions.size() > kVoiceSearchSolutionLimit) return;
  if (index == s.items.size()) {
    // Each open voice must fill the bar exactly. A bar without items has no open voice and gives
    // one empty solution.
    for (const VoiceSlot& slot : s.slots)
      if (!(slot.end == s.expected)) return;
    s.solutions.push_back(s.placed);
    return;
  }
  const VoiceItem& p = *s.items[index];
  const VoiceDirection d = direction_of(p);
  // At most one unused voice is tried, so voices are numbered in order of first use and the same
  // split is not found again with its voices swapped. The first item always goes to voice 0.
  const std::size_t tries = std::min(s.slots.size() + 1, s.max_voices);
  for (std::size_t c = 0; c < tries; ++c) {
    if (c == s.slots.size()) s.slots.push_back({std::nullopt, Frac{0, 1}, VoiceDirection::Any});
    VoiceSlot& slot = s.slots[c];
    const bool same_column = slot.last && within(s.items[*slot.last]->x, p.x, s.hw);
    const bool direction_fits = d == VoiceDirection::Any || slot.direction == VoiceDirection::Any ||
                                d == slot.direction;
    bool fits = direction_fits;
    Frac onset, end = slot.end;
    if (fits) {
      // An item in the column of the voice's last one joins it as a chord: same value, same onset,
      // and the voice's end does not move.
      if (same_column) {
        fits = p.dur == s.items[*slot.last]->dur;
        onset = s.placed[*slot.last].onset;
      } else if (is_whole_rest(p)) {
        fits = slot.end == Frac{0, 1};
        onset = Frac{0, 1};
        end = s.expected;
      } else {
        onset = slot.end;
        end = f::add(slot.end, p.dur);
      }
    }
    // In a bar of length 1, a voice ending at 3/4 refuses a half note, which would reach 5/4.
    fits = fits && compare_frac(end, s.expected) <= 0 && (is_whole_rest(p) || consistent(s, index, onset));
    if (fits) {
      const VoiceSlot saved = slot;
      slot.end = end;
      slot.last = index;
      // The first item with a direction settles the voice; rests before it leave the voice open to
      // both.
      if (slot.direction == VoiceDirection::Any) slot.direction = d;
      place(s, index, c, onset);
      search_voices(s, index + 1);
      s.placed[index] = {};
      s.slots[c] = saved;
    }
    // Drops a voice opened for this try. Left in place, it would end at 0 and spoil the check of
    // full placements.
    if (!s.slots.empty() && !s.slots.back().last) s.slots.pop_back();
  }
}

std::vector<VoiceCandidate> search_voice_candidates(const VoiceItems& items, Frac expected, float hw,
                                                    const HeadPitches& pitches, std::uint32_t* steps) {
  const VoiceItems sorted = sorted_by_x(items);
  std::vector<VoiceCandidate> out;
  if (steps) *steps = 0;
  // Two voices also cover a bar that one voice fills, as a second is opened only when an item goes
  // there. Three are tried only if two give no solution.
  for (std::size_t voices : {std::size_t{2}, std::size_t{3}}) {
    VoiceSearch state(sorted, expected, hw, voices);
    search_voices(state, 0);
    if (steps) *steps += state.steps;
    // A search cut short by the step limit gives nothing at all, even if it had found solutions.
    if (state.over_step_limit()) return {};
    if (state.solutions.empty()) continue;
    for (const std::vector<SearchPlacement>& solution : state.solutions) {
      std::vector<VoiceEvent> events;
      for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (!is_chord(*sorted[i])) continue;
        for (HeadId head : sorted[i]->heads) {
          auto pitch = pitches.find(head);
          if (pitch == pitches.end()) return {};
          events.push_back(
              {solution[i].onset, sorted[i]->dur, pitch->second, static_cast<std::uint8_t>(solution[i].voice), head});
        }
      }
      events = sort_voice_events(std::move(events));
      bool seen = false;
      for (const VoiceCandidate& c : out) seen = seen || same_sound(c.events, events);
      if (!seen) out.push_back({expected, std::move(events)});
    }
    return out;
  }
  return out;
}

}  // namespace tolvarine::score_reader
