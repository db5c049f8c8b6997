#pragma once
// Caret and selection of a single-line field over a rebuilt row, where the
// toolkit's own mapping would follow display order instead of the glyphs.

#include <cstddef>
#include <string_view>
#include <utility>

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"

namespace tolvarine::client::ui {

// The caret index nearest `x` (relative to the block): the boundary before
// each character at its record's left x, and the end at the row's right
// edge. A tie keeps the lower index; the end wins only when strictly nearer.
std::size_t caret_index_at(const TextRow& row, float x);

// The start and end character indices of the word around `index`; white
// space separates words, punctuation belongs to them.
std::pair<std::size_t, std::size_t> word_bounds_at(std::string_view text, std::size_t index);

// The selection colour at half strength: each channel halved in linear
// light, alpha halved.
toolkit::Color half_strength(toolkit::Color color);

}  // namespace tolvarine::client::ui
