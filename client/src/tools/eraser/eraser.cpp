/*
 * Erases the mark under the pointer while the eraser is pressed or dragged over a page.
 * eraser_step finds the point, lets core code pick and erase within one write transaction, and
 * then either clears what the tool state still holds about the erased mark or queues the mark with
 * its author. It answers true just when a mark was erased.
 */
#include "tolvarine/client/tools/eraser/eraser.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/settings/file.hpp"

#include <imgui.h>

#include <algorithm>

namespace tolvarine::client::tools {

// Selection, hover and text editor are tested one by one, since each may refer to a different
// mark. Text typed for an erased target is dropped along with it.
void forget_markup_refs(app::AppState& state, const core::MarkupKind& target) {
  auto& t = app::record_of<records::ToolState>(state);
  if (t.selection && t.selection->id == target.id) {
    t.selection.reset();
    t.context_item.reset();
  }
  if (t.hover && t.hover->id == target.id) t.hover.reset();
  if (t.text_editor_target_id == target.id) {
    t.text_editor_target_id.reset();
    t.text_editor_anchor.reset();
    t.text_editor_buffer.clear();
  }
}

bool eraser_step(app::AppState& state, const CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  if (active_tool(state) != core::Tool::Eraser || t.owner_erase_prompt || registry::timeline_view(state).open)
    return false;
  const CanvasResponse& r = canvas.response;
  // The last case covers a button held still over the page, before the movement counts as a drag.
  if (!(r.drag_started || r.clicked || r.dragged || (r.hovered && r.primary_down))) return false;
  std::optional<base::Point> at = r.interact_pos;
  if (!at) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    if (!ImGui::IsMousePosValid(&mouse)) return false;
    at = base::Point{mouse.x, mouse.y};
  }
  auto& d = app::record_of<app::DocumentRecord>(state);
  core::EraseContext context;
  context.pick = build_pick_context(state);
  // Muting is kept per room code, so for other documents the flag keeps its default.
  if (const auto* room = std::get_if<app::RoomDocument>(&d.source)) {
    const auto& muted = app::record_of<core::LoadedSettings>(state).config.erase_warning_muted_rooms;
    context.muted = std::find(muted.begin(), muted.end(), room->room_code) != muted.end();
  }
  // A drag meets the same mark in many frames; passing the queued ids lets the core call know
  // which ones are already waiting.
  for (const auto& [target, author] : t.owner_erase_queue) context.queued_ids.push_back(target.id);
  // One gesture is one undo step.
  if (r.primary_pressed || r.drag_started || r.clicked) d.markup_undo->stop_capturing();
  // Declared outside the block so that the result outlives the transaction, which is committed and
  // closed before the tool state is touched.
  core::EraseOutcome out;
  {
    auto txn = d.markup_doc->write();
    out = core::erase_markup_at(txn, d.markup, context, canvas.page_index, canvas.normalised(*at),
                                canvas.full_page_rect.width(), canvas.full_page_rect.height(), canvas.scale);
    txn.commit();
  }
  if (out.kind == core::EraseOutcome::Queued) t.owner_erase_queue.emplace_back(out.target, out.author);
  // A queued mark still exists, so its selection and hover stay.
  if (out.kind != core::EraseOutcome::Erased) return false;
  forget_markup_refs(state, out.target);
  return true;
}

}  // namespace tolvarine::client::tools
