#pragma once
// The glyph-prints table: outline fingerprints of the glyphs of known music
// fonts with the code, Unicode value, glyph name and symbol text each glyph
// has there; the index from fingerprints to fonts; and font identification by
// the prints of a font's glyphs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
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
// The prints in one array, one entry a key, in order of fingerprint and then
// font name, searched by halves.
using GlyphPrintList = std::vector<std::pair<PrintKey, GlyphPrint>>;

// One print of the embedded table as its places in the table's text: the
// table then holds no pointer, so a process loads it as it stands, with
// nothing to fix up at start-up.
struct PackedGlyphPrint {
  std::uint64_t fingerprint = 0;
  std::uint32_t font_at = 0, name_at = 0, symbol_at = 0;
  std::uint32_t code = 0, unicode = 0;
  std::uint16_t font_size = 0, name_size = 0, symbol_size = 0;
  bool has_name = false, has_unicode = false;
};

// The embedded table, in the order of a GlyphPrintList: each entry read as a
// key and its print, whose strings point into the table's text.
class GlyphPrintTable {
 public:
  using value_type = std::pair<PrintKey, GlyphPrint>;
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = GlyphPrintTable::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    iterator() = default;
    iterator(const GlyphPrintTable* table, std::size_t at) : table_(table), at_(at) {}
    value_type operator*() const { return (*table_)[at_]; }
    iterator& operator++() { return ++at_, *this; }
    friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

   private:
    const GlyphPrintTable* table_ = nullptr;
    std::size_t at_ = 0;
  };

  GlyphPrintTable(std::span<const PackedGlyphPrint> entries, std::string_view text) : entries_(entries), text_(text) {}
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::uint64_t fingerprint(std::size_t i) const { return entries_[i].fingerprint; }
  std::string_view font(std::size_t i) const { return text_.substr(entries_[i].font_at, entries_[i].font_size); }
  GlyphPrint print(std::size_t i) const;
  // The place of the first entry whose key is not before `key` (fingerprint
  // first, then font name); size() when there is none.
  std::size_t first_not_before(const PrintKey& key) const;
  value_type operator[](std::size_t i) const { return {{font(i), fingerprint(i)}, print(i)}; }
  value_type front() const { return (*this)[0]; }
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  std::span<const PackedGlyphPrint> entries_;
  std::string_view text_;
};

// Parses table text; the strings point into the text. A key given twice
// keeps its last print.
GlyphPrintsMap parse_glyph_prints(std::string_view text);
GlyphPrintList parse_glyph_print_table(std::string_view text);

// The embedded table, read and sorted when the reader is built.
std::string_view glyph_prints_text();
GlyphPrintTable load_glyph_prints();

// A reader test switch, read from the environment once per process: prints
// off with SCORE_READER_NO_PRINTS=1.
bool prints_disabled();
bool prints_disabled_from(const char* no_prints);

// The print of (font, fingerprint) in the embedded table; none when prints
// are switched off (SCORE_READER_NO_PRINTS=1) or the table lacks it.
std::optional<GlyphPrint> lookup_glyph_print(std::string_view font, std::uint64_t fingerprint);

// The font whose prints the most of `prints` are (counted once each), when
// at least `least` of them are its and every print found is listed under it
// (no tie). Five name a font on their own; a font of a page of few symbols
// has fewer, and three name it where its outlines look like music too.
inline constexpr std::size_t kPrintsNamingAFont = 5;
inline constexpr std::size_t kPrintsNamingAMusicFont = 3;
// `fonts_of` gives the fonts a table lists under a fingerprint (none when
// it is not listed).
using PrintFonts = std::function<std::vector<std::string_view>(std::uint64_t)>;
std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        const PrintFonts& fonts_of,
                                                        std::size_t least = kPrintsNamingAFont);
// The same over the embedded table.
std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        std::size_t least = kPrintsNamingAFont);

}  // namespace tolvarine::score_reader
