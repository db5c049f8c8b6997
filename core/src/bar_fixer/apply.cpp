/*
 * Turns the fixer's drafted and staged work into stored patches and reads stored patches back into
 * editable form. Applying stages the open draft, drops fixes whose measure has left the current
 * reading, then hands removals and additions to the host in a single call and empties the
 * session's own history. Deleting one stored patch instead records an undo step tied to the
 * document. The remaining functions rebuild a BarEdit from a stored insert and work out how far a
 * head has been moved.
 */
#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;

bool has_id(const std::vector<ScorePatch>& patches, std::string_view id) {
  return std::any_of(patches.begin(), patches.end(), [&](const ScorePatch& p) { return p.patch_id == id; });
}

bool is_insert(const ScorePatch& p) {
  return std::holds_alternative<op::InsertNote>(p.operation) || std::holds_alternative<op::InsertRest>(p.operation);
}

// Steps of half a staff space between the head and where its glyph is drawn.
std::int32_t head_steps(const ScorePatch& p) {
  // With a staff space of 0.02 one step is 0.01, so a head 0.03 below the glyph origin gives 3,
  // and one above it gives a negative count. The caller must have checked the head and the staff
  // space, as moves_head_at does.
  return static_cast<std::int32_t>(std::lround((p.head_center->y - p.glyph_origin.y) / (p.staff_space * 0.5f)));
}

// The draft's head is matched within 1e-4; stored head moves are matched
// exactly.
bool moves_head_at(const ScorePatch& p, Point point, bool exact) {
  // These tests also guard head_steps, which reads head_center and divides by staff_space without
  // looking.
  if (!std::holds_alternative<op::ReplaceNotehead>(p.operation) || !p.head_center || !(p.staff_space > 0)) return false;
  if (exact) return p.head_center->x == point.x && p.head_center->y == point.y;
  return std::fabs(p.head_center->x - point.x) < 0.0001f && std::fabs(p.head_center->y - point.y) < 0.0001f;
}

}  // namespace

// Two length changes on one head are the same target whatever their durations, so a new length
// replaces the old one. Other patches need equal operations and equal boxes.
bool same_target(const ScorePatch& a, const ScorePatch& b) {
  if (a.page_index != b.page_index) return false;
  if (std::holds_alternative<op::SetLength>(a.operation) && std::holds_alternative<op::SetLength>(b.operation))
    return a.head_center == b.head_center;
  return a.operation == b.operation && a.bounding_box == b.bounding_box;
}

bool apply_staged_fixes(BarFixerSession& s, BarFixerHost& host) {
  if (!s.draft_patch && s.staged_fixes.empty()) return false;
  if (s.read_only) {
    s.status_message = kReadOnlyMessage;
    return false;
  }
  s.drag = {};
  if (s.draft_patch) {
    // A head put right also says the note is there.
    if (std::holds_alternative<op::ReplaceNotehead>(s.draft_patch->operation))
      set_selected_note_confirmed(s, host, true);
    s.staged_fixes.push_back({std::move(s.draft_patch), std::move(s.draft_patches), s.restore_printed});
    // Moving from an optional leaves it engaged, so without the reset the staged draft would still
    // count as present.
    s.draft_patch.reset();
    s.draft_patches.clear();
    s.restore_printed = false;
  }
  // The reading may have been renewed since the fixes were made: a fix for a
  // measure it no longer has would land on another bar, or on none.
  const auto current = host.current_reading();
  // A fix that names no measure, or that cannot be compared because there is no current reading,
  // is kept.
  auto bar_gone = [&](const StagedFix& fix) {
    if (!fix.main || !fix.main->measure_index || !current || !current->reading) return false;
    const auto& pages = current->reading->pages;
    return fix.main->page_index >= pages.size() ||
           *fix.main->measure_index >= pages[fix.main->page_index].measures.size();
  };
  const bool dropped = std::erase_if(s.staged_fixes, bar_gone) != 0;
  // Nothing is left to write, so leave before the undo history is cleared below.
  if (dropped && s.staged_fixes.empty() && s.edits.empty()) {
    s.status_message = kBarGoneMessage;
    return false;
  }
  std::vector<BarEdit> edits = std::exchange(s.edits, {});
  std::vector<std::string> remove;
  // An edit opened from a stored insert replaces it: the old patch goes, and its new form comes in
  // through the staged drafts.
  for (const BarEdit& edit : edits)
    if (edit.stored_id) remove.push_back(*edit.stored_id);
  std::vector<ScorePatch> write;
  const std::vector<ScorePatch> before = host.read_patches();
  for (const StagedFix& fix : s.staged_fixes) {
    if (fix.main)
      for (const ScorePatch& stored : before)
        if (same_target(stored, *fix.main)) remove.push_back(stored.patch_id);
    // Restoring the print means removing the stored patches that match and writing nothing in
    // their place.
    if (fix.restore_printed) continue;
    if (fix.main) write.push_back(*fix.main);
    write.insert(write.end(), fix.further.begin(), fix.further.end());
  }
  const std::vector<ScorePatch> stored = host.read_patches();
  std::vector<std::string> narrowed;
  // Keep the ids that are still stored, once each: two fixes on the same head would otherwise list
  // the same id twice.
  for (std::string& id : remove)
    if (has_id(stored, id) && std::find(narrowed.begin(), narrowed.end(), id) == narrowed.end())
      narrowed.push_back(std::move(id));
  if (!narrowed.empty() || !write.empty()) host.store_patches(narrowed, write);
  s.staged_fixes.clear();
  s.status_message.reset();
  if (dropped) s.status_message = kBarGoneMessage;
  s.preview_notes.reset();
  // With both stacks empty, the next undo falls through to the host's document history, which is
  // where these fixes now live.
  s.undo_stack.clear();
  s.redo_stack.clear();
  s.last_snapshot = take_snapshot(s);
  return true;
}

