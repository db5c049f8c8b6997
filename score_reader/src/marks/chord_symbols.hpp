#pragma once
// Chord symbols above the staves ("Am7/G", "B♭maj7", "C7(♯9)"): the parser
// of one symbol's text and the reader of a page's symbols.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// Spaces, parentheses, commas and square brackets deleted, "−" made "-".
std::string normalize_chord_text(std::string_view text);
// "♭" made "b" and "♯" made "#".
std::string ascii_accidentals(std::string_view text);

// A letter A to G and the accidentals right after it, summed (♯ # +1,
// ♭ b -1, 𝄪 +2, 𝄫 -2); `rest` is what follows them.
struct ChordRoot {
  Pitch pitch;
  std::string_view rest;
};
std::optional<ChordRoot> read_chord_root(std::string_view text);

// A run of ASCII digits worth 2 to 13 (leading zeros allowed) at the start.
struct DegreeNumber {
  std::uint8_t value = 0;
  std::string_view rest;
};
std::optional<DegreeNumber> read_degree_number(std::string_view text);

// The chord that a text names, or none when it is not a chord symbol.
std::optional<ChordRead> parse_harmony(std::string_view text);

// The chord symbols of a page whose staves and measures are read, in the
// order of their left edges. `symbols` are the page pass's, one per glyph.
std::vector<ChordSymbol> read_chord_symbols(const PagePrimitives& page, std::span<const PageSymbol> symbols,
                                            const PageNotation& notation);

}  // namespace tolvarine::score_reader
