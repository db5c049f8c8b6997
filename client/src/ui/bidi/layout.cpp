/*
 * Turns text into rows of positioned glyphs for drawing and editing. Right-to-left text is first
 * shaped, wrapped in logical order and put in visual order as a display string, which is then cut
 * into rows and aligned to the widest one. The editable layout starts from that result and
 * rearranges the records so that index i in a row is its i-th typed character, not its i-th drawn
 * glyph. Carets and selections rely on this order, while drawing uses the display string and
 * row.left.
 */
#include "tolvarine/client/ui/bidi/layout.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <compare>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"

namespace tolvarine::client::ui {
namespace {

std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) out.push_back(base::next_scalar(text, at));
  return out;
}

bool holds_rtl(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return is_rtl_char(c); });
}

float measure(const Advance& advance, std::u32string_view text) {
  float width = 0;
  for (const char32_t c : text) width += advance(c);
  return width;
}

// A right-to-left line cut into segments that fit `limit`, broken at spaces;
// the first word of a segment is always taken. Pieces of the line, spaces at
// breaks left out.
std::vector<std::u32string_view> segments(const Advance& advance, std::u32string_view line, float wrap_width) {
  if (!(wrap_width > 0) || !std::isfinite(wrap_width)) return {line};
  // One unit less than the width rows_of tests, which leaves slack for rounding so that a segment
  // that fits here is not broken again there.
  const float limit = std::max(wrap_width - 1, 0.0F);
  const float space = advance(U' ');
  std::vector<std::u32string_view> out;
  std::size_t start = 0;
  float width = -1;  // below zero: the segment has no word yet
  for (std::size_t word = 0;;) {
    const std::size_t end = std::min(line.find(U' ', word), line.size());
    const float w = measure(advance, line.substr(word, end - word));
    if (width < 0) {
      // With limit 100, a space of 5 and words of 40, 50 and 30, the first two make 95 and stay
      // together; the third would make 130 and opens a new segment.
      width = w;
    } else if (width + space + w <= limit) {
      width += space + w;
    } else {
      // word - 1 is the space before the word that did not fit; it belongs to neither segment.
      out.push_back(line.substr(start, word - 1 - start));
      start = word;
      width = w;
    }
    if (end == line.size()) break;
    word = end + 1;
  }
  out.push_back(line.substr(start));
  return out;
}

// The display string: right-to-left lines shaped, wrapped and put in visual
// order segment by segment.
std::string display_string(const Advance& advance, std::string_view text, float wrap_width) {
  // Wrapping has to come before visual_order_text: cut after reordering, the first row could hold
  // the end of the sentence.
  return reorder_lines(text, [&](std::string& out, std::u32string_view shaped, bool ltr) {
    bool first_segment = true;
    for (const auto segment : segments(advance, shaped, wrap_width)) {
      if (!first_segment) out += '\n';
      first_segment = false;
      out += visual_order_text(segment, ltr);
    }
  });
}

// Rows of the display string: glyphs edge to edge, a new row at every line
// feed, and with a wrap width a break after the last space that fits (or
// before the glyph that does not fit when the row has no space).
std::vector<TextRow> rows_of(const Advance& advance, std::u32string_view display, float wrap_width) {
  const bool wraps = wrap_width > 0 && std::isfinite(wrap_width);
  std::vector<TextRow> rows(1);
  for (const char32_t c : display) {
    if (c == U'\n') {
      rows.back().ends_with_newline = true;
      rows.emplace_back();
      continue;
    }
    const float w = advance(c);
    TextRow* row = &rows.back();
    // A space never starts a new row; it may hang past the wrap width, and the next visible glyph
    // does the wrapping.
    if (wraps && !row->glyphs.empty() && row->right + w > wrap_width && c != U' ') {
      auto space = std::find_if(row->glyphs.rbegin(), row->glyphs.rend(), [](const GlyphRecord& g) {
                     return g.c == U' ';
                   }).base();
      // base() points just past the last space, or at begin() when there is none; then nothing
      // moves down and the new glyph starts the next row alone.
      if (space == row->glyphs.begin()) space = row->glyphs.end();
      TextRow next;
      // The glyphs of the unfinished word are placed again from x = 0. At width 50 with glyphs of
      // 10, "abc def" breaks at e: d moves down to 0 and the first row ends at 40.
      for (auto g = space; g != row->glyphs.end(); ++g)
        next.glyphs.push_back({g->c, next.right, g->width}), next.right += g->width;
      row->glyphs.erase(space, row->glyphs.end());
      row->right = row->glyphs.empty() ? 0 : row->glyphs.back().x + row->glyphs.back().width;
      rows.push_back(std::move(next));
      // push_back may have moved the rows, so the old pointer must not be used again.
      row = &rows.back();
    }
    row->glyphs.push_back({c, row->right, w});
    row->right += w;
  }
  return rows;
}

}  // namespace

