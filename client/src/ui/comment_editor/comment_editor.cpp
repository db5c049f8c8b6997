/*
 * Draws the comment editor: a markdown toolbar, a multi-line field, an optional sign picker and
 * private-note box, and a row with Cancel and Save. comment_editor_frame opens a bare window,
 * looks up the remembered selection and hands it to comment_editor_body, which filters keys before
 * the field reads them and applies a toolbar command only after everything is drawn. What must
 * outlive a frame sits in a FieldMemory found through the field's ImGui id, so the helpers have to
 * run in the window that holds the field. Focus and selection are requested in one frame and taken
 * up once the field is active.
 */
#include "tolvarine/client/ui/comment_editor/comment_editor.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/caret.hpp"
#include "tolvarine/client/ui/bidi/field_paint.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"
#include "tolvarine/client/ui/comment_editor/sign_picker.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/text/graphemes.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;
using toolkit::Point;

// What the editor keeps of its field between frames: the last selection in
// characters, and a selection and focus to hand to the field next frame.
struct FieldMemory {
  // False until the field has been active once or a toolbar command has run; until then the
  // selection counts as the end of the text.
  bool has_cursor = false;
  std::size_t anchor = 0, caret = 0;
  // Stays set until the field is seen active, so the focus request is repeated each frame until it
  // succeeds.
  bool pending_focus = false;
  // Written into the field's state once, in the first frame that finds the field active, and then
  // cleared.
  std::optional<std::pair<std::size_t, std::size_t>> pending;  // anchor, caret
  unsigned control = 0;  // the own control made active inside the editor, while it stays so
};

// The hash is seeded by the current window's id stack, so it equals the id of the text field only
// when called in the same window and id scope. The label has to be built exactly as
// comment_editor_body builds the one it gives to the field.
unsigned field_id_of(std::string_view id) {
  const std::string label = "##" + std::string(id);
  return ImGui::GetCurrentWindow()->GetID(label.c_str());
}

// The xor gives this record a key different from the field's own id in the context's memory.
FieldMemory& field_memory(toolkit::Context& context, unsigned id) {
  return context.memory().data<FieldMemory>(id ^ 0x51ED270Bu);
}

// ImGui's cursor counts one unit per Unicode scalar, not bytes. A position past the end is pulled
// back to it: 9 in "abc" becomes 3.
int chars_to_units(std::string_view text, std::size_t chars) {
  return static_cast<int>(std::min(chars, base::count_scalars(text)));
}

// Gives the active field a new text and a plain caret (characters).
void reload_field(unsigned id, const std::string& user_text, std::size_t caret) {
  // An active ImGui field edits its own copy of the text, so changing the caller's string alone
  // would be overwritten. Both copies in the state, wide and UTF-8, are replaced along with their
  // lengths. The state is null when it belongs to another field, and then nothing is done.
  ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  if (state == nullptr) return;
  const std::string text = toolkit::to_editor_text(user_text);
  // The byte count is enough room for the wide text, since each character takes at least one byte
  // in UTF-8; the extra element holds the terminator.
  state->TextW.resize(static_cast<int>(text.size()) + 1);
  state->CurLenW = ImTextStrFromUtf8(state->TextW.Data, state->TextW.Size, text.c_str(), nullptr);
  state->TextA.resize(static_cast<int>(text.size()) + 1);
  std::copy(text.begin(), text.end(), state->TextA.Data);
  state->TextA[static_cast<int>(text.size())] = 0;
  state->CurLenA = static_cast<int>(text.size());
  const int at = chars_to_units(text, caret);
  // Equal start and end mean no selection, so an old range cannot reach into the new text.
  state->Stb.cursor = state->Stb.select_start = state->Stb.select_end = at;
  state->CursorClamp();
}

// A small text button: no fill at rest, `hover_fill` when hovered or
// pressed (or `fill` always when given).
Response flat_button(toolkit::Context& context, std::string_view key, std::string_view label, float size, Color text,
                     std::optional<Color> fill, Color hover_fill, Point padding, Point min_size, float rounding) {
  // The text and its padding set the size, but never below min_size: a label 10 wide with padding
  // 4 asks for 18, and a minimum of 26 wins.
  const Point extent = text_extent(label, size);
  Response r = add_widget(
      key, {std::max(min_size.x, extent.x + 2 * padding.x), std::max(min_size.y, extent.y + 2 * padding.y)},
      Sense::Click);
  // The response is returned even when nothing is painted, so layout and clicks do not depend on
  // painting.
  if (!r.visible || !painter_visible()) return r;
  const Color back = fill ? *fill : (r.hovered || r.pressed ? hover_fill : Color{});
  if (back.a > 0) context.paint({toolkit::RectShape{r.rect, {rounding, rounding, rounding, rounding}, back, {}}});
  const Point c = center(r.rect);
  context.paint({toolkit::TextShape{{c.x - extent.x / 2, c.y - extent.y / 2}, std::string(label), size, text}});
  return r;
}

}  // namespace

