/*
 * Turns the items of a voice into onsets and compares the results. One walk groups items sorted by
 * x into columns, adds one duration per column and yields events or just the voice's end. A
 * second, more lenient walk pairs each item's x with an onset, which the column and order checks
 * compare between voices. Events of several voices are merged and sorted before they are held
 * against earlier candidates, because readings are matched event by event in list order.
 */
#include "voices/layout.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace f = frac_ops;

// The lambda holds copies of both arguments, so the test may outlive this call.
FitTest fits_expected_length(std::optional<Frac> expected, bool partial) {
  return [expected, partial](Frac length) { return onset_within_filter(expected, partial, length); };
}

FitTest equals_expected_length(std::optional<Frac> expected) {
  return [expected](Frac length) { return onset_matches_filter(expected, length); };
}

namespace {

// Walks the columns of a voice sorted by x, `emit(onset, dur, midi, head)`
// for each head; the voice's end, or none. Without `kHeads` the heads are
// neither looked up nor emitted: their pitches are known to be there.
template <bool kHeads = true, class Emit>
std::optional<Frac> walk_voice(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                               std::optional<Frac> expected, const HeadPitches& pitches, Emit emit) {
  // A whole rest alone in its voice lasts whole_bar, failing that the expected length, failing
  // that its own duration. With 3/4 expected and no whole_bar, the voice ends at 3/4 and not at
  // 1/1.
  const std::optional<Frac> lone_whole = whole_bar ? whole_bar : expected;
  const bool lone = items.size() == 1 && is_whole_rest(*items[0]);
  auto duration = [&](const VoiceItem& item) { return lone && lone_whole ? *lone_whole : item.dur; };

  Frac cursor{0, 1};
  for (std::size_t i = 0; i < items.size();) {
    // A column is measured from its first item, not from the previous one. With hw = 4 and items
    // at x = 10, 13 and 15, the second joins the first, but the third opens a new column, being 5
    // from the first though only 2 from the second.
    std::size_t end = i + 1;
    while (end < items.size() && within(items[end]->x, items[i]->x, hw)) ++end;
    const Frac d = duration(*items[i]);
    // The whole column is checked before any of its heads is emitted. Earlier columns have been
    // emitted by then, so a caller that gets none must throw away what it collected.
    for (std::size_t t = i; t < end; ++t)
      if (!(duration(*items[t]) == d)) return std::nullopt;
    for (std::size_t t = i; kHeads && t < end; ++t) {
      if (!is_chord(*items[t])) continue;
      for (HeadId head : items[t]->heads) {
        auto pitch = pitches.find(head);
        if (pitch == pitches.end()) return std::nullopt;
        emit(cursor, d, pitch->second, head);
      }
    }
    // The cursor moves once per column, however many items it holds: two quarters side by side and
    // then a half end at 3/4. Rests emit nothing but move it too.
    cursor = f::add(cursor, d);
    i = end;
  }
  return cursor;
}

}  // namespace

std::optional<std::pair<Frac, std::vector<VoiceEvent>>> lay_out_voice(const VoiceItems& items, float hw,
                                                                      std::uint8_t voice, std::optional<Frac> whole_bar,
                                                                      std::optional<Frac> expected,
                                                                      const HeadPitches& pitches) {
  std::vector<VoiceEvent> events;
  std::size_t heads = 0;  // an event each
  for (const VoiceItem* item : items) heads += item->heads.size();
  events.reserve(heads);
  const std::optional<Frac> end = walk_voice(items, hw, whole_bar, expected, pitches,
                                             [&](Frac onset, Frac d, std::uint8_t midi, HeadId head) {
                                               events.push_back({onset, d, midi, voice, head});
                                             });
  if (!end) return std::nullopt;
  return std::pair{*end, std::move(events)};
}

std::optional<Frac> voice_end(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                              std::optional<Frac> expected, const HeadPitches& pitches) {
  return walk_voice(items, hw, whole_bar, expected, pitches, [](Frac, Frac, std::uint8_t, HeadId) {});
}

// Adds up from the right, so durations 1/4, 1/8, 1/2 give 0.875, 0.625, 0.5, 0. Items that may
// share a column are each counted in full, which makes a sum the most those items can add to a
// voice, not what they will add.
std::vector<double> durations_after(const VoiceItems& items, const std::vector<std::size_t>& by_x, bool& whole_rest) {
  std::vector<double> after(by_x.size() + 1, 0.0);
  whole_rest = false;
  for (std::size_t p = by_x.size(); p-- > 0;) {
    after[p] = after[p + 1] + frac_value(items[by_x[p]]->dur);
    whole_rest = whole_rest || is_whole_rest(*items[by_x[p]]);
  }
  return after;
}

