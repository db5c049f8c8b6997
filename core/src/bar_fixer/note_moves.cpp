#include "tolvarine/core/bar_fixer/note_moves.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/editing.hpp"
#include "tolvarine/core/bar_fixer/placing.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;

bool near_head(Point a, Point b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// A head move of this head with a usable staff space.
bool moves_this_head(const ScorePatch& p, Point head) {
  return std::holds_alternative<op::ReplaceNotehead>(p.operation) && p.staff_space > 0 && p.head_center &&
         near_head(*p.head_center, head);
}

bool head_selected(const BarFixerSession& s) {
  return s.selected_note && s.selected_note->note.kind != NoteRef::None &&
         s.selected_note->accidental == kNoAccidental && s.selected_note->has_head();
}

// The steps the selected head stands from its printed place now.
std::int32_t current_offset(const BarFixerSession& s, std::span<const ScorePatch> stored, Point head) {
  if (s.draft_patch && moves_this_head(*s.draft_patch, head)) return moved_head_steps(*s.draft_patch);
  for (auto it = stored.rbegin(); it != stored.rend(); ++it)
    if (moves_this_head(*it, head) && moved_head_steps(*it) != 0) return moved_head_steps(*it);
  return 0;
}

// The newest placed note at `position`, its drafts made again.
void set_edit_position(BarFixerSession& s, std::int32_t position) {
  BarEdit& last = s.edits.back();
  position = std::clamp(position, -12, 20);
  if (position == last.position) {
    s.status_message = kMoveLimitMessage;
    return;
  }
  last.position = position;
  last.has_alteration = false;
  rebuild_drafts(s);
  update_drafted_note_info(s);
}

}  // namespace

std::vector<ScorePatch> effective_patches(const BarFixerSession& s, BarFixerHost& host) {
  std::vector<ScorePatch> out = stored_patches_in_effect(s, host);
  // Heads the session is re-editing: their stored moves give way.
  struct Key {
    std::optional<Point> head;
    std::uint16_t page;
  };
  std::vector<Key> keys;
  auto key_of = [&](const ScorePatch& p) {
    if (std::holds_alternative<op::ReplaceNotehead>(p.operation)) keys.push_back({p.head_center, p.page_index});
  };
  for (const StagedFix& fix : s.staged_fixes)
    if (fix.main) key_of(*fix.main);
  if (s.draft_patch) key_of(*s.draft_patch);
  std::erase_if(out, [&](const ScorePatch& p) {
    if (!std::holds_alternative<op::ReplaceNotehead>(p.operation)) return false;
    return std::any_of(keys.begin(), keys.end(), [&](const Key& k) {
      if (k.page != p.page_index) return false;
      if (!k.head) return !p.head_center;
      return p.head_center && p.head_center->x == k.head->x && p.head_center->y == k.head->y;
    });
  });
  for (const StagedFix& fix : s.staged_fixes) {
    if (fix.restore_printed) continue;
    if (fix.main) out.push_back(*fix.main);
    out.insert(out.end(), fix.further.begin(), fix.further.end());
  }
  if (s.draft_patch) out.push_back(*s.draft_patch);
  out.insert(out.end(), s.draft_patches.begin(), s.draft_patches.end());
  if (const auto reading = host.current_reading()) {
    const ConfirmationSets sets = host.confirmation_sets();
    if (!sets.bars.empty() || !sets.notes.empty()) {
      auto left_out = left_out_note_patches(*reading, sets, false);
      out.insert(out.end(), std::make_move_iterator(left_out.begin()), std::make_move_iterator(left_out.end()));
    }
  }
  if (s.comparing_printed && s.selected_bar)
    std::erase_if(out, [&](const ScorePatch& p) { return p.bar_number == s.selected_bar->bar; });
  return out;
}

void move_selected_head(BarFixerSession& s, BarFixerHost& host, Point head, std::int32_t target) {
  const std::vector<ScorePatch> stored = host.read_patches();
  const bool stored_move = std::any_of(stored.rbegin(), stored.rend(), [&](const ScorePatch& p) {
    return moves_this_head(p, head) && moved_head_steps(p) != 0;
  });
  if (target == 0 && !stored_move) {
    s.draft_patch.reset();
    s.draft_patches.clear();
    s.restore_printed = false;
    s.status_message.reset();
    return;
  }
  auto kept_patch = s.draft_patch;
  auto kept_patches = s.draft_patches;
  apply_edit_to_selection(s, host, {NoteEditKind::MoveHead, target});
  if (!s.draft_patch) {
    s.draft_patch = std::move(kept_patch);
    s.draft_patches = std::move(kept_patches);
    s.status_message = kMoveLimitMessage;
  }
  s.restore_printed = target == 0;
}