// The returned function holds the bare font pointer, so it must not outlive the font.
Advance font_advance(ImFont* font, float size) {
  return [font, size](char32_t c) {
    std::string one;
    // Measured as drawn: a character beyond U+FFFF by its stand-in.
    if (const toolkit::Context* context = toolkit::Context::current()) c = context->atlas_char(c);
    base::append_utf8(one, c);
    return font->CalcTextSizeA(size, FLT_MAX, 0, one.data(), one.data() + one.size()).x;
  };
}

// Counts the characters drawn as one glyph: lam followed by one of four alef forms is a ligature
// and gives 2, anything else 1. at must be inside the text.
std::size_t cluster_width(std::u32string_view text, std::size_t at) noexcept {
  if (text[at] != 0x0644 || at + 1 >= text.size()) return 1;
  const char32_t next = text[at + 1];
  return next == 0x0622 || next == 0x0623 || next == 0x0625 || next == 0x0627 ? 2 : 1;
}

// Moves a row and its glyphs together: with the edge at 120 and a row ending at 80, left becomes
// 40 and right 120. A row already at or past the edge stays put.
void right_align_rows(std::vector<TextRow>& rows, float right_edge) {
  for (TextRow& row : rows) {
    const float shift = right_edge - row.right;
    if (!(shift > 0)) continue;
    row.left += shift, row.right += shift;
    for (GlyphRecord& g : row.glyphs) g.x += shift;
  }
}

std::shared_ptr<const TextBlock> layout_bidi_text(const Advance& advance, std::string_view text, float wrap_width) {
  auto block = std::make_shared<TextBlock>();
  const bool rtl = has_right_to_left(text);
  block->display = rtl ? display_string(advance, text, wrap_width) : std::string(text);
  block->rows = rows_of(advance, decode(block->display), wrap_width);
  // The width is taken before aligning, since it is the edge that the rows are moved to.
  for (const TextRow& row : block->rows) block->width = std::max(block->width, row.right);
  if (rtl) right_align_rows(block->rows, block->width);
  return block;
}

