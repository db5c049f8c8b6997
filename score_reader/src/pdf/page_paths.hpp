#pragma once
// One page's drawing read into its primitives (page_driver.cpp).

#include <cstddef>
#include <string>

#include "pdf/interpreter.hpp"

namespace tolvarine::score_reader {

// The page's content interpreted under `engraver` (told from `producer`,
// which the page keeps), `show_text` reading the glyphs of its text, then
// the passes over its paths: dashed slurs, hatched lines and beams, bracket
// hooks, the shapes of stroked figures or of filled rest blocks. `blind`
// reads glyphs by their shapes only. An error names a page that cannot be
// found or decoded.
Result<PagePrimitives, PageReadError> collect_page_paths(const PdfScore& score, std::size_t page_index,
                                                         std::string producer, const EngraverProfile& engraver,
                                                         bool blind, TextShower show_text);

}  // namespace tolvarine::score_reader
