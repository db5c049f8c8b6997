#pragma once
// The key in force along one staff: the signature at its start and the key
// changes inside it, read from its accidentals under the clef in force.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/accidental_maps.hpp"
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

// A key change the reading is unsure of: one of its signs stands directly
// before a notehead at its own height, so that it could be that note's own
// accidental, and the signs read either way write a key. The letters on which
// the two keys differ read their alteration from a guess, from the change's
// x until the next key in force.
struct KeyDoubt {
  float from = 0;
  float until = 0;
  std::uint8_t letters = 0;  // bit l for letter l (0 .. 6, C .. B)
  // The sign taken as the key's whose head reads the same either way, with
  // the later heads of its step in its bar; none where the sign was taken
  // as the note's own.
  std::optional<std::size_t> head;
  friend bool operator==(const KeyDoubt&, const KeyDoubt&) = default;
};

struct KeySignatures {
  std::vector<KeyEntry> keys;            // the key in force from each x on; the first at the lowest float
  std::vector<std::size_t> accidentals;  // the symbols that belong to signatures
  std::vector<KeyDoubt> doubts;          // in x order
};

// The staff's key list, its signature accidentals and the key changes read
// in doubt.
KeySignatures read_key_signatures(std::span<const StaffSymbol> symbols, const KeyContext& c);

// Whether one of a bar's heads (each with its step, in x order) reads its
// alteration from a key change in doubt: on one of its letters, in its reach,
// with no accidental of its own or before it on its step in the bar. The
// head beside a doubtful sign taken as the key's, and its step after it in
// its bar, read the same either way.
bool reads_doubtful_key(std::span<const KeyDoubt> doubts, std::span<const std::pair<std::size_t, std::int32_t>> heads,
                        std::span<const StaffSymbol> symbols, const AccidentalMaps& accidentals);

}  // namespace tolvarine::score_reader
