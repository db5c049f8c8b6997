/*
 * Looks up glyphs by the fingerprints of their outlines, and names a font from the fingerprints
 * seen in it. Lookups halve the embedded table, whose order is fingerprint first and font second,
 * so the fonts of one fingerprint lie side by side. The two parsers read a given text by the same
 * line rules, one into a map and one into a sorted list. The environment switch stops
 * lookup_glyph_print but not the naming of fonts.
 */
#include "tolvarine/score_reader/fonts/glyph_prints.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "fonts/glyph_print_text.hpp"

namespace tolvarine::score_reader {

namespace {

using print_text::for_each_glyph_print;
using print_text::key_before;
using print_text::PrintEntry;
using print_text::sort_keeping_last;

// MuseScore's own symbol fonts name no font by their prints.
bool indexed_font(std::string_view font) { return font != "MScore" && font != "Type3 Sonata"; }

// The fonts the embedded table lists under a fingerprint: its entries of
// that fingerprint, found by halves in the table itself, which is sorted by
// fingerprint.
std::vector<std::string_view> table_fonts_of(std::uint64_t fingerprint) {
  const GlyphPrintTable table = load_glyph_prints();
  std::vector<std::string_view> fonts;
  // No font name comes before the empty one.
  for (std::size_t i = table.first_not_before({"", fingerprint});
       i < table.size() && table.fingerprint(i) == fingerprint; ++i)
    if (indexed_font(table.font(i))) fonts.push_back(table.font(i));
  return fonts;
}

}  // namespace

// Assignment lets a later line replace an earlier one of the same font and fingerprint. Keys and
// prints hold views into `text`, which must outlive the map.
GlyphPrintsMap parse_glyph_prints(std::string_view text) {
  GlyphPrintsMap out;
  out.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);  // one rehash at most
  for_each_glyph_print(text, [&](const PrintKey& key, const GlyphPrint& print) { out[key] = print; });
  return out;
}

GlyphPrintList parse_glyph_print_table(std::string_view text) {
  std::vector<PrintEntry> given;
  for_each_glyph_print(text, [&](const PrintKey& key, const GlyphPrint& print) { given.emplace_back(key, print); });
  // Sized for every print, as the sort writes by index, then cut to the count kept: five prints
  // with two of one key leave four.
  GlyphPrintList table(given.size());
  table.resize(sort_keeping_last(given, table));
  return table;
}

bool prints_disabled_from(const char* no_prints) { return no_prints && std::string_view(no_prints) == "1"; }

bool prints_disabled() {
  // Read once, at the first call; later changes to the environment have no effect.
  static const bool off = prints_disabled_from(std::getenv("SCORE_READER_NO_PRINTS"));
  return off;
}

GlyphPrint GlyphPrintTable::print(std::size_t i) const {
  const PackedGlyphPrint& p = entries_[i];
  GlyphPrint print;
  if (p.has_name) print.name = text_.substr(p.name_at, p.name_size);
  print.symbol = text_.substr(p.symbol_at, p.symbol_size);
  print.code = p.code;
  if (p.has_unicode) print.unicode = p.unicode;
  return print;
}

std::size_t GlyphPrintTable::first_not_before(const PrintKey& key) const {
  std::size_t lo = 0, hi = size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (key_before({font(mid), fingerprint(mid)}, key)) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

std::optional<GlyphPrint> lookup_glyph_print(std::string_view font, std::uint64_t fingerprint) {
  if (prints_disabled()) return std::nullopt;
  const GlyphPrintTable prints = load_glyph_prints();
  const std::size_t lo = prints.first_not_before({font, fingerprint});
  // The place found may be the end or the entry of another key, so both halves of the key are
  // checked.
  if (lo == prints.size() || prints.fingerprint(lo) != fingerprint || prints.font(lo) != font) return std::nullopt;
  return prints.print(lo);
}

// Repeats of a print count once, and prints without a font neither vote nor veto. With print A in
// fonts X and Y and print B in X alone, X wins 2 to 1 if `least` is at most 2.
std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        const PrintFonts& fonts_of, std::size_t least) {
  std::vector<std::uint64_t> distinct(prints.begin(), prints.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::vector<std::string_view>> found;
  std::map<std::string_view, std::size_t> counts;
  for (std::uint64_t p : distinct) {
    auto fonts = fonts_of(p);
    if (fonts.empty()) continue;
    for (std::string_view f : fonts) ++counts[f];
    found.push_back(std::move(fonts));
  }
  if (found.empty()) return std::nullopt;
  std::string_view best;
  std::size_t best_count = 0;
  // A tie lasts only until a higher count: counts 2, 2, 3 set it and then clear it.
  bool tie = false;
  for (const auto& [name, n] : counts) {
    if (n > best_count) best = name, best_count = n, tie = false;
    else if (n == best_count) tie = true;
  }
  if (best_count < least || tie) return std::nullopt;
  // One known print the winner lacks refuses it, however many votes it has.
  for (const auto& list : found)
    if (std::find(list.begin(), list.end(), best) == list.end()) return std::nullopt;
  return best;
}

std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints, std::size_t least) {
  return identify_font_by_prints(prints, &table_fonts_of, least);
}

}  // namespace tolvarine::score_reader
