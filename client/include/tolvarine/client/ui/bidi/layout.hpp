#pragma once
// Laid-out blocks of text that may hold right-to-left lines: display rows
// wrapped before they are reordered and pushed to the right edge, and for
// editors rows whose glyph records stand in logical order, so that record i
// tells where logical character i is on the screen (caret and selection).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ImFont;

namespace tolvarine::client::ui {

// One drawn glyph. In a rebuilt right-to-left run `x` is the glyph's right
// edge and `width` is negative: the record extends leftwards.
struct GlyphRecord {
  char32_t c = 0;
  float x = 0;
  float width = 0;
};

struct TextRow {
  std::vector<GlyphRecord> glyphs;
  float left = 0, right = 0;  // the row's extent, relative to the block
  bool ends_with_newline = false;
};

struct TextBlock {
  std::vector<TextRow> rows;
  float width = 0;      // the widest row, before any alignment
  std::string display;  // the string drawn, one row per line
};

// The advance of a code point; a row's glyphs stand edge to edge.
using Advance = std::function<float(char32_t)>;

// The advance of `c` in `font` at `size` points (the toolkit's own metrics).
Advance font_advance(ImFont* font, float size);

// Wrapping happens only for a positive finite wrap width.
std::shared_ptr<const TextBlock> layout_bidi_text(const Advance& advance, std::string_view text, float wrap_width);
// As `layout_bidi_text`, with the glyph records of right-to-left rows in
// logical order; falls back to the display layout when rows, records and
// characters do not line up.
std::shared_ptr<const TextBlock> layout_bidi_editable_text(const Advance& advance, std::string_view text,
                                                           float wrap_width);

// Shifts every row narrower than `right_edge` to end there.
void right_align_rows(std::vector<TextRow>& rows, float right_edge);

// The number of logical characters the glyph at `at` stands for: 2 for a
// lam-alef pair drawn as one ligature, else 1.
std::size_t cluster_width(std::u32string_view text, std::size_t at) noexcept;

// The horizontal pieces of a row that the logical range [low, high) covers,
// merged where they touch, left to right.
std::vector<std::pair<float, float>> selection_spans(const TextRow& row, std::size_t low, std::size_t high);

}  // namespace tolvarine::client::ui
