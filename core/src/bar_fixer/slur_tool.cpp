/*
 * Starts the slur tool, drafts a slur between two points and flips it to the other side. In step 2
 * a slur is drafted, and the tool keeps its ends and location so that flipping can draft it again.
 */
#include "tolvarine/core/bar_fixer/slur_tool.hpp"

namespace tolvarine::core {

void start_slur_tool(BarFixerSession& s) {
  // Starting the tool again before a slur is drafted switches it off.
  if (s.slur_tool && s.slur_tool->step <= 1) {
    s.slur_tool.reset();
    s.status_message.reset();
    return;
  }
  // Starting clears the drafts below, so other unapplied work blocks it; a drafted slur may be
  // discarded.
  if (!s.edits.empty() || (s.draft_patch && !check_state_kind6(s))) {
    s.status_message = kApplyBeforeSlurMessage;
    return;
  }
  s.draft_patch.reset();
  s.draft_patches.clear();
  s.selected_note.reset();
  s.pending_note = 0;
  s.pending_play.reset();
  s.status_message.reset();
  s.slur_tool = SlurTool{};
}

bool draft_slur(BarFixerSession& s, BarFixerHost& host, const BarLocation& location, Point first, Point second,
                bool above) {
  if (!s.reading || location.page >= s.reading->pages.size()) return false;
  const SlurPlace place{location.page, location.measure, location.staff, location.bar};
  auto patch = slur_patch(s.reading->pages[location.page], page_aspect(s, location.page), place, first, second, above,
                          host.new_patch_id());
  // On failure the previous draft and tool state remain.
  if (!patch) return false;
  s.draft_patch = std::move(*patch);
  s.status_message.reset();
  if (!s.slur_tool) s.slur_tool.emplace();
  s.slur_tool->step = 2;
  s.slur_tool->direction = above ? -1 : 1;
  s.slur_tool->first_point = first;
  s.slur_tool->first_location = location;
  s.slur_tool->ends = std::pair{first, second};
  return true;
}

void flip_drafted_slur(BarFixerSession& s, BarFixerHost& host) {
  if (!s.slur_tool || s.slur_tool->step != 2 || !s.slur_tool->ends || !s.slur_tool->first_location || !s.draft_patch ||
      !std::holds_alternative<patch_operation::InsertSlur>(s.draft_patch->operation))
    return;
  // A copy, because draft_slur takes the location by reference and overwrites the tool it would
  // point into.
  const SlurTool tool = *s.slur_tool;
  // Direction is -1 above and 1 below, so 1 asks for above and -1 for below.
  draft_slur(s, host, *tool.first_location, tool.ends->first, tool.ends->second, tool.direction >= 0);
}

}  // namespace tolvarine::core
