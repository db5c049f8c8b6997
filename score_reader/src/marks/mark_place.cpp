/*
 * Places marks on staves and turns glyphs into character codes. A mark goes to a staff by its x
 * range first and by vertical distance second. Glyph codes take two routes, one for music symbols
 * and one for text, and both give none rather than a doubtful code. Apart from a font name kept
 * per thread, the functions hold no state.
 */
#include "marks/mark_place.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "tolvarine/base/unicode.hpp"

#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

float page_aspect(const PagePrimitives& page) {
  return page.page_size[0] > 0 ? page.page_size[1] / page.page_size[0] : 1.0f;
}

float band_distance(const Staff& staff, float y) {
  if (y < staff.top) return staff.top - y;
  if (y > staff.bottom) return y - staff.bottom;
  return 0;
}

std::optional<std::size_t> mark_staff(const std::vector<Staff>& staves, float x, float y, float margin) {
  std::optional<std::size_t> best;
  float best_distance = 0;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    const Staff& s = staves[i];
    // The negated test also passes over a staff when x is not a number, as every comparison with
    // it is false.
    if (!(s.x0 - margin <= x && x <= s.x1 + margin)) continue;
    const float d = band_distance(s, y);
    // The strict comparison keeps the earlier staff on a tie.
    if (!best || d < best_distance) best = i, best_distance = d;
  }
  return best;
}

std::string lower_font_name(std::string_view font) {
  thread_local std::string last_name, last_lower;
  thread_local bool kept = false;
  if (!kept || font != last_name) {
    last_lower = base::to_lower(font);
    last_name = font;
    kept = true;
  }
  return last_lower;
}

std::optional<std::uint32_t> uni_name_code(std::string_view name) {
  if (name.substr(0, 3) != "uni") return std::nullopt;
  std::string_view digits = name.substr(3);
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  // Eight digits fit easily in v; a ligature name such as "uni00660069" gets this far, but its
  // value 0x660069 lies above 0x10FFFF and gives none.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * 16 + static_cast<std::uint64_t>(d);
  }
  if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = text.size(), end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    // Steps by whole scalars, so a cut never falls inside a multi-byte character. With nothing but
    // white space, begin stays at the size and end at 0, which gives the empty view below.
    if (!base::is_white_space(base::next_scalar(text, pos))) begin = std::min(begin, at), end = pos;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

namespace {
bool private_use(std::uint32_t c) { return c >= 0xE000 && c <= 0xF8FF; }
bool control(std::uint32_t c) { return c < 32 || (c >= 127 && c <= 159); }
}  // namespace

std::optional<std::uint32_t> smufl_code_point(const TextGlyph& glyph) {
  if (glyph.unicode != kNoUnicode && private_use(glyph.unicode)) return glyph.unicode;
  if (!glyph.glyph_name) return std::nullopt;
  return uni_name_code(*glyph.glyph_name);
}

std::optional<std::uint32_t> text_font_char(const TextGlyph& glyph, bool symbol_block) {
  std::uint32_t c = glyph.unicode;
  // Comes before the general test because these values would otherwise pass as usable: U+F041 is
  // read as code 0x41.
  if (symbol_block && c >= 0xF020 && c <= 0xF0FF) return mac_roman_char(c & 0xFF);
  const bool unusable = c == kNoUnicode || control(c) || (symbol_block && c == 0xFFFD);
  if (!unusable) return c;
  if (glyph.code > 255) return std::nullopt;
  return mac_roman_char(glyph.code);
}

}  // namespace tolvarine::score_reader
