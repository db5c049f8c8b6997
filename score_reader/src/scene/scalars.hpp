#pragma once
// The characters of a text, one Unicode scalar value each (ill-formed bytes
// read as U+FFFD), for the scene's character-by-character tests of words.

#include <string>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

inline std::u32string scalars_of(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(base::next_scalar(text, pos));
  return out;
}

}  // namespace tolvarine::score_reader
