// TrueType programs from outside input: parsing, glyph lookup, outlines and
// the metric readers.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tolvarine/score_reader/fonts/truetype.hpp"

// Parses the bytes as a font for outlines and lookups, then hands them to the metric and glyph map
// readers whether or not the parse succeeded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sr = tolvarine::score_reader;
  std::span<const std::uint8_t> bytes(data, size);
  if (auto p = sr::parse_truetype_program(bytes)) {
    for (std::uint32_t g = 0; g < p->glyph_count && g < 2000; ++g) (void)sr::truetype_glyph_commands(*p, g);
    // Tries 52 codes, 0 to 255; each is also the last argument, which the lookups by name leave
    // empty.
    for (std::uint32_t code = 0; code < 256; code += 5) (void)sr::truetype_glyph_id(*p, code, std::nullopt, code);
    (void)sr::truetype_glyph_id(*p, 65, "gid3", std::nullopt);
    (void)sr::truetype_glyph_id(*p, 65, "uni0041", std::nullopt);
  }
  (void)sr::truetype_code_metrics(bytes);
  (void)sr::truetype_gid_metrics(bytes);
  (void)sr::cid_to_gid_values(bytes);
  return 0;
}