bool every_head_pitched(const VoiceItems& items, const HeadPitches& pitches) {
  for (const VoiceItem* item : items)
    if (is_chord(*item))
      for (HeadId head : item->heads)
        if (!pitches.contains(head)) return false;
  return true;
}

// The caller must have seen every_head_pitched succeed, since a missing pitch goes unnoticed here.
// The one failure left is a column of two durations.
std::optional<Frac> pitched_voice_end(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                                      std::optional<Frac> expected, const HeadPitches& pitches) {
  return walk_voice<false>(items, hw, whole_bar, expected, pitches, [](Frac, Frac, std::uint8_t, HeadId) {});
}

std::vector<VoicePosition> voice_positions(const VoiceItems& items, float hw, std::optional<Frac> whole_bar) {
  std::vector<VoicePosition> out;
  voice_positions(items, hw, whole_bar, out);
  return out;
}

// Unlike walk_voice this never fails: where a column mixes durations, its first item decides how
// far time moves. A quarter at x = 10 and a half at x = 12, with hw = 4, both get onset 0, and the
// next column starts at 1/4. One position is written per item, in item order.
void voice_positions(const VoiceItems& items, float hw, std::optional<Frac> whole_bar,
                     std::vector<VoicePosition>& out) {
  out.clear();
  out.reserve(items.size());
  // As in lay_out_voice: a whole rest among other items of its voice lasts a
  // whole note, as one partway through a bar of 3/2.
  const bool lone = items.size() == 1;
  Frac cursor{0, 1};
  std::optional<VoicePosition> start;
  for (const VoiceItem* item : items) {
    if (start && within(item->x, start->x, hw)) {
      out.push_back({item->x, start->onset});
      continue;
    }
    const Frac d = lone && is_whole_rest(*item) && whole_bar ? *whole_bar : item->dur;
    start = VoicePosition{item->x, cursor};
    out.push_back(*start);
    cursor = f::add(cursor, d);
  }
}

std::vector<VoicePosition> positions_without_whole_rests(const VoiceItems& items,
                                                         const std::vector<VoicePosition>& positions) {
  std::vector<VoicePosition> out;
  out.reserve(std::min(items.size(), positions.size()));
  // Relies on positions[i] belonging to items[i], as voice_positions writes them.
  for (std::size_t i = 0; i < items.size() && i < positions.size(); ++i)
    if (!is_whole_rest(*items[i])) out.push_back(positions[i]);
  return out;
}

std::vector<VoiceEvent> sort_voice_events(std::vector<VoiceEvent> events) {
  base::sort_stable(events.begin(), events.end(), [](const VoiceEvent& a, const VoiceEvent& b) {
    if (int c = compare_frac(a.onset, b.onset); c != 0) return c < 0;
    if (a.midi != b.midi) return a.midi < b.midi;
    return a.voice < b.voice;
  });
  // An event the same as the one kept before it is dropped.
  events.erase(std::unique(events.begin(), events.end(),
                           [](const VoiceEvent& p, const VoiceEvent& e) {
                             // The stable sort keeps input order among equal events, so the head
                             // that came first is the one that stays.
                             return p.onset == e.onset && p.dur == e.dur && p.midi == e.midi && p.voice == e.voice;
                           }),
               events.end());
  return events;
}

// Heads without a pitch are skipped, so the result can be shorter than `heads` and its places need
// not match.
std::vector<std::uint8_t> head_pitches(std::span<const HeadId> heads, const HeadPitches& pitches) {
  std::vector<std::uint8_t> out;
  for (HeadId head : heads)
    if (auto it = pitches.find(head); it != pitches.end()) out.push_back(it->second);
  return out;
}

// A dot adds half the duration, a double dot three quarters. With a last item of 1/4 and a target
// of 3/4, a length of 5/8 fits by one dot (+1/8) and 9/16 by two (+3/16). The test on n keeps n -
// 1 inside the list.
bool missing_dot_fill(const VoiceItems& items, std::size_t n, Frac length, Frac target) {
  if (n == 0 || n > items.size()) return false;
  const Frac d = items[n - 1]->dur;
  return f::add(length, f::mul(d, {1, 2})) == target || f::add(length, f::mul(d, {3, 4})) == target;
}

std::vector<std::size_t> free_item_indices(const VoiceItems& items) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (is_free(*items[i])) out.push_back(i);
  return out;
}

namespace {

bool before_in_x(const VoiceItem* a, const VoiceItem* b) { return base::total_less(a->x, b->x); }

}  // namespace

bool items_sorted_by_x(const VoiceItems& items) { return std::is_sorted(items.begin(), items.end(), before_in_x); }

