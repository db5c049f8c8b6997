#include "voices/two_voices.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

namespace f = frac_ops;

bool coincide(const VoicePosition& a, const VoicePosition& b, float hw) {
  return within(a.x, b.x, hw) && a.onset == b.onset;
}

bool coincides_with_any(const VoicePosition& s, const std::vector<VoicePosition>& t, float hw) {
  for (const VoicePosition& p : t)
    if (coincide(s, p, hw)) return true;
  return false;
}

// Equal onsets stand within hw of each other; a later onset stands right of
// the earlier one (by less than hw to the left), an earlier one to its left.
bool order_consistent(const std::vector<VoicePosition>& s, const std::vector<VoicePosition>& t, float hw) {
  for (const VoicePosition& a : s)
    for (const VoicePosition& b : t) {
      if (a.onset == b.onset) {
        if (!within(a.x, b.x, hw)) return false;
      } else if (compare_frac(b.onset, a.onset) >= 0) {
        if (!(b.x > a.x - hw)) return false;
      } else if (!(b.x < a.x + hw)) {
        return false;
      }
    }
  return true;
}

// No item of one voice starting after an item of the other stands left of
// it by hw or more, nor one starting before it right of it.
bool ordered_in_time(const std::vector<VoicePosition>& s, const std::vector<VoicePosition>& t, float hw) {
  for (const VoicePosition& a : s)
    for (const VoicePosition& b : t) {
      const int c = compare_frac(b.onset, a.onset);
      if ((c > 0 && !(b.x > a.x - hw)) || (c < 0 && !(b.x < a.x + hw))) return false;
    }
  return true;
}

// Two chords holding heads at most `span` semitones apart: of one pitch
// (0), or a second apart (2), which no engraver sets in one column.
bool heads_near(const VoiceItem& a, const VoiceItem& b, const HeadPitches& pitches, int span) {
  if (!is_chord(a) || !is_chord(b)) return false;
  const std::vector<std::uint8_t> pa = head_pitches(a.heads, pitches), pb = head_pitches(b.heads, pitches);
  return std::any_of(pa.begin(), pa.end(), [&](std::uint8_t m) {
    return std::any_of(pb.begin(), pb.end(), [&](std::uint8_t n) { return std::abs(int{m} - int{n}) <= span; });
  });
}

Frac summed_duration(const VoiceItems& voice) {
  Frac sum{0, 1};
  for (const VoiceItem* item : voice) sum = f::add(sum, item->dur);
  return sum;
}

// The positions of a voice's whole rests where the voice holds other items
// too (none where a whole rest stands alone for the bar).
std::vector<VoicePosition> placed_whole_rests(const VoiceItems& items, const std::vector<VoicePosition>& positions) {
  std::vector<VoicePosition> out;
  if (items.size() < 2) return out;
  for (std::size_t i = 0; i < items.size() && i < positions.size(); ++i)
    if (is_whole_rest(*items[i])) out.push_back(positions[i]);
  return out;
}

bool has_whole_rest(const VoiceItems& voice) {
  for (const VoiceItem* item : voice)
    if (is_whole_rest(*item)) return true;
  return false;
}

// A note pushed sideways beside a note a step away: the shorter voice's
// position takes the x of the longer voice's note at the same onset.
void align_pushed_heads(std::vector<VoicePosition>& s, const VoiceItems& s_items, const std::vector<VoicePosition>& t,
                        const VoiceItems& t_items, float hw, const HeadCentre& head_centre) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!is_chord(*s_items[i])) continue;
    bool moved = false;
    for (std::size_t j = 0; j < t.size() && !moved; ++j) {
      if (!(t[j].onset == s[i].onset) || !is_chord(*t_items[j])) continue;
      for (HeadId a : s_items[i]->heads) {
        const PagePoint pa = head_centre(a);
        for (HeadId b : t_items[j]->heads) {
          const PagePoint pb = head_centre(b);
          const float dy = std::fabs(pa.y - pb.y);
          if (std::fabs(pa.x - pb.x) < 4 * hw && 0.6f * hw < dy && dy < 1.4f * hw) {
            moved = true;
            break;
          }
        }
        if (moved) break;
      }
      if (moved) s[i].x = t[j].x;
    }
  }
}

