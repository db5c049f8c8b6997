/*
 * Turns a tap on a page into a change of the editing session. A tap ends the current drag and is
 * then offered in a fixed order: to the printed comparison view, to an unfinished slur, to an
 * inserted note or rest under the pointer, and last to the notes of the page's reading, where it
 * selects or places a note. The session holds the edits, the draft patches and the fixes set aside
 * for other notes, while the host supplies the stored patches. Hit tests look in the cached
 * reading and geometry, so page_ready has to succeed before them.
 */
#include "tolvarine/core/bar_fixer/taps.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/note_lookup.hpp"
#include "tolvarine/core/bar_fixer/placing.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;
namespace sr = score_reader;

bool is_insert(const ScorePatch& p) {
  return std::holds_alternative<op::InsertNote>(p.operation) || std::holds_alternative<op::InsertRest>(p.operation);
}

// The patch's box widened by a quarter of its size on every side.
bool under_press(const ScorePatch& p, float x, float y) {
  // The edges count as inside: a box at x 100 with width 40 accepts x from 90 to 150.
  const RectF32& b = p.bounding_box;
  return x >= b.x - b.width / 4 && x <= b.x + b.width * 1.25f && y >= b.y - b.height / 4 && y <= b.y + b.height * 1.25f;
}

// The centres are compared exactly, so an erase counts only when it was stored with the very
// coordinates the hit test gives for that head.
bool erased_head(std::span<const ScorePatch> patches, Point head) {
  return std::any_of(patches.begin(), patches.end(), [&](const ScorePatch& p) {
    return std::holds_alternative<op::WhiteoutErase>(p.operation) && is_note_head_glyph(p.glyph_type) &&
           p.head_center && p.head_center->x == head.x && p.head_center->y == head.y;
  });
}

NoteTarget target_of(const sr::NoteHit& hit) {
  NoteTarget t;
  t.note.kind = hit.head == sr::HeadHit::Read    ? NoteRef::Played
                : hit.head == sr::HeadHit::Other ? NoteRef::HeadOnly
                                                 : NoteRef::None;
  // The index means something only for a Played note; for the other kinds it is set to 0 and must
  // not be used to look a head up.
  t.note.index = hit.head == sr::HeadHit::Read ? hit.head_index : 0;
  t.box = hit.box;
  t.flags = hit.has_head ? kHeadFound : 0;
  t.head_center = {hit.x, hit.y};
  t.hollow = hit.near_mark ? 1 : 0;
  t.accidental = hit.accidental;
  t.page = hit.page;
  t.measure = hit.measure;
  t.staff = hit.staff;
  t.bar = hit.bar;
  return t;
}

// The page's reading with its geometry cached, or none.
const sr::PageNotation* page_ready(BarFixerSession& s, BarFixerHost& host, std::uint64_t page) {
  const auto reading = bar_fixer_reload_page(s, host);
  if (!reading || page >= reading->pages.size() || !ensure_page_geometry(s, host, page)) return nullptr;
  // The pointer leads into the session's own reading, so it must not be kept across a call that
  // may reload the reading.
  return &s.reading->pages[page];
}

// Loads nothing itself: without a reading, or without cached geometry for the page, the answer is
// the same as for a miss.
std::optional<NoteTarget> page_hit(BarFixerSession& s, std::uint64_t page, float x, float y) {
  const auto geometry = s.page_geometry.find(page);
  if (!s.reading || page >= s.reading->pages.size() || geometry == s.page_geometry.end()) return std::nullopt;
  const PageGeometry& g = geometry->second;
  const sr::HitContext context{s.reading->pages[page], g.symbols, g.hollow_heads, g.aspect};
  const auto hit = sr::hit_test_note(s.bar_table, context, page, x, y);
  if (!hit) return std::nullopt;
  return target_of(*hit);
}

// The drag of the edit now last, from a press at height `y`.
void start_edit_drag(BarFixerSession& s, float y) {
  // Needs at least one edit. Both callers put the grabbed edit at the back just before the call.
  const BarEdit& e = s.edits.back();
  // Cleared before the checks, so that an edit whose page or staff is not in the reading leaves no
  // drag behind.
  s.drag = {};
  if (!s.reading || e.page >= s.reading->pages.size() || e.staff >= s.reading->pages[e.page].staves.size()) return;
  const sr::Staff& staff = s.reading->pages[e.page].staves[e.staff];
  // The last value is a quarter of the staff's height: a staff from 100 to 140 gives 10, the gap
  // between two lines of a five-line staff.
  s.drag = {true, y, -e.position, (staff.bottom - staff.top) / 4};
}

}  // namespace

