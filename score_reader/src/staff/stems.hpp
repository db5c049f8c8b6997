#pragma once
// Which stem a notehead hangs on: stems drawn in two pieces joined, stems
// drawn twice told apart, every stemmed notehead given its stem, and a dot on
// a notehead two voices share given to the chord it lengthens.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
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

// How a head two stem chords share is read (a bar that does not fill is
// read again with the other ways).
enum class SharedHead : std::uint8_t {
  DotToLonger,        // its dots by the rule of `move_shared_dot`
  DotSwapped,         // the other way round, two dots one of each chord
  DotKept,            // each chord keeps what it was read with, a single dot dotting both
  HollowQuarterUp,    // a hollow one is a quarter's in the chord up (`read_hollow_quarter`)
  HollowQuarterDown,  // ... in the chord down
};

// The direction of the chord a hollow shared head is a quarter's in, for
// the ways that read it so; none for the others.
inline std::optional<Stem> hollow_quarter_stem(SharedHead way) {
  if (way == SharedHead::HollowQuarterUp) return Stem::Up;
  if (way == SharedHead::HollowQuarterDown) return Stem::Down;
  return std::nullopt;
}

// A dot read on a single notehead that chords of two stem directions share
// goes to the longer chord: the dotted chord gets its undotted value and the
// other one the dotted value, when the undotted value is the shorter; when
// the two values are the same and the engraver shares a head only between
// notes of one value and dots (`one_value`), both are dotted. Only durations
// change; `dots` holds the dots read per event. With `SharedHead::DotSwapped`
// the dot goes the other way: it stays on its chord where it would move and
// moves where it would stay, and two dots after the head are one of each
// chord. With `SharedHead::DotKept` two dots stay on the chord they were read
// with (a double-dotted eighth beamed to its thirty-second, over the other
// voice's quarter), and a single dot dots both chords (two voices' dotted
// halves in unison).
void move_shared_dot(std::vector<ChordEvent>& events, std::span<const std::uint8_t> dots,
                     std::span<const StaffSymbol> symbols, float space, bool one_value = false,
                     SharedHead way = SharedHead::DotToLonger);

// Where the engraver sets one head for two voices' notes of a pitch of two
// values (abcm2ps: a triplet's quarter on the other voice's half, or a
// triplet's half on a quarter), the head drawn is the longer note's, hollow:
// the chord of direction `up` of each single hollow head under a tuplet's
// span (`tuplet_spans`, the x of its ends) that an unflagged, unbeamed chord
// of the other direction shares takes a quarter's value, the half's halved.
// A dot read with the chord `up` alone is the other chord's (the dot drawn
// after the hollow head is the half's): a dotted half beside the triplet's
// quarter. Only durations change.
void read_hollow_quarter(std::vector<ChordEvent>& events, std::span<const StaffSymbol> symbols, float space, Stem up,
                         std::span<const std::pair<float, float>> tuplet_spans);

}  // namespace tolvarine::score_reader
