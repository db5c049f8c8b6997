#pragma once
// Geometric tests of accidentals, parentheses and marks: the notehead an
// accidental belongs to, the noteheads in parentheses, the accidentals that
// alter an ornament's neighbour notes, and the head of a chord a mark above
// or below it belongs to.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "notation/staff_input.hpp"

namespace tolvarine::score_reader {

// The right edge `edge` of a symbol at (x, width, y), moved on to the right
// edge of every parenthesis that closes right after it: at its height (less
// than half a unit off), starting from 0.2 units before its right edge to 0.5
// units past it. A parenthesis whose right edge is NaN moves nothing.
float paren_right_edge(std::span<const StaffSymbol> symbols, float x, float width, float y, float edge, float unit);

// The notehead accidental `accidental` (an index of `symbols`) belongs to.
// The strict mode, for the key signature at the staff start, refuses one that
// stands too far before the first notes to be theirs. `first_note_x` is the
// staff's (first_note_x of input.hpp).
std::optional<std::size_t> head_of_accidental(std::span<const StaffSymbol> symbols, std::size_t accidental, float space,
                                              float first_note_x, bool strict);
// The same with the indices of the symbols' noteheads, in order, listed once
// by a caller that asks for many accidentals.
std::optional<std::size_t> head_of_accidental(std::span<const StaffSymbol> symbols, std::span<const std::size_t> heads,
                                              std::size_t accidental, float space, float first_note_x, bool strict);

// The noteheads with an opening parenthesis before them (room for an
// accidental between) and a closing one after them.
std::set<std::size_t> find_parenthesised_heads(std::span<const StaffSymbol> symbols, float space);

// An accidental over or under an ornament: it alters the ornament's upper
// (above) or lower neighbour note.
struct OrnamentAccidental {
  std::size_t ornament = 0;  // index of the Ornament symbol
  std::int32_t alteration = 0;
  bool above = false;
  friend bool operator==(const OrnamentAccidental&, const OrnamentAccidental&) = default;
};

// The accidentals that belong to no notehead but to an ornament near them,
// by accidental index.
std::map<std::size_t, OrnamentAccidental> read_ornament_accidentals(std::span<const StaffSymbol> symbols, float space,
                                                                    float first_note_x);

// The outer head of a chord (`heads`, indices of `symbols`) that a mark at
// height `mark_y` above or below it belongs to; none for a mark inside the
// chord's span, within half a space of it, or 8 spaces or more away.
std::optional<std::size_t> mark_head_of_chord(std::span<const StaffSymbol> symbols, std::span<const std::size_t> heads,
                                              float mark_y, float space);

}  // namespace tolvarine::score_reader
