// Type 1 programs from outside input: decoding and every glyph's charstring.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tolvarine/score_reader/fonts/type1.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sr = tolvarine::score_reader;
  auto p = sr::decode_type1_charstrings(std::span(data, size));
  if (p)
    for (const auto& [name, cs] : p->charstrings) (void)sr::type1_glyph_outline(*p, name);
  // The bytes as a charstring of their own, with the program's subroutines.
  sr::Type1State st;
  std::vector<std::vector<std::uint8_t>> none;
  st.subrs = p ? &p->subrs : &none;
  (void)sr::run_type1_charstring(st, std::span(data, size), 0);
  return 0;
}
