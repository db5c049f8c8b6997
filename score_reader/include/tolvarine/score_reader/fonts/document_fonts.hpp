#pragma once
// The font names of an opened score, for the glyph-override tools.

#include <string>
#include <vector>

namespace tolvarine::score_reader {

struct PdfScore;

// BaseFont names of every font dictionary, subset tags removed, sorted in
// byte order without duplicates.
std::vector<std::string> list_document_fonts(const PdfScore& score);

}  // namespace tolvarine::score_reader
