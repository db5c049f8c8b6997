#pragma once
// The chord builder's quick changes: a chord turned into a related chord on
// the same root and bass in one step.

#include <cstdint>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// The chord with a new kind and mode, keeping only the alterations that fit
// the new kind.
Chord rebuild_chord(const Chord& chord, ChordKind kind, std::optional<ChordMode> mode);
// The seventh chord that fits a kind (a kind with a 7th is its own).
ChordKind chord_seventh_kind(ChordKind kind);
// The triad a kind is built on.
ChordKind chord_triad_kind(ChordKind kind);

// 0 "Maj", 1 "Min", 2 "Triad", 3 "Dim", 4 "Dom7", 5 "7th", 6 "Phryg"; any
// other action leaves the chord as it is.
Chord chord_quick_edit(std::uint8_t action, const Chord& chord);

}  // namespace tolvarine::core
