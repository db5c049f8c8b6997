/*
 * Shows the floating editors for fretboard, violin fingerboard and piano keyboard diagrams and
 * carries their results into the markup document. In each frame diagram_editors_overlay runs the
 * editors open on the current page through show_editor_panel, which draws the caller's content and
 * reports whether the panel closes. On closing, the matching commit function takes the editor out
 * of OverlayState and then writes, deletes or leaves the stored record. The commit functions also
 * leave an id in the select_after_close fields, which the overlay reads afterwards to choose the
 * next selection, so the commit has to come first.
 */
#include "tolvarine/client/overlays/diagram_editors.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/inspectors/inspectors.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"

namespace tolvarine::client::overlays {
namespace {

namespace maps = core::markup_maps;

// Both the panel size and the inspector drawn inside it use this scale; changing it in one place
// only would make the drawing miss its panel.
constexpr float kViolinEditorScale = 60.0f / 17.0f;
using core::MarkupKind;
using core::MarkupVariant;

// Deletes a record as one undo step; the selection and the id to select
// after closing forget it.
void delete_as_one_step(app::AppState& state, const MarkupKind& ref, std::optional<std::string>& select_after_close) {
  auto& tools = app::record_of<records::ToolState>(state);
  auto& d = app::record_of<app::DocumentRecord>(state);
  // Ending the capture before and after the transaction keeps the undo manager from merging the
  // deletion with the edits around it.
  d.markup_undo->stop_capturing();
  {
    auto txn = d.markup_doc->write();
    core::delete_markup(txn, d.markup, ref);
    txn.commit();
  }
  d.markup_undo->stop_capturing();
  // An empty optional compares unequal to any id, so only a pending selection of this very record
  // is forgotten.
  if (select_after_close == ref.id) select_after_close.reset();
  if (tools.selection && tools.selection->id == ref.id) tools.selection.reset();
}

// Four times the item's size, but at least 190 so that small diagrams stay workable: size 40 gives
// 190, size 60 gives 240.
float fretboard_editor_base_width(const core::FretboardDiagramData& item) { return std::max(4 * item.size, 190.0f); }

constexpr toolkit::Color kPaper{250, 247, 241, 255};
constexpr toolkit::Color kBrass{196, 152, 78, 255};
constexpr toolkit::Color kDoneInk{120, 92, 40, 255};

// A lone open or mute marker counts as content, since one nonzero entry in open_mute is enough.
// Settings such as the number of frets or the tuning do not count.
bool fretboard_is_empty(const core::FretboardDiagramData& d) {
  return d.dots.empty() && !d.barre &&
         std::all_of(d.open_mute.begin(), d.open_mute.end(), [](auto m) { return m == 0; });
}

// The panel of one editor: a floating area exactly `size` with the
// caller's content, which sets `done` from its own "Done". Answers whether
// it closes this frame and keeps `armed`.
template <class Editor, class Content>
bool show_editor_panel(toolkit::Context& context, const OverlayInput& input, const char* name, Editor& editor,
                       base::Point size, Content&& content) {
  const base::Point at = place_in_clip(on_screen(input, editor.item.pos), size, input.clip_rect);
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
  // The page index is part of the window id, so the same editor on another page is a separate
  // ImGui window.
  const std::string id = std::string(name) + "##" + std::to_string(input.page_index);
  // Without padding and border the content starts at the window's corner and fills `size` exactly.
  // Begin reads both values, so they can be popped right after it, before the content runs.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin(id.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBackground);
  ImGui::PopStyleVar(2);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  bool done = false;
  content(done);
  ImGui::End();
  context.request_repaint();
  const ImGuiIO& io = ImGui::GetIO();
  // Two units of slack on each side: a click just past the edge still counts as inside and does
  // not close the panel.
  const base::Rect grown{at.x - 2, at.y - 2, at.x + size.x + 2, at.y + size.y + 2};
  const bool click_outside = clicked_this_frame() && ImGui::IsMousePosValid(&io.MousePos) &&
                             !grown.contains({io.MousePos.x, io.MousePos.y});
  // While `armed` is still false an outside click is ignored, so the click that opened the editor
  // cannot close it in the same frame. Done and Escape work from the first frame on.
  const bool close = done || toolkit::key_pressed(context, toolkit::Key::Escape) || (editor.armed && click_outside);
  editor.armed = true;
  return close;
}

// The drag memory of the fretboard editor: whether a press began on a fret
// cell, and that cell's row and string.
enum FretboardDrag : std::size_t { kPressedCell, kPressedRow, kPressedString };

}  // namespace

base::Point fretboard_editor_size(const core::FretboardDiagramData& item) {
  const float w0 = fretboard_editor_base_width(item);
  const core::FretboardSize e = core::fretboard_diagram_extent(w0, item.num_frets, item.starting_fret, item.tuning);
  return {e.width + 0.26f * w0, e.height + 0.48f * w0};
}

base::Point violin_fingerboard_editor_size() {
  constexpr float scale = kViolinEditorScale;
  // 51 * 60 / 17 is 180, so the panel is 208 wide; 78 * 60 / 17 is about 275.3, so it is about
  // 333.3 high.
  return {51 * scale + 28, 78 * scale + 58};
}

// The width is fixed and only the height follows the octaves, through the inspector's scale: a
// scale of 2 gives 46 * 2 + 86 = 178. The overlay hands the same scale to the inspector.
base::Point piano_keyboard_editor_size(const core::PianoKeyboardData& item) {
  const float scale = core::keyboard_inspector_scale(item.octaves).scale;
  return {348, 46 * scale + 86};
}

// Closes the editor and stores its item, answering whether the document was written. A filled
// diagram is written without comparing it with the stored one, so the answer is true even if
// nothing was edited.
bool commit_fretboard_editor(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& o = app::record_of<records::OverlayState>(state);
  if (!o.fretboard_editor) return false;
  // The editor is moved out and reset before anything else, so it is closed on every path below.
  // References into the old editor state are invalid from here on, the caller's included.
  const records::FretboardEditorState editor = std::move(*o.fretboard_editor);
  o.fretboard_editor.reset();
  if (fretboard_is_empty(editor.item)) {
    // An empty diagram that was never stored is simply dropped, and the id to select stays as it
    // was. One opened from a record deletes that record.
    if (!editor.opened_id) return false;
    delete_as_one_step(state, {MarkupVariant::FretboardDiagram, *editor.opened_id}, o.fretboard_select_after_close);
    return true;
  }
  core::update_markup_item(app::markup_refs(document), maps::fretboard_diagrams, document.markup.fretboard_diagrams,
                           editor.item);
  o.fretboard_select_after_close = editor.item.id;
  return true;
}

// Works like commit_fretboard_editor, except that an item equal to the stored one is not written
// and answers false. Empty here means that no string has a dot.
bool commit_violin_fingerboard_editor(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& o = app::record_of<records::OverlayState>(state);
  if (!o.violin_fingerboard_editor) return false;
  const records::ViolinFingerboardEditorState editor = std::move(*o.violin_fingerboard_editor);
  o.violin_fingerboard_editor.reset();
  const auto& dots = editor.item.string_dots;
  if (std::all_of(dots.begin(), dots.end(), [](const auto& s) { return s.empty(); })) {
    if (!editor.opened_id) return false;
    delete_as_one_step(state, {MarkupVariant::ViolinFingerboard, *editor.opened_id},
                       o.violin_fingerboard_select_after_close);
    return true;
  }
  // Set before the comparison, so that closing without a change still selects the fingerboard.
  o.violin_fingerboard_select_after_close = editor.item.id;
  const core::MarkupRefs refs = app::markup_refs(document);
  const auto stored = core::get_violin_fingerboard_item(refs, editor.item.id);
  if (stored && *stored == editor.item) return false;
  core::update_markup_item(refs, maps::violin_fingerboards, document.markup.violin_fingerboards, editor.item);
  // Only a fingerboard opened without a stored id becomes the settings target; editing an existing
  // one leaves the target alone.
  if (!editor.opened_id) app::record_of<records::ToolState>(state).stamps.fingerboard_settings_target = editor.item.id;
  return true;
}

// Unlike the other two, this commit does not look at an opened id: a keyboard without keys is
// deleted under its own item id and the answer is true.
bool commit_piano_keyboard_editor(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& o = app::record_of<records::OverlayState>(state);
  if (!o.piano_keyboard_editor) return false;
  const records::PianoKeyboardEditorState editor = std::move(*o.piano_keyboard_editor);
  o.piano_keyboard_editor.reset();
  if (editor.item.keys.empty()) {
    delete_as_one_step(state, {MarkupVariant::PianoKeyboard, editor.item.id}, o.piano_keyboard_select_after_close);
    return true;
  }
  // The sanitized copy is both compared and stored, so a difference that sanitizing removes
  // neither counts as a change nor reaches the document.
  const core::PianoKeyboardData keyboard = core::sanitize_piano_keyboard(editor.item);
  o.piano_keyboard_select_after_close = keyboard.id;
  const core::MarkupRefs refs = app::markup_refs(document);
  const auto stored = core::get_piano_keyboard_item(refs, keyboard.id);
  if (stored && *stored == keyboard) return false;
  core::update_piano_keyboard_item(refs, keyboard);
  return true;
}

// Splits the card that fretboard_editor_size measures: with w0 = 200 the margin is 26 and the bar
// at the foot is 44.
FretboardEditorLayout fretboard_editor_layout(const core::FretboardDiagramData& item) {
  const float w0 = fretboard_editor_base_width(item);
  return {fretboard_editor_size(item), 0.13f * w0, w0, 0.22f * w0};
}

// One invisible button covers the whole card, and the pointer position decides what a press means.
// The press stores its cell in `interaction`; the release then sets a barre after a drag, or on a
// click finishes, cycles a marker or cycles a dot. Only editor.item changes here; the document
// waits for the commit.
void fretboard_editor_content(app::AppState& state, toolkit::Context& context, records::FretboardEditorState& editor,
                              bool& done) {
  const FretboardEditorLayout l = fretboard_editor_layout(editor.item);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton("fretboard_card", ImVec2(l.size.x, l.size.y));
  const base::Rect card{at.x, at.y, at.x + l.size.x, at.y + l.size.y};
  context.paint({toolkit::RectShape{card, {8, 8, 8, 8}, kPaper, {}}});
  context.paint({toolkit::RectShape{card, {8, 8, 8, 8}, {}, {1.5f, kBrass}}});
  const base::Point origin{card.left + l.margin, card.top + l.margin};
  {
    paint::CanvasOutput output;
    const paint::PagePaintInput input{{}, card, card, 1, 0};
    paint::PaintPass pass(state, context, output, input, nullptr);
    paint::paint_fretboard_diagram(pass, origin.x, origin.y, editor.item, l.w0);
  }
  const base::Rect band{card.left, card.bottom - l.bar, card.right, card.bottom};
  const float text_size = 0.44f * l.bar;
  const toolkit::TextLayout done_text = context.lay_out_text("Done", text_size);
  context.paint({toolkit::TextShape{{(band.left + band.right - done_text.layout.width()) / 2,
                                     (band.top + band.bottom - done_text.layout.height()) / 2},
                                    "Done",
                                    text_size,
                                    kDoneInk,
                                    {}}});
  const auto& d = editor.item;
  // Uses the origin, width and fret settings that the diagram was painted with, so a hit always
  // matches the picture.
  auto hit = [&](ImVec2 p) {
    return core::fretboard_diagram_hit(p.x, p.y, origin.x, origin.y, l.w0, d.num_frets, d.starting_fret, d.tuning);
  };
  auto& drag = editor.interaction;
  const ImGuiIO& io = ImGui::GetIO();
  // The press position is used, not the current one. The marker row is not a fret cell, so a drag
  // that starts there leaves kPressedCell at 0 and cannot set a barre.
  if (ImGui::IsItemActivated()) {
    const core::FretboardHit h = hit(io.MouseClickedPos[0]);
    const bool cell = h.hit && h.row != core::kMarkerRow;
    drag[kPressedCell] = cell ? 1 : 0;
    drag[kPressedRow] = cell ? h.row : 0;
    drag[kPressedString] = cell ? h.string : 0;
  }
  if (!ImGui::IsItemDeactivated()) return;
  const bool pressed_cell = drag[kPressedCell] != 0;
  // Read before the next line clears the memory, which must not leak into the next press.
  const std::uint8_t row = drag[kPressedRow], from = drag[kPressedString];
  drag[kPressedCell] = drag[kPressedRow] = drag[kPressedString] = 0;
  // A release that is not a click ends a drag. Pressed on row 3, string 1 and released on row 3,
  // string 4, it sets a barre on row 3 from 1 to 4; released on row 4, it changes nothing.
  if (!clicked_this_frame()) {
    const core::FretboardHit h = hit(io.MousePos);
    if (pressed_cell && h.hit && h.row == row) core::set_fretboard_barre(editor.item, row, from, h.string);
    return;
  }
  if (!ImGui::IsItemHovered()) return;
  // The bar is tested before the diagram, so a click on it finishes and never also edits a cell.
  if (band.contains({io.MousePos.x, io.MousePos.y})) {
    done = true;
    return;
  }
  const core::FretboardHit h = hit(io.MousePos);
  if (!h.hit) return;
  if (h.row == core::kMarkerRow) {
    core::cycle_open_mute(editor.item, h.string);
  } else {
    core::cycle_fretboard_dot(editor.item, h.string, h.row);
  }
}

// Answers whether a commit changed the document. The three blocks are independent, and each acts
// only when its own panel reports closing.
bool diagram_editors_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  auto& o = app::record_of<records::OverlayState>(state);
  // Dragging the page hides an editor without closing it; its state stays and it is shown again
  // afterwards.
  auto shown = [&](const auto& editor) { return editor && editor->page == input.page_index && !input.page_dragged; };
  bool changed = false;
  if (shown(o.fretboard_editor)) {
    auto& e = *o.fretboard_editor;
    if (show_editor_panel(context, input, "fretboard_editor", e, fretboard_editor_size(e.item),
                          [&](bool& done) { fretboard_editor_content(state, context, e, done); })) {
      changed |= commit_fretboard_editor(state);
      std::optional<MarkupKind> item;
      // Read after the commit, which sets or clears this id. With no id an empty item is passed
      // on.
      if (o.fretboard_select_after_close)
        item = MarkupKind{MarkupVariant::FretboardDiagram, *o.fretboard_select_after_close};
      records::finish_canvas_press(state, 14, item);
    }
  }
  if (shown(o.violin_fingerboard_editor)) {
    auto& e = *o.violin_fingerboard_editor;
    if (show_editor_panel(context, input, "violin_fingerboard_editor", e, violin_fingerboard_editor_size(),
                          [&](bool& done) {
                            tools::violin_fingerboard_inspector(state, context, violin_fingerboard_editor_size(),
                                                                e.item, kViolinEditorScale, done);
                          })) {
      changed |= commit_violin_fingerboard_editor(state);
      // Cleared first, so that nothing stays selected when the commit left no id, as after a
      // deletion.
      app::record_of<records::ToolState>(state).selection.reset();
      if (o.violin_fingerboard_select_after_close)
        app::record_of<records::ToolState>(state).selection = MarkupKind{MarkupVariant::ViolinFingerboard,
                                                                         *o.violin_fingerboard_select_after_close};
    }
  }
  if (shown(o.piano_keyboard_editor)) {
    auto& e = *o.piano_keyboard_editor;
    if (show_editor_panel(context, input, "piano_keyboard_editor", e, piano_keyboard_editor_size(e.item),
                          [&](bool& done) {
                            tools::piano_keyboard_inspector(state, context, piano_keyboard_editor_size(e.item), e.item,
                                                            core::keyboard_inspector_scale(e.item.octaves).scale, done);
                          })) {
      // The settings are remembered before the commit, because the commit resets the editor that
      // `e` refers to. They are kept even if the commit writes nothing.
      auto& r = app::record_of<records::ToolState>(state).remembered;
      r.piano_keyboard_octaves = e.item.octaves;
      r.piano_keyboard_labels = e.item.labels;
      r.piano_keyboard_hand = e.item.hand;
      r.piano_keyboard_scale = e.item.scale;
      r.piano_keyboard_color = e.item.color;
      changed |= commit_piano_keyboard_editor(state);
      app::record_of<records::ToolState>(state).selection.reset();
      if (o.piano_keyboard_select_after_close)
        app::record_of<records::ToolState>(state).selection = MarkupKind{MarkupVariant::PianoKeyboard,
                                                                         *o.piano_keyboard_select_after_close};
    }
  }
  return changed;
}

}  // namespace tolvarine::client::overlays
