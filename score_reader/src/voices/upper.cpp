/*
 * Splits a bar into three voices by trying every way to move some stem-up chords into a middle
 * voice, with each rest tried in all three. Items are first sorted by stem, and bars outside the
 * supported shape give an empty result before any trial. Each trial is then laid out, tested for
 * length, and tested for columns, anchoring and time order; those that pass are gathered as
 * candidates.
 */
#include "voices/upper.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

namespace f = frac_ops;

bool holds_chord(const VoiceItems& voice) {
  return std::any_of(voice.begin(), voice.end(), [](const VoiceItem* item) { return is_chord(*item); });
}

bool share_a_pitch(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  for (std::uint8_t m : a)
    if (std::find(b.begin(), b.end(), m) != b.end()) return true;
  return false;
}

// The upper or the lower voice has a position at the same onset from hw
// left of it to 3 hw right of it.
bool anchored(const VoicePosition& p, const std::vector<VoicePosition>& upper, const std::vector<VoicePosition>& lower,
              float hw) {
  for (const auto* list : {&upper, &lower})
    for (const VoicePosition& q : *list)
      if (q.onset == p.onset && q.x - hw <= p.x && p.x < q.x + 3 * hw) return true;
  return false;
}

}  // namespace

// Voice 0 keeps the stem-up chords left in place, voice 1 takes those moved, and voice 2 holds the
// stem-down chords. With `strict`, stemless chords join voice 2, any stem-up chord may move, and
// the middle voice starts with the bar. Otherwise a stemless chord ends the attempt, only chords
// within 3 hw of a lower one may move, and the middle voice is set to end with the bar.
std::vector<VoiceCandidate> split_upper_voices(const VoiceItems& items, std::optional<Frac> expected,
                                               const FitTest& fits, float hw, const HeadPitches& pitches, bool strict) {
  std::vector<VoiceCandidate> out;
  std::vector<std::size_t> up, down, rests, movable;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const VoiceItem& item = *items[i];
    if (is_rest(item)) {
      rests.push_back(i);
    } else if (item.up == true) {
      up.push_back(i);
    } else if (item.up == false || strict) {
      down.push_back(i);
    } else {
      return out;  // a stemless chord in the plain setting
    }
  }
  for (std::size_t i : up) {
    bool near_down = strict;
    for (std::size_t j : down) near_down = near_down || std::fabs(items[i]->x - items[j]->x) < 3 * hw;
    if (near_down) movable.push_back(i);
  }
  // These limits bound the search: at most 16383 masks (1023 when not strict) times 81 rest
  // placements.
  if (down.empty() || up.size() < 3 || movable.empty() || movable.size() > (strict ? 14u : 10u) || rests.size() > 4)
    return out;
  // One such pair rules out the whole bar, not just the trials that would part the two chords.
  for (std::size_t a = 0; a < up.size(); ++a)
    for (std::size_t b = a + 1; b < up.size(); ++b)
      if (std::fabs(items[up[a]]->x - items[up[b]]->x) < 3 * hw &&
          share_a_pitch(head_pitches(items[up[a]]->heads, pitches), head_pitches(items[up[b]]->heads, pitches)))
        return out;

  std::vector<int> rest_slot(items.size(), -1), movable_slot(items.size(), -1);
  for (std::size_t j = 0; j < rests.size(); ++j) rest_slot[rests[j]] = static_cast<int>(j);
  for (std::size_t j = 0; j < movable.size(); ++j) movable_slot[movable[j]] = static_cast<int>(j);
  std::uint32_t placements = 1;
  for (std::size_t j = 0; j < rests.size(); ++j) placements *= 3;

  // The three lists of each trial keep their room from one trial to the next.
  std::array<VoiceItems, 3> voice;
  // Mask 0 is left out because it moves no chord, which would leave the middle voice at most
  // rests.
  for (std::uint32_t mask = 1; mask < (1u << movable.size()); ++mask) {
    for (std::uint32_t d = 0; d < placements; ++d) {
      for (VoiceItems& v : voice) v.clear();
      for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t v;
        // The base-3 digits of `d` place the rests, the first rest's lowest: d = 5 puts rest 0 in
        // voice 2 and rest 1 in voice 1.
        if (rest_slot[i] >= 0) {
          std::uint32_t digit = d;
          for (int k = 0; k < rest_slot[i]; ++k) digit /= 3;
          v = digit % 3;
        } else if (movable_slot[i] >= 0 && (mask >> movable_slot[i]) & 1u) {
          v = 1;
        } else {
          v = items[i]->up == true ? 0 : 2;
        }
        voice[v].push_back(items[i]);
      }
      if (!holds_chord(voice[0]) || !holds_chord(voice[1]) || !holds_chord(voice[2])) continue;

      auto three = lay_out_three_voices(voice, hw, expected, pitches);
      if (!three) continue;
      std::array<VoiceLayout, 3>& laid = *three;
      const Frac l0 = laid[0].first, l1 = laid[1].first, l2 = laid[2].first;
      // The outer voices must end together, while the middle one may be shorter but not longer, so
      // the shift below is never negative.
      if (!fits(l0) || !(l2 == l0) || compare_frac(l1, l0) > 0) continue;

      // With outer voices of 4/4 and a middle one of 3/4, the middle voice starts at 1/4.
      const Frac s = strict ? Frac{0, 1} : f::sub(l0, l1);
      shift_onsets(laid[1].second, s);
      std::array<std::vector<VoicePosition>, 3> pos;
      for (std::size_t v = 0; v < 3; ++v) {
        // Positions are worked out afresh from the items, so they need the same shift as the
        // laid-out events before onsets are compared.
        std::vector<VoicePosition> all = voice_positions(voice[v], hw, expected);
        if (v == 1) shift_onsets(all, s);
        pos[v] = positions_without_whole_rests(voice[v], all);
      }
      if (!columns_agree(pos[0], pos[1], hw) || !columns_agree(pos[0], pos[2], hw) ||
          !columns_agree(pos[1], pos[2], hw))
        continue;
      bool loose = false;
      // When strict, only the middle voice's first position needs an anchor; otherwise each one
      // does.
      for (std::size_t k = 0; k < pos[1].size() && !(strict && k > 0); ++k)
        loose = loose || !anchored(pos[1][k], pos[0], pos[2], hw);
      if (loose) continue;
      bool ordered = true;
      for (std::size_t a = 0; a < 3; ++a)
        for (std::size_t b = 0; b < 3; ++b)
          if (a != b) ordered = ordered && in_order(pos[a], pos[b], hw);
      if (!ordered) continue;

      add_candidate(out, l0, laid);
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
