// The embedded glyph-prints table, read and sorted while compiling (this
// file alone, as constant evaluation of the whole table takes a while).

#include <array>
#include <string_view>

#include "fonts/data/glyph_prints_data.hpp"
#include "fonts/glyph_print_text.hpp"

namespace tolvarine::score_reader {

namespace {

using print_text::PrintEntry;

constexpr std::string_view kPrintsText{kGlyphPrintsSource, sizeof kGlyphPrintsSource - 1};

// The lines of the text: room for every print it can give.
constexpr std::size_t text_lines(std::string_view text) {
  std::size_t n = 1;
  for (std::size_t at = print_text::find_char(text, '\n'); at != std::string_view::npos;
       at = print_text::find_char(text, '\n', at + 1))
    ++n;
  return n;
}

struct SortedPrints {
  std::array<PrintEntry, text_lines(kPrintsText)> entries{};
  std::size_t size = 0;
};

// The embedded table, sorted while compiling: nothing of it is made when a
// process starts.
constexpr SortedPrints kSortedPrints = [] {
  std::vector<PrintEntry> given;
  print_text::for_each_glyph_print(
      kPrintsText, [&](const PrintKey& key, const GlyphPrint& print) { given.emplace_back(key, print); });
  SortedPrints sorted;
  sorted.size = print_text::sort_keeping_last(given, sorted.entries);
  return sorted;
}();

}  // namespace

std::string_view glyph_prints_text() { return kPrintsText; }

GlyphPrintTable load_glyph_prints() { return {kSortedPrints.entries.data(), kSortedPrints.size}; }

}  // namespace tolvarine::score_reader
