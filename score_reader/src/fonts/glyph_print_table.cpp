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
  std::array<PackedGlyphPrint, text_lines(kPrintsText)> entries{};
  std::size_t size = 0;
};

// The place of a string of the text in it.
constexpr std::uint32_t place_of(std::string_view part) {
  return static_cast<std::uint32_t>(part.data() - kPrintsText.data());
}

// The embedded table, sorted while compiling: nothing of it is made when a
// process starts.
constexpr SortedPrints kSortedPrints = [] {
  std::vector<PrintEntry> given;
  print_text::for_each_glyph_print(
      kPrintsText, [&](const PrintKey& key, const GlyphPrint& print) { given.emplace_back(key, print); });
  std::vector<PrintEntry> sorted_entries(given.size());
  sorted_entries.resize(print_text::sort_keeping_last(given, sorted_entries));
  SortedPrints sorted;
  for (const auto& [key, print] : sorted_entries) {
    PackedGlyphPrint& p = sorted.entries[sorted.size++];
    p.fingerprint = key.fingerprint;
    p.font_at = place_of(key.font), p.font_size = static_cast<std::uint16_t>(key.font.size());
    if (print.name)
      p.has_name = true, p.name_at = place_of(*print.name),
      p.name_size = static_cast<std::uint16_t>(print.name->size());
    p.symbol_at = place_of(print.symbol), p.symbol_size = static_cast<std::uint16_t>(print.symbol.size());
    p.code = print.code;
    if (print.unicode) p.has_unicode = true, p.unicode = *print.unicode;
  }
  return sorted;
}();

}  // namespace

std::string_view glyph_prints_text() { return kPrintsText; }

GlyphPrintTable load_glyph_prints() {
  return {std::span<const PackedGlyphPrint>(kSortedPrints.entries.data(), kSortedPrints.size), kPrintsText};
}

}  // namespace tolvarine::score_reader
