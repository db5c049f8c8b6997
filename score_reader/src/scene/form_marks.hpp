#pragma once
// The form of a page: repeat barlines (drawn with dots, or as repeat
// glyphs), volta brackets, and the jump marks (segno, coda, To Coda, Fine,
// D.C. and D.S. with their al Fine and al Coda forms).

#include <span>

#include "page/page_pass.hpp"
#include "pdf/vertical_lines.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// `bar_lines`: the page's bar lines in points (x, top, bottom). Positions in
// the result are fractions of the page width.
PageForm read_page_form(const PagePass& pass, std::span<const StemLine> bar_lines);

}  // namespace tolvarine::score_reader
