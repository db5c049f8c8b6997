#include "tolvarine/client/frame/shortcuts.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/staff_settings.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::frame {
using app::AppState;
using toolkit::Context;
using toolkit::Key;
using toolkit::Modifiers;

namespace {

void toggle_tool(records::ToolState& t, records::ToolId tool) { t.active_tool = t.active_tool == tool ? 0 : tool; }

// A press of the key made with no modifier held. The frame's held
// modifiers are those after its last key: the keys of a quick Ctrl+T (or
// of a slow frame) all come in one frame, Ctrl up by its end, and its T
// picks no tool.
bool pressed_alone(const Context& context, toolkit::Key key) {
  for (const auto& event : context.input().events)
    if (const auto* k = std::get_if<toolkit::KeyEvent>(&event); k && k->pressed && k->key == key) {
      const toolkit::Modifiers& m = k->modifiers;
      if (!m.alt && !m.ctrl && !m.shift && !m.command && !m.mac_cmd) return true;
    }
  return false;
}

bool either(Context& c, Key key, bool shift = false, bool alt = false) {
  return consume_either_shortcut(c, toolkit::command(key, shift, alt), toolkit::ctrl(key, shift, alt));
}

// The chords of the features' commands (on the home screen only those that
// work there); a text field keeps Ctrl+arrows for its words.
void run_command_shortcuts(AppState& state, Context& context, bool home_screen) {
  for (const registry::CommandShortcut& s : registry::registry().command_shortcuts()) {
    if (home_screen && !s.on_home_screen) continue;
    if (s.text_field_keeps && toolkit::widget_wants_keyboard(context)) continue;
    if (either(context, s.key, s.shift, s.alt)) (void)registry::run_command(s.command, state, context);
  }
}

void undo_or_redo(AppState& state, Context& context, bool undo) {
  (void)registry::run_command(undo ? registry::kUndoCommand : registry::kRedoCommand, state, context);
}

}  // namespace

bool keyboard_busy(const AppState& state, const Context& context) {
  // A text box or comment editor open on the page owns the keyboard also in
  // the frame before its field takes the focus.
  return toolkit::widget_wants_keyboard(context) || state.shell.ime_composing ||
         app::record_of<records::ToolState>(state).text_editor_anchor.has_value() ||
         app::record_of<records::OverlayState>(state).comment.anchor.has_value();
}

void handle_shortcuts(AppState& state, Context& context, bool modal_open) {
  auto& t = app::record_of<records::ToolState>(state);
  // Quitting always works.
  if (either(context, Key::Q)) context.close_window();
  // Ctrl+O is taken also while a dialog is up, and opens nothing then.
  if (either(context, Key::O) && !modal_open) {
    if (auto path = chrome::open_score_file_dialog(state)) app::open_document(state, context, *path);
  }
  // Ctrl+M toggles the Comments Panel also while a dialog is up; with Shift
  // it is another command (the crop dialog's).
  if (!toolkit::held_modifiers(context).shift && either(context, Key::M))
    app::record_of<frame::FrameWindowsRecord>(state).comments_panel_open =
        !app::record_of<frame::FrameWindowsRecord>(state).comments_panel_open;
  // With no score open the body's keyboard commands do not run: the
  // commands that work on the home screen are read here.
  if (!modal_open && std::holds_alternative<app::NoDocument>(state.document.source))
    run_command_shortcuts(state, context, true);
  {
    FrameOutputs keys;
    keys.modal_open = modal_open;
    for (const auto& stage : key_stages()) stage.run(state, context, keys);
  }
  if (modal_open || state.document.room_read_only || registry::timeline_view(state).open) return;
  const bool busy = keyboard_busy(state, context);
  // Escape out of an armed notation symbol.
  if (!busy && app::record_of<records::ToolbarState>(state).notation_armed != records::kNoParkedTool &&
      t.active_tool == records::kNotationTool && toolkit::consume_key_exact(context, {}, Key::Escape))
    app::record_of<records::ToolbarState>(state).notation_armed = records::kNoParkedTool;
  if (busy) return;
  // The cards of the tool settings take their keys first.
  if (chrome::staff_note_card_keys(state, context)) context.request_repaint();
  chrome::chord_builder_keys(state, context);
  // Ctrl+R: back to the tool before the last change (Command+R is another
  // command). The tool-change check of every frame has already made the
  // previous tool the active one, so the tool before it is `last_tool`.
  const auto& held = toolkit::held_modifiers(context);
  if (!held.shift && !held.alt && toolkit::consume_shortcut(context, toolkit::ctrl(Key::R)) && t.last_tool != 0 &&
      t.last_tool != t.active_tool) {
    t.active_tool = t.last_tool;
    tools::commit_overlay_editors(state);
  }
  if (!toolkit::no_modifiers(context)) return;
  constexpr records::ToolId kStaffTool = core::tool_byte(core::Tool::Staff);
  for (const registry::ToolKey& named : registry::registry().tool_keys()) {
    const toolkit::Key key = named.key;
    const auto found = core::tool_from_key(named.tool);
    if (!found) continue;
    const records::ToolId tool = core::tool_byte(*found);
    // What a feature reads just before the key (Space, read between M and R,
    // plays or stops the ruler in hand).
    for (const auto& step : registry::registry().tool_key_steps(named.tool)) step(state, context);
    if (pressed_alone(context, key)) toggle_tool(t, tool);
    // Escape, read right after the staff tool's key, disarms its symbol.
    if (tool == kStaffTool && t.active_tool == kStaffTool && toolkit::key_pressed(context, Key::Escape))
      t.staff.ghost_armed = false;
  }
  if (toolkit::key_pressed(context, Key::Delete) || toolkit::key_pressed(context, Key::Backspace)) {
    // Under the bar fixer the key erases what is selected in the bar.
    if (!registry::run_command(registry::kDeleteCommand, state, context) && tools::delete_selection(state))
      context.request_repaint();
  }
}

