#pragma once
// The staff reader's narrower ways into the voice reader: each runs one
// strategy with the strict fit test (exactly the expected length) and gives
// the bar's music only when the strategy yields exactly one reading (or, for
// the upper-voice reading, readings that all sound the same).

#include <optional>

#include "voices/layout.hpp"
#include "voices/ties.hpp"
#include "voices/two_voices.hpp"

namespace tolvarine::score_reader {

// What every entry reads a bar with.
struct VoiceEntryInput {
  const VoiceItems& items;
  std::optional<Frac> expected;
  float width = 0;  // staff space in points; hw = width / 2
  const HeadPitches& pitches;
  const StaffTies& ties;
  HeadPosition head_position;
};

// Two voices whose shorter one stops before a later note of the longer one.
std::optional<MeasureMusic> read_voices_ending_early(const VoiceEntryInput& in, const HeadCentre& head_centre);
// Two voices whose shorter one starts late, ending with the longer one.
std::optional<MeasureMusic> read_voices_shifted_start(const VoiceEntryInput& in, const HeadCentre& head_centre);
// Two voices that may share their rests.
std::optional<MeasureMusic> read_voices_shared_rests(const VoiceEntryInput& in);
// Two equal voices once a rest that shares its column with notes of both
// stem directions is left out.
std::optional<MeasureMusic> read_voices_without_rest(const VoiceEntryInput& in);
// The strict upper-voice split.
std::optional<MeasureMusic> read_upper_voice_reading(const VoiceEntryInput& in, bool skip_tie_check);

}  // namespace tolvarine::score_reader
