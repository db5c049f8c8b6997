#pragma once
// The document's font overrides: fonts the user reads as music or as text.

#include <cstdint>
#include <string>

#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {

// Font overrides: 0 or 1 the stored is-text flag, 2 when none matches.
std::uint8_t find_override(const ReaderOverrides& overrides, const std::string& font_name);
void clear_override(ReaderOverrides& overrides, const std::string& font_name);
void set_override(ReaderOverrides& overrides, const std::string& font_name, bool is_text);
void set_page_reader_fonts(PdfScore& score, ReaderOverrides overrides);

}  // namespace tolvarine::score_reader
