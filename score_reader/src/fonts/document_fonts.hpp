#pragma once
// The font names of an opened PDF, for the glyph-override tools and the
// library import.

#include <string>
#include <vector>

#include "tolvarine/score_reader/fonts/document_fonts.hpp"
#include "tolvarine/score_reader/fonts/program.hpp"

class QPDF;

namespace tolvarine::score_reader {

// BaseFont names of every font dictionary, subset tags removed, sorted in
// byte order without duplicates.
std::vector<std::string> list_document_fonts(QPDF& pdf);

}  // namespace tolvarine::score_reader
