/*
 * Moves the selected mark with the pointer, writing to the document once per dragged frame.
 * mover_drag_step first turns away tools and marks that may not be moved this way, then converts
 * the frame's delta to a share of the page and hands it to move_markup_in_doc. It returns true
 * only after the write is committed.
 */
#include "tolvarine/client/tools/mover/mover.hpp"

#include <imgui.h>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

namespace tolvarine::client::tools {
namespace {

bool is_tape_part(const core::MarkupKind& k) {
  return core::markup_variant_kind(k.variant) == core::RecordKind::MaskingTape;
}

}  // namespace

bool mover_drag_step(app::AppState& state, const CanvasContext& canvas) {
  auto& t = app::record_of<records::ToolState>(state);
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!canvas.response.dragged || !t.selection) return false;
  const core::MarkupKind target = *t.selection;
  const core::Tool tool = active_tool(state);
  if (tool == core::Tool::Eraser || editing_locked(state)) return false;
  // The staff tool moves and sizes its bars through its own drag.
  if (tool == core::Tool::Staff) return false;
  {
    // The enclosing braces end this read transaction before the write transaction below opens.
    auto txn = d.markup_doc->read();
    // A tape lying over the music moves only with the tape tool.
    if (tool != core::Tool::MaskingTape && is_tape_part(target) &&
        core::read_mask_state(txn, target.id).state == core::MaskState::Covered)
      return false;
    if (!core::may_edit_markup(txn, build_pick_context(state), target)) return false;
  }
  ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
  // Called on the drag's first frame only, so the move does not join the edit before it and later
  // frames do not split it.
  if (canvas.response.drag_started) d.markup_undo->stop_capturing();
  const float w = canvas.full_page_rect.width(), h = canvas.full_page_rect.height();
  // The negated form also refuses NaN, and it guards the divisions below.
  if (!(w > 0 && h > 0)) return false;
  // A delta of 30 on a page shown 600 wide is 0.05, whatever the zoom.
  const float dx = canvas.response.delta.x / w, dy = canvas.response.delta.y / h;
  std::optional<core::Point> pointer;
  if (canvas.response.interact_pos) pointer = canvas.normalised(*canvas.response.interact_pos);
  const auto page_count = static_cast<std::uint16_t>(d.page_sizes.size());
  {
    auto txn = d.markup_doc->write();
    core::move_markup_in_doc(txn, d.markup, target, dx, dy, page_count, pointer, canvas.page_points());
    txn.commit();
  }
  // An open text editor has its own anchor, which would stay behind while its text moves. It is
  // set from the rotated copy, not the raw local record.
  if (target.variant == core::MarkupVariant::Text && t.text_editor_target_id == target.id) {
    auto it = d.markup.texts.find(target.id);
    if (it != d.markup.texts.end()) {
      const core::TextData shown = core::rotated_record_copy(it->second);
      t.text_editor_anchor = records::PagePoint{shown.page_index, shown.pos};
    }
  }
  return true;
}

}  // namespace tolvarine::client::tools