// With bar 5 selected and both reach flags set, bars 4 and 6 are neighbours. The checks against 1
// and bar_count keep the first and last bars from gaining a neighbour outside the piece.
bool in_neighbouring_bar(const BarFixerSession& s, std::uint64_t bar) {
  if (!s.selected_bar) return false;
  const std::uint64_t b = s.selected_bar->bar;
  return (s.reach_previous_bar && b > 1 && bar == b - 1) ||
         (s.reach_next_bar && b < s.bar_table.bar_count && bar == b + 1);
}

std::optional<NoteTarget> hit_note_at(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  if (!page_ready(s, host, page)) return std::nullopt;
  // Unsaved work counts too: the stored patches are followed by the main patch of each staged fix
  // and then by the current draft, so a head moved only in a draft is found as well.
  std::vector<ScorePatch> seen = host.read_patches();
  for (const StagedFix& fix : s.staged_fixes)
    if (fix.main) seen.push_back(*fix.main);
  if (s.draft_patch) seen.push_back(*s.draft_patch);
  // For a moved head the hit test runs at the point moved_head_at gives back, not at the tapped
  // one, because page_hit looks only at the reading and knows nothing of patches.
  if (const auto before = moved_head_at(seen, page, x, y)) {
    x = before->x;
    y = before->y;
  }
  return page_hit(s, page, x, y);
}

// Expects the centre of a known head, not a tap. The hit test may settle on a head close by, so
// the result is kept only if its centre lies within 0.001 of the point on both axes.
std::optional<NoteTarget> hit_selected_head(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, Point point) {
  if (!page_ready(s, host, page)) return std::nullopt;
  auto hit = page_hit(s, page, point.x, point.y);
  if (!hit || hit->note.kind == NoteRef::None || !hit->has_head() ||
      !(std::fabs(hit->head_center.x - point.x) < 0.001f && std::fabs(hit->head_center.y - point.y) < 0.001f))
    return std::nullopt;
  return hit;
}

// Returns true only when a fix set aside for this very head comes back with restore_printed set. A
// false result does not mean that the selection failed.
bool select_note(BarFixerSession& s, BarFixerHost& host, const NoteTarget& hit) {
  const bool bar_changed = !s.selected_bar || s.selected_bar->bar != hit.bar;
  host.reset_bar_fixer_cache(bar_changed);
  if (bar_changed) {
    // Staged fixes belong to the selected bar and are dropped once another bar is chosen.
    s.staged_fixes.clear();
  } else if (s.edits.empty() && (!s.slur_tool || s.slur_tool->step == 2) && s.draft_patch) {
    // The draft of the note chosen before waits for its note to come back.
    if (const auto head = s.draft_patch->head_center) {
      const auto page = s.draft_patch->page_index;
      // Keeps one staged fix for each head and page. An older one left in the list would be found
      // first by the lookup below and bring back outdated work.
      std::erase_if(s.staged_fixes, [&](const StagedFix& f) {
        return f.main && f.main->head_center == head && f.main->page_index == page;
      });
    }
    s.staged_fixes.push_back({std::move(s.draft_patch), std::move(s.draft_patches), s.restore_printed});
  }
  s.preview_notes.reset();
  // Cleared only now, because the choice above to set the draft aside depends on the edits and on
  // the slur tool.
  s.edits.clear();
  s.slur_tool.reset();
  s.selected_bar = location_of(hit);
  s.selected_note = hit;
  s.draft_patch.reset();
  s.draft_patches.clear();
  s.restore_printed = false;
  s.status_message.reset();
  if (hit.note.kind == NoteRef::None || !hit.has_head()) return false;
  const auto parked = std::find_if(s.staged_fixes.begin(), s.staged_fixes.end(), [&](const StagedFix& f) {
    return f.main && f.main->head_center == std::optional<Point>(hit.head_center) &&
           f.main->page_index == s.selected_bar->page;
  });
  if (parked == s.staged_fixes.end()) return false;
  // Moved out before the erase, which destroys the element that `parked` points to.
  StagedFix fix = std::move(*parked);
  s.staged_fixes.erase(parked);
  s.draft_patch = std::move(fix.main);
  s.draft_patches = std::move(fix.further);
  s.restore_printed = fix.restore_printed;
  return fix.restore_printed;
}

