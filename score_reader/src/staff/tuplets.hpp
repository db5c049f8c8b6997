#pragma once
// Tuplet numbers scale the chords they cover, bracketed ones through the
// beam they were linked to and the others by where they stand; a number the
// covered music does not fit refuses its bar. Cue-sized chords leave the
// event list here too.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "staff/bar_start.hpp"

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
// positions number the tuplet's n or 2n (or lie between and their values
// make n of one plain value), marks them numbered either way; returns the
// positions of every linked chord, in link order.
std::vector<BracketedPosition> apply_bracketed_tuplets(std::span<const TupletMark* const> tuplets,
                                                       std::span<const EventLink> tuplet_links,
                                                       std::vector<ChordEvent>& events, float space,
                                                       std::vector<CulpritMark>& marks);

// A beamed tuplet of mixed values with a rest inside (an eighth, a
// sixteenth's rest, a sixteenth and an eighth, as abcm2ps sets it under the
// beam): once the rests are read, those between the first and last of its
// chords scaled by their count, in no column of a note and in no tuplet
// yet, are the tuplet's where with them its written values make the
// number's count of one plain value (without them they make none). They
// are scaled and their positions added to `bracketed`.
void take_rests_into_beamed_tuplets(std::span<const TupletMark* const> tuplets,
                                    std::vector<BracketedPosition>& bracketed, std::vector<ChordEvent>& events,
                                    float space);

// Moves the chords (stemmed or not) with a head below 0.8 of the typical height to the
// returned list, renumbering the beam links, dot splits and dot counts.
std::vector<ChordEvent> take_out_cue_chords(std::vector<ChordEvent>& events, StemChords& chords,
                                            std::span<const StaffSymbol> symbols, float typical_head_height);

// A bar that does not fill, with one tuplet of five notes or more whose
// number alone is written (the 5 of five sixteenths filling a bar of 3/8):
// its chords are read again in the time of each other count of their value a
// reader would take (a power of two, or three times one, above half the
// number and below twice it), and the bar takes the one count that fills it.
void read_unwritten_tuplet_ratio(std::span<const TupletMark* const> tuplets, std::span<const ChordEvent> chords,
                                 BarRange bar, float space, MeasureOutcome& music,
                                 const std::function<MeasureOutcome(std::span<const ChordEvent* const>)>& read);

// A bar that still does not fill, with a beam of plain notes without a
// number that repeats the shape of a tuplet of five notes or more marked
// before it on the staff (as many notes of its written value under one beam,
// the number left out once the first are marked): those beams are read again
// at that tuplet's ratio, all at once, else the one alone that fills the bar.
// `beam_links` pairs a chord with its beam.
void read_tuplets_marked_before(std::span<const TupletMark* const> tuplets, std::span<const ChordEvent> chords,
                                std::span<const std::pair<std::size_t, std::size_t>> beam_links, BarRange bar,
                                float space, MeasureOutcome& music,
                                const std::function<MeasureOutcome(std::span<const ChordEvent* const>)>& read);

// Scales the chords under each mark without a group when they fit its number.
void apply_unbracketed_tuplets(std::span<const TupletMark* const> tuplets, std::span<const BracketedPosition> bracketed,
                               std::vector<ChordEvent>& events, float space, bool beam_option,
                               std::vector<CulpritMark>& marks);

}  // namespace tolvarine::score_reader