int comment_field_rows(float width) { return std::clamp(static_cast<int>(std::round(width / 260 * 3)), 3, 6); }

// Fills in colours only. The caller still has to set the text pointer, which comment_editor_body
// dereferences without a test.
CommentEditorInput comment_editor_colors(toolkit::Context& context) {
  const core::AppTheme theme = effective_app_theme(context);
  CommentEditorInput in;
  in.field_color = palette(PaletteRow::DeepPanel, theme);
  in.toolbar_color = palette(PaletteRow::Accent, theme);
  in.selection_color = palette(PaletteRow::AccentTint, theme);
  in.on_accent_color = palette(PaletteRow::OnAccentText, theme);
  in.text_color = palette(PaletteRow::BodyText, theme);
  in.muted_color = palette(PaletteRow::MutedText, theme);
  return in;
}

// Returns the range in ascending order whichever way it was selected, and clamps it because the
// text may have become shorter since it was remembered. Anchor 5 and caret 2 give {2, 5}, or {2,
// 3} once only three characters remain. Without a remembered cursor both ends are the end of the
// text.
std::pair<std::size_t, std::size_t> comment_field_selection(toolkit::Context& context, std::string_view id,
                                                            std::string_view text) {
  const FieldMemory& m = field_memory(context, field_id_of(id));
  const std::size_t n = base::count_scalars(text);
  if (!m.has_cursor) return {n, n};
  const std::size_t a = std::min(m.anchor, n), b = std::min(m.caret, n);
  return {std::min(a, b), std::max(a, b)};
}

// Only reports the clicked command. The text is left alone here because comment_editor_body
// applies the command after the field has been drawn.
std::optional<core::FormatCommand> markdown_toolbar(toolkit::Context& context, Color label_color, Color tint) {
  struct Button {
    std::string_view label, hover, key;
    core::FormatCommand command;
  };
  static constexpr Button kButtons[] = {
      {"B", "Bold \u2014 **text**", "##md_bold", core::FormatCommand::Bold},
      {"\u2022", "Bullet list \u2014 - item", "##md_bullet", core::FormatCommand::BulletList},
      {"1.", "Numbered list \u2014 1. item", "##md_numbered", core::FormatCommand::NumberedList},
      {"\U0001F517", "Link \u2014 [text](url)", "##md_link", core::FormatCommand::Link},
  };
  std::optional<core::FormatCommand> chosen;
  bool first = true;
  for (const Button& b : kButtons) {
    if (!first) ImGui::SameLine(0, 2);
    first = false;
    const Response r = flat_button(context, b.key, b.label, 12, label_color, std::nullopt, tint, {4, 2}, {26, 22}, 4);
    hover_text(context, r, b.hover);
    if (r.clicked) chosen = b.command;
  }
  return chosen;
}

// Sets save and cancel to true on a click and never clears them, so the caller must start them at
// false.
void comment_editor_footer(toolkit::Context& context, const CommentEditorInput& in, bool& save, bool& cancel) {
  static constexpr std::string_view kHint = "Shift+Enter for a new line";
  const float start_y = ImGui::GetCursorScreenPos().y;
  const float left = ImGui::GetCursorScreenPos().x;
  const float right = left + std::max(ImGui::GetContentRegionAvail().x, in.width);
  // Save rightmost, Cancel to its left, both centred on the row.
  const Point save_extent = text_extent("Save", 11), cancel_extent = text_extent("Cancel", 11);
  const Point pad{8, 4};
  const float row_height = std::max(save_extent.y, cancel_extent.y) + 2 * pad.y;
  const float save_width = save_extent.x + 2 * pad.x, cancel_width = cancel_extent.x + 2 * pad.x;
  const Point hint = text_extent(kHint, 10);
  context.paint(
      {toolkit::TextShape{{left, start_y + (row_height - hint.y) / 2}, std::string(kHint), 10, in.muted_color}});
  // Places Cancel so that Save ends at the right edge. With right at 300, Save 40 wide and Cancel
  // 50 wide, Cancel starts at 206 and ends at 256, and Save follows after the gap of 4, from 260
  // to 300.
  ImGui::SetCursorScreenPos(ImVec2(right - save_width - 4 - cancel_width, start_y));
  const Response c = flat_button(context, "##editor_cancel", "Cancel", 11, in.muted_color, std::nullopt,
                                 in.selection_color, pad, {}, 4);
  ImGui::SameLine(0, 4);
  const Response s = flat_button(context, "##editor_save", "Save", 11, in.on_accent_color, in.toolbar_color,
                                 in.toolbar_color, pad, {}, 4);
  if (s.clicked) save = true;
  if (c.clicked) cancel = true;
  // The cursor is set by hand to the row's lower edge; the empty Dummy after it makes ImGui count
  // that position in the content size.
  ImGui::SetCursorScreenPos(ImVec2(left, start_y + row_height));
  ImGui::Dummy(ImVec2(0, 0));
}

