/*
 * Runs a one-line ImGui text input and, when its text holds right-to-left characters, paints the
 * content itself. The input then runs with transparent text and selection colours but still
 * handles typing, keys and clipboard. Afterwards the painter lays the text out again, translates
 * mouse presses and drags into the editor's selection and cursor, and draws selection, text and
 * caret from them. Both halves share ImGui's state for the item, so the painter has to run after
 * the input, with its id and frame.
 */
#include "tolvarine/client/ui/bidi/search_field.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/caret.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"

namespace tolvarine::client::ui {
namespace {

toolkit::Color color_of(const ImVec4& c) {
  // Clamped before narrowing, so a component above 1 stays at 255 instead of wrapping round.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0F), 0L, 255L)); };
  return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

// Caret, selection and text of a field over right-to-left text, on its one
// row. The toolkit's editor still owns typing, keys and the clipboard.
void finish_bidi_single_line_edit(toolkit::Context& context, ImGuiID id, const ImRect& frame, float margin_x,
                                  ImFont* font, float size, const std::string& text, toolkit::Color text_color,
                                  toolkit::Color selection) {
  const auto block = layout_bidi_editable_text(font_advance(font, size), text, 0);
  if (block->rows.empty()) return;
  const TextRow& row = block->rows.front();
  // Places the block's right edge on the field's inner right edge; row positions are relative to
  // this left, which may lie outside the frame when the text is wider than the field.
  const float left = frame.Max.x - margin_x - block->width;
  const float top = frame.Min.y + (frame.GetHeight() - size) / 2;
  // One unit wider than the text area on both sides: a caret before the first right-to-left
  // character starts exactly on the inner right edge and is one unit wide.
  const ImRect clip(frame.Min.x + margin_x - 1, frame.Min.y - 1, frame.Max.x - margin_x + 1, frame.Max.y + 1);
  const base::Rect clip_rect{clip.Min.x, clip.Min.y, clip.Max.x, clip.Max.y};
  ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  const ImGuiIO& io = ImGui::GetIO();
  // The editor resolves the mouse against its own left-to-right text, so the range it set is
  // replaced by one measured on the row as painted.
  if (state && ImGui::IsItemActive()) {
    const std::size_t k = caret_index_at(row, io.MousePos.x - left);
    const bool pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left) && frame.Contains(io.MousePos);
    const bool dragging = ImGui::IsMouseDragging(ImGuiMouseButton_Left) && !pressed;
    // ImGui gives a count above 0 just in the frame of the click, so it is read together with
    // pressed.
    const int clicks = ImGui::GetMouseClickedCount(ImGuiMouseButton_Left);
    const bool has_range = state->Stb.select_start != state->Stb.select_end;
    std::optional<std::pair<int, int>> range;  // anchor, caret
    if (pressed && clicks >= 3) {
      range = {0, static_cast<int>(base::count_scalars(text))};
    } else if (pressed && clicks == 2) {
      // At the second click the word around k is selected, with the caret at its end; three or
      // more clicks take the whole text.
      const auto [start, end] = word_bounds_at(text, k);
      range = {static_cast<int>(start), static_cast<int>(end)};
    } else if (pressed) {
      // With Shift the old anchor stays, or the cursor serves as anchor when nothing is selected:
      // cursor 2 and a click at 7 select 2 to 7.
      const int anchor = io.KeyShift ? (has_range ? state->Stb.select_start : state->Stb.cursor) : static_cast<int>(k);
      range = {anchor, static_cast<int>(k)};
    } else if (dragging) {
      // The anchor stays where the range began and the caret end follows the pointer; without a
      // range both ends start at k.
      range = {has_range ? state->Stb.select_start : static_cast<int>(k), static_cast<int>(k)};
    }
    if (range) {
      state->Stb.select_start = range->first;
      state->Stb.select_end = range->second;
      state->Stb.cursor = range->second;
      // The indexes were counted on text, so they are limited to the length the editor holds
      // before it uses them again.
      state->CursorClamp();
      context.request_repaint();
    }
  }
  if (state && ImGui::IsItemActive() && state->Stb.select_start != state->Stb.select_end) {
    // The anchor may lie after the caret, so the ends are put in order first.
    const auto low = static_cast<std::size_t>(std::min(state->Stb.select_start, state->Stb.select_end));
    const auto high = static_cast<std::size_t>(std::max(state->Stb.select_start, state->Stb.select_end));
    for (const auto& [from, to] : selection_spans(row, low, high))
      context.paint_clipped(
          {toolkit::RectShape{{left + from, top, left + to, top + size}, {}, half_strength(selection), {}}}, clip_rect);
  }
  context.paint_clipped({toolkit::TextShape{{left + row.left, top}, block->display, size, text_color}}, clip_rect);
  if (state && ImGui::IsItemActive()) {
    const auto caret = static_cast<std::size_t>(std::max(state->Stb.cursor, 0));
    // In a right-to-left run a record's x is its right edge, so the caret stands to the right of
    // the character it precedes; past the last one it goes to row.right.
    const float x = caret < row.glyphs.size() ? row.glyphs[caret].x : row.right;
    context.paint_clipped({toolkit::RectShape{{left + x, top, left + x + 1, top + size}, {}, text_color, {}}},
                          clip_rect);
  }
}

}  // namespace

SearchFieldResponse bidi_search_field(toolkit::Context& context, const SearchFieldInputs& in, std::string& text) {
  if (in.style) in.style();
  ImFont* font = in.font ? in.font : ImGui::GetFont();
  // Taken on the text as it was before this frame's typing.
  const bool rtl = has_right_to_left(text);
  const ImGuiStyle& style = ImGui::GetStyle();
  const toolkit::Color text_color = color_of(style.Colors[ImGuiCol_Text]);
  const toolkit::Color selection = color_of(style.Colors[ImGuiCol_TextSelectedBg]);
  // The window scale that brings the font to in.size: a font of 16 drawn at 20 needs 1.25. A font
  // without a size keeps 1.
  const float font_scale = font->FontSize > 0 ? in.size / font->FontSize : 1;
  // Padding that fills the requested height: 40 high with text of 16 gives 12 above and below,
  // unless in.margin_y is larger.
  const float margin_y = std::max(in.margin_y, (in.height - in.size) / 2);
  const float window_scale = ImGui::GetCurrentWindow()->FontWindowScale;
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font_scale);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(in.margin_x, margin_y));
  int colours = 0;
  if (rtl) {
    // The field draws text, caret and selection itself over reordered text.
    ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
    colours = 2;
  }
  // Sets the id seed outright, so the field keeps its identity, and with it focus and editing
  // state, when the ids around it change.
  if (in.fixed_id) ImGui::PushOverrideID(ImHashStr(in.fixed_id->c_str()));
  ImGui::SetNextItemWidth(in.width);
  SearchFieldResponse response;
  response.changed = toolkit::edit_in_editor_form(
      text, [&](std::string& t) { return ImGui::InputTextWithHint("##bidi_search_field", in.hint.c_str(), &t); });
  // These queries describe the last submitted item, so they are read before anything else is
  // submitted.
  const ImGuiID id = ImGui::GetItemID();
  response.focused = ImGui::IsItemActive();
  response.lost_focus = ImGui::IsItemDeactivated();
  response.hovered = ImGui::IsItemHovered();
  const ImRect frame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  if (in.fixed_id) ImGui::PopID();
  ImGui::PopStyleColor(colours);
  ImGui::PopStyleVar();
  // Runs while the font is still pushed, but needs neither of the popped style settings: colours
  // and margin are passed in.
  if (rtl) finish_bidi_single_line_edit(context, id, frame, in.margin_x, font, in.size, text, text_color, selection);
  ImGui::SetWindowFontScale(window_scale);
  ImGui::PopFont();
  return response;
}

}  // namespace tolvarine::client::ui
