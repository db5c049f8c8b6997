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

// The splits of one bar's free items that every mode of the base-2 kind
// (all but SharedRests) would go on to test: both voices lay out and the
// longer one fills the bar. The first split of the bar lists them; those
// after it with the same items, free items, length and fit test try only
// these, with their ends.
struct TwoVoiceTrials {
  struct Trial {
    std::uint64_t number = 0;  // the split: bit j puts free item j in the upper voice
    Frac upper_end, lower_end;
    bool unsupported = false;  // a stemless chord of the upper voice stands over nothing
  };
  bool listed = false;
  std::vector<Trial> trials;
};

// The centre of a head on the page, in points.
using HeadCentre = std::function<PagePoint(HeadId)>;

// Every accepted assignment of the free items (`free`, indices into `items`),
// in the order tried, without repeats. The caller bounds the number of free
// items: 2^k assignments (3^k for SharedRests) are tried. `fits` accepts no
// length past `expected`, and, unless `shorter_fits`, none short of it. `trials`, when
// given (never with SharedRests), is listed by the first call and serves
// those after it.
std::vector<VoiceCandidate> split_two_voices(const VoiceItems& items, const std::vector<std::size_t>& free,
                                             std::optional<Frac> expected, const FitTest& fits, float hw,
                                             const HeadPitches& pitches, SplitMode mode,
                                             const HeadCentre* head_centre = nullptr, TwoVoiceTrials* trials = nullptr,
                                             bool shorter_fits = true);

}  // namespace tolvarine::score_reader
