#pragma once
// Tuplet numbers scale the chords they cover, bracketed ones through the
// beam they were linked to and the others by where they stand; a number the
// covered music does not fit refuses its bar. Cue-sized chords leave the
// event list here too.

#include <cstdint>
#include <span>
#include <vector>

#include "staff/chord_event.hpp"
#include "staff/culprit_mark.hpp"
#include "staff/page_marks.hpp"
#include "staff/stem_chords.hpp"

namespace tolvarine::score_reader {

// Where a chord of a bracketed tuplet stands.
struct BracketedPosition {
  float x = 0;
  Stem up = Stem::None;
  std::size_t mark = 0;  // its tuplet mark
  friend bool operator==(const BracketedPosition&, const BracketedPosition&) = default;
};

// A duration times normal/actual.
Frac scale_by_ratio(Frac d, std::uint32_t normal, std::uint32_t actual);

// Scales the chords linked to each bracketed mark when their distinct x
// positions number the tuplet's n or 2n, marks them numbered either way;
// returns the positions of every linked chord, in link order.
std::vector<BracketedPosition> apply_bracketed_tuplets(std::span<const TupletMark* const> tuplets,
                                                       std::span<const EventLink> tuplet_links,
                                                       std::vector<ChordEvent>& events, float space,
                                                       std::vector<CulpritMark>& marks);

// Moves the stemmed chords with a head below 0.8 of the typical height to the
// returned list, renumbering the beam links, dot splits and dot counts.
std::vector<ChordEvent> take_out_cue_chords(std::vector<ChordEvent>& events, StemChords& chords,
                                            std::span<const StaffSymbol> symbols, float typical_head_height);

// Scales the chords under each mark without a group when they fit its number.
void apply_unbracketed_tuplets(std::span<const TupletMark* const> tuplets, std::span<const BracketedPosition> bracketed,
                               std::vector<ChordEvent>& events, float space, bool beam_option,
                               std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
