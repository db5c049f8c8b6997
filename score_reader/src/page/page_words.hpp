#pragma once
// The words of a page: its text runs, split at white space with each piece
// given its share of the run's box by its characters, and every letter or
// digit glyph as a word of its own.

#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

std::vector<PageWord> page_words(const PagePrimitives& page, float w, float h);

}  // namespace tolvarine::score_reader
