/*
 * Handles a press on the page by offering it in turn to the printed view, the slur tool, the notes
 * being placed and the ordinary selection. The first that takes it ends the press. If a note head
 * ends up selected, the drag state is prepared for drag_selected_note.
 */
#include "tolvarine/core/bar_fixer/page_press.hpp"

#include <cmath>
#include <utility>

#include "tolvarine/core/bar_fixer/taps.hpp"

namespace tolvarine::core {

void press_on_page(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  // Cleared first, so that each early return below leaves no drag from an earlier press active.
  s.drag = {};
  if (printed_view_tap(s, host, page, x, y)) return;
  if (s.slur_tool && s.slur_tool->step < 2) {
    (void)slur_tool_tap(s, host, page, x, y);
    return;
  }
  if (grab_insert_at(s, host, page, x, y) || s.placing_notes) return;
  // Copied before tap_on_page, which works on the session and may change its draft.
  std::optional<ScorePatch> draft_before = s.draft_patch;
  std::vector<ScorePatch> further_before = s.draft_patches;
  if (!tap_on_page(s, host, page, x, y)) return;
  if (!s.selected_note || s.selected_note->note.kind == NoteRef::None || !s.selected_note->has_head()) return;
  const Point head = s.selected_note->head_center;
  // Pressing the note whose draft is shown keeps that draft.
  if (draft_before && draft_before->head_center && draft_before->head_center->x == head.x &&
      draft_before->head_center->y == head.y) {
    s.draft_patch = std::move(draft_before);
    s.draft_patches = std::move(further_before);
  }
  const NoteStep step = note_step(s, host.read_patches(), head, 0);
  if (!step.usable || !s.selected_bar || !s.reading || s.selected_bar->page >= s.reading->pages.size()) return;
  const auto& notation = s.reading->pages[s.selected_bar->page];
  if (s.selected_bar->measure >= notation.measures.size()) return;
  const std::uint64_t staff = notation.measures[s.selected_bar->measure].staff;
  if (staff >= notation.staves.size()) return;
  // A staff step is half a staff space, whatever note is dragged.
  const float space = (notation.staves[staff].bottom - notation.staves[staff].top) / 4;
  // The drag starts from the head's present step, so a note already moved continues from there.
  s.drag = {true, y, step.step, space};
}

}  // namespace tolvarine::core
