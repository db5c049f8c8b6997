#pragma once
// Chord symbols as shown on the page: the normal form of a chord, its
// quality suffix in either style and the typeset runs (a large root, a
// smaller raised suffix, a small modal tag and a lowered slash bass) that the
// painter, the PDF export and the chord stamp hit test share.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/chords/chords.hpp"
#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// The kind's spelling with the alterations ("7♭9", "(♯11)", "maj7(no3)")
// and the modal tag ("phryg", "phryg dom") when there is one.
std::pair<std::string, std::optional<std::string>> chord_quality_suffix(const Chord& chord, ChordStyle style);

// The chord as one line of text: root, suffix, " " and the mode, "/" and
// the bass ("Bm7♭5", "Em phryg/G"); accidentals always as ♯ and ♭.
std::string format_chord_symbol(const Chord& chord, ChordStyle style);

// One centred label per run, the whole line centred on (`x`, `y`); a size
// that is not a positive finite number lays out at 20.
DiagramShapes chord_symbol_runs(const Chord& chord, ChordStyle style, float x, float y, float size);

}  // namespace tolvarine::core