// The positions `p` of items `items` with each chord set beside a chord of
// `t_items` (positions `t`) of its onset, of its pitch or a second from it,
// moved into that chord's column: the two cannot stand in one column.
std::vector<VoicePosition> pushed_into_columns(std::vector<VoicePosition> p, const VoiceItems& items,
                                               const std::vector<VoicePosition>& t, const VoiceItems& t_items, float hw,
                                               const HeadPitches& pitches) {
  for (std::size_t i = 0; i < p.size() && i < items.size(); ++i)
    for (std::size_t j = 0; j < t.size() && j < t_items.size(); ++j)
      if (p[i].onset == t[j].onset && within(p[i].x, t[j].x, 7 * hw) &&
          heads_near(*items[i], *t_items[j], pitches, 2)) {
        p[i].x = t[j].x;
        break;
      }
  return p;
}

// What the walk of splits_within turns a split away by.
struct WalkRules {
  std::optional<Frac> limit;  // no voice lays out past it
  bool columns = false;       // the voices keep their onsets, in agreeing columns
  // How many voices must still reach the limit with the items after them:
  // none, one (the longer), or both.
  int reach = 0;
};

// The two-voice splits (bit j of a split puts free item j in the upper
// voice, its other items going by their stems) that the rules do not turn
// away, in ascending order. Walking the items in x order, a voice with two
// durations in one column lays out to no length, and one whose columns
// closed so far pass the limit to none within it, whatever items come
// after: their splits are not listed. With `columns`, neither is a split
// that sets an item (a whole rest aside) within hw of an item of the other
// voice at another onset; with `reach`, nor one whose voices fall short of
// the limit though every item after them went to each. `free_slot` gives
// each item's free index, or -1.
std::vector<std::uint64_t> splits_within(const VoiceItems& items, const std::vector<std::size_t>& by_x,
                                         const std::vector<int>& free_slot, const WalkRules& rules, float hw) {
  std::array<GrowingVoice, 2> voices;               // lower, upper
  std::array<std::vector<VoicePosition>, 2> timed;  // of the items placed, whole rests aside
  // The items' durations after each place bound what a voice may still
  // reach (with room for rounding).
  bool whole_rest = false;
  const std::vector<double> after = durations_after(items, by_x, whole_rest);
  const int reach = rules.limit && !whole_rest ? rules.reach : 0;
  const double target = rules.limit ? frac_value(*rules.limit) - 1e-9 : 0.0;
  const auto short_of_limit = [&](std::size_t next) {
    if (reach == 0) return false;
    std::size_t short_voices = 0;
    for (const GrowingVoice& v : voices) short_voices += v.most(after[next]) < target ? 1 : 0;
    return reach == 2 ? short_voices > 0 : short_voices == 2;
  };
  std::vector<std::uint64_t> out;
  const auto walk = [&](const auto& self, std::size_t p, std::uint64_t split) -> void {
    if (p == by_x.size()) {
      out.push_back(split);
      return;
    }
    const std::size_t i = by_x[p];
    const VoiceItem& item = *items[i];
    const int slot = free_slot[i];
    for (std::size_t side : {std::size_t{0}, std::size_t{1}}) {
      if (slot < 0 && (!item.up || *item.up != (side == 1))) {
        if (!item.up && side == 1) self(self, p + 1, split);  // in neither voice
        continue;
      }
      GrowingVoice& v = voices[side];
      const GrowingVoice saved = v;
      bool fits = v.add(item, hw, rules.limit);
      const bool timed_item = rules.columns && !is_whole_rest(item);
      if (timed_item)
        for (const VoicePosition& q : timed[1 - side])
          fits = fits && !(within(item.x, q.x, hw) && !(q.onset == v.closed));
      if (fits && !short_of_limit(p + 1)) {
        if (timed_item) timed[side].push_back({item.x, v.closed});
        self(self, p + 1, slot >= 0 && side == 1 ? split | std::uint64_t{1} << slot : split);
        if (timed_item) timed[side].pop_back();
      }
      v = saved;
    }
  };
  walk(walk, 0, 0);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<VoiceCandidate> split_two_voices(const VoiceItems& items, const std::vector<std::size_t>& free,
                                             std::optional<Frac> expected, const FitTest& fits, float hw,
                                             const HeadPitches& pitches, SplitMode mode, const HeadCentre* head_centre,
                                             TwoVoiceTrials* trials, bool shorter_fits) {
  std::vector<VoiceCandidate> out;
  std::vector<bool> in_time;  // of each reading of `out`
  const bool shared = mode == SplitMode::SharedRests;
  const bool equal_ends = mode == SplitMode::Equal || mode == SplitMode::EqualUnder || mode == SplitMode::Crossed ||
                          shared;
  const std::uint64_t base = shared ? 3 : 2;
  std::uint64_t count = 1;
  for (std::size_t j = 0; j < free.size(); ++j) {
    count *= base;
    if (count > (std::uint64_t{1} << 32)) return out;  // far beyond what any caller allows
  }
  enum Choice : std::uint8_t { Lower = 0, Upper = 1, Both = 2 };
  std::vector<std::uint8_t> choice(items.size(), 0);
  std::vector<std::uint8_t> is_free_item(items.size(), 0);
  for (std::size_t j : free)
    if (j < items.size()) is_free_item[j] = 1;
  const auto holds_notes = [](const VoiceItem* item) { return is_chord(*item); };
  // The splits listed before, or every split (listed as it goes where asked).
  if (shared) trials = nullptr;
  const bool replay = trials && trials->listed;
  const bool listing = trials && !trials->listed;
  if (listing) trials->trials.clear();
  // A head without a pitch turns away every split holding it: most bars have
  // none, and then their splits' ends need no look-up (nor those listed
  // before, which are known).
  const bool pitched = !replay && every_head_pitched(items, pitches);
  const auto end_of = [&](const VoiceItems& voice, std::optional<Frac> whole) {
    return pitched ? pitched_voice_end(voice, hw, whole, expected, pitches)
                   : voice_end(voice, hw, whole, expected, pitches);
  };
  // Each split's lists are taken in x order, with no sort of their own.
  const std::vector<std::size_t> by_x = indices_by_x(items);
  // The lists of each split keep their room from one split to the next,
  // made once for every item.
  VoiceItems upper, lower;
  upper.reserve(items.size());
  lower.reserve(items.size());
  std::vector<VoicePosition> p_up, p_low;

  // Without rests in both voices, only the splits whose voices may lay out
  // within the bar are tried: every split that fits is among them (where
  // the free items are each an item of the bar once). A split listed for the
  // modes after this one, which may shift the shorter voice's onsets, is
  // not told by its columns.
  // Where no shorter length fits, the longer voice must reach the bar's
  // length (both of them where they end together).
  WalkRules rules;
  rules.limit = expected;
  rules.columns = !trials && mode != SplitMode::ShiftShorter && mode != SplitMode::ShiftedStart;
  rules.reach = shorter_fits ? 0 : equal_ends && !trials ? 2 : 1;
  std::vector<int> free_slot(items.size(), -1);
  bool walkable = !shared && !replay;
  for (std::size_t j = 0; j < free.size() && walkable; ++j) {
    walkable = free[j] < items.size() && free_slot[free[j]] < 0;
    if (walkable) free_slot[free[j]] = static_cast<int>(j);
  }
  const std::vector<std::uint64_t> within_bar = walkable ? splits_within(items, by_x, free_slot, rules, hw)
                                                         : std::vector<std::uint64_t>();
  const std::uint64_t rounds = replay ? trials->trials.size() : walkable ? within_bar.size() : count;
  // The digits of split c in base `base`, the first free item's lowest.
  std::vector<std::uint8_t> digits(free.size(), 0);
  for (std::uint64_t n = 0; n < rounds; ++n) {
    const TwoVoiceTrials::Trial* known = replay ? &trials->trials[n] : nullptr;
    const std::uint64_t c = known ? known->number : walkable ? within_bar[n] : n;
    if (known || walkable) {
      for (std::size_t j = 0; j < free.size(); ++j) digits[j] = static_cast<std::uint8_t>((c >> j) & 1u);
    } else if (c > 0) {
      count_up(digits, [&](std::size_t) { return base; });
    }
    bool skip = false;
    for (std::size_t j = 0; j < free.size(); ++j) {
      const std::uint8_t digit = digits[j];
      if (free[j] >= items.size()) continue;
      if (digit == Both && !is_rest(*items[free[j]])) skip = true;
      choice[free[j]] = digit;
    }
    if (skip) continue;

    upper.clear();
    lower.clear();
    for (std::size_t i : by_x) {
      const VoiceItem* item = items[i];
      if (is_free_item[i]) {
        if (choice[i] == Upper || choice[i] == Both) upper.push_back(item);
        if (choice[i] == Lower || choice[i] == Both) lower.push_back(item);
      } else if (item->up == true) {
        upper.push_back(item);
      } else if (item->up == false) {
        lower.push_back(item);
      }
    }
    if (upper.empty() || lower.empty()) continue;
    // Crossed voices are two voices of notes: a voice of rests alone crosses
    // nothing (as a half rest drawn as a whole one, which then seems to fill
    // the bar, would leave the other voice every note, stems up and down).
    if (mode == SplitMode::Crossed && (std::none_of(upper.begin(), upper.end(), holds_notes) ||
                                       std::none_of(lower.begin(), lower.end(), holds_notes)))
      continue;
    // A stemless chord of the upper voice stands over an item of the lower
    // one. A whole note's head is wider than the rest or head under it, and
    // engravers that line their columns up by the left edge (LilyPond) set
    // its centre up to half a space off theirs.
    // A head of the lower voice at the same pitch or a second from it
    // (above it too, where the voices cross), set beside the whole note
    // because the two heads cannot stand in one column (past the whole
    // note's dot, where it has one), stands under it too.
    bool unsupported = known && known->unsupported;
    for (const VoiceItem* u : known ? std::span<const VoiceItem* const>() : std::span<const VoiceItem* const>(upper)) {
      if (!is_chord(*u) || u->up) continue;
      const float reach = compare_frac(u->dur, Frac{1, 1}) >= 0 ? 1.5f * hw : hw;
      bool below = false;
      for (const VoiceItem* l : lower)
        below = below || within(u->x, l->x, reach) || (within(u->x, l->x, 7 * hw) && heads_near(*u, *l, pitches, 2));
      if (!below) unsupported = true;
    }
    // A split being listed goes on to its ends whatever the mode.
    if (unsupported && mode != SplitMode::EqualUnder && !listing) continue;

    std::optional<Frac> whole = expected;
    if (!whole && !has_whole_rest(upper)) whole = summed_duration(upper);
    if (!whole && !has_whole_rest(lower)) whole = summed_duration(lower);

    // The voices' ends first: their events are listed only for a split that
    // holds.
    const std::optional<Frac> end_a = known ? known->upper_end : end_of(upper, whole);
    if (!end_a) continue;
    // Where the voices must end together, the upper one's end must fit (the
    // test below of the longer one's fit and of equal ends tells it too).
    if (equal_ends && !listing && !fits(*end_a)) continue;
    const std::optional<Frac> end_b = known ? known->lower_end : end_of(lower, whole);
    if (!end_b) continue;
    const bool upper_longer = compare_frac(*end_a, *end_b) > 0;
    const Frac longer = upper_longer ? *end_a : *end_b;
    const Frac shorter = upper_longer ? *end_b : *end_a;
    if (!known && !fits(longer)) continue;
    if (listing) {
      trials->trials.push_back({c, *end_a, *end_b, unsupported});
      if (unsupported && mode != SplitMode::EqualUnder) continue;
    }
    const bool equal = *end_a == *end_b;
    if (!equal && equal_ends) continue;

    voice_positions(upper, hw, whole, p_up);
    voice_positions(lower, hw, whole, p_low);
    auto& short_positions = upper_longer ? p_low : p_up;
    bool shifted = false;
    Frac shift{0, 1};  // of the shorter voice's onsets
    if (!equal && (mode == SplitMode::ShiftShorter || mode == SplitMode::ShiftedStart)) {
      shift = f::sub(longer, shorter);
      shift_onsets(short_positions, shift);
      shifted = true;
    }

    const std::vector<VoicePosition> timed_up = positions_without_whole_rests(upper, p_up);
    const std::vector<VoicePosition> timed_low = positions_without_whole_rests(lower, p_low);
    if (!columns_agree(timed_up, timed_low, hw)) continue;
    // A whole rest among other notes of its voice lasts a whole note where it
    // stands (as beside a whole note in 12/8): it keeps the time order with
    // the other voice's notes as they do.
    const std::vector<VoicePosition> rests_up = placed_whole_rests(upper, p_up);
    const std::vector<VoicePosition> rests_low = placed_whole_rests(lower, p_low);
    if (!in_order(rests_up, timed_low, hw) || !in_order(timed_low, rests_up, hw) ||
        !in_order(rests_low, timed_up, hw) || !in_order(timed_up, rests_low, hw))
      continue;
    // Crossed voices' notes of one onset stand in one column or side by side.
    if (mode == SplitMode::Crossed && (!in_order(timed_up, timed_low, hw) || !in_order(timed_low, timed_up, hw)))
      continue;
    // A chord standing over nothing must still keep the voices' columns in
    // time order: notes of one onset in one column, later ones to the right
    // (a lower note set beside the upper voice's note of its onset, of its
    // pitch or a second from it, standing in that note's column).
    if (unsupported && !order_consistent(p_up, pushed_into_columns(p_low, lower, p_up, upper, hw, pitches), 3 * hw))
      continue;

    if (!equal) {
      const VoiceItems& s_items = upper_longer ? lower : upper;
      const VoiceItems& t_items = upper_longer ? upper : lower;
      std::vector<VoicePosition> s = short_positions;
      const std::vector<VoicePosition>& t = upper_longer ? p_up : p_low;
      if (head_centre) align_pushed_heads(s, s_items, t, t_items, hw, *head_centre);
      auto missing_dot = [&] { return missing_dot_fill(s_items, s_items.size(), shorter, longer); };
      if (mode == SplitMode::ShiftedStart) {
        if (!shifted || s.empty() || !coincides_with_any(s.front(), t, hw) || !order_consistent(s, t, hw)) continue;
      } else if (mode == SplitMode::EndsEarly) {
        if (s.empty()) continue;
        float m = -INFINITY;
        for (const VoicePosition& p : s) m = std::fmax(m, p.x);
        if (!coincides_with_any(s.front(), t, hw) || !order_consistent(s, t, hw)) continue;
        bool later = false;
        for (const VoicePosition& p : t) later = later || (p.onset == shorter && p.x > m + hw);
        if (!later || missing_dot()) continue;
      } else {
        if (!s.empty()) {
          if (t.empty()) continue;
          bool all = true;
          for (const VoicePosition& p : s) all = all && coincides_with_any(p, t, hw);
          if (!all) continue;
        }
        if (!shifted && missing_dot()) continue;
      }
    }

    auto a = lay_out_voice(upper, hw, 0, whole, expected, pitches);
    auto b = lay_out_voice(lower, hw, 1, whole, expected, pitches);
    if (!a || !b) continue;
    if (shifted) shift_onsets(upper_longer ? b->second : a->second, shift);
    std::vector<VoiceEvent> events = std::move(a->second);
    events.insert(events.end(), b->second.begin(), b->second.end());
    const bool timed = ordered_in_time(timed_up, timed_low, hw);
    const std::size_t at = add_candidate(out, longer, sort_voice_events(std::move(events)));
    if (at == in_time.size()) in_time.push_back(timed);
    else in_time[at] = in_time[at] || timed;
  }
  if (listing) trials->listed = true;
  // Of the splits found, those that keep the two voices' items in time order
  // across the bar stand over those that set an item of one voice left of
  // the other voice's earlier ones (a rest read as sounding after notes
  // drawn to its right).
  if (std::find(in_time.begin(), in_time.end(), true) != in_time.end()) {
    std::vector<VoiceCandidate> kept;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (in_time[i]) kept.push_back(std::move(out[i]));
    return kept;
  }
  return out;
}

}  // namespace tolvarine::score_reader