bool delete_stored_patch(BarFixerSession& s, BarFixerHost& host, std::string_view patch_id) {
  if (s.read_only) return false;
  if (!has_id(host.read_patches(), patch_id)) return false;
  // Pending changes become a step of their own first, so undoing the deletion does not take them
  // along.
  commit_bar_fixer_edit(s);
  SessionSnapshot before = take_snapshot(s);
  const std::string id(patch_id);
  host.store_patches(std::span(&id, 1), {});
  commit_document_step(s, std::move(before));
  return true;
}

std::optional<BarEdit> edit_from_stored_insert(const score_reader::Carried& reading, const ScorePatch& patch,
                                               std::string new_id, const std::vector<ScorePatch>& patches) {
  if (!is_insert(patch) || !patch.measure_index || !patch.head_center || patch.page_index >= reading.pages.size())
    return std::nullopt;
  const auto& page = reading.pages[patch.page_index];
  if (*patch.measure_index >= page.measures.size()) return std::nullopt;
  BarEdit edit;
  edit.patch_id = std::move(new_id);
  edit.stored_id = patch.patch_id;
  edit.page = patch.page_index;
  edit.measure = *patch.measure_index;
  edit.staff = page.measures[edit.measure].staff;
  edit.bar = patch.bar_number;
  Frac onset, dur;
  if (const auto* note = std::get_if<op::InsertNote>(&patch.operation)) {
    onset = note->onset;
    dur = note->dur;
  } else {
    const auto& rest = std::get<op::InsertRest>(patch.operation);
    onset = rest.onset;
    dur = rest.dur;
    edit.rest = true;
  }
  edit.onset = score_reader::reduce_frac(onset.num, onset.den);
  edit.x = patch.head_center->x;
  // Counted in half staff spaces down from the staff top: top 0.10, space 0.02 and head 0.13 give
  // position 3.
  edit.position = patch.staff_space != 0 ? static_cast<std::int32_t>(std::lround(
                                               (patch.head_center->y - patch.staff_top) / (patch.staff_space * 0.5f)))
                                         : 0;
  // A length of 3/8 is a dotted quarter: the numerator 3 marks the dot and 8 / 2 gives the value
  // 4. A plain 1/4 keeps its denominator, 4.
  edit.dotted = dur.num == 3;
  edit.value = edit.dotted ? dur.den / 2 : dur.den;
  // The accidental of an inserted note is a separate patch, tied to it by this id suffix.
  const std::string sign_id = patch.patch_id + "+sign";
  for (const ScorePatch& p : patches)
    if (p.patch_id == sign_id)
      if (auto alteration = accidental_alteration(p.glyph_type)) {
        edit.has_alteration = true;
        edit.alteration = *alteration;
      }
  return edit;
}

// A draft on this head outranks the stored moves. Among those the last in the list wins, and moves
// of zero steps are passed over. The flag in the result tells whether the total stays within 14
// steps either way.
NoteStep note_step(const BarFixerSession& s, const std::vector<ScorePatch>& patches, Point point, std::int32_t offset) {
  std::int32_t step = 0;
  if (s.draft_patch && moves_head_at(*s.draft_patch, point, false)) {
    step = head_steps(*s.draft_patch);
  } else {
    for (auto it = patches.rbegin(); it != patches.rend(); ++it)
      if (moves_head_at(*it, point, true) && head_steps(*it) != 0) {
        step = head_steps(*it);
        break;
      }
  }
  step += offset;
  return {std::abs(step) < 15, step};
}

}  // namespace tolvarine::core
