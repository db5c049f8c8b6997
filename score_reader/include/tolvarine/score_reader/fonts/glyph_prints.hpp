#pragma once
// The glyph-prints table: outline fingerprints of the glyphs of known music
// fonts with the code, Unicode value, glyph name and symbol text each glyph
// has there; the index from fingerprints to fonts; and font identification by
// the prints of a font's glyphs.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolvarine::score_reader {

struct GlyphPrint {
  std::optional<std::string_view> name;
  std::string_view symbol;  // text form of the expected symbol
  std::uint32_t code = 0;
  std::optional<std::uint32_t> unicode;
};

struct PrintKey {
  std::string_view font;
  std::uint64_t fingerprint = 0;
  friend bool operator==(const PrintKey&, const PrintKey&) = default;
};

struct PrintKeyHash {
  std::size_t operator()(const PrintKey& k) const noexcept {
    return std::hash<std::string_view>()(k.font) ^ (k.fingerprint * 0x9e3779b97f4a7c15ull);
  }
};

using GlyphPrintsMap = std::unordered_map<PrintKey, GlyphPrint, PrintKeyHash>;
using PrintFontIndex = std::unordered_map<std::uint64_t, std::vector<std::string_view>>;
// The prints in one array, one entry a key, in order of fingerprint and then
// font name, searched by halves.
using GlyphPrintList = std::vector<std::pair<PrintKey, GlyphPrint>>;
using GlyphPrintTable = std::span<const std::pair<PrintKey, GlyphPrint>>;

// Parses table text; the strings point into the text. A key given twice
// keeps its last print.
GlyphPrintsMap parse_glyph_prints(std::string_view text);
GlyphPrintList parse_glyph_print_table(std::string_view text);
PrintFontIndex index_prints_by_fingerprint(const GlyphPrintsMap& prints);

// The embedded table, read and sorted when the reader is built; its index
// by fingerprint, made once per process.
std::string_view glyph_prints_text();
GlyphPrintTable load_glyph_prints();
const PrintFontIndex& print_fonts_by_fingerprint();

// A reader test switch, read from the environment once per process: prints
// off with SCORE_READER_NO_PRINTS=1.
bool prints_disabled();
bool prints_disabled_from(const char* no_prints);

// The print of (font, fingerprint) in the embedded table; none when prints
// are switched off (SCORE_READER_NO_PRINTS=1) or the table lacks it.
const GlyphPrint* lookup_glyph_print(std::string_view font, std::uint64_t fingerprint);

// The font whose prints the most of `prints` are (counted once each), when
// at least `least` of them are its and every print found is listed under it
// (no tie). Five name a font on their own; a font of a page of few symbols
// has fewer, and three name it where its outlines look like music too.
inline constexpr std::size_t kPrintsNamingAFont = 5;
inline constexpr std::size_t kPrintsNamingAMusicFont = 3;
std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        const PrintFontIndex& index,
                                                        std::size_t least = kPrintsNamingAFont);
// The same over the embedded table.
std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        std::size_t least = kPrintsNamingAFont);

}  // namespace tolvarine::score_reader