// Removes a whole grapheme where the field itself would remove a single code point, for instance
// one part of a joined emoji. It must run before the field is drawn, since it takes the keys out
// of the input and reloads the active field's state. With a selection it steps aside and the field
// deletes the range itself.
bool grapheme_delete_keys(toolkit::Context& context, unsigned field_id, std::string& text) {
  if (ImGui::GetActiveID() != field_id) return false;
  ImGuiInputTextState* state = ImGui::GetInputTextState(field_id);
  if (state == nullptr || state->Stb.select_start != state->Stb.select_end) return false;
  // Keys handled here take effect before the field inserts this frame's text. With "a" and
  // Backspace in one frame, the character before the caret would go and the "a" would stay, so
  // mixed input is left entirely to the field.
  for (const auto& event : context.input().events)
    if (std::holds_alternative<toolkit::TextEvent>(event) || std::holds_alternative<toolkit::PasteEvent>(event) ||
        std::holds_alternative<toolkit::ImeEvent>(event))
      return false;
  std::size_t caret = units_to_chars(text, state->Stb.cursor);
  bool handled = false;
  toolkit::filter_key_events(context, [&](const toolkit::KeyEvent& e) {
    const bool key = e.key == toolkit::Key::Backspace || e.key == toolkit::Key::Delete;
    const auto& m = e.modifiers;
    // Returning true leaves the event for the field. Releases pass through, and so do Ctrl, Alt
    // and Command combinations, which keep the field's own meaning; Shift alone does not stop the
    // deletion.
    if (!e.pressed || !key || m.ctrl || m.alt || m.mac_cmd || m.command) return true;
    auto [after, at] = e.key == toolkit::Key::Backspace ? ui::delete_grapheme_before(text, caret)
                                                        : ui::delete_grapheme_after(text, caret);
    // Updated for each key, so several presses in one frame each continue from the result of the
    // one before.
    text = std::move(after);
    caret = at;
    handled = true;
    return false;
  });
  if (handled) reload_field(field_id, text, caret);
  return handled;
}

