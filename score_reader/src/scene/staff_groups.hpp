#pragma once
// Staff groups of a system (runs of two or three staves joined by a brace,
// every other staff alone) and the matching of a short staff name (Vln. 1,
// Vc.) with the longer name it may stand for (Violin 1, Violoncello).

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/scene/staff_names.hpp"

namespace tolvarine::score_reader {

// Groups [start, end) of staff indexes covering every staff of the system in order. `bands` are the
// staves' (top, bottom), page y; a span of staves is braced by a box (only
// its y range counts) that covers 70 % of it and reaches no more than twice
// `tolerance` past it, or by a brace glyph centred within `tolerance` of the
// span's middle. Three braced staves win over two at the same start.
std::vector<Range> group_braced_staves(const std::vector<std::pair<float, float>>& bands,
                                       const std::vector<base::Rect>& boxes, const std::vector<float>& centres,
                                       float tolerance);

// The groups of every system of a page, as page staff indexes: the staves
// of one system (consecutive, with one system number) grouped by the brace
// shapes and brace glyphs at the system's left edge. Page fractions.
std::vector<Range> page_staff_groups(const std::vector<Staff>& staves, const PagePrimitives& page);

// A staff or group name lower-cased, with , . ( ) as spaces.
std::string clean_group_name(std::string_view name);

// The words of a cleaned name, split at runs of white space; the word
// "cello" reads as "violoncello".
std::vector<std::string> group_name_words(std::string_view cleaned);

// The words of a name: group_name_words of the cleaned name.
std::vector<std::string> name_tokens(std::string_view name);

}  // namespace tolvarine::score_reader