void handle_keyboard_commands(AppState& state, Context& context, bool modal_open, toolkit::Clock::time_point now) {
  auto& d = state.document;
  if (!modal_open) {
    run_command_shortcuts(state, context, false);
    // Two pages from the single page in force; from two pages or the book, one.
    if (either(context, Key::Num2, false, true)) {
      const bool single = board::effective_layout(state).mode == core::PageViewMode::Single;
      (void)chrome::set_page_view_mode(state, chrome::presentation_role(state),
                                       single ? core::PageViewMode::TwoPage : core::PageViewMode::Single);
    }
    bool past_mark = registry::timeline_view(state).position.has_value();
    bool redo = consume_any_of_four_shortcuts(context, {toolkit::command(Key::Z, true), toolkit::ctrl(Key::Z, true),
                                                        toolkit::command(Key::Y), toolkit::ctrl(Key::Y)});
    if (redo && !past_mark) undo_or_redo(state, context, false);
    if (either(context, Key::Z) && !past_mark) undo_or_redo(state, context, true);
    // Ctrl+S saves; Ctrl+Shift+S saves as (it asks for a file).
    const bool shift = toolkit::held_modifiers(context).shift;
    if (shift ? either(context, Key::S, true) : either(context, Key::S)) app::save_annotations(state, shift);
    if (toolkit::key_pressed(context, Key::Escape)) {
      app::record_of<records::ToolState>(state).active_tool = 0;
      app::record_of<records::ToolState>(state).selection.reset();
      FrameOutputs escape;
      for (const auto& stage : escape_stages()) stage.run(state, context, escape);
      if (state.shell.fullscreen) {
        state.shell.fullscreen = false;
        context.set_fullscreen(false);
        context.request_repaint();
      }
    }
    if (toolkit::consume_key_exact(context, {}, Key::F11)) {
      state.shell.fullscreen = !state.shell.fullscreen;
      context.set_fullscreen(state.shell.fullscreen);
      context.request_repaint();
    }
  }
  // Zoom: the keys (the command modifier alone), then a pinch or Ctrl+scroll.
  const Modifiers cmd{.command = true};
  bool held = toolkit::held_modifiers(context).ctrl || toolkit::held_modifiers(context).command;
  float zoom = d.zoom;
  bool changed = false;
  // Every press counts: presses typed faster than the frames come (a frame
  // held back while the pages are drawn anew) arrive in one frame.
  auto zoom_key = [&](Key key, float factor, bool absolute) {
    while (toolkit::consume_key_exact(context, cmd, key)) {
      zoom = absolute ? factor : zoom * factor;
      changed = true;
    }
  };
  zoom_key(Key::Equals, 1.2f, false);
  zoom_key(Key::Minus, 0.8f, false);
  zoom_key(Key::Num0, 1.0f, true);
  // A pinch, else Ctrl+scroll.
  if (const auto pinch = toolkit::frame_pinch(context)) {
    zoom *= pinch->factor;
    changed = true;
  } else if (held) {
    float scroll = 0;
    for (const auto& event : context.input().events)
      if (const auto* s = std::get_if<toolkit::ScrollEvent>(&event)) scroll += s->delta.y;
    if (std::abs(scroll) > 0.1f) {
      zoom *= scroll > 0 ? 1.1f : 0.9f;
      changed = true;
    }
  }
  if (changed) chrome::set_document_zoom(state, std::clamp(zoom, chrome::kMinZoom, chrome::kMaxZoom), now);
}

}  // namespace tolvarine::client::frame
