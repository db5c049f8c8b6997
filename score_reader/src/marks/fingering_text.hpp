#pragma once
// Whether a fingering-like word belongs to a text: the question the mark
// readers and the fingering detection share.

#include <cstddef>
#include <span>
#include <string_view>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// From word `index`, spreading over words on its baseline (bottom edges
// within half the larger of its size and 1) whose gap is below 1.5 staff
// spaces and that are not pieces of the same split word, through words that
// are a single p, i, m, a or c: whether a word with other text than digits
// is reached. Digit-only words are passed over without spreading. An index
// past the list reaches nothing.
bool fingering_joined_to_text(std::span<const PageWord> words, std::size_t index, float space);

// A single p, i, m, a or c.
bool is_right_hand_letter(std::string_view text);

}  // namespace tolvarine::score_reader
