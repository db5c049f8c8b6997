#include "voices/three_voices.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

namespace f = frac_ops;

bool has_chord_left_of(const VoiceItems& voice, float x) {
  for (const VoiceItem* item : voice)
    if (is_chord(*item) && item->x < x) return true;
  return false;
}

// A position of one of the lists with this onset, within hw in x or right of
// x by less than 3 hw.
bool anchored(const VoicePosition& t, const std::vector<VoicePosition>& a, const std::vector<VoicePosition>& b,
              float hw) {
  for (const auto* list : {&a, &b})
    for (const VoicePosition& p : *list)
      if (p.onset == t.onset && (within(p.x, t.x, hw) || (p.x > t.x && p.x - t.x < 3 * hw))) return true;
  return false;
}

// Some event of `high` at the onset of an event of `low` lies below it.
bool pitch_order_broken(const std::vector<VoiceEvent>& low, const std::vector<VoiceEvent>& high) {
  for (const VoiceEvent& l : low)
    for (const VoiceEvent& h : high)
      if (h.onset == l.onset && h.midi < l.midi) return true;
  return false;
}

// A three-voice split: the movable chords of `mask` in the third voice, the
// rests placed by the digits of `place` (the first rest's lowest), and where
// `ended` the three voices' ends.
struct Placement {
  std::uint32_t mask = 0;
  std::uint64_t place = 0;
  bool ended = false;
  std::array<Frac, 3> ends;
};

// The three-voice splits whose voices may still lay out within the bar's
// length, in the order tried: walking the items in x order, a voice with two
// durations in one column, one whose columns closed so far pass the length,
// and, where no shorter length fits, a first voice that cannot reach it with
// the items after it, hold for no split of the items after them. Rest j goes
// to voice digit j, or, its digit 3, to the first two; a chord not moved to
// its stem's voice. With `pitched` (every head has a pitch) the walk knows
// each split's ends at once and keeps only those that every way of entry
// would go on to test: three voices, the first fitting the bar, the others
// ending no later. With `rest_first` only the splits whose second voice
// begins with a rest.
std::vector<Placement> placements_within(const VoiceItems& items, const std::vector<std::size_t>& by_x,
                                         const std::vector<int>& rest_slot, const std::vector<int>& movable_slot,
                                         const std::vector<std::uint32_t>& options, std::optional<Frac> expected,
                                         bool partial, float hw, bool pitched, const FitTest& fits_bar,
                                         bool rest_first) {
  std::vector<std::uint64_t> weight(options.size(), 1);
  for (std::size_t j = 1; j < options.size(); ++j) weight[j] = weight[j - 1] * options[j - 1];
  bool whole_rest = false;
  std::vector<double> after = durations_after(items, by_x, whole_rest);
  // Only rests and up-stem chords may join the first voice.
  for (std::size_t p = by_x.size(); p-- > 0;) {
    const VoiceItem& item = *items[by_x[p]];
    after[p] = after[p + 1] + (is_rest(item) || item.up == true ? frac_value(item.dur) : 0.0);
  }
  const bool reach = expected && !partial && !whole_rest;
  const double target = expected ? frac_value(*expected) - 1e-9 : 0.0;
  // No voice ends after the first, which fits the bar: none may go on once
  // its items so far outlast the bar.
  const auto past_bar = [&](const GrowingVoice& v) { return expected && compare_frac(v.end(expected), *expected) > 0; };
  std::vector<Placement> out;
  using Voices = std::array<GrowingVoice, 3>;
  // Places item p and those after it in the voices grown so far.
  const auto walk = [&](const auto& self, std::size_t p, std::uint32_t mask, std::uint64_t place,
                        const Voices& voices) -> void {
    if (p == by_x.size()) {
      if (mask == 0) return;
      if (!pitched) {
        out.push_back({mask, place, false, {}});
        return;
      }
      std::array<Frac, 3> ends;
      for (std::size_t v = 0; v < 3; ++v) {
        if (voices[v].count == 0) return;
        ends[v] = voices[v].end(expected);
      }
      if (fits_bar(ends[0]) && compare_frac(ends[1], ends[0]) <= 0 && compare_frac(ends[2], ends[0]) <= 0)
        out.push_back({mask, place, true, ends});
      return;
    }
    const std::size_t i = by_x[p];
    const VoiceItem& item = *items[i];
    // Item p in the voices of `targets` (bit v for voice v).
    const auto go = [&](unsigned targets, std::uint32_t next_mask, std::uint64_t next_place) {
      if (rest_first && (targets & 2u) && voices[1].count == 0 && !is_rest(item)) return;
      Voices next = voices;
      for (std::size_t v = 0; v < 3; ++v)
        if ((targets >> v) & 1u && (!next[v].add(item, hw, expected) || past_bar(next[v]))) return;
      if (!(reach && next[0].most(after[p + 1]) < target)) self(self, p + 1, next_mask, next_place, next);
    };
    const unsigned own = item.up == true ? 1u : 2u;
    if (const int j = rest_slot[i]; j >= 0) {
      const auto slot = static_cast<std::size_t>(j);
      for (std::uint32_t d = 0; d < options[slot]; ++d) go(d == 3 ? 3u : 1u << d, mask, place + d * weight[slot]);
    } else if (const int k = movable_slot[i]; k >= 0) {
      go(own, mask, place);
      go(4u, mask | 1u << k, place);
    } else {
      go(own, mask, place);
    }
  };
  walk(walk, 0, 0, 0, Voices{});
  std::sort(out.begin(), out.end(), [](const Placement& a, const Placement& b) {
    return std::tie(a.mask, a.place) < std::tie(b.mask, b.place);
  });
  return out;
}

}  // namespace

