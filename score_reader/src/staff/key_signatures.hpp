#pragma once
// The key in force along one staff: the signature at its start and the key
// changes inside it, read from its accidentals under the clef in force.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/accidentals.hpp"
#include "staff/clefs.hpp"
#include "staff/signature_accidentals.hpp"

namespace tolvarine::score_reader {

// What the key readers are given of a staff besides its symbols.
struct KeyContext {
  StaffGeometry geometry;
  std::span<const float> bar_xs;    // bar lines, ascending
  std::span<const ClefMark> clefs;  // in symbol order
  bool accidental_option = false;   // accidentals below 0.8 of a notehead's height are no signature's
  float first_note_x = 0;           // first_note_x of input.hpp
  float typical_head_height = 0;
  // Accidentals of ornaments (read_ornament_accidentals): never a signature's.
  const std::map<std::size_t, OrnamentAccidental>* ornament_accidentals = nullptr;
};

// The letter (0 .. 6, C .. B) of the line or space at (x, y) under the last
// clef mark left of x + 0.01; none without one, or for y two spaces or more
// beyond the outer lines.
std::optional<std::uint8_t> letter_at(const KeyContext& c, float x, float y);

// The accidentals before the first note that no notehead claims (strict search).
std::vector<SignatureAccidental> start_key_accidentals(std::span<const StaffSymbol> symbols, const KeyContext& c);

// The accidentals from the first note on that may write a key change: not
// before a notehead or a parenthesis, and at a bar's start or, with a second
// accidental near, at its end.
std::vector<SignatureAccidental> key_change_accidentals(std::span<const StaffSymbol> symbols, const KeyContext& c);

// The x of every accidental that is no ornament's and, with the accidental
// option, not small, that may crowd a key change: all but a note's own
// accidental that stands apart from any other accidental on its left.
std::vector<float> large_accidental_xs(std::span<const StaffSymbol> symbols, const KeyContext& c);

struct KeySignatures {
  std::vector<KeyEntry> keys;            // the key in force from each x on; the first at the lowest float
  std::vector<std::size_t> accidentals;  // the symbols that belong to signatures
};

// The staff's key list and its signature accidentals.
KeySignatures read_key_signatures(std::span<const StaffSymbol> symbols, const KeyContext& c);

}  // namespace tolvarine::score_reader
