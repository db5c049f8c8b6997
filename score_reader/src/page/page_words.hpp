#pragma once
// The words of a page: its text runs, split at white space with each piece
// given its share of the run's box by its characters, and every letter or
// digit glyph as a word of its own.

#include <span>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

std::vector<PageWord> page_words(const PagePrimitives& page, float w, float h);

// Whether a word of the same size on a word's baseline ends with one of
// `last` at most one size left of it (a sharp's or flat's room): the 7 of
// B♭7 whose flat is drawn apart follows a root "A" to "G", a metronome
// mark's number its "=".
bool after_word_ending(std::span<const PageWord> words, const PageWord& word, std::string_view last);
// Whether a word of the same size on a word's baseline begins with a digit
// at most one size right of it.
bool before_digit_word(std::span<const PageWord> words, const PageWord& word);

}  // namespace tolvarine::score_reader
