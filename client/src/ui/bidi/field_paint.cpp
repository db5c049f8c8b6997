/*
 * Paints a multi-line field whose text runs right to left, over an ImGui input that draws none of
 * it. The text is laid out with one glyph record per character, so the editor's selection and
 * cursor, once turned into character counts, index straight into the rows. The loop then walks
 * rows and display lines together, painting selection first, then text, then caret.
 */
#include "tolvarine/client/ui/bidi/field_paint.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"

namespace tolvarine::client::ui {

using toolkit::Color;
using toolkit::Point;

// The field's positions count its 16-bit characters, in which a character
// beyond the Basic Multilingual Plane stands as one stand-in; the editor's
// count characters.
std::size_t units_to_chars(std::string_view text, int units) {
  // Clamped at both ends, because the editor's position may not match this text: -1 gives 0, and 9
  // in a text of five characters gives 5.
  return std::min(static_cast<std::size_t>(std::max(units, 0)), base::count_scalars(text));
}

// Text, selection and caret of a field over right-to-left text, each line
// ending at the field's right edge; the field itself draws nothing of them.
void paint_right_to_left(toolkit::Context& context, unsigned id, const ImRect& frame, Point padding, ImFont* font,
                         float size, const std::string& text, Color text_color, Color selection) {
  // Wrap width 0 turns wrapping off, so rows break just at the text's own line feeds and row k is
  // line k of the display string.
  const auto block = layout_bidi_editable_text(font_advance(font, size), text, 0);
  const float inner_right = frame.Max.x - padding.x;
  const float shift = inner_right - frame.Min.x - padding.x - block->width;
  const float left = frame.Min.x + padding.x + shift;
  const toolkit::Rect clip{frame.Min.x + 1, frame.Min.y + 1, frame.Max.x - 1, frame.Max.y - 1};
  ImGuiInputTextState* state = ImGui::GetActiveID() == id ? ImGui::GetInputTextState(id) : nullptr;
  std::size_t low = 0, high = 0, caret = 0;
  if (state) {
    low = units_to_chars(text, std::min(state->Stb.select_start, state->Stb.select_end));
    high = units_to_chars(text, std::max(state->Stb.select_start, state->Stb.select_end));
    caret = units_to_chars(text, state->Stb.cursor);
  }
  // first is the character index at which the current row begins, line_start the byte offset of
  // its line in display; the two advance separately.
  std::size_t first = 0, line_start = 0;
  for (std::size_t k = 0; k < block->rows.size(); ++k) {
    const TextRow& row = block->rows[k];
    const float top = frame.Min.y + padding.y + static_cast<float>(k) * size;
    const std::size_t line_end = std::min(block->display.find('\n', line_start), block->display.size());
    const std::string line = block->display.substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    if (state && high > first && low < first + row.glyphs.size() + 1) {
      // Row-relative range; selection_spans cuts b to the row's length. With five characters and a
      // line feed in row 0, a selection 3..8 gives 3..5 there and 0..2 in row 1.
      const std::size_t a = low > first ? low - first : 0, b = high - first;
      for (const auto& [from, to] : selection_spans(row, a, b))
        context.paint_clipped({toolkit::RectShape{{left + from, top, left + to, top + size}, {}, selection, {}}}, clip);
    }
    if (!line.empty())
      context.paint_clipped({toolkit::TextShape{{left + row.left, top}, line, size, text_color}}, clip);
    const std::size_t count = row.glyphs.size() + (row.ends_with_newline ? 1 : 0);
    const bool last = k + 1 == block->rows.size();
    // The line feed counts as part of its row, so a caret on it sits at row.right and the next
    // index opens the following row. The last row also takes a caret at the end of the text.
    if (state && caret >= first && (caret < first + count || last)) {
      const std::size_t i = caret - first;
      const float x = i < row.glyphs.size() ? row.glyphs[i].x : row.right;
      context.paint_clipped({toolkit::RectShape{{left + x, top, left + x + 1, top + size}, {}, text_color, {}}}, clip);
      state = nullptr;  // one caret
    }
    first += count;
  }
}

}  // namespace tolvarine::client::ui
