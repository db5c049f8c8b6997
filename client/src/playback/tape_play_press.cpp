/*
 * Handles presses on the play buttons of masking tapes. A press on a button toggles its hidden
 * notes, and a flag in the context's memory then claims the input until the left button is up.
 */
#include "tolvarine/client/playback/tape_play_press.hpp"

#include <imgui.h>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/marks/masking_tapes.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"

namespace tolvarine::client::playback {

namespace {
constexpr unsigned kHeldId = 0x7a9e5b11u;
}  // namespace

bool tape_button_held(toolkit::Context& context) { return context.memory().data<bool>(kHeldId); }

bool tape_play_press(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  bool& held = context.memory().data<bool>(kHeldId);
  if (held) {
    // The frame of the release still returns true, so the end of the press doesn't reach the
    // canvas as a separate action.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left) || ImGui::IsMouseReleased(ImGuiMouseButton_Left)) held = false;
    return true;
  }
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left) ||
      !ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem))
    return false;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const base::Point p{mouse.x, mouse.y};
  if (!ImGui::IsMousePosValid(&mouse) || !canvas.page_rect.contains(p) || !document.markup_doc) return false;
  std::vector<paint::TapePlayButton> buttons;
  {
    // The read transaction is confined to this block, so it has ended before the toggle below
    // works on the state.
    auto txn = document.markup_doc->read();
    buttons = paint::tape_play_buttons(state, txn, canvas.page_index, canvas.full_page_rect, canvas.scale, p);
  }
  for (const paint::TapePlayButton& button : buttons) {
    if (!button.rect.contains(p)) continue;
    (void)playback::toggle_hidden_tape(state, button.tape_id);
    // Set whatever the toggle returned, so a press that started nothing is still held.
    held = true;
    return true;
  }
  return false;
}

}  // namespace tolvarine::client::playback
