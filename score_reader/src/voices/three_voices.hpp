#pragma once
// The three-voice split: down-stem chords that cannot share the down-stem
// voice move to a third voice (voice 2), every placement of the rests is
// tried, and the combinations whose three voices fill the bar and agree in
// time become candidates.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// How the second voice (voice 1, stems down) may begin.
enum class SecondVoiceEntry : std::uint8_t {
  Aligned,    // exactly as long as voice 0
  Late,       // a shorter voice 1 ends with voice 0
  AfterRest,  // voice 1 begins with a rest under a note of voice 0 or 2
};

// Whether item i is a down-stem chord that may move to voice 2.
bool is_conflicting_down_chord(const VoiceItems& items, std::size_t i, SecondVoiceEntry entry, bool dense,
                               bool shared_heads, const HeadPitches& pitches, float hw);

// The three-voice splits of one bar that every way of entry would go on to
// test: the three voices lay out, the first fills the bar and the others end
// no later (no way of entry lets the second voice outlast the first). A
// split lists them for the chords it may move and the rests' options (one
// for a second voice entering after a rest, which looks at fewer, lists
// none); one after it with the same of both tries only these.
struct ThreeVoiceTrials {
  struct Trial {
    std::uint32_t mask = 0;   // the movable chords in the third voice
    std::uint64_t place = 0;  // the rests' placement, the first rest's digit lowest
    std::array<Frac, 3> ends;
  };
  bool listed = false;
  std::vector<std::size_t> movable;
  std::vector<std::uint32_t> options;
  bool dense = false;
  std::vector<Trial> trials;
};

// `trials`, when given, is listed or tried as told above (all its calls for
// the same items, length, fit and pitches).
std::vector<VoiceCandidate> split_three_voices(const VoiceItems& items, std::optional<Frac> expected, bool partial,
                                               float hw, const HeadPitches& pitches, SecondVoiceEntry entry, bool dense,
                                               bool shared_heads, ThreeVoiceTrials* trials = nullptr);

}  // namespace tolvarine::score_reader
