/*
 * Turns one bar's items into candidate readings that give each note head an onset, a duration and
 * a voice. Items are sorted by x and gathered into columns, and each way of joining or keeping
 * apart certain close neighbouring columns is then tried. For each way, the onsets are worked out
 * from the durations alone, and the reading is dropped unless it fills the expected length
 * exactly. Survivors that sound alike are kept once, and the reading with no joins is tried first.
 */
#include "voices/timeline.hpp"

#include <cmath>
#include <span>

#include "tolvarine/base/inline_vector.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

namespace f = frac_ops;

constexpr std::size_t kMaxItems = 48;
constexpr std::size_t kMaxMergeable = 8;
// Voice numbers are stored in eight bits, so slots 0 to 255 are the ones an event can name.
constexpr std::size_t kMaxVoices = 256;

// A run of the bar's items in x order, a column or columns merged.
using Column = std::span<const VoiceItem* const>;

// The run followed by the next `more` items after it.
Column extended(Column run, std::size_t more) { return {run.data(), run.size() + more}; }

// 0 down, 1 up, 2 none (rests and stemless chords).
std::uint8_t stem_of(const VoiceItem& item) {
  if (is_rest(item) || !item.up) return 2;
  return *item.up ? 1 : 0;
}

bool alike(const VoiceItem& a, const VoiceItem& b) {
  return stem_of(a) == stem_of(b) && a.dur == b.dur && is_rest(a) == is_rest(b);
}

// A voice being built: where its last group ends, and the first known stem it was given.
struct Slot {
  Frac end;
  std::uint8_t stem = 2;
};

struct SubGroup {
  std::uint8_t stem = 2;
  Frac dur;
  base::InlineVector<const VoiceItem*, 4> items;
};

// The lists of one reading of merged columns, in room kept from reading to
// reading.
struct ReadingLists {
  std::vector<Frac> onsets, ends;
  std::vector<Slot> slots;
  std::vector<SubGroup> groups;
  std::vector<bool> used;
};

// One reading of the merged columns; none when it fails.
std::optional<std::vector<VoiceEvent>> read_columns(const std::vector<Column>& merged, Frac expected,
                                                    const HeadPitches& pitches, ReadingLists& lists) {
  // A whole rest lasts the full bar, whatever its own dur says.
  auto duration = [&](const VoiceItem& item) { return is_whole_rest(item) ? expected : item.dur; };
  std::vector<Frac>& onsets = lists.onsets;
  std::vector<Frac>& ends = lists.ends;
  onsets.clear();
  ends.clear();
  for (const Column& column : merged) {
    Frac onset{0, 1};
    if (!onsets.empty()) {
      std::optional<Frac> next;
      // A column starts at the earliest end after the previous onset: ends of 1/4 and 1/2 after
      // onset 0 put the next column at 1/4.
      for (const Frac& e : ends)
        if (compare_frac(e, onsets.back()) > 0 && (!next || compare_frac(e, *next) < 0)) next = e;
      if (!next) return std::nullopt;
      onset = *next;
    }
    onsets.push_back(onset);
    for (const VoiceItem* item : column) ends.push_back(f::add(onset, duration(*item)));
  }
  Frac last{0, 1};
  for (const Frac& e : ends)
    if (compare_frac(e, last) > 0) last = e;
  if (!(last == expected)) return std::nullopt;
  // Ends must meet an onset or the bar's end. If the last column, at 1/2, holds a 1/4 and a 1/2,
  // the end at 3/4 meets neither and the reading fails.
  for (const Frac& e : ends) {
    bool known = e == last;
    for (const Frac& o : onsets) known = known || e == o;
    if (!known) return std::nullopt;
  }

  std::vector<Slot>& slots = lists.slots;
  slots.clear();
  std::vector<VoiceEvent> events;
  for (std::size_t c = 0; c < merged.size(); ++c) {
    const Frac t = onsets[c];
    std::vector<SubGroup>& groups = lists.groups;
    groups.clear();
    for (const VoiceItem* item : merged[c]) {
      const std::uint8_t stem = stem_of(*item);
      SubGroup* join = nullptr;
      // Chords of equal stem and duration share one voice; rests and stemless chords each form
      // their own group.
      if (is_chord(*item) && stem != 2)
        for (SubGroup& g : groups)
          if (g.stem == stem && g.dur == duration(*item)) {
            join = &g;
            break;
          }
      if (join) join->items.push_back(item);
      else groups.push_back({stem, duration(*item), {item}});
    }
    std::vector<bool>& used = lists.used;
    used.assign(slots.size(), false);
    for (const SubGroup& g : groups) {
      std::optional<std::size_t> slot;
      // The first pass wants matching stems or one unknown; the second takes any free slot ending
      // exactly at t, so a voice may change stem direction.
      for (int pass = 0; pass < 2 && !slot; ++pass)
        for (std::size_t s = 0; s < slots.size(); ++s) {
          if (used[s] || !(slots[s].end == t)) continue;
          if (pass == 0 && !(g.stem == 2 || slots[s].stem == 2 || g.stem == slots[s].stem)) continue;
          slot = s;
          break;
        }
      // No voice ends here, so a new one opens, even in mid-bar.
      if (!slot) {
        slots.push_back({t, 2});
        used.push_back(false);
        slot = slots.size() - 1;
      }
      used[*slot] = true;
      slots[*slot].end = f::add(t, g.dur);
      if (slots[*slot].stem == 2) slots[*slot].stem = g.stem;
      for (const VoiceItem* item : g.items) {
        if (!is_chord(*item)) continue;
        for (HeadId head : item->heads) {
          if (*slot >= kMaxVoices) return std::nullopt;
          auto pitch = pitches.find(head);
          if (pitch == pitches.end()) return std::nullopt;
          events.push_back({t, g.dur, pitch->second, static_cast<std::uint8_t>(*slot), head});
        }
      }
    }
  }
  return sort_voice_events(std::move(events));
}

}  // namespace

