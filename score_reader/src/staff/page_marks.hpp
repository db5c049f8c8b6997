#pragma once
// Marks the scene finds on a page and hands to every staff: tuplet numbers
// with their brackets, and ottava lines (the page pass's own records).

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// A tuplet number of the page is the page pass's TupletMark
// (page/page_pass.hpp): `group()` the beam its chords hang from, from_x and
// to_x its extent, cx and cy the number, n the number written and m the notes
// it stands for.

// An ottava line of the page: resolved ones carry their shift in octaves,
// the others refuse the bars they span.
using OttavaLine = page::OttavaLine;

}  // namespace tolvarine::score_reader
