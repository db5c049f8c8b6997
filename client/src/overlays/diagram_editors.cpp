#include "tolvarine/client/overlays/diagram_editors.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/magic_pen/dial_press.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"

namespace tolvarine::client::overlays {
namespace {

namespace maps = core::markup_maps;
using core::MarkupKind;
using core::MarkupVariant;

// Deletes a record as one undo step; the selection and the id to select
// after closing forget it.
void delete_as_one_step(app::AppState& state, const MarkupKind& ref, std::optional<std::string>& select_after_close) {
  auto& d = state.document;
  d.markup_undo->stop_capturing();
  {
    auto txn = d.markup_doc->write();
    core::delete_markup(txn, d.markup, ref);
    txn.commit();
  }
  d.markup_undo->stop_capturing();
  if (select_after_close == ref.id) select_after_close.reset();
  if (state.tools.selection && state.tools.selection->id == ref.id) state.tools.selection.reset();
}

template <class T>
void write_as_one_step(app::AppState& state, std::string_view map, const T& record) {
  auto& d = state.document;
  d.markup_undo->stop_capturing();
  core::store_record_in_doc(*d.markup_doc, map, record.id, record);
  d.markup_undo->stop_capturing();
}

bool fretboard_is_empty(const core::FretboardDiagramData& d) {
  return d.dots.empty() && !d.barre &&
         std::all_of(d.open_mute.begin(), d.open_mute.end(), [](auto m) { return m == 0; });
}

// The panel of one editor: the caller's content, then "Done". Answers
// whether it closes this frame and keeps `armed`.
template <class Editor, class Content>
bool show_editor_panel(toolkit::Context& context, const OverlayInput& input, const char* name, Editor& editor,
                       base::Point size, Content&& content) {
  const base::Point at = place_in_clip(on_screen(input, editor.item.pos), size, input.clip_rect);
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
  const std::string id = std::string(name) + "##" + std::to_string(input.page_index);
  ImGui::Begin(id.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  content();
  ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), size.y - 36));
  const bool done = ImGui::Button("Done");
  ImGui::End();
  context.request_repaint();
  const ImGuiIO& io = ImGui::GetIO();
  const base::Rect grown{at.x - 2, at.y - 2, at.x + size.x + 2, at.y + size.y + 2};
  const bool click_outside = clicked_this_frame() && ImGui::IsMousePosValid(&io.MousePos) &&
                             !grown.contains({io.MousePos.x, io.MousePos.y});
  const bool close = done || toolkit::key_pressed(context, toolkit::Key::Escape) || (editor.armed && click_outside);
  editor.armed = true;
  return close;
}

}  // namespace

base::Point fretboard_editor_size(const core::FretboardDiagramData& item) {
  const float w0 = std::max(4 * item.size, 190.0f);
  const core::FretboardSize e = core::fretboard_diagram_extent(w0, item.num_frets, item.starting_fret, item.tuning);
  return {e.width + 0.26f * w0, e.height + 0.48f * w0};
}

base::Point violin_fingerboard_editor_size() {
  constexpr float scale = 60.0f / 17.0f;
  return {51 * scale + 28, 78 * scale + 58};
}

base::Point piano_keyboard_editor_size(const core::PianoKeyboardData& item) {
  const float scale = core::keyboard_inspector_scale(item.octaves).scale;
  return {348, 46 * scale + 86};
}

bool commit_fretboard_editor(app::AppState& state) {
  auto& o = state.overlays;
  if (!o.fretboard_editor) return false;
  const FretboardEditorState editor = std::move(*o.fretboard_editor);
  o.fretboard_editor.reset();
  if (fretboard_is_empty(editor.item)) {
    if (!editor.opened_id) return false;
    delete_as_one_step(state, {MarkupVariant::FretboardDiagram, *editor.opened_id}, o.fretboard_select_after_close);
    return true;
  }
  if (!app::is_room(state.document))
    state.document.markup.fretboard_diagrams.insert_or_assign(editor.item.id, core::unrotated_record(editor.item));
  write_as_one_step(state, maps::fretboard_diagrams, editor.item);
  o.fretboard_select_after_close = editor.item.id;
  return true;
}