void step_selected_note(BarFixerSession& s, BarFixerHost& host, std::int8_t steps) {
  if (!s.edits.empty()) {
    set_edit_position(s, s.edits.back().position - steps);
    return;
  }
  if (!head_selected(s)) return;
  const Point head = s.selected_note->head_center;
  const std::int32_t moved = current_offset(s, host.read_patches(), head) + steps;
  if (std::abs(moved) < 15) move_selected_head(s, host, head, moved);
  else s.status_message = kMoveLimitMessage;
}

void drag_selected_note(BarFixerSession& s, BarFixerHost& host, float pointer_y) {
  if (!s.drag.active || !(s.drag.step > 0)) return;
  const double d = (static_cast<double>(s.drag.start_y) - pointer_y) / (s.drag.step * 0.5);
  const std::int32_t by = static_cast<std::int32_t>(std::lround(d));
  if (!s.edits.empty()) {
    const std::int32_t position = std::clamp(-s.drag.start_value - by, -12, 20);
    if (position != s.edits.back().position) set_edit_position(s, position);
    return;
  }
  if (!head_selected(s)) return;
  const Point head = s.selected_note->head_center;
  const std::int32_t target = std::clamp(s.drag.start_value + by, -14, 14);
  const std::int32_t now = current_offset(s, host.read_patches(), head);
  if (std::abs(now) < 15 && now == target) return;
  move_selected_head(s, host, head, target);
}

std::optional<std::vector<ScorePatch>> head_pitch_patches(const score_reader::PageNotation& page, float aspect,
                                                          std::span<const LineSegment> segments,
                                                          const NoteTarget& target, std::int32_t typed_step,
                                                          std::uint8_t typed_midi, std::uint8_t current_midi,
                                                          std::string patch_id) {
  if (target.note.kind == NoteRef::None || !target.has_head() || target.staff >= page.staves.size() ||
      target.measure >= page.measures.size())
    return std::nullopt;
  const auto clef = score_reader::clef_at_measure(page, target.measure);
  if (!clef) return std::nullopt;
  const std::int32_t difference = std::int32_t{typed_midi} - current_midi;
  if (difference < -24 || difference > 24) return std::nullopt;
  const score_reader::Staff& staff = page.staves[target.staff];
  const float s = staff_space_of(staff);
  const double steps = std::round((static_cast<double>(target.head_center.y) - staff.top) / (0.5 * s));
  const std::int64_t current = std::isnan(steps) ? 0 : static_cast<std::int64_t>(steps);
  const std::int32_t octave_steps = 7 * static_cast<std::int32_t>(std::floor(clef->octave_shift / 12.0));
  const std::int64_t move = current + typed_step - octave_steps - clef->top_step;
  if (move < -128 || move > 127) return std::nullopt;
  auto head = make_note_patch(page, aspect, segments, target, {NoteEditKind::MoveHead, static_cast<std::int32_t>(move)},
                              std::move(patch_id));
  if (!head) return std::nullopt;
  std::vector<ScorePatch> out{*head};
  const std::int32_t step = typed_step - octave_steps;
  const std::int32_t natural = score_reader::midi_of_step(*clef, step);
  const std::int32_t in_force = score_reader::alter_in_force(page.measures[target.measure], *clef, step,
                                                             target.head_center.x);
  if (natural + in_force == typed_midi) return out;
  const auto glyph = glyph_for_alteration(std::int32_t{typed_midi} - natural);
  if (!glyph) return out;
  const auto box = glyph_box_of(*glyph);
  if (!box) return std::nullopt;
  const float sx = s / (aspect > 0 ? aspect : 1.0f);
  ScorePatch sign = *head;
  sign.patch_id = head->patch_id + "+sign";
  sign.operation = op::ReplaceAccidental{};
  sign.glyph_type = *glyph;
  sign.pitch_offset_semitones = 0;
  sign.head_center.reset();
  sign.mask.reset();
  sign.redraw.clear();
  const float right = target.box.left - 0.2f * sx;
  sign.glyph_origin = {right - (*box)[2] * sx, head->glyph_origin.y};
  sign.bounding_box = drawn_glyph_box(*box, sign.glyph_origin, s, sx);
  out.push_back(std::move(sign));
  return out;
}

}  // namespace tolvarine::core
