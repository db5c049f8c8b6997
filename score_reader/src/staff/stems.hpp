#pragma once
// Which stem a notehead hangs on: stems drawn in two pieces joined, stems
// drawn twice told apart, every stemmed notehead given its stem, and a dot on
// a notehead two voices share given to the chord it lengthens.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"

namespace tolvarine::score_reader {

// The stem list with every stem drawn in two pieces around a notehead joined
// into one (the lower piece's bottom carried to the upper piece), in input
// order without the pieces joined away.
std::vector<StemLine> join_split_stems(std::span<const StaffSymbol> symbols, std::span<const StemLine> stems,
                                       std::span<const BeamLine> beams, float space);

// For each stem the index of the first earlier stem drawn at the same place
// (x, top and bottom each within 0.1 space) that is its own twin; a stem with
// none is its own twin.
std::vector<std::size_t> find_stem_twins(std::span<const StemLine> stems, float space);

// The stem each stemmed notehead hangs on, as an index into `stems` (normally
// a twin id), one entry per working symbol; empty for every other symbol and
// for a head that no stem reaches.
std::vector<std::optional<std::size_t>> attach_heads_to_stems(std::span<const StaffSymbol> symbols,
                                                              std::span<const StemLine> stems,
                                                              std::span<const std::size_t> twins,
                                                              std::span<const BeamLine> beams, float space,
                                                              bool short_beamed_stems, bool beam_option);

// Dots `a` and `b` one above the other a space apart (0.6 to 1.4 spaces),
// the height of `head` between them: the dots of two voices' notes of one
// pitch, stacked.
bool dots_stacked_around(const StaffSymbol& a, const StaffSymbol& b, const StaffSymbol& head, float space);

// Two dots after `head`, one above the other with the head's height between
// them, or two at one place but for a little: the dots of two voices' notes
// of that pitch, each dotted.
bool dot_pair_after(const StaffSymbol& head, std::span<const StaffSymbol> symbols, float space);

// How the dots after a head two stem chords share are given (a bar that
// does not fill is read again with the other ways).
enum class SharedDots : std::uint8_t {
  ToLonger,  // the rule of `move_shared_dot`
  Swapped,   // the other way round, two dots one of each chord
  Kept,      // each chord keeps what it was read with, a single dot dotting both
};

// A dot read on a single notehead that chords of two stem directions share
// goes to the longer chord: the dotted chord gets its undotted value and the
// other one the dotted value, when the undotted value is the shorter; when
// the two values are the same and the engraver shares a head only between
// notes of one value and dots (`one_value`), both are dotted. Only durations
// change; `dots` holds the dots read per event. With `SharedDots::Swapped`
// the dot goes the other way: it stays on its chord where it would move and
// moves where it would stay, and two dots after the head are one of each
// chord. With `SharedDots::Kept` two dots stay on the chord they were read
// with (a double-dotted eighth beamed to its thirty-second, over the other
// voice's quarter), and a single dot dots both chords (two voices' dotted
// halves in unison).
void move_shared_dot(std::vector<ChordEvent>& events, std::span<const std::uint8_t> dots,
                     std::span<const StaffSymbol> symbols, float space, bool one_value = false,
                     SharedDots way = SharedDots::ToLonger);

}  // namespace tolvarine::score_reader
