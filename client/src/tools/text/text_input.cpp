#include "tolvarine/client/tools/text/text_input.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"

namespace tolvarine::client::tools {
namespace {

namespace maps = core::markup_maps;

void close_editor(ToolState& t) {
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

}  // namespace

bool open_text_box_editor(app::AppState& state, std::string_view id) {
  std::optional<core::TextData> text;
  {
    auto txn = state.document.markup_doc->read();
    auto map = txn.find_map(maps::texts);
    if (!map) return false;
    const crdt::Value* value = map->get(txn, id);
    if (!value) return false;
    text = core::record_from_value<core::TextData>(*value);
  }
  if (!text) return false;
  auto& t = state.tools;
  t.text_editor_target_id = std::string(id);
  t.text_editor_buffer = text->text;
  t.text_editor_anchor = PagePoint{text->page_index, text->pos};
  t.remembered.text_color = text->color;
  t.remembered.text_size = text->size;
  t.selection = core::MarkupKind{core::MarkupVariant::Text, std::string(id)};
  t.text_editor_focus_request = true;
  return true;
}

bool text_tap(app::AppState& state, const CanvasContext& canvas) {
  auto& t = state.tools;
  if (active_tool(state) != core::Tool::Text || !canvas.response.clicked || editing_locked(state)) return false;
  const auto press = canvas.press_point();
  if (!press) return false;
  const core::Point p = canvas.normalised(*press);
  if (!canvas.hover_consumed) {
    if (t.text_editor_anchor && !t.text_editor_buffer.empty()) finish_text_editor(state);
    close_editor(t);
    t.selection.reset();
    t.text_editor_anchor = PagePoint{canvas.page_index, p};
    t.text_editor_focus_request = true;
    return false;
  }
  const core::MarkupPickContext pick = build_pick_context(state);
  std::optional<core::MarkupKind> hit;
  {
    auto txn = state.document.markup_doc->read();
    hit = core::hit_test_markup(
        p, canvas.page_index, canvas.full_page_rect.width(), canvas.full_page_rect.height(), canvas.scale, txn,
        [&](std::string_view id, std::string_view author) { return core::editable_item_filter(pick, id, author); });
  }
  if (hit && hit->variant == core::MarkupVariant::Text && t.text_editor_target_id != hit->id)
    open_text_box_editor(state, hit->id);
  return false;
}

bool finish_text_editor(app::AppState& state) {
  auto& t = state.tools;
  auto& d = state.document;
  if (!t.text_editor_anchor || editing_locked(state)) {
    close_editor(t);
    return false;
  }
  core::TextData text;
  if (t.text_editor_target_id) {
    auto existing = core::load_text_from_doc(*d.markup_doc, maps::texts, *t.text_editor_target_id);
    if (!existing) {
      close_editor(t);
      return false;
    }
    text = std::move(*existing);
  } else {
    if (base::is_blank(t.text_editor_buffer)) {
      close_editor(t);
      return false;
    }
    text.id = new_record_id();
    text.author = state.history.config.username;
    text.page_index = t.text_editor_anchor->page;
    text.pos = t.text_editor_anchor->pos;
  }
  text.text = t.text_editor_buffer;
  text.color = t.remembered.text_color;
  text.size = t.remembered.text_size;
  if (!app::is_room(d)) d.markup.texts.insert_or_assign(text.id, core::unrotated_record(text));
  d.markup_undo->stop_capturing();
  core::store_text_in_doc(*d.markup_doc, maps::texts, text.id, text);
  d.markup_undo->stop_capturing();
  close_editor(t);
  t.selection = core::MarkupKind{core::MarkupVariant::Text, text.id};
  return true;
}

void dismiss_text_editor(app::AppState& state) { close_editor(state.tools); }

void text_editor_overlay(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas) {
  auto& t = state.tools;
  if (!t.text_editor_anchor || t.text_editor_anchor->page != canvas.page_index) return;
  const core::Tool tool = active_tool(state);
  const bool live = tool == core::Tool::Text || (tool == core::Tool::Mover && t.text_editor_target_id);
  const base::Rect& full = canvas.full_page_rect;
  const core::Point at = t.text_editor_anchor->pos;
  ImGui::SetNextWindowPos(ImVec2(full.left + at.x * full.width(), full.top + at.y * full.height()));
  const std::string name = "##text_editor_" + std::to_string(canvas.page_index);
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  if (t.text_editor_focus_request) {
    ImGui::SetKeyboardFocusHere();
    t.text_editor_focus_request = false;
  }
  EnterFinishes enter;
  const float scale = canvas.scale > 0 ? canvas.scale : 1.0f;
  ImGui::SetWindowFontScale(std::max(0.5f, t.remembered.text_size * scale / ImGui::GetFontSize()));
  ImGui::InputTextMultiline("##text", &t.text_editor_buffer, ImVec2(150, 0), ImGuiInputTextFlags_CallbackCharFilter,
                            &EnterFinishes::filter, &enter);
  const bool lost_focus = ImGui::IsItemDeactivated();
  const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
  ImGui::End();
  if (!live || escape) {
    dismiss_text_editor(state);
  } else if (enter.finish || lost_focus) {
    if (finish_text_editor(state)) context.request_repaint();
  }
}

}  // namespace tolvarine::client::tools