std::shared_ptr<const TextBlock> layout_bidi_editable_text(const Advance& advance, std::string_view text,
                                                           float wrap_width) {
  // This layout is also the fallback: wherever glyphs and characters cannot be matched below, it
  // is returned unchanged. Its rows are shared as const, so the work is done on a copy.
  auto display = layout_bidi_text(advance, text, wrap_width);
  if (!has_right_to_left(text)) return display;
  const std::u32string cps = decode(text);
  const std::size_t n = cps.size();
  std::vector<TextRow> rows = display->rows;
  // t is the index of the row's first character in the typed text and e runs to one past its last;
  // a ligature advances e by 2 for a single glyph.
  std::size_t t = 0;
  for (TextRow& row : rows) {
    std::size_t e = t;
    std::vector<std::size_t> clusters;
    for (std::size_t k = 0; k < row.glyphs.size(); ++k) {
      if (e >= n) return display;
      clusters.push_back(cluster_width(cps, e));
      e += clusters.back();
    }
    const std::u32string_view logical = std::u32string_view(cps).substr(t, e - t);
    if (holds_rtl(logical)) {
      // On the first line rfind finds nothing, and npos + 1 wraps round to 0.
      const std::size_t line_start = t == 0 ? 0 : std::u32string_view(cps).substr(0, t).rfind(U'\n') + 1;
      const std::size_t line_end = std::min(std::u32string_view(cps).find(U'\n', t), n);
      // Direction comes from the whole line, not this row, so that the rows of a wrapped line are
      // ordered the way display_string ordered them.
      const bool ltr = paragraph_is_ltr(std::u32string_view(cps).substr(line_start, line_end - line_start));
      const std::u32string shaped = shape_arabic(logical);
      const auto order = visual_order(shaped, ltr);
      if (row.glyphs.size() != order.size() || row.glyphs.size() != clusters.size()) return display;
      std::vector<std::size_t> first(clusters.size());
      // Index of each cluster's first character within the row; clusters of 1, 2 and 1 start at 0,
      // 1 and 3.
      for (std::size_t c = 1; c < clusters.size(); ++c) first[c] = first[c - 1] + clusters[c - 1];
      std::vector<GlyphRecord> records(e - t);
      for (std::size_t k = 0; k < row.glyphs.size(); ++k) {
        const GlyphRecord& glyph = row.glyphs[k];
        const auto cluster = static_cast<std::size_t>(order[k].index);
        const bool r = order[k].rtl;
        const std::size_t count = clusters[cluster];
        // A right-to-left character starts at its right edge and has negative width. A ligature at
        // x = 30, 12 wide, becomes two records at 42 and 36, each -6 wide.
        const float w = (r ? -glyph.width : glyph.width) / static_cast<float>(count);
        for (std::size_t l = 0; l < count; ++l)
          records[first[cluster] + l] = {glyph.c, (r ? glyph.x + glyph.width : glyph.x) + static_cast<float>(l) * w, w};
      }
      row.glyphs = std::move(records);
      // Now the edge after the last typed character, where the end caret goes; in a purely
      // right-to-left row that is its left end.
      if (!row.glyphs.empty()) row.right = row.glyphs.back().x + row.glyphs.back().width;
    }
    // A break made by wrapping replaced one space and a typed one is a line feed, so both account
    // for one character.
    t = e + (row.ends_with_newline ? 1 : 0);
  }
  // Characters left over mean the rows do not cover the text, and the indexes could not be relied
  // on.
  if (t != n) return display;
  auto block = std::make_shared<TextBlock>(*display);
  block->rows = std::move(rows);
  return block;
}

// A range that is unbroken in typed order can fall into several pieces on screen when directions
// mix, hence a list of spans from left to right.
std::vector<std::pair<float, float>> selection_spans(const TextRow& row, std::size_t low, std::size_t high) {
  low = std::min(low, row.glyphs.size());
  high = std::min(high, row.glyphs.size());
  std::vector<std::pair<float, float>> spans;
  for (std::size_t i = low; i < high; ++i) {
    // Negative widths put the end left of the start: x = 42 and width -6 give the span 36 to 42.
    const float a = row.glyphs[i].x, b = row.glyphs[i].x + row.glyphs[i].width;
    spans.emplace_back(std::min(a, b), std::max(a, b));
  }
  // strong_order ranks even NaN, which a plain < would not, and std::sort needs a consistent
  // order.
  std::sort(spans.begin(), spans.end(),
            [](const auto& a, const auto& b) { return std::strong_order(a.first, b.first) < 0; });
  std::vector<std::pair<float, float>> merged;
  for (const auto& span : spans) {
    // Gaps of up to half a unit are closed, so rounding leaves no seams between neighbouring
    // glyphs.
    if (!merged.empty() && span.first <= merged.back().second + 0.5F)
      merged.back().second = std::max(merged.back().second, span.second);
    else merged.push_back(span);
  }
  return merged;
}

}  // namespace tolvarine::client::ui