// The flag is false for another clef and equally when there is no selected bar, no reading or no
// such measure.
std::pair<std::uint8_t, bool> selected_clef_flag(const BarFixerSession& s, std::uint8_t midi) {
  bool g_clef = false;
  if (s.selected_bar && s.reading && s.selected_bar->page < s.reading->pages.size()) {
    const auto& measures = s.reading->pages[s.selected_bar->page].measures;
    if (s.selected_bar->measure < measures.size()) g_clef = measures[s.selected_bar->measure].clef == sr::Clef::G;
  }
  return {midi, g_clef};
}

// Returns true when the tap is used up here. A miss, a neighbouring bar or the selected bar keeps
// the printed view open; a note in another bar closes it and returns false, so the same tap goes
// on to select that note.
bool printed_view_tap(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  if (!s.comparing_printed) return false;
  const auto hit = hit_note_at(s, host, page, x, y);
  if (!hit) return true;
  if (s.selected_bar) {
    if (in_neighbouring_bar(s, hit->bar)) return true;
    if (hit->bar == s.selected_bar->bar) {
      s.status_message = kPrintedBarMessage;
      return true;
    }
  }
  s.comparing_printed = false;
  s.status_message.reset();
  s.placing_notes = false;
  s.rest_mode = false;
  s.slur_tool.reset();
  s.drag = {};
  return false;
}

bool slur_tool_tap(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  std::optional<std::pair<Point, BarLocation>> note;
  // Has to come before the look at the slur tool, since loading the page can replace the reading
  // and reset the tool.
  const sr::PageNotation* notation = page_ready(s, host, page);
  if (!s.slur_tool) return false;  // a new reading ended the tool
  if (notation) {
    const std::vector<ScorePatch> stored = host.read_patches();
    // Searched from the back, so of two overlapping inserts the one stored last takes the tap.
    const auto inserted = std::find_if(stored.rbegin(), stored.rend(), [&](const ScorePatch& p) {
      return p.page_index == page && is_insert(p) && under_press(p, x, y);
    });
    // An insert under the tap settles the matter even when it is a rest: `note` stays empty and
    // the message follows, without trying a printed head beneath it.
    if (inserted != stored.rend()) {
      if (std::holds_alternative<op::InsertNote>(inserted->operation) && inserted->measure_index &&
          *inserted->measure_index < notation->measures.size() && inserted->head_center)
        note = {
            *inserted->head_center,
            {page, *inserted->measure_index, notation->measures[*inserted->measure_index].staff, inserted->bar_number}};
    } else {
      if (const auto before = moved_head_at(stored, page, x, y)) {
        x = before->x;
        y = before->y;
      }
      const auto hit = page_hit(s, page, x, y);
      if (hit && hit->note.kind != NoteRef::None && hit->has_head() && !erased_head(stored, hit->head_center)) {
        Point end = hit->head_center;
        // Only the height follows the moved head; the slur's end keeps the printed x.
        if (const ScorePatch* moved = moved_head_patch(stored, end.x, end.y)) end.y = moved->glyph_origin.y;
        note = {end, location_of(*hit)};
      }
    }
  }
  if (!note) {
    s.status_message = s.touch_input ? kSlurTapMessage : kSlurClickMessage;
    return false;
  }
  const auto& [end, where] = *note;
  SlurTool& tool = *s.slur_tool;
  if (tool.step == 0) {
    if (s.selected_bar && in_neighbouring_bar(s, where.bar)) return false;
    s.selected_bar = where;
    s.status_message.reset();
    tool.step = 1;
    tool.first_point = end;
    tool.first_location = where;
    return true;
  }
  // A refusal leaves the step and the first point as they are, so the next tap can still name a
  // valid second note.
  if (!tool.first_location || tool.first_location->page != where.page || tool.first_location->staff != where.staff) {
    s.status_message = kSlurStaffMessage;
    return false;
  }
  // Stays true when the staff is not in the reading. Otherwise the staff's middle is compared with
  // the mean height of both ends: for a staff from 100 to 140, ends at 110 and 114 average 112
  // against 120 and give true, while 126 and 130 give false.
  bool above = true;
  const auto& staves = s.reading->pages[where.page].staves;
  if (where.staff < staves.size())
    above = (staves[where.staff].top + staves[where.staff].bottom) / 2 >= (tool.first_point.y + end.y) / 2;
  // Copied out because `tool` refers into the session, which draft_slur is free to change.
  const BarLocation first_location = *tool.first_location;
  const Point first = tool.first_point;
  if (draft_slur(s, host, first_location, first, end, above)) return true;
  s.status_message = kSlurTwoNotesMessage;
  return false;
}

