#pragma once
// The words of a page: its text runs, split at white space with each piece
// given its share of the run's box by its characters, and every letter or
// digit glyph as a word of its own.

#include <span>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

std::vector<PageWord> page_words(const PagePrimitives& page, float w, float h);

// Whether a word follows the root of a chord symbol (the 7 of B♭7 whose flat
// is drawn apart): a word of its size on its baseline ends with a letter A
// to G at most one size left of it, a sharp's or flat's room.
bool after_chord_root(std::span<const PageWord> words, const PageWord& word);

}  // namespace tolvarine::score_reader
