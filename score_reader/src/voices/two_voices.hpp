#pragma once
// The two-voice split: stemmed items go to the voice their stem points to
// (up: voice 0, down: voice 1) and every free item is tried in each voice.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// How unequal voice lengths are accepted (and, for SharedRests, that a rest
// may stand in both voices). EqualUnder is Equal that also lets a stemless
// chord of the upper voice stand where the lower voice has no item (a whole
// note over the lower voice's longer notes that began before it), as long as
// the two voices' onsets keep their columns in order. Crossed is Equal for
// items whose stems do not tell their voice: a note of one voice that starts
// after a note of the other stands right of it.
enum class SplitMode : std::uint8_t {
  Equal,
  ShiftShorter,
  Doubled,
  SharedRests,
  ShiftedStart,
  EndsEarly,
  EqualUnder,
  Crossed
};

// The centre of a head on the page, in points.
using HeadCentre = std::function<PagePoint(HeadId)>;

// Every accepted assignment of the free items (`free`, indices into `items`),
// in the order tried, without repeats. The caller bounds the number of free
// items: 2^k assignments (3^k for SharedRests) are tried.
std::vector<VoiceCandidate> split_two_voices(const VoiceItems& items, const std::vector<std::size_t>& free,
                                             std::optional<Frac> expected, const FitTest& fits, float hw,
                                             const HeadPitches& pitches, SplitMode mode,
                                             const HeadCentre* head_centre = nullptr);

}  // namespace tolvarine::score_reader
