#include "tolvarine/client/tools/text/text_input.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/field_paint.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::tools {
namespace {

namespace maps = core::markup_maps;

void close_editor(records::ToolState& t) {
  t.text_editor_anchor.reset();
  t.text_editor_target_id.reset();
  t.text_editor_buffer.clear();
  t.text_editor_focus_request = false;
}

// Enter without Shift finishes instead of starting a new line.
struct EnterFinishes {
  bool finish = false;
  static int filter(ImGuiInputTextCallbackData* data) {
    auto* self = static_cast<EnterFinishes*>(data->UserData);
    if (data->EventChar == '\n' && !ImGui::GetIO().KeyShift) {
      self->finish = true;
      return 1;
    }
    return 0;
  }
};

toolkit::Color current_style_color(ImGuiCol which) {
  const ImVec4 c = ImGui::GetStyleColorVec4(which);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return toolkit::premultiplied(byte(c.x), byte(c.y), byte(c.z), byte(c.w));
}

}  // namespace

bool open_text_box_editor(app::AppState& state, std::string_view id) {
  std::optional<core::TextData> text;
  {
    auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
    auto map = txn.find_map(maps::texts);
    if (!map) return false;
    const crdt::Value* value = map->get(txn, id);
    if (!value) return false;
    text = core::record_from_value<core::TextData>(*value);
  }
  if (!text) return false;
  auto& t = app::record_of<records::ToolState>(state);
  t.text_editor_target_id = std::string(id);
  t.text_editor_buffer = text->text;
  t.text_editor_anchor = records::PagePoint{text->page_index, text->pos};
  t.remembered.text_color = text->color;
  t.remembered.text_size = text->size;
  t.selection = core::MarkupKind{core::MarkupVariant::Text, std::string(id)};
  t.text_editor_focus_request = true;
  return true;
}

bool text_tap(app::AppState& state, const CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  if (active_tool(state) != core::Tool::Text || !canvas.response.clicked || editing_locked(state)) return false;
  const auto press = canvas.press_point();
  if (!press) return false;
  const core::Point p = canvas.normalised(*press);
  if (!canvas.hover_consumed) {
    if (t.text_editor_anchor && !t.text_editor_buffer.empty()) finish_text_editor(state);
    close_editor(t);
    t.selection.reset();
    t.text_editor_anchor = records::PagePoint{canvas.page_index, p};
    t.text_editor_focus_request = true;
    return false;
  }
  const core::MarkupPickContext pick = build_pick_context(state);
  std::optional<core::MarkupKind> hit;
  {
    auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
    hit = core::hit_test_markup(
        p, canvas.page_index, canvas.full_page_rect.width(), canvas.full_page_rect.height(), canvas.scale, txn,
        [&](std::string_view id, std::string_view author) { return core::editable_item_filter(pick, id, author); });
  }
  if (hit && hit->variant == core::MarkupVariant::Text && t.text_editor_target_id != hit->id)
    open_text_box_editor(state, hit->id);
  return false;
}

namespace {

// The text box of the editor, written; none when nothing was written.
std::optional<core::MarkupKind> write_text_editor(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& t = app::record_of<records::ToolState>(state);
  auto& d = document;
  if (!t.text_editor_anchor || editing_locked(state)) {
    close_editor(t);
    return std::nullopt;
  }
  core::TextData text;
  if (t.text_editor_target_id) {
    auto existing = core::load_text_from_doc(*d.markup_doc, maps::texts, *t.text_editor_target_id);
    if (!existing) {
      close_editor(t);
      return std::nullopt;
    }
    text = std::move(*existing);
  } else {
    if (base::is_blank(t.text_editor_buffer)) {
      close_editor(t);
      return std::nullopt;
    }
    text.id = new_record_id();
    text.author = app::record_of<core::LoadedSettings>(state).config.username;
    text.page_index = t.text_editor_anchor->page;
    text.pos = t.text_editor_anchor->pos;
  }
  text.text = t.text_editor_buffer;
  text.color = t.remembered.text_color;
  text.size = t.remembered.text_size;
  write_tool_record(document, d.markup.texts, maps::texts, text);
  close_editor(t);
  t.selection = core::MarkupKind{core::MarkupVariant::Text, text.id};
  return t.selection;
}

}  // namespace

bool finish_text_editor(app::AppState& state) {
  std::optional<core::MarkupKind> written = write_text_editor(state);
  const bool changed = written.has_value();
  // A text box the magic pen lent the text tool for returns to the pen.
  records::finish_canvas_press(state, core::tool_byte(core::Tool::Text), std::move(written));
  return changed;
}