bool grab_insert_at(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  if (!page_ready(s, host, page)) return false;
  // Holds pointers into the session's drafts, which must not be followed once rebuild_drafts has
  // run; the loop returns right after it.
  std::vector<const ScorePatch*> drafts;
  if (s.draft_patch) drafts.push_back(&*s.draft_patch);
  for (const ScorePatch& p : s.draft_patches) drafts.push_back(&p);
  for (auto it = drafts.rbegin(); it != drafts.rend(); ++it) {
    const ScorePatch& p = **it;
    if (p.page_index != page || !is_insert(p) || !under_press(p, x, y)) continue;
    const auto edit = std::find_if(s.edits.begin(), s.edits.end(),
                                   [&](const BarEdit& e) { return e.patch_id == p.patch_id; });
    if (edit == s.edits.end()) continue;
    // Brings the grabbed edit to the back, where start_edit_drag looks for it, and keeps the order
    // of the rest: grabbing A in A, B, C gives B, C, A.
    std::rotate(edit, edit + 1, s.edits.end());
    rebuild_drafts(s);
    s.last_snapshot = take_snapshot(s);
    start_edit_drag(s, y);
    return true;
  }
  const std::vector<ScorePatch> stored = host.read_patches();
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
    const ScorePatch& p = *it;
    if (p.page_index != page || !is_insert(p) || !under_press(p, x, y)) continue;
    if (in_neighbouring_bar(s, p.bar_number)) continue;
    // A stored insert becomes a new edit under a fresh patch id. If no edit can be made from it,
    // the search goes on to the inserts stored earlier.
    auto edit = edit_from_stored_insert(*s.reading, p, host.new_patch_id(), stored);
    if (!edit) continue;
    s.edits.push_back(std::move(*edit));
    rebuild_drafts(s);
    s.last_snapshot = take_snapshot(s);
    start_edit_drag(s, y);
    return true;
  }
  return false;
}

bool tap_on_page(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, float x, float y) {
  s.drag = {};
  if (printed_view_tap(s, host, page, x, y)) return false;
  // Once the tool has reached step 2 the slur has both ends, and taps are handled as usual again.
  if (s.slur_tool && s.slur_tool->step < 2) return slur_tool_tap(s, host, page, x, y);
  if (grab_insert_at(s, host, page, x, y)) return true;
  const auto hit = hit_note_at(s, host, page, x, y);
  if (!hit) {
    const bool had = s.selected_note && s.selected_note->note.kind != NoteRef::None;
    // Only the note is cleared and the bar stays selected. A second tap on an empty spot therefore
    // finds nothing to clear and returns false.
    if (s.selected_note) s.selected_note->note = {};
    return had;
  }
  if (s.selected_bar && in_neighbouring_bar(s, hit->bar)) return false;
  // Placing works only inside the selected bar; a tap in a bar further off selects the note there
  // instead.
  if (s.placing_notes && s.selected_bar && hit->bar == s.selected_bar->bar) {
    place_note_at(s, host, location_of(*hit), x, y);
    return true;
  }
  select_note(s, host, *hit);
  if (hit->note.kind != NoteRef::None && hit->accidental == kNoAccidental) {
    // The chosen note sounds as the corrected bar has it.
    if (const auto midi = selected_note_pitch(s, host)) {
      s.pending_note = *midi;
      s.pending_play = selected_clef_flag(s, *midi).second;
    } else {
      // Clears what an earlier selection left, so that its pitch is not taken for this note's.
      s.pending_note = 0;
      s.pending_play.reset();
    }
  }
  return true;
}

}  // namespace tolvarine::core
