#pragma once
// Services that other parts of the score reader provide. Their stand-in
// definitions live in seams.cpp until those parts are merged.

#include <array>
#include <vector>

#include "tolvarine/score_reader/page_primitives.hpp"

namespace tolvarine::score_reader {

// Whether a page's filled shapes are the path-drawn glyphs of abcm2ps
// (outline matching). Stand-in: never.
bool looks_like_abcm2ps_page(const std::vector<ShapeRecord>& shapes, std::array<float, 2> page_size);

}  // namespace tolvarine::score_reader
