#pragma once
// Voice assignment: the entry of the staff reader for one bar of one staff.
// The bar is read as one voice when that fills it; otherwise a fixed order
// of strategies runs until one finds candidate readings, and a reading is
// taken only when it is the one candidate or all candidates sound the same.

#include <iosfwd>
#include <optional>
#include <variant>
#include <vector>

#include "voices/layout.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// The settings of one voice reading of a bar.
struct VoiceRequest {
  std::optional<Frac> expected;  // the length the bar should have
  bool partial = false;          // a shorter, non-empty reading also fills it
  float width = 0;               // the staff space w in points; hw = w / 2
  bool exhaustive = false;       // the exhaustive search may run last
  bool shared_heads = false;     // for the three-voice split
  bool by_stem = false;          // two voices in one rhythm told apart by their stems
  bool stems_by_pitch = false;   // crossed voices' stems turn by pitch, not by voice
};

// A one-voice reading, a culprit, or the candidates of the strategy that
// found any (possibly none).
struct SingleVoice {
  std::vector<VoiceEvent> events;
  Frac length;
};
using VoiceResolution = std::variant<SingleVoice, Culprit, std::vector<VoiceCandidate>>;

VoiceResolution resolve_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches);

// The bar's music, DoesNotFill or Ambiguous. With several candidates a tie
// on any of their heads makes the bar Ambiguous unless `skip_tie_check`.
// `any_length`, when given, tells whether the music read is the one a request
// of no expected length and no partial bar would read of the same items: one
// voice (or two told by their stems) that fills the bar, no item a whole
// rest, whose length alone the expected one could refuse.
MeasureOutcome assign_voices(const VoiceItems& items, const VoiceRequest& request, const HeadPitches& pitches,
                             const StaffTies& ties, const HeadPosition& head_position, bool skip_tie_check,
                             bool* any_length = nullptr);

// Whether a candidate's heads meet a tie of the staff (a pair's end or start,
// or an outgoing tie).
bool candidates_touch_ties(const std::vector<VoiceCandidate>& candidates, const StaffTies& ties);

// Two stemmed chords, one up and one down, whose heads stand side by side
// (on one pitch or a second apart, less than two spaces from each other, or
// three and a half past a dotted note's dot), which the reading `one` sets
// one after the other: two voices' notes of one onset.
bool side_by_side_voices(const VoiceItems& items, float hw, const HeadPitches& pitches,
                         const std::vector<VoiceEvent>& one);

// The debug dump: requested by SCORE_READER_DEBUG (any value, read once a
// process); one line per item and one for the expected length.
bool voice_debug_requested();
void write_voice_debug(std::ostream& out, const VoiceItems& items, std::optional<Frac> expected,
                       const HeadPitches& pitches);

}  // namespace tolvarine::score_reader
