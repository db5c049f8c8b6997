#pragma once
// The exhaustive voice search: every way of putting the items of a bar, left
// to right, into two and then three voices, pruned as soon as a voice would
// overrun the bar, mix stem directions or contradict the horizontal order of
// the notes. Complete assignments whose voices all end exactly at the bar's
// length become candidates.

#include <cstdint>
#include <optional>
#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader {

inline constexpr std::uint32_t kVoiceSearchStepLimit = 200'000;
// More solutions than this stop the search (so at most one more is kept).
inline constexpr std::size_t kVoiceSearchSolutionLimit = 8;

// Direction of a voice or an item: a rest, or an item without a stem, goes
// either way.
enum class VoiceDirection : std::uint8_t { Down, Up, Any };

struct VoiceSlot {
  std::optional<std::size_t> last;  // index of its last item
  Frac end;
  VoiceDirection direction = VoiceDirection::Any;
};

// Voice and onset of one item.
struct SearchPlacement {
  std::size_t voice = 0;
  Frac onset;
};

// The state of one search.
struct VoiceSearch {
  VoiceItems items;  // sorted by x
  Frac expected;
  float hw = 0;
  std::size_t max_voices = 2;
  std::vector<VoiceSlot> slots;
  std::vector<SearchPlacement> placed;                  // for the items assigned so far
  std::vector<std::vector<SearchPlacement>> solutions;  // one placement per item
  std::uint32_t steps = 0;

  // The horizontal order seen from item p: the items before `far_end[p]` lie
  // more than 3.2 hw left of it and those from `column_start[p]` on within
  // hw; `ordered[p]` is false when the items do not fall into these three
  // runs (NaN positions), and p is then compared with each item in turn.
  std::vector<std::size_t> far_end, column_start;
  std::vector<bool> ordered;
  // For the items assigned so far: the index of the item, up to and
  // including each one, that starts latest (whole rests left out), or none.
  std::vector<std::optional<std::size_t>> latest;

  VoiceSearch(VoiceItems sorted_items, Frac expected_length, float half_space, std::size_t voices);
  bool over_step_limit() const { return steps > kVoiceSearchStepLimit; }
};

// One step of the search from item `index` on.
void search_voices(VoiceSearch& state, std::size_t index);

// The search over two voices, then three: the candidates of the first that
// finds solutions (each of length `expected`), none when a search ran out of
// steps or a head has no pitch. `steps`, when given, receives the steps taken.
std::vector<VoiceCandidate> search_voice_candidates(const VoiceItems& items, Frac expected, float hw,
                                                    const HeadPitches& pitches, std::uint32_t* steps = nullptr);

}  // namespace tolvarine::score_reader