bool commit_violin_fingerboard_editor(app::AppState& state) {
  auto& o = state.overlays;
  if (!o.violin_fingerboard_editor) return false;
  const ViolinFingerboardEditorState editor = std::move(*o.violin_fingerboard_editor);
  o.violin_fingerboard_editor.reset();
  const auto& dots = editor.item.string_dots;
  if (std::all_of(dots.begin(), dots.end(), [](const auto& s) { return s.empty(); })) {
    if (!editor.opened_id) return false;
    delete_as_one_step(state, {MarkupVariant::ViolinFingerboard, *editor.opened_id},
                       o.violin_fingerboard_select_after_close);
    return true;
  }
  o.violin_fingerboard_select_after_close = editor.item.id;
  const auto stored = core::load_record_from_doc<core::ViolinFingerboardData>(
      *state.document.markup_doc, maps::violin_fingerboards, editor.item.id);
  if (stored && *stored == editor.item) return false;
  state.document.markup.violin_fingerboards.insert_or_assign(editor.item.id, core::unrotated_record(editor.item));
  write_as_one_step(state, maps::violin_fingerboards, editor.item);
  return true;
}

bool commit_piano_keyboard_editor(app::AppState& state) {
  auto& o = state.overlays;
  if (!o.piano_keyboard_editor) return false;
  const PianoKeyboardEditorState editor = std::move(*o.piano_keyboard_editor);
  o.piano_keyboard_editor.reset();
  if (editor.item.keys.empty()) {
    delete_as_one_step(state, {MarkupVariant::PianoKeyboard, editor.item.id}, o.piano_keyboard_select_after_close);
    return true;
  }
  const core::PianoKeyboardData keyboard = core::sanitize_piano_keyboard(editor.item);
  o.piano_keyboard_select_after_close = keyboard.id;
  const auto stored = core::load_record_from_doc<core::PianoKeyboardData>(*state.document.markup_doc,
                                                                          maps::piano_keyboards, keyboard.id);
  if (stored && *stored == keyboard) return false;
  state.document.markup.piano_keyboards.insert_or_assign(keyboard.id, core::unrotated_record(keyboard));
  write_as_one_step(state, maps::piano_keyboards, keyboard);
  return true;
}

bool diagram_editors_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  auto& o = state.overlays;
  auto shown = [&](const auto& editor) { return editor && editor->page == input.page_index && !input.page_dragged; };
  bool changed = false;
  if (shown(o.fretboard_editor)) {
    auto& e = *o.fretboard_editor;
    if (show_editor_panel(context, input, "fretboard_editor", e, fretboard_editor_size(e.item), [] {})) {
      changed |= commit_fretboard_editor(state);
      std::optional<MarkupKind> item;
      if (o.fretboard_select_after_close)
        item = MarkupKind{MarkupVariant::FretboardDiagram, *o.fretboard_select_after_close};
      tools::finish_canvas_press(state, 14, item);
    }
  }
  if (shown(o.violin_fingerboard_editor)) {
    auto& e = *o.violin_fingerboard_editor;
    if (show_editor_panel(context, input, "violin_fingerboard_editor", e, violin_fingerboard_editor_size(), [] {})) {
      changed |= commit_violin_fingerboard_editor(state);
      state.tools.selection.reset();
      if (o.violin_fingerboard_select_after_close)
        state.tools.selection = MarkupKind{MarkupVariant::ViolinFingerboard, *o.violin_fingerboard_select_after_close};
    }
  }
  if (shown(o.piano_keyboard_editor)) {
    auto& e = *o.piano_keyboard_editor;
    if (show_editor_panel(context, input, "piano_keyboard_editor", e, piano_keyboard_editor_size(e.item), [] {})) {
      auto& r = state.tools.remembered;
      r.piano_keyboard_octaves = e.item.octaves;
      r.piano_keyboard_labels = e.item.labels;
      r.piano_keyboard_hand = e.item.hand;
      r.piano_keyboard_scale = e.item.scale;
      r.piano_keyboard_color = e.item.color;
      changed |= commit_piano_keyboard_editor(state);
      state.tools.selection.reset();
      if (o.piano_keyboard_select_after_close)
        state.tools.selection = MarkupKind{MarkupVariant::PianoKeyboard, *o.piano_keyboard_select_after_close};
    }
  }
  return changed;
}

}  // namespace tolvarine::client::overlays
