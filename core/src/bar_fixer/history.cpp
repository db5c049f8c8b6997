/*
 * Keeps the undo and redo history as snapshots of the session. After a change,
 * commit_bar_fixer_edit compares the session with the last snapshot and pushes that one if they
 * differ. Steps that also changed stored patches are pushed by commit_document_step with a flag,
 * and undoing them moves the host's document as well. When the session's own stack is empty, undo
 * and redo pass to the document alone.
 */
#include <algorithm>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {
namespace {

// Every rebuild gives the patches fresh ids: they do not tell steps apart.
bool same_patch(const ScorePatch& a, const ScorePatch& b) {
  // Giving the copy the same id lets the full comparison cover the remaining fields, including
  // ones added later.
  ScorePatch copy = b;
  copy.patch_id = a.patch_id;
  return a == copy;
}
bool same_patch(const std::optional<ScorePatch>& a, const std::optional<ScorePatch>& b) {
  return a.has_value() == b.has_value() && (!a || same_patch(*a, *b));
}
bool same_patches(const std::vector<ScorePatch>& a, const std::vector<ScorePatch>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const ScorePatch& x, const ScorePatch& y) { return same_patch(x, y); });
}
bool same_fix(const StagedFix& a, const StagedFix& b) {
  return a.restore_printed == b.restore_printed && same_patch(a.main, b.main) && same_patches(a.further, b.further);
}
// A slur tool waiting for its first note is as good as none.
std::optional<SlurTool> busy_slur_tool(const std::optional<SlurTool>& tool) {
  return tool && tool->step != 0 ? tool : std::nullopt;
}

// Must put back the same fields that take_snapshot saves, or an undo would mix two states.
void restore(BarFixerSession& s, SessionSnapshot snapshot) {
  s.selected_bar = std::move(snapshot.selected_bar);
  s.selected_note = std::move(snapshot.selected_note);
  s.draft_patch = std::move(snapshot.draft_patch);
  s.draft_patches = std::move(snapshot.draft_patches);
  s.staged_fixes = std::move(snapshot.staged_fixes);
  s.edits = std::move(snapshot.edits);
  s.placing_notes = snapshot.placing_notes;
  s.note_value = snapshot.note_value;
  s.slur_tool = std::move(snapshot.slur_tool);
  s.restore_printed = snapshot.restore_printed;
  s.rest_mode = snapshot.rest_mode;
  s.dotted = snapshot.dotted;
}

void leave_printed_view(BarFixerSession& s) {
  s.comparing_printed = false;
  s.status_message.reset();
}

}  // namespace

SessionSnapshot take_snapshot(const BarFixerSession& s) {
  // Filled by position, so this order must follow the fields of SessionSnapshot.
  return {s.selected_bar,  s.selected_note, s.draft_patch, s.draft_patches,   s.staged_fixes, s.edits,
          s.placing_notes, s.note_value,    s.slur_tool,   s.restore_printed, s.rest_mode,    s.dotted};
}

// Selection, placing mode, note value, rest mode and dot are saved but not compared: changing just
// these makes no undo step.
bool same_step(const SessionSnapshot& a, const SessionSnapshot& b) {
  return same_patch(a.draft_patch, b.draft_patch) &&
         std::equal(a.staged_fixes.begin(), a.staged_fixes.end(), b.staged_fixes.begin(), b.staged_fixes.end(),
                    same_fix) &&
         same_patches(a.draft_patches, b.draft_patches) && a.edits == b.edits &&
         busy_slur_tool(a.slur_tool) == busy_slur_tool(b.slur_tool) && a.restore_printed == b.restore_printed;
}

void commit_bar_fixer_edit(BarFixerSession& s) {
  // Nothing is recorded while a drag is active, so its many small moves end up as one step.
  if (s.drag.active || !s.open) return;
  SessionSnapshot now = take_snapshot(s);
  if (s.last_snapshot && !same_step(*s.last_snapshot, now)) {
    s.undo_stack.push_back({std::move(*s.last_snapshot), false});
    s.redo_stack.clear();
  }
  // Renewed even when no step was pushed, so the next step returns to the latest selection and
  // tools. The first call just sets this starting point.
  s.last_snapshot = std::move(now);
}

void commit_document_step(BarFixerSession& s, SessionSnapshot before) {
  s.undo_stack.push_back({std::move(before), true});
  s.redo_stack.clear();
  s.last_snapshot = take_snapshot(s);
}

void bar_fixer_undo_redo(BarFixerSession& s, BarFixerHost& host, bool undo) {
  // An active drag would make the commit below return at once, and the dragged change would be
  // missing from the history.
  s.drag = {};
  // A change not yet recorded becomes a step first. On redo this empties the redo stack, since the
  // session has moved on from it.
  commit_bar_fixer_edit(s);
  SessionSnapshot present = take_snapshot(s);
  auto& from = undo ? s.undo_stack : s.redo_stack;
  auto& to = undo ? s.redo_stack : s.undo_stack;
  if (!from.empty()) {
    UndoStep step = std::move(from.back());
    from.pop_back();
    if (step.document_changed) host.undo_document(undo);
    leave_printed_view(s);
    s.preview_notes.reset();
    restore(s, std::move(step.snapshot));
    // The present state goes on the opposite stack with the same flag, so the way back moves the
    // document too.
    to.push_back({std::move(present), step.document_changed});
  } else {
    if (!host.undo_document(undo)) return;
    leave_printed_view(s);
    const std::vector<ScorePatch> stored = host.read_patches();
    // After the document moved, an edit may point to a stored patch that no longer exists. Such
    // edits are dropped and the drafts rebuilt.
    auto gone = [&](const BarEdit& edit) {
      return edit.stored_id && std::none_of(stored.begin(), stored.end(),
                                            [&](const ScorePatch& p) { return p.patch_id == *edit.stored_id; });
    };
    if (std::erase_if(s.edits, gone) != 0) rebuild_drafts(s);
    to.push_back({std::move(present), true});
  }
  s.status_message.reset();
  s.last_snapshot = take_snapshot(s);
}

}  // namespace tolvarine::core
