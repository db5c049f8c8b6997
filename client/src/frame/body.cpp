#include "tolvarine/client/frame/body.hpp"

#include <imgui.h>

#include "tolvarine/client/app/audition/audition.hpp"
#include "tolvarine/client/app/bar_fixer/commands.hpp"
#include "tolvarine/client/app/bar_fixer/review_commands.hpp"
#include "tolvarine/client/app/hidden_bars/reading.hpp"
#include "tolvarine/client/app/metronome/engine.hpp"
#include "tolvarine/client/app/playback/note_players.hpp"
#include "tolvarine/client/app/playback/score_playback.hpp"
#include "tolvarine/client/app/ruler_playback/click_track.hpp"
#include "tolvarine/client/app/score_map/score_map.hpp"
#include "tolvarine/client/app/selection.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/metronome/bar.hpp"
#include "tolvarine/client/chrome/notation_toolbar/toolbar.hpp"
#include "tolvarine/client/chrome/pills/page_pill.hpp"
#include "tolvarine/client/chrome/pills/part_picker.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/rail/tool_rail.hpp"
#include "tolvarine/client/chrome/tool_settings/panel.hpp"
#include "tolvarine/client/frame/opening_prompts.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/frame/page_render.hpp"
#include "tolvarine/client/frame/pdf_search/search.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/overlays/rhythm_editor/rhythm_editor.hpp"
#include "tolvarine/client/tools/magic_pen/frame_step.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::frame {
using app::AppState;
using toolkit::Context;

std::vector<FrameStage>& board_stages() {
  static std::vector<FrameStage> stages = {
      {"metronome", [](AppState& s, Context& c, FrameOutputs&) { app::metronome_tick(s, c); }},
      {"score reading", [](AppState& s, Context& c, FrameOutputs&) { app::refresh_score_reading(s, c); }},
      {"score map",
       [](AppState& s, Context& c, FrameOutputs&) {
         app::sync_score_map(s);
         app::poll_score_map_analysis(s, c);
       }},
      {"score playback", [](AppState& s, Context& c, FrameOutputs&) { app::step_score_playback(s, c); }},
      {"ruler click track", [](AppState& s, Context& c, FrameOutputs&) { app::ruler_click_track_frame_step(s, c); }},
      {"passage audition", [](AppState& s, Context& c, FrameOutputs&) { app::step_audition(s, c); }},
      {"note players", [](AppState& s, Context& c, FrameOutputs&) { app::step_note_players(s, c); }},
      {"bar fixer",
       [](AppState& s, Context&, FrameOutputs&) {
         app::sync_bar_fixer_open(s);
         app::refresh_bar_fixer_session(s);
       }},
      // Before the keyboard commands, so that the Escape closing a dial
      // keeps the magic pen.
      {"magic pen", [](AppState& s, Context& c, FrameOutputs&) { tools::magic_pen_frame_step(s, c); }},
      {"notation toolbar keys",
       [](AppState& s, Context& c, FrameOutputs& out) { chrome::notation_toolbar_keys(s, c, out.modal_open); }},
      {"keyboard commands",
       [](AppState& s, Context& c, FrameOutputs& out) {
         handle_keyboard_commands(s, c, out.modal_open, toolkit::Clock::now());
       }},
      {"page rendering",
       [](AppState& s, Context& c, FrameOutputs&) { watch_page_render(s, c, toolkit::Clock::now()); }},
      {"windows and modals", [](AppState& s, Context& c, FrameOutputs&) { windows_and_modals(s, c); }},
      {"chrome fade", [](AppState&, Context& c, FrameOutputs&) { chrome::update_chrome_fade(c); }},
      {"menu bar", [](AppState& s, Context& c, FrameOutputs&) { chrome::top_menu_row(s, c); }},
      {"tool rail", [](AppState& s, Context& c, FrameOutputs&) { chrome::tool_rail_stage(s, c, usable_screen(s, c)); }},
      {"metronome key",
       [](AppState& s, Context& c, FrameOutputs&) { chrome::show_metronome_key_stage(s, c, usable_screen(s, c)); }},
      {"tool settings",
       [](AppState& s, Context& c, FrameOutputs& out) {
         if (chrome::tool_settings_panel(s, c, usable_screen(s, c))) out.markup_changed = true;
       }},
      // After the settings pill, which the tip pill sits below, and after the
      // rail, which both pills keep clear of.
      {"board pills", [](AppState& s, Context& c, FrameOutputs&) { chrome::show_tip_pill(s, c, usable_screen(s, c)); }},
      {"notation toolbar",
       [](AppState& s, Context& c, FrameOutputs&) { chrome::run_notation_toolbar(s, c, usable_screen(s, c)); }},
      {"page pill",
       [](AppState& s, Context& c, FrameOutputs&) {
         base::Rect board = usable_screen(s, c);
         board.bottom = c.input().screen.bottom;
         chrome::show_page_pill(s, c, board);
       }},
      {"part pill", [](AppState& s, Context& c, FrameOutputs&) { chrome::show_part_pill(s, c, usable_screen(s, c)); }},
      {"metronome bar",
       [](AppState& s, Context& c, FrameOutputs&) { chrome::show_metronome_bar_stage(s, c, usable_screen(s, c)); }},
      {"overlay editors", [](AppState& s, Context&, FrameOutputs&) { app::commit_overlay_editors(s); }},
      {"status line", [](AppState& s, Context& c, FrameOutputs&) { app::status_line_stage(s, c); }},
      {"markup context menu", [](AppState& s, Context& c, FrameOutputs&) { markup_context_menu_stage(s, c); }},
      {"central board",
       [](AppState& s, Context& c, FrameOutputs&) { board::show_central_board_panel(s, c, usable_screen(s, c)); }},
      // After the board, whose painter places the ruler the editor sits by.
      {"rhythm editor", [](AppState& s, Context& c, FrameOutputs&) { overlays::rhythm_editor_stage(s, c); }},
  };
  return stages;
}