void dismiss_text_editor(app::AppState& state) {
  close_editor(app::record_of<records::ToolState>(state));
  records::finish_canvas_press(state, core::tool_byte(core::Tool::Text), std::nullopt);
}

void text_editor_overlay(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  if (!t.text_editor_anchor || t.text_editor_anchor->page != canvas.page_index) return;
  const core::Tool tool = active_tool(state);
  const bool live = tool == core::Tool::Text || (tool == core::Tool::Mover && t.text_editor_target_id);
  const base::Rect& full = canvas.full_page_rect;
  const core::Point at = t.text_editor_anchor->pos;
  // The text is typed as the box will show it: at its size at this zoom, in
  // its colour, its first line where the box's starts, over the paper.
  const float scale = canvas.scale > 0 ? canvas.scale : 1.0f;
  const float size = std::max(1.0f, t.remembered.text_size * scale);
  const ImVec2 padding(std::max(2.0f, size / 6), std::max(1.0f, size / 10));
  ImGui::SetNextWindowPos(
      ImVec2(full.left + at.x * full.width() - padding.x, full.top + at.y * full.height() - padding.y));
  const std::string name = "##text_editor_" + std::to_string(canvas.page_index);
  const core::Color c = t.remembered.text_color;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(1, 1, 1, 0.85f));
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 0.5f));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f));
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  if (t.text_editor_focus_request) {
    // The focus arrives in the next frame: it is drawn at once, so that the
    // first key typed finds the editor focused.
    ImGui::SetKeyboardFocusHere();
    t.text_editor_focus_request = false;
    context.request_repaint();
  }
  EnterFinishes enter;
  // The window keeps its font scale from frame to frame: the scale is taken
  // from the font's own size, not from the scaled size of the last frame.
  const float base_size = ImGui::GetFontSize() / std::max(ImGui::GetCurrentWindow()->FontWindowScale, 0.01f);
  ImGui::SetWindowFontScale(std::max(0.05f, size / std::max(base_size, 1.0f)));
  // Right-to-left text is drawn by us, each line ending at the right edge;
  // the field keeps the editing.
  const bool rtl = ui::has_right_to_left(t.text_editor_buffer);
  const toolkit::Color ink = current_style_color(ImGuiCol_Text);
  const toolkit::Color selection = current_style_color(ImGuiCol_TextSelectedBg);
  if (rtl) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, ImVec4(0, 0, 0, 0));
  }
  // Typed emoji reach the field past Dear ImGui's own typing: they go
  // through the same filter.
  const toolkit::FieldTyping typing{.multiline = true,
                                    .flags = ImGuiInputTextFlags_CallbackCharFilter,
                                    .char_filter = &EnterFinishes::filter,
                                    .user_data = &enter};
  // Wide enough for the longest line and a few characters more.
  const float width = std::max(150.0f * size / 16,
                               ImGui::CalcTextSize(t.text_editor_buffer.c_str()).x + 2 * padding.x + 2 * size);
  // As tall as its lines.
  const auto lines = 1 + std::count(t.text_editor_buffer.begin(), t.text_editor_buffer.end(), '\n');
  const float height = static_cast<float>(lines) * ImGui::GetTextLineHeight() + 2 * padding.y + 2;
  const auto field_over = [&](std::string& shown) {
    return ImGui::InputTextMultiline("##text", &shown, ImVec2(width, height), typing.flags, typing.char_filter,
                                     typing.user_data);
  };
  (void)toolkit::edit_in_editor_form(t.text_editor_buffer, field_over, typing);
  const bool lost_focus = ImGui::IsItemDeactivated();
  const ImGuiID field = ImGui::GetItemID();
  if (rtl) {
    ImGui::PopStyleColor(2);
    const ImGuiStyle& style = ImGui::GetStyle();
    ui::paint_right_to_left(context, ImGui::GetItemID(), ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()),
                            {style.FramePadding.x, style.FramePadding.y}, ImGui::GetFont(), ImGui::GetFontSize(),
                            t.text_editor_buffer, ink, selection);
  }
  const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
  ImGui::End();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(4);
  // Ended here, the field lets go of the keyboard at once: a key typed
  // right after Enter or Escape is the tools' again, not a gone field's.
  if ((escape || enter.finish) && ImGui::GetActiveID() == field) ImGui::ClearActiveID();
  // Only Escape drops what was typed; another tool picked, Enter or a click
  // elsewhere writes it.
  if (escape) {
    dismiss_text_editor(state);
  } else if (!live || enter.finish || lost_focus) {
    if (finish_text_editor(state)) context.request_repaint();
  }
}

}  // namespace tolvarine::client::tools
