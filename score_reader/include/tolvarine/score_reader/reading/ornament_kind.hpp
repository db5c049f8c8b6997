#pragma once
// The ornaments a note can carry, as the glyphs name them and the reading
// stores them.

#include <cstdint>

namespace tolvarine::score_reader {

enum class OrnamentKind : std::uint8_t { Trill, Prall, Mordent, Turn, ReverseTurn };

}  // namespace tolvarine::score_reader
