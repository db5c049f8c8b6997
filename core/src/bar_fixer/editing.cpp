/*
 * Applies an erase, accidental or other note edit to whatever is being worked on. A drafted slur
 * is handled first, then the newest placed note, then the selected printed note, so an edit
 * reaches just one of them. Placed notes change through the session's edits and a rebuild of the
 * drafts, while a selected note gets its patches directly as the new draft.
 */
#include "tolvarine/core/bar_fixer/editing.hpp"

#include <array>

#include "tolvarine/core/bar_fixer/placing.hpp"
#include "tolvarine/core/patch_engine/whole_note.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;

// While notes are being placed the tools act on the newest one.
void edit_placed_note(BarFixerSession& s, BarFixerHost& host, const NoteEdit& edit) {
  if (edit.kind == NoteEditKind::Erase) {
    // Copied out, because pop_back destroys the edit that holds it. The caller has made sure that
    // there is one.
    const std::optional<std::string> stored = s.edits.back().stored_id;
    std::optional<SessionSnapshot> before;
    // In a read-only session the placed note still leaves the edits, but its stored patch stays.
    if (stored && !s.read_only) {
      commit_bar_fixer_edit(s);
      before = take_snapshot(s);
    }
    s.edits.pop_back();
    if (before) {
      const std::array<std::string, 1> remove{*stored};
      host.store_patches(remove, {});
    }
    rebuild_drafts(s);
    // Recorded after the rebuild, so the snapshot it takes shows the drafts without the erased
    // note.
    if (before) commit_document_step(s, std::move(*before));
    return;
  }
  if (edit.kind != NoteEditKind::Accidental || s.edits.back().rest) return;
  static constexpr std::array<std::int8_t, 5> kAlteration{1, -1, 0, 2, -2};
  BarEdit& last = s.edits.back();
  // Values 0 to 4 select sharp, flat, natural, double sharp and double flat; a value outside that
  // range takes the accidental off again.
  last.has_alteration = edit.value >= 0 && edit.value < 5;
  last.alteration = last.has_alteration ? kAlteration[static_cast<std::size_t>(edit.value)] : 0;
  rebuild_drafts(s);
  update_drafted_note_info(s);
}

}  // namespace

void apply_edit_to_selection(BarFixerSession& s, BarFixerHost& host, const NoteEdit& edit) {
  if (edit.kind == NoteEditKind::Erase && s.draft_patch &&
      std::holds_alternative<op::InsertSlur>(s.draft_patch->operation)) {
    s.draft_patch.reset();
    s.slur_tool.reset();
    s.status_message.reset();
    return;
  }
  if (!s.edits.empty()) {
    edit_placed_note(s, host, edit);
    return;
  }
  s.restore_printed = false;
  if (!s.selected_bar || !s.reading || s.selected_bar->page >= s.reading->pages.size()) return;
  const auto geometry = s.page_geometry.find(s.selected_bar->page);
  if (geometry == s.page_geometry.end()) return;
  const score_reader::PageNotation& page = s.reading->pages[s.selected_bar->page];
  const PageGeometry& g = geometry->second;
  const std::vector<ScorePatch> stored = host.read_patches();
  const std::string id = host.new_patch_id();

  std::vector<ScorePatch> patches;
  if (s.selected_note) {
    const NoteTarget& target = *s.selected_note;
    // Erasing a head goes through erase_whole_note, which may give several patches; erasing an
    // accidental takes the other branch.
    if (edit.kind == NoteEditKind::Erase && target.accidental == kNoAccidental && target.note.kind != NoteRef::None) {
      // Heads on this page that stored patches already erase are passed along, since the reading
      // still contains them.
      std::vector<Point> erased;
      for (const ScorePatch& p : stored)
        if (p.page_index == s.selected_bar->page && std::holds_alternative<op::WhiteoutErase>(p.operation) &&
            is_note_head_glyph(p.glyph_type) && p.head_center)
          erased.push_back(*p.head_center);
      patches = erase_whole_note(page, {g.aspect, g.symbols, g.segments, &g.lists}, erased, target, id);
    } else if (auto p = make_note_patch(page, g.aspect, g.segments, target, edit, id)) {
      patches.push_back(std::move(*p));
    }
  }
  // Whatever was drafted before is replaced.
  s.draft_patches.clear();
  // An edit that yields no patch also discards the earlier draft, so no stale fix can be staged
  // under the message.
  if (patches.empty()) {
    s.status_message = kDoesNotFitMessage;
    s.draft_patch.reset();
    return;
  }
  s.draft_patch = std::move(patches.front());
  s.draft_patches.assign(std::make_move_iterator(patches.begin() + 1), std::make_move_iterator(patches.end()));
  s.status_message.reset();
}

}  // namespace tolvarine::core