// Draws the editor at the cursor of the current window. The selection in the input is the one a
// toolbar command will work on, so it has to be filled in before the call.
CommentEditorOutput comment_editor_body(toolkit::Context& context, const CommentEditorInput& in) {
  CommentEditorOutput out;
  std::string& text = *in.text;
  // Compared at the end with the active id, to tell a control activated by this editor from one
  // that was active already.
  const unsigned active_before = ImGui::GetActiveID();
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  // Makes the content at least as wide as asked; moving the cursor back afterwards means it costs
  // no height.
  ImGui::Dummy(ImVec2(in.width, 0));
  ImGui::SetCursorScreenPos(top_left);

  const auto command = markdown_toolbar(context, in.toolbar_color, in.selection_color);
  ImGui::Dummy(ImVec2(0, 6));

  const unsigned id = field_id_of(in.id);
  FieldMemory& memory = field_memory(context, id);
  ImFont* font = context.family(std::string(kProportional));
  if (font == nullptr) font = ImGui::GetFont();
  constexpr float kTextSize = 14;
  // ImGui's own text and selection are made transparent for right-to-left text, and
  // paint_right_to_left draws both instead once the field is done.
  const bool rtl = has_right_to_left(text);
  grapheme_delete_keys(context, id, text);
  // Enter ends the comment (Shift+Enter is the new line): the field never
  // sees it.
  if (ImGui::GetActiveID() == id) {
    toolkit::filter_key_events(context, [&](const toolkit::KeyEvent& e) {
      if (e.key != toolkit::Key::Enter || e.modifiers.shift) return true;
      // Press and release are both withheld from the field, but only the press is reported.
      if (e.pressed) out.enter = true;
      return false;
    });
  }

  const ImGuiStyle& style = ImGui::GetStyle();
  const Point padding{style.FramePadding.x, style.FramePadding.y};
  // A width of 260 gives 3 rows, so 3 * 14 = 42 plus the padding above and below.
  const float height = static_cast<float>(comment_field_rows(in.width)) * kTextSize + 2 * padding.y;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float window_scale = window->FontWindowScale;
  ImGui::PushFont(font);
  // Scales whatever size the font was loaded at to 14: a font of 28 gets a scale of 0.5. The
  // window's earlier scale is put back after the field is painted.
  ImGui::SetWindowFontScale(font->FontSize > 0 ? kTextSize / font->FontSize : 1);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, style_color(in.field_color));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, style_color(in.field_color));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, style_color(in.field_color));
  ImGui::PushStyleColor(ImGuiCol_Text, rtl ? ImVec4(0, 0, 0, 0) : style_color(in.text_color));
  ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, rtl ? ImVec4(0, 0, 0, 0) : style_color(in.selection_color));
  // Asked for here, right before the field: the toolbar above takes it otherwise.
  // The field has it from the next frame on, drawn at once so that the next
  // key finds it there.
  if (memory.pending_focus || in.take_focus) {
    ImGui::SetKeyboardFocusHere(0);
    context.request_repaint();
  }
  const std::string label = "##" + in.id;
  out.response.changed = toolkit::edit_in_editor_form(
      text, [&](std::string& t) { return ImGui::InputTextMultiline(label.c_str(), &t, ImVec2(in.width, height)); },
      {.multiline = true});
  // The queries below read ImGui's last item, so they must directly follow the field, before
  // another item is submitted.
  out.response.id = id;
  out.response.visible = true;
  out.response.hovered = ImGui::IsItemHovered();
  out.response.focused = ImGui::IsItemActive();
  out.response.lost_focus = ImGui::IsItemDeactivated();
  const ImRect frame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  out.response.rect = {frame.Min.x, frame.Min.y, frame.Max.x, frame.Max.y};
  ImGui::PopStyleColor(5);
  if (ImGuiInputTextState* state = out.response.focused ? ImGui::GetInputTextState(id) : nullptr) {
    memory.pending_focus = false;
    if (memory.pending) {
      state->Stb.select_start = chars_to_units(text, memory.pending->first);
      state->Stb.cursor = state->Stb.select_end = chars_to_units(text, memory.pending->second);
      state->CursorClamp();
      memory.pending.reset();
    }
    memory.has_cursor = true;
    // With no selection the select_start value need not follow the cursor, so the cursor serves as
    // the anchor too. The remembered values outlast the focus, which is how a toolbar click still
    // finds the range it should format.
    memory.anchor = units_to_chars(
        text, state->Stb.select_start == state->Stb.select_end ? state->Stb.cursor : state->Stb.select_start);
    memory.caret = units_to_chars(text, state->Stb.cursor);
  }
  if (text.empty() && !in.hint.empty() && painter_visible()) {
    context.paint_clipped(
        {toolkit::TextShape{{frame.Min.x + padding.x, frame.Min.y + padding.y}, in.hint, 12, in.muted_color}},
        {frame.Min.x, frame.Min.y, frame.Max.x, frame.Max.y});
  }
  // Tested again instead of reusing rtl, because the field may just have changed the text.
  if (has_right_to_left(text) && painter_visible())
    paint_right_to_left(context, id, frame, padding, font, kTextSize, text, in.text_color,
                        half_strength(in.selection_color));
  ImGui::SetWindowFontScale(window_scale);
  ImGui::PopFont();
  ImGui::Dummy(ImVec2(0, 6));

  // Set when the sign picker or the checkbox was used, so that typing can go on in the field
  // afterwards.
  bool refocus = false;
  if (in.sign) {
    refocus |= comment_sign_picker(context, *in.sign);
    ImGui::Dummy(ImVec2(0, 4));
  }
  if (in.private_note) {
    const Response r = themed_checkbox(context, *in.private_note,
                                       CheckboxLabel(kPrivateNoteLabel, 11.0f, in.muted_color));
    hover_text(context, r, kPrivateNoteHover);
    refocus |= r.changed;
    ImGui::Dummy(ImVec2(0, 4));
  }
  comment_editor_footer(context, in, out.save, out.cancel);

  if (command) {
    const auto result = core::apply_markdown_format(text, in.selection_start, in.selection_end, *command);
    text = result.text;
    // A field left active would write its own copy back over the formatted text. Once deactivated,
    // it reads the new text when the focus returns.
    if (ImGui::GetActiveID() == id) ImGui::ClearActiveID();
    // The range is stored twice: pending goes to the field once it is active, while anchor and
    // caret let comment_field_selection answer correctly before that.
    memory.pending = std::pair{result.selection_start, result.selection_end};
    memory.has_cursor = true;
    memory.anchor = result.selection_start;
    memory.caret = result.selection_end;
    memory.pending_focus = true;
    context.request_repaint();
    out.changed = true;
  } else if (refocus) {
    memory.pending_focus = true;
    context.request_repaint();
    out.changed = true;
  }
  // A control of the editor takes the active id while it is pressed; one
  // active since before the editor was drawn belongs to it only when the
  // editor made it so.
  const unsigned active = ImGui::GetActiveID();
  // When a checkbox is pressed, its id is new compared with active_before and becomes the control.
  // In the next frame both ids are equal, neither branch runs and the control is kept. A widget
  // outside that was already active leaves control at 0 and is not counted.
  if (active == 0 || active == id) memory.control = 0;
  else if (active != active_before) memory.control = active;
  out.control_in_use = active != 0 && active == memory.control;
  const ImVec2 bottom_right(top_left.x + std::max(in.width, ImGui::GetItemRectMax().x - top_left.x),
                            ImGui::GetCursorScreenPos().y);
  // The multi-line field is a child window of its own, so child windows have to count as hovered
  // here; the other flag keeps the result true while an item is held down.
  out.hovered = ImGui::IsMouseHoveringRect(top_left, bottom_right, true) &&
                ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem | ImGuiHoveredFlags_ChildWindows);
  return out;
}

