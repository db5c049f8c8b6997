/*
 * Keeps a list of per-font choices between text and not text, looked up by the name without its
 * subset tag; entries are compared as stored.
 */
#include "tolvarine/score_reader/pdf/font_overrides.hpp"

#include <utility>

#include "pdf/font.hpp"

namespace tolvarine::score_reader {

std::uint8_t find_override(const ReaderOverrides& overrides, const std::string& font_name) {
  const std::string name = strip_font_subset_prefix(font_name);
  // Searched from the end, so the last of duplicate entries wins: 1 for text, 0 for not, 2 for no
  // entry.
  for (auto it = overrides.fonts.rbegin(); it != overrides.fonts.rend(); ++it)
    if (it->font_name == name) return it->is_text ? 1 : 0;
  return 2;
}

void clear_override(ReaderOverrides& overrides, const std::string& font_name) {
  const std::string name = strip_font_subset_prefix(font_name);
  std::erase_if(overrides.fonts, [&](const FontOverride& o) { return o.font_name == name; });
}

void set_override(ReaderOverrides& overrides, const std::string& font_name, bool is_text) {
  // Removing first leaves one entry per name.
  clear_override(overrides, font_name);
  overrides.fonts.push_back({strip_font_subset_prefix(font_name), is_text});
}

void set_page_reader_fonts(PdfScore& score, ReaderOverrides overrides) { score.overrides = std::move(overrides); }

}  // namespace tolvarine::score_reader
