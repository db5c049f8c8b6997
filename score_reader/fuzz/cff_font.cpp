// CFF programs from outside input: parsing, glyph names, lookups and every
// glyph's Type 2 charstring.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tolvarine/score_reader/fonts/cff.hpp"

// Gives the same bytes to the name reader, to the parser with its outlines and lookups, and
// straight to the charstring interpreter, which therefore runs even when no program parses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sr = tolvarine::score_reader;
  std::span<const std::uint8_t> bytes(data, size);
  (void)sr::cff_glyph_names(bytes);
  if (auto p = sr::parse_cff_program(bytes)) {
    // At most 2000 glyphs are outlined, which bounds the work per input.
    for (std::uint32_t g = 0; g < p->charstrings.size() && g < 2000; ++g) (void)sr::cff_glyph_outline(*p, g);
    for (std::uint32_t code = 0; code < 256; code += 7) {
      (void)sr::cff_glyph_id(*p, code, std::nullopt);
      (void)sr::cff_cid_glyph_id(*p, code);
    }
    (void)sr::cff_glyph_id(*p, 0, "A");
  }
  sr::CffCharstringState st;
  (void)sr::run_cff_charstring(st, bytes, 0);
  return 0;
}