std::vector<ModalGate>& modal_gates() {
  static std::vector<ModalGate> gates = {
      {"page additions",
       [](const AppState& s) { return s.page_additions.add_pages_open || s.page_additions.blank_score_dialog; }},
      {"crop dialog", [](const AppState& s) { return s.menus.crop_dialog.interaction != 2; }},
      {"part map", [](const AppState& s) { return s.score_map.job || s.score_map.editor; }},
      {"audio recording", [](const AppState& s) { return s.audio_notes.recorder != nullptr; }},
  };
  return gates;
}

std::uint8_t sync_document_crop(AppState& state) {
  auto& d = state.document;
  core::DocumentCrop crop = d.markup_doc ? core::current_document_crop(*d.markup_doc) : core::kFullPageCrop;
  if (!(crop == d.document_crop_cache)) {
    d.document_crop_cache = crop;
    // The page read stays in view through the new crop, unless a followed
    // view is about to be brought in.
    if (state.board.pending_go_to.kind == board::GoToKind::None && !d.page_sizes.empty())
      state.board.scroll_to_page = d.current_page;
  }
  return core::quarter_turns_from_degrees(crop.rotation_degrees);
}

void show_converting_screen(Context& context) {
  context.make_current();
  const base::Rect screen = context.input().screen;
  ImGui::SetNextWindowPos(ImVec2(screen.left, screen.top));
  ImGui::SetNextWindowSize(ImVec2(screen.width(), screen.height()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin(kConvertingPanelId, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PopStyleVar();
  board::show_waiting_screen(context, {0.35f, 45, 20, kConvertingText});
  ImGui::End();
}

FrameStep frame_prologue(AppState& state, Context& context) {
  // The window redraws at least once an hour, also when idle.
  context.request_repaint_after(std::chrono::hours(1));
  pdf_search_prologue(state, context);
  FrameOutputs out;
  out.modal_open = opening_prompt_open(state);
  for (const auto& gate : modal_gates())
    if (gate.open(state)) {
      out.modal_open = true;
      break;
    }
  handle_frame_shortcuts(state, context, out.modal_open);
  opening_prompts(state, context);
  app::watch_picture_conversion(state, context);
  // While a picture turns into a PDF the board waits.
  if (state.document.converting_picture) {
    show_converting_screen(context);
    app::status_line_stage(state, context);
    return std::nullopt;
  }
  // Without a document the home screen takes the whole frame; of it only the
  // status line exists yet, so that a failed open is still seen.
  if (std::holds_alternative<app::NoDocument>(state.document.source)) {
    app::stop_ruler_click_track(state);  // no ruler is in hand
    app::refresh_score_reading(state, context);
    chrome::top_menu_row(state, context);
    app::status_line_stage(state, context);
    return std::nullopt;
  }
  return out;
}

void frame_body(AppState& state, Context& context) {
  // The records of this frame are decoded in the view's rotation; the
  // previous rotation is back when the frame ends, early or not.
  core::ViewRotationScope rotation(sync_document_crop(state));
  FrameStep step = frame_prologue(state, context);
  // The metronome ticks also while the board waits.
  if (!step) {
    app::metronome_tick(state, context);
    return;
  }
  for (const auto& stage : board_stages()) stage.run(state, context, *step);
}

base::Rect usable_screen(const AppState& state, const Context& context) {
  base::Rect screen = context.input().screen;
  if (state.shell.fullscreen) return screen;
  screen.top += chrome::kTopRowHeight;
  if (state.toolbars.show_bottom_bar) screen.bottom -= 56;
  return screen;
}

}  // namespace tolvarine::client::frame
