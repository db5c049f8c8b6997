/*
 * Removes the selected markup from the document and tidies tool state when the active tool
 * changes. Deleting asks for permission under a read transaction, removes under a write
 * transaction, and then clears what still refers to the markup. The tool change handler compares
 * the active tool with the one it saw last, so it can be called repeatedly and does its resets
 * once per change.
 */
#include "tolvarine/client/tools/selection.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::tools {

// Returns true once the deletion was permitted and attempted, even if the document no longer held
// the markup; the selection is cleared in both cases. False means nothing was touched.
bool delete_selection(app::AppState& state) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  auto& t = app::record_of<records::ToolState>(state);
  if (d.room_read_only || registry::timeline_view(state).open || !t.selection) return false;
  // A copy, because the selection is reset below while the id is still needed.
  const core::MarkupKind ref = *t.selection;
  const core::RoomRole role = app::room_role(d);
  {
    // The block ends the read transaction before the write transaction is opened. Markup without a
    // recorded author is judged with an empty author name.
    auto txn = d.markup_doc->read();
    std::string author = core::markup_author(txn, ref).value_or("");
    if (core::erase_decision(author, app::record_of<core::LoadedSettings>(state).config.username, role, false) !=
        core::EraseDecision::Erase)
      return false;
  }
  bool removed = false;
  {
    auto txn = d.markup_doc->write();
    removed = core::delete_markup(txn, d.markup, ref);
  }
  if (removed) core::forget_mask_flash(d.mask_flash_tracker, ref.id);
  // Document steps for comments run only after a real removal, and after the write transaction has
  // closed.
  if (removed && ref.variant == core::MarkupVariant::Comment)
    registry::run_document_steps(registry::DocumentMoment::CommentWritten, state);
  t.selection.reset();
  t.hover.reset();
  return true;
}

void commit_overlay_editors(app::AppState& state) {
  auto& t = app::record_of<records::ToolState>(state);
  // Runs on each call, before the early return, so the group is remembered even when the tool is
  // unchanged.
  records::remember_tool_group(t);
  if (t.active_tool == t.previous_tool) return;
  t.selection.reset();
  t.canvas_press.magic_pen_item.reset();
  // A tool chosen by other means disarms the notation symbols; the new tool
  // stays, the one a one-shot symbol would have given back is forgotten.
  auto& notation = t.stamps.notation;
  notation.one_shot_symbol = notation.one_shot_return_tool = 255;
  app::record_of<records::ToolbarState>(state).notation_armed = records::kNoParkedTool;
  // Must come before previous_tool is overwritten. Going from tool 3 to tool 5 leaves last_tool at
  // 3 and previous_tool at 5; a previous value of 0 is not recorded.
  if (t.previous_tool != 0) t.last_tool = t.previous_tool;
  t.previous_tool = t.active_tool;
}

}  // namespace tolvarine::client::tools