std::vector<VoiceCandidate> read_voice_timeline(const VoiceItems& items, Frac expected, float hw,
                                                const HeadPitches& pitches) {
  std::vector<VoiceCandidate> out;
  if (items.empty() || items.size() > kMaxItems) return out;
  const VoiceItems sorted = sorted_by_x(items);
  std::vector<Column> columns;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    // Distance is taken from the column's first item, so columns cannot grow by chaining: with hw
    // 10, items at 0, 6 and 12 give {0, 6} and {12}.
    if (!columns.empty() && sorted[i]->x - columns.back().front()->x < hw) columns.back() = extended(columns.back(), 1);
    else columns.push_back(Column(sorted).subspan(i, 1));
  }
  // Past the first column a whole rest would overrun the bar.
  for (std::size_t c = 1; c < columns.size(); ++c)
    for (const VoiceItem* item : columns[c])
      if (is_whole_rest(*item)) return out;

  std::vector<std::size_t> mergeable;  // boundary j lies between columns j and j + 1
  for (std::size_t j = 0; j + 1 < columns.size(); ++j) {
    float right = -INFINITY;
    for (const VoiceItem* item : columns[j]) right = std::fmax(right, item->x);
    if (!(columns[j + 1].front()->x - right < 3.2f * hw)) continue;
    bool any_alike = false;
    for (const VoiceItem* g : columns[j])
      for (const VoiceItem* h : columns[j + 1]) any_alike = any_alike || alike(*g, *h);
    // Columns sharing an alike pair are never joined.
    if (!any_alike) mergeable.push_back(j);
  }
  // Each boundary doubles the readings, so eight allow at most 256.
  if (mergeable.size() > kMaxMergeable) return out;

  std::vector<Column> merged;
  ReadingLists lists;
  for (std::uint32_t b = 0; b < (1u << mergeable.size()); ++b) {
    merged.assign(1, columns[0]);
    for (std::size_t u = 1; u < columns.size(); ++u) {
      bool join = false;
      // Bit i of b joins the columns at mergeable[i]: with boundaries {0, 2}, b = 2 joins columns
      // 2 and 3 only.
      for (std::size_t i = 0; i < mergeable.size(); ++i)
        if (mergeable[i] == u - 1) join = (b >> i) & 1u;
      // Columns next to each other: the run goes on into the next.
      if (join) merged.back() = extended(merged.back(), columns[u].size());
      else merged.push_back(columns[u]);
    }
    auto events = read_columns(merged, expected, pitches, lists);
    if (!events) continue;
    bool seen = false;
    for (const VoiceCandidate& c : out) seen = seen || same_sound(c.events, *events);
    if (!seen) out.push_back({expected, std::move(*events)});
  }
  return out;
}

}  // namespace tolvarine::score_reader
