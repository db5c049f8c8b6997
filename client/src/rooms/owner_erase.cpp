/*
 * Asks the user before erasing marks made by other people in a room, then erases them as one
 * undoable change. ToolState holds the shared state: a queue of marks with their authors, a flag
 * for the open question and the checkbox choice. The window function runs once per frame: it opens
 * the question when the queue has entries and no mouse button is down, draws it until an answer
 * comes, then empties the queue and acts on the answer. The body only draws and reports the
 * answer, so closing and erasing stay in one place.
 */
#include "tolvarine/client/rooms/owner_erase.hpp"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/eraser/eraser.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/labels.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

// The red of the "Erase" button in each theme.
Color erase_red(core::AppTheme theme) {
  switch (theme) {
    case core::AppTheme::DarkRosewood: return {214, 106, 84, 255};
    case core::AppTheme::IvoryWhite: return {192, 50, 34, 255};
    case core::AppTheme::Nocturn: return {204, 52, 52, 255};
    default: return {184, 46, 30, 255};
  }
}

}  // namespace

// Leaves result untouched until a button is clicked: 0 stands for Cancel and 1 for Erase. The
// checkbox writes straight into mute_room, so the choice carries over from frame to frame in the
// caller's state.
void owner_erase_body(Context& context, std::string_view summary, bool& mute_room, std::optional<int>& result) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  constexpr float kWidth = 380;
  ImGui::Dummy(ImVec2(kWidth, 0));
  (void)ui::text_label(context, summary, 18, ui::palette(PaletteRow::StrongText, theme), kWidth);
  ui::space(4);
  (void)ui::text_label(context, "They belong to other people in this room. Undo brings them back.", 13,
                       ui::palette(PaletteRow::BodyText, theme), kWidth);
  ui::space(12);
  (void)ui::themed_checkbox(context, mute_room, ui::CheckboxLabel("Don't show this again in this room", 13.0f, {}));
  ui::space(14);
  ui::themed_separator(context);
  ui::space(10);
  ui::ButtonStyle cancel = ui::small_button_style(theme);
  cancel.font_size = 13;
  if (ui::TextButton{"Cancel", cancel, 8, {96, 34}}.show(context).clicked) result = 0;
  ImGui::SameLine(0, 8);
  const ui::ButtonStyle erase{erase_red(theme), {255, 255, 255, 255}, erase_red(theme), 14, false};
  if (ui::TextButton{"Erase", erase, 8, {96, 34}}.show(context).clicked) result = 1;
}

// Follows the flag and not the queue: marks still waiting for the mouse button to come up give
// false here.
bool owner_erase_asks(const AppState& state) { return app::record_of<records::ToolState>(state).owner_erase_prompt; }

void owner_erase_window(AppState& state, Context& context) {
  auto& t = app::record_of<records::ToolState>(state);
  if (!t.owner_erase_prompt) {
    context.make_current();
    // While a button is held the queue can still grow, so the question waits for the release and
    // then covers the whole gesture.
    if (t.owner_erase_queue.empty() || ImGui::IsAnyMouseDown()) return;
    t.owner_erase_prompt = true;
    // Each new question starts unticked, whatever was chosen in the last one.
    t.owner_erase_mute_choice = false;
  }
  std::optional<int> result;
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
    // Escape counts as Cancel, and the window isn't drawn in that frame.
    result = 0;
  } else {
    std::vector<std::string> authors;
    authors.reserve(t.owner_erase_queue.size());
    for (const auto& [target, author] : t.owner_erase_queue) authors.push_back(author);
    // Built again in each frame from the queue, one author entry per mark, so three marks by one
    // person pass a count of 3 and that name three times.
    const std::string summary = core::erase_others_marks_prompt(authors.size(), authors);
    frame::show_shield(context, "owner_erase_shield");
    if (frame::begin_modal(context, kOwnerEraseWindowId, ui::effective_app_theme(context), frame::modal_width_for(380)))
      owner_erase_body(context, summary, t.owner_erase_mute_choice, result);
    frame::end_modal();
  }
  if (!result) return;
  std::vector<std::pair<core::MarkupKind, std::string>> queue;
  // Either answer must empty the queue. Entries left behind with the flag cleared would open the
  // question again on the next frame.
  queue.swap(t.owner_erase_queue);
  t.owner_erase_prompt = false;
  // Cancel returns before the mute choice is read, so a ticked box has an effect only together
  // with Erase.
  if (*result == 0) return;
  auto& d = state.document;
  if (const auto* room = std::get_if<app::RoomDocument>(&d.source); room && t.owner_erase_mute_choice) {
    auto& muted = state.history.config.erase_warning_muted_rooms;
    // The code is added once, so the saved list gets no duplicates from here.
    if (std::find(muted.begin(), muted.end(), room->room_code) == muted.end()) muted.push_back(room->room_code);
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The settings could not be saved: " + saved.error());
  }
  if (!d.markup_doc) return;
  // One undo step; the room is sent the change by the frame's live stage.
  bool comment_removed = false;
  // Ends the undo step in progress, so earlier edits don't merge with this erase. The matching
  // call after the commit keeps later edits out of it.
  if (d.markup_undo) d.markup_undo->stop_capturing();
  {
    auto txn = d.markup_doc->write();
    // A mark its owner removed meanwhile is passed over.
    for (const auto& [target, author] : queue)
      if (core::markup_author(txn, target) && core::delete_markup(txn, d.markup, target) &&
          target.variant == core::MarkupVariant::Comment)
        comment_removed = true;
    txn.commit();
  }
  if (d.markup_undo) d.markup_undo->stop_capturing();
  // Runs for the whole queue, including marks that were already gone, since references to those
  // would be stale as well.
  for (const auto& [target, author] : queue) tools::forget_markup_refs(state, target);
  if (comment_removed) comments::cache_room_comments(state);
}

}  // namespace tolvarine::client::rooms
