/*
 * Rebuilds the session's drafts from its placed notes, clearing the old draft, selection and slur
 * tool first.
 */
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

void rebuild_drafts(BarFixerSession& s) {
  s.selected_note.reset();
  s.restore_printed = false;
  s.status_message.reset();
  s.draft_patch.reset();
  s.draft_patches.clear();
  s.slur_tool.reset();
  if (!s.reading) return;
  std::vector<ScorePatch> last;
  for (const BarEdit& edit : s.edits) {
    if (edit.page >= s.reading->pages.size()) continue;
    auto patches = insert_note_patches(s.reading->pages[edit.page], page_aspect(s, edit.page), edit);
    if (!patches) continue;
    // The newest edit that yields patches supplies draft_patch; older edits' patches come first in
    // draft_patches, followed by the rest of its own.
    for (ScorePatch& p : last) s.draft_patches.push_back(std::move(p));
    last = std::move(*patches);
  }
  if (last.empty()) return;
  s.draft_patch = std::move(last.front());
  for (std::size_t i = 1; i < last.size(); ++i) s.draft_patches.push_back(std::move(last[i]));
}

}  // namespace tolvarine::core
