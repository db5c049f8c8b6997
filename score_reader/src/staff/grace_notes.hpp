#pragma once
// Cue-sized chords of a bar become grace notes of its reading: each attached
// to the main note it stands before (or, past the last note, after), every
// head a grace. A bar whose reading failed, or whose cue chord is too long
// for a grace, is refused as GraceOrCue.

#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/layout.hpp"

namespace tolvarine::score_reader {

struct GraceStep {
  std::optional<float> culprit_x;     // the first cue chord's x over scale_x, on refusal
  std::optional<MeasureMusic> plain;  // the reading without graces, when refused
  bool was_short = false;             // the music was DoesNotFill before
  std::vector<PagePoint> cue_heads;   // on refusal: the cue chords' head points
};

struct GraceInput {
  std::span<const ChordEvent* const> cue_chords;  // of the bar, in list order
  const HeadPitches& head_pitches;
  std::span<const StaffSymbol> symbols;
  float space = 0, scale_x = 1, scale_y = 1;
};

GraceStep attach_grace_notes(MeasureOutcome& music, const GraceInput& in);

}  // namespace tolvarine::score_reader