void sort_by_x(VoiceItems& items) {
  // Items mostly come in order already; sorting them would only ask for a buffer.
  if (!items_sorted_by_x(items)) base::sort_stable(items.begin(), items.end(), before_in_x);
}

// Equal x values keep their index order, as in sort_by_x, so both orders agree. Items at x = 30,
// 10, 20 give 1, 2, 0.
std::vector<std::size_t> indices_by_x(const VoiceItems& items) {
  std::vector<std::size_t> out(items.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = i;
  if (!items_sorted_by_x(items))
    base::sort_stable(out.begin(), out.end(),
                      [&](std::size_t a, std::size_t b) { return before_in_x(items[a], items[b]); });
  return out;
}

VoiceItems sorted_by_x(VoiceItems items) {
  sort_by_x(items);
  return items;
}

// Compares place by place, so both event lists must be in the same order, such as the one
// sort_voice_events gives.
bool same_reading(Frac length_a, const std::vector<VoiceEvent>& a, Frac length_b, const std::vector<VoiceEvent>& b) {
  if (!(length_a == length_b) || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].onset == b[i].onset && a[i].dur == b[i].dur && a[i].midi == b[i].midi && a[i].voice == b[i].voice))
      return false;
  return true;
}

bool same_sound(const std::vector<VoiceEvent>& a, const std::vector<VoiceEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i].onset == b[i].onset && a[i].dur == b[i].dur && a[i].midi == b[i].midi)) return false;
  return true;
}

// Heads are not part of the comparison: when two readings differ only there, the one found first
// stays, heads included.
std::size_t add_candidate(std::vector<VoiceCandidate>& out, Frac length, std::vector<VoiceEvent> events) {
  for (std::size_t i = 0; i < out.size(); ++i)
    if (same_reading(out[i].length, out[i].events, length, events)) return i;
  out.push_back({length, std::move(events)});
  return out.size() - 1;
}

// The caller's lists are sorted in place and stay so; after a failure the later voices may still
// be unsorted.
std::optional<std::array<VoiceLayout, 3>> lay_out_three_voices(std::array<VoiceItems, 3>& voices, float hw,
                                                               std::optional<Frac> expected,
                                                               const HeadPitches& pitches) {
  std::array<VoiceLayout, 3> laid;
  for (std::size_t v = 0; v < 3; ++v) {
    sort_by_x(voices[v]);
    auto a = lay_out_voice(voices[v], hw, static_cast<std::uint8_t>(v), expected, expected, pitches);
    if (!a) return std::nullopt;
    laid[v] = std::move(*a);
  }
  return laid;
}

void add_candidate(std::vector<VoiceCandidate>& out, Frac length, std::array<VoiceLayout, 3>& voices) {
  // Voice 0's events are moved out, so `voices` should not be laid out again from afterwards. The
  // length comes from the caller, not from the ends stored with the voices.
  std::vector<VoiceEvent> events = std::move(voices[0].second);
  for (std::size_t v = 1; v < 3; ++v) events.insert(events.end(), voices[v].second.begin(), voices[v].second.end());
  add_candidate(out, length, sort_voice_events(std::move(events)));
}

void shift_onsets(std::vector<VoiceEvent>& events, Frac shift) {
  for (VoiceEvent& e : events) e.onset = f::add(e.onset, shift);
}

void shift_onsets(std::vector<VoicePosition>& positions, Frac shift) {
  for (VoicePosition& p : positions) p.onset = f::add(p.onset, shift);
}

// With hw = 4, onsets 1/4 at x = 10 and 1/2 at x = 12 clash, but the same onsets at x = 10 and 14
// do not, as exactly hw apart is already another column.
bool columns_agree(const std::vector<VoicePosition>& a, const std::vector<VoicePosition>& b, float hw) {
  for (const VoicePosition& p : a)
    for (const VoicePosition& q : b)
      if (within(p.x, q.x, hw) && !(p.onset == q.onset)) return false;
  return true;
}

bool in_order(const std::vector<VoicePosition>& a, const std::vector<VoicePosition>& b, float hw) {
  for (const VoicePosition& p : a)
    for (const VoicePosition& q : b) {
      // Only positions of `b` to the right of `p` are judged, so checking both directions takes a
      // second call with the lists swapped.
      if (!(q.x >= p.x) || !(q.x - p.x >= hw)) continue;
      const int c = compare_frac(q.onset, p.onset);
      // With hw = 4 the limit at equal onsets is 12.8 points: 10 apart passes, 13 apart fails.
      if (c < 0 || (c == 0 && q.x - p.x > 3.2f * hw)) return false;
    }
  return true;
}

}  // namespace tolvarine::score_reader
