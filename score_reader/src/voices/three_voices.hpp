#pragma once
// The three-voice split: down-stem chords that cannot share the down-stem
// voice move to a third voice (voice 2), every placement of the rests is
// tried, and the combinations whose three voices fill the bar and agree in
// time become candidates.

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

std::vector<VoiceCandidate> split_three_voices(const VoiceItems& items, std::optional<Frac> expected, bool partial,
                                               float hw, const HeadPitches& pitches, SecondVoiceEntry entry, bool dense,
                                               bool shared_heads);

}  // namespace tolvarine::score_reader
