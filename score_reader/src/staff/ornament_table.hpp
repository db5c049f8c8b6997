#pragma once
// Ornament glyphs attached to the notehead they decorate: over or under its
// chord, or, for a turn standing after a note, delayed on that note.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"

namespace tolvarine::score_reader {

struct PlacedOrnament {
  bool delayed = false;
  OrnamentKind kind = OrnamentKind::Trill;
  std::size_t symbol = 0;  // the Ornament symbol
  friend bool operator==(const PlacedOrnament&, const PlacedOrnament&) = default;
};

// Notehead (symbol index) -> its ornament; a later ornament on a head wins.
using OrnamentTable = std::unordered_map<std::size_t, PlacedOrnament>;

// Claims every Ornament symbol.
OrnamentTable place_ornaments(std::span<const StaffSymbol> symbols, std::span<const ChordEvent> events,
                              std::span<const float> bar_xs, float space, std::span<std::uint8_t> claimed);

}  // namespace tolvarine::score_reader