bool is_conflicting_down_chord(const VoiceItems& items, std::size_t i, SecondVoiceEntry entry, bool dense,
                               bool shared_heads, const HeadPitches& pitches, float hw) {
  const VoiceItem& item = *items[i];
  if (is_rest(item) || item.up == true) return false;
  if (dense || entry == SecondVoiceEntry::AfterRest) return true;
  if (entry == SecondVoiceEntry::Late && shared_heads) {
    const std::vector<std::uint8_t> own = head_pitches(item.heads, pitches);
    if (!own.empty())
      for (const VoiceItem* other : items)
        if (other->up == true && within(other->x, item.x, hw) && compare_frac(other->dur, item.dur) < 0 &&
            head_pitches(other->heads, pitches) == own)
          return true;
  }
  for (std::size_t j = 0; j < items.size(); ++j) {
    if (j == i) continue;
    const VoiceItem& other = *items[j];
    if (!is_rest(other) && other.up == true) continue;
    const bool near = within(item.x, other.x, hw) || (other.x > item.x && other.x - item.x < 3 * hw);
    if (near && !(other.dur == item.dur)) return true;
  }
  return false;
}

std::vector<VoiceCandidate> split_three_voices(const VoiceItems& items, std::optional<Frac> expected, bool partial,
                                               float hw, const HeadPitches& pitches, SecondVoiceEntry entry, bool dense,
                                               bool shared_heads, ThreeVoiceTrials* trials) {
  std::vector<VoiceCandidate> out;
  std::vector<std::size_t> movable, rests;
  bool any_up = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (is_rest(*items[i])) rests.push_back(i);
    if (items[i]->up == true) any_up = true;
    if (is_conflicting_down_chord(items, i, entry, dense, shared_heads, pitches, hw)) movable.push_back(i);
  }
  if (movable.empty() || movable.size() > 6 || rests.size() > 8 || !any_up) return out;

  std::vector<std::uint32_t> options(rests.size(), 3);
  std::vector<std::pair<std::size_t, std::size_t>> same_column;
  for (std::size_t a = 0; a < rests.size(); ++a) {
    bool alone = true;
    for (std::size_t b = 0; b < rests.size(); ++b)
      if (a != b && within(items[rests[a]]->x, items[rests[b]]->x, hw)) alone = false;
    if (dense && alone) options[a] = 4;
    for (std::size_t b = a + 1; b < rests.size(); ++b)
      if (within(items[rests[a]]->x, items[rests[b]]->x, hw)) same_column.push_back({a, b});
  }

  const FitTest fits = fits_expected_length(expected, partial);
  std::vector<std::uint8_t> digit(rests.size(), 0);
  std::vector<int> rest_slot(items.size(), -1), movable_slot(items.size(), -1);
  for (std::size_t j = 0; j < rests.size(); ++j) rest_slot[rests[j]] = static_cast<int>(j);
  for (std::size_t j = 0; j < movable.size(); ++j) movable_slot[movable[j]] = static_cast<int>(j);

  // The lists of each trial keep their room from one trial to the next.
  std::array<VoiceItems, 3> voice;
  std::vector<const VoiceItem*> shared_rests;
  std::array<std::vector<VoicePosition>, 3> pos;
  // As in split_two_voices: heads looked up once, and each trial's lists
  // taken in x order.
  const bool pitched = every_head_pitched(items, pitches);
  const std::vector<std::size_t> by_x = indices_by_x(items);
  // The splits listed before for the same moves and options, or every
  // split (listed as it goes where asked).
  const bool replay = trials && trials->listed && trials->movable == movable && trials->options == options &&
                      trials->dense == dense;
  // A second voice entering after a rest is looked for among the splits
  // where it begins with one alone: such a list serves no other way of
  // entry, and is not kept.
  const bool rest_first = entry == SecondVoiceEntry::AfterRest;
  const bool listing = trials && !replay && !rest_first;
  if (listing) {
    trials->listed = false;
    trials->movable = movable, trials->options = options, trials->dense = dense;
    trials->trials.clear();
  }
  // Split `place` (the rests' digits) with the movable chords of `mask` in
  // the third voice; `known` gives the ends of a split listed before,
  // `walked` those the walk found (the ends looked for where neither is).
  const auto trial = [&](std::uint32_t mask, std::uint64_t place, const std::array<Frac, 3>* known,
                         const std::array<Frac, 3>* walked) {
    if (dense && !known) {
      bool bad = false;
      for (auto [a, b] : same_column) bad = bad || digit[a] == 3 || digit[b] == 3 || digit[a] == digit[b];
      if (bad) return;
    }
    for (VoiceItems& v : voice) v.clear();
    shared_rests.clear();
    for (std::size_t i : by_x) {
      const VoiceItem* item = items[i];
      if (rest_slot[i] >= 0) {
        const std::uint8_t d = digit[static_cast<std::size_t>(rest_slot[i])];
        if (d == 3) {
          voice[0].push_back(item), voice[1].push_back(item);
          shared_rests.push_back(item);
        } else {
          voice[d].push_back(item);
        }
      } else if (movable_slot[i] >= 0 && (mask >> movable_slot[i]) & 1u) {
        voice[2].push_back(item);
      } else {
        voice[item->up == true ? 0 : 1].push_back(item);
      }
    }
    std::array<Frac, 3> ends;
    if (known) {
      ends = *known;
    } else {
      if (voice[0].empty() || voice[1].empty() || voice[2].empty()) return;
      bool unsupported = false;
      for (const VoiceItem* s : shared_rests)
        if (!has_chord_left_of(voice[0], s->x - hw) || !has_chord_left_of(voice[1], s->x - hw)) unsupported = true;
      if (unsupported) return;
      if (walked) {
        ends = *walked;
      } else {
        // Each voice's end first: most trials are turned away by the ends
        // alone, before any event or position is listed. The first voice's
        // end must fit and the others' come no later.
        bool laid_out = true;
        for (std::size_t v : {std::size_t{0}, std::size_t{2}, std::size_t{1}}) {
          const std::optional<Frac> end = voice_end(voice[v], hw, expected, expected, pitches);
          if (!end) {
            laid_out = false;
            break;
          }
          ends[v] = *end;
          if (v == 0 && !fits(ends[0])) break;
          if (v == 2 && compare_frac(ends[2], ends[0]) > 0) break;
        }
        if (!laid_out || !fits(ends[0]) || compare_frac(ends[2], ends[0]) > 0 || compare_frac(ends[1], ends[0]) > 0)
          return;
      }
      if (listing) trials->trials.push_back({mask, place, ends});
    }
    const Frac len0 = ends[0], len1 = ends[1], len2 = ends[2];
    bool positioned = false;
    const auto positions = [&] {
      if (!positioned)
        for (std::size_t v = 0; v < 3; ++v) voice_positions(voice[v], hw, expected, pos[v]);
      positioned = true;
    };

    Frac s{0, 1};
    if (entry == SecondVoiceEntry::Aligned) {
      if (!(len1 == len0)) return;
    } else if (entry == SecondVoiceEntry::Late) {
      if (compare_frac(len1, len0) < 0 && len2 == len0) s = f::sub(len0, len1);
      if (!(f::add(len1, s) == len0)) return;
    } else {
      if (!is_rest(*voice[1].front())) return;
      bool chord = false;
      for (const VoiceItem* item : voice[1]) chord = chord || is_chord(*item);
      if (!chord) return;
      positions();
      const VoicePosition& p = pos[1].front();
      const VoicePosition* e = nullptr;
      for (const auto* list : {&pos[0], &pos[2]}) {
        for (const VoicePosition& q : *list)
          if (within(q.x, p.x, hw)) {
            e = &q;
            break;
          }
        if (e) break;
      }
      if (!e) return;
      if (!(e->onset == Frac{0, 1})) {
        bool also = false;
        for (const VoicePosition& q : pos[2]) also = also || (within(q.x, p.x, hw) && q.onset == e->onset);
        if (!also) return;
      }
      s = e->onset;
      const int c = compare_frac(f::add(len1, s), len0);
      if (c > 0) return;
      if (c < 0 && missing_dot_fill(voice[1], voice[1].size(), len1, f::sub(len0, s))) return;
    }
    if (!fits(len0) || compare_frac(len2, len0) > 0) return;
    if (compare_frac(len2, len0) < 0 && missing_dot_fill(voice[2], voice[2].size(), len2, len0)) return;

    positions();
    auto three = lay_out_three_voices(voice, hw, expected, pitches);
    if (!three) return;
    std::array<VoiceLayout, 3>& laid = *three;
    shift_onsets(pos[1], s);
    shift_onsets(laid[1].second, s);
    if (!columns_agree(pos[0], pos[1], hw) || !columns_agree(pos[0], pos[2], hw) || !columns_agree(pos[1], pos[2], hw))
      return;
    bool loose = false;
    for (const VoicePosition& t : pos[2]) loose = loose || !anchored(t, pos[0], pos[1], hw);
    if (loose) return;
    if (entry == SecondVoiceEntry::Late && !(s == Frac{0, 1})) {
      if (pos[1].empty()) return;
      bool met = false;
      for (const auto* list : {&pos[0], &pos[2]})
        for (const VoicePosition& q : *list)
          met = met || (within(q.x, pos[1].front().x, hw) && q.onset == pos[1].front().onset);
      if (!met) return;
    }
    if (entry == SecondVoiceEntry::AfterRest) {
      bool ordered = true;
      for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = 0; b < 3; ++b)
          if (a != b) ordered = ordered && in_order(pos[a], pos[b], hw);
      if (!ordered) return;
    }
    if (dense &&
        (pitch_order_broken(laid[2].second, laid[1].second) || pitch_order_broken(laid[1].second, laid[0].second)))
      return;

    add_candidate(out, len0, laid);
  };
  const auto set_digits = [&](std::uint64_t place) {
    for (std::size_t j = 0; j < digit.size(); ++j) {
      digit[j] = static_cast<std::uint8_t>(place % options[j]);
      place /= options[j];
    }
  };
  if (replay) {
    for (const ThreeVoiceTrials::Trial& t : trials->trials) {
      set_digits(t.place);
      trial(t.mask, t.place, &t.ends, nullptr);
    }
    return out;
  }
  for (const Placement& p : placements_within(items, by_x, rest_slot, movable_slot, options, expected, partial, hw,
                                              pitched, fits, rest_first)) {
    set_digits(p.place);
    trial(p.mask, p.place, nullptr, p.ended ? &p.ends : nullptr);
  }
  if (listing) trials->listed = true;
  return out;
}

}  // namespace tolvarine::score_reader
