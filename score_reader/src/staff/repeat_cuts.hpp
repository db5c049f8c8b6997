#pragma once
// Bars shorter than their meter that are meant so: a closing bar that
// completes the opening pickup, a pickup after a repeat, and the two halves of
// one bar with repeat signs between them. The strokes and dots at the bar's
// two bar lines and the pickup carried from earlier bars propose lengths, and
// the bar's chords are read again at them.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "notation/staff_input.hpp"
#include "staff/bar_start.hpp"
#include "staff/chord_event.hpp"
#include "staff/pickup.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The bar's chords read at a length (none: as long as they are), the
// meter-start flag clear; none when they do not read as one.
using ReadAtLength = std::function<std::optional<MeasureMusic>(std::optional<Frac>)>;

// The first half of a bar cut by an end-repeat, waiting for its second half
// at the next bar.
struct CutBarState {
  bool pending = false;
  std::size_t measure = 0;  // its index in the staff's measures
  Frac remaining;           // the length its second half must have
};

struct RepeatCutInput {
  const StaffGeometry& geometry;
  std::span<const StemLine> strokes;
  std::span<const StaffSymbol> symbols;
  std::span<const float> bar_xs;
  std::span<const ChordEvent> small_chords;  // the cue-sized chords of the staff
  BarRange bar;
  std::optional<Frac> meter;  // the bar's expected length
  PickupState pickup;
  std::size_t measure = 0;  // the index this bar will have in the staff's measures
};

// Some symbol centred strictly between lo and hi is one of the two dots of a
// repeat sign, or, with `glyphs`, a repeat-dot glyph.
bool repeat_dots_between(const RepeatCutInput& in, float lo, float hi, bool glyphs);

// Reads a bar that does not fill at the lengths its repeat signs and the
// pickup propose, then settles the pending first half: returns the index of
// a first half whose second half this bar is not, for the caller to refuse.
std::optional<std::size_t> read_repeat_cut_bar(const RepeatCutInput& in, MeasureOutcome& music, CutBarState& state,
                                               const ReadAtLength& read_at);

// A bar that skips the reading: a pending first half is handed over.
std::optional<std::size_t> hand_over_cut_bar(CutBarState& state);

}  // namespace tolvarine::score_reader