CommentEditorOutput comment_editor_frame(toolkit::Context& context, const char* area, Point at,
                                         const CommentEditorInput& in) {
  constexpr float kMargin = kCommentEditorMargin;
  const TextFieldStyle look = text_field_style(effective_app_theme(context));
  const ShadowVisuals& shadow = current_visuals(context).popup_shadow;
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  // The area itself is bare: the frame is painted behind the body.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kMargin, kMargin));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  ImGui::Begin(area, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  // The selection passed in by the caller is replaced. It is looked up only after Begin, because
  // the field's id depends on the current window.
  CommentEditorInput framed = in;
  std::tie(framed.selection_start, framed.selection_end) = comment_field_selection(context, in.id, *in.text);
  CommentEditorOutput out;
  {
    // The frame's size is known only after the body has been laid out, yet it has to lie beneath
    // it; painting through this object puts the shapes behind the content already drawn.
    BehindContent behind(context);
    ImGui::BeginGroup();
    out = comment_editor_body(context, framed);
    ImGui::EndGroup();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    // The group's rectangle, at least in.width wide, grown by the margin on every side.
    const toolkit::Rect frame{min.x - kMargin, min.y - kMargin, std::max(max.x, min.x + in.width) + kMargin,
                              max.y + kMargin};
    if (painter_visible()) {
      // The shadow reaches past the area's own clip.
      const toolkit::Rect& screen = context.input().screen;
      ImGui::GetWindowDrawList()->PushClipRect(ImVec2(screen.left, screen.top), ImVec2(screen.right, screen.bottom));
      behind.paint({toolkit::CompositeShape{
          {{toolkit::soft_shadow_mesh(frame, kMargin, {shadow.offset, shadow.blur, shadow.spread, shadow.color})},
           {toolkit::RectShape{frame, {kMargin, kMargin, kMargin, kMargin}, look.fill, look.inactive}}}}});
      ImGui::GetWindowDrawList()->PopClipRect();
    }
    // Replaces the body's own answer, so that the margin around the content counts as hovered too.
    out.hovered = ImGui::IsMouseHoveringRect(ImVec2(frame.left, frame.top), ImVec2(frame.right, frame.bottom), false) &&
                  ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  }
  ImGui::End();
  return out;
}

}  // namespace tolvarine::client::ui
