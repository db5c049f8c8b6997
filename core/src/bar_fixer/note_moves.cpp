/*
 * Turns stepping, dragging, typed pitches and chosen lengths into draft patches for the selected
 * note. step_selected_note and drag_selected_note lead to move_selected_head, or to
 * set_edit_position while s.edits holds notes being placed. set_selected_note_pitch and
 * set_selected_note_length build their drafts with head_pitch_patches and length_patch, which
 * leave the session alone. A draft is s.draft_patch plus any further patches in s.draft_patches,
 * and the two are replaced together.
 */
#include "tolvarine/core/bar_fixer/note_moves.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/editing.hpp"
#include "tolvarine/core/bar_fixer/note_lookup.hpp"
#include "tolvarine/core/bar_fixer/placing.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/taps.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;

// The tolerance lets coordinates with small float differences still count as one head.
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
  // The draft wins even at zero steps, because it overrides what is stored. Stored moves are
  // searched from the newest back, passing over those of zero steps.
  if (s.draft_patch && moves_this_head(*s.draft_patch, head)) return moved_head_steps(*s.draft_patch);
  for (auto it = stored.rbegin(); it != stored.rend(); ++it)
    if (moves_this_head(*it, head) && moved_head_steps(*it) != 0) return moved_head_steps(*it);
  return 0;
}

// The newest placed note at `position`, its drafts made again.
void set_edit_position(BarFixerSession& s, std::int32_t position) {
  BarEdit& last = s.edits.back();
  position = std::clamp(position, -12, 20);
  // An unchanged position is reported as the limit, as when a note at 20 is asked to go to 21; its
  // drafts stay as they are. s.edits must not be empty here, which both callers check.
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

// The list runs from stored patches through staged fixes and the draft to left-out notes. A stored
// head move is removed when a staged fix or the draft concerns the same head on the same page, so
// that no head is moved by both.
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
  // Fixes that restore the printed place give their key too. Their stored move is erased while
  // nothing takes its place, which puts the head back where it was printed.
  for (const StagedFix& fix : s.staged_fixes)
    if (fix.main) key_of(*fix.main);
  if (s.draft_patch) key_of(*s.draft_patch);
  std::erase_if(out, [&](const ScorePatch& p) {
    if (!std::holds_alternative<op::ReplaceNotehead>(p.operation)) return false;
    return std::any_of(keys.begin(), keys.end(), [&](const Key& k) {
      if (k.page != p.page_index) return false;
      // A key without a head matches only head moves that have none either. Otherwise x and y must
      // be exactly equal, unlike in near_head.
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
  // This runs last so that staged, draft and left-out patches of the selected bar are hidden along
  // with the stored ones.
  if (s.comparing_printed && s.selected_bar)
    std::erase_if(out, [&](const ScorePatch& p) { return p.bar_number == s.selected_bar->bar; });
  return out;
}

// target counts from the printed place, not from where the head stands now, and positive steps go
// up.
void move_selected_head(BarFixerSession& s, BarFixerHost& host, Point head, std::int32_t target) {
  const std::vector<ScorePatch> stored = host.read_patches();
  const bool stored_move = std::any_of(stored.rbegin(), stored.rend(), [&](const ScorePatch& p) {
    return moves_this_head(p, head) && moved_head_steps(p) != 0;
  });
  // With no stored move to undo, the printed place needs no patch and the draft is dropped. If
  // there is one, a target of 0 must still make a draft, flagged restore_printed below, to
  // override it.
  if (target == 0 && !stored_move) {
    s.draft_patch.reset();
    s.draft_patches.clear();
    s.restore_printed = false;
    s.status_message.reset();
    return;
  }
  // The edit may leave the session without a draft. The copies are then put back, so a refused
  // move keeps the draft the user had.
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
    // Steps count upwards but a placed note's position counts downwards: from position 4, one step
    // up gives 3.
    set_edit_position(s, s.edits.back().position - steps);
    return;
  }
  if (!head_selected(s)) return;
  const Point head = s.selected_note->head_center;
  const std::int32_t moved = current_offset(s, host.read_patches(), head) + steps;
  // A head may stand at most 14 steps from its printed place; going from 14 to 15 is refused, not
  // clamped.
  if (std::abs(moved) < 15) move_selected_head(s, host, head, moved);
  else s.status_message = kMoveLimitMessage;
}

// The target is worked out from the values saved at the press, not from the previous drag event,
// so rounding does not add up over a long drag.
void drag_selected_note(BarFixerSession& s, BarFixerHost& host, float pointer_y) {
  if (!s.drag.active || !(s.drag.step > 0)) return;
  // A staff step is half a staff space, and y grows downwards. With start_y 0.50, pointer_y 0.48
  // and a space of 0.01, d is 0.02 / 0.005 = 4 steps up.
  const double d = (static_cast<double>(s.drag.start_y) - pointer_y) / (s.drag.step * 0.5);
  const std::int32_t by = static_cast<std::int32_t>(std::lround(d));
  if (!s.edits.empty()) {
    // start_value counts upwards, so it is negated to give a position: -3 with the pointer 4 steps
    // up gives 3 - 4 = -1.
    const std::int32_t position = std::clamp(-s.drag.start_value - by, -12, 20);
    // Without this check set_edit_position would show the limit message whenever the pointer moves
    // by less than a step.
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

// Returns the head move first and, where the pitch needs one, an accidental second; a returned
// list is not empty. typed_step is 7 * octave + letter, with C as letter 0. A pitch more than 24
// semitones from current_midi is refused.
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
  // current counts down from the top line, so the head's own step is top_step + octave_steps -
  // current, and move is typed_step less that. With top_step 38, current 2 and no octave shift,
  // typing step 37 gives 2 + 37 - 38 = 1 step up.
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
  // Alterations already in force may give the pitch without a new sign. For MIDI 70 on a B whose
  // natural is 71, a flat in force gives 71 - 1 = 70 and the head suffices; with none, a sign for
  // 70 - 71 = -1 is needed.
  if (natural + in_force == typed_midi) return out;
  const auto glyph = glyph_for_alteration(std::int32_t{typed_midi} - natural);
  if (!glyph) return out;
  const auto box = glyph_box_of(*glyph);
  if (!box) return std::nullopt;
  const float sx = s / (aspect > 0 ? aspect : 1.0f);
  // The copy carries over the page and bar data, and the fields that belong to the head are then
  // replaced or cleared. Without a head_center the sign yields nothing in note_edit_of, so it is
  // not counted as a second pitch change.
  ScorePatch sign = *head;
  sign.patch_id = head->patch_id + "+sign";
  sign.operation = op::ReplaceAccidental{};
  sign.glyph_type = *glyph;
  sign.pitch_offset_semitones = 0;
  sign.head_center.reset();
  sign.mask.reset();
  sign.redraw.clear();
  // The sign ends 0.2 staff spaces left of the head's box. With sx 0.01, a glyph reaching 1 space
  // right of its origin and a box starting at 0.500, right is 0.498 and the origin 0.488.
  const float right = target.box.left - 0.2f * sx;
  sign.glyph_origin = {right - (*box)[2] * sx, head->glyph_origin.y};
  sign.bounding_box = drawn_glyph_box(*box, sign.glyph_origin, s, sx);
  out.push_back(std::move(sign));
  return out;
}

// Accepts a syllable or a capital letter, then any accidentals, then an optional octave of up to
// three digits. Case matters, so "sol" and "c" are refused.
std::optional<TypedPitch> parse_pitch_name(std::string_view raw, std::uint8_t current_midi) {
  std::string text;
  for (std::size_t i = 0; i < raw.size();) {
    const std::string_view rest = raw.substr(i);
    // Each of these signs takes three bytes in UTF-8. A natural is dropped, since a bare name
    // already means the natural note.
    if (rest.starts_with("\u266F")) text += '#', i += 3;
    else if (rest.starts_with("\u266D")) text += 'b', i += 3;
    else if (rest.starts_with("\u266E")) i += 3;
    else text += raw[i++];
  }
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  static constexpr std::array<const char*, 7> kSyllables{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
  static constexpr std::array<std::int32_t, 7> kClass{0, 2, 4, 5, 7, 9, 11};
  std::optional<std::int32_t> name;
  std::size_t at = 0;
  // Syllables go first: read as letters, Do and Fa would be taken for D and F and then fail on the
  // letter left over.
  for (std::size_t k = 0; k < kSyllables.size() && !name; ++k)
    if (std::string_view(text).starts_with(kSyllables[k])) {
      name = static_cast<std::int32_t>(k);
      at = std::string_view(kSyllables[k]).size();
    }
  if (!name) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    const auto letter = kLetters.find(text.front());
    if (letter == std::string_view::npos) return std::nullopt;
    name = static_cast<std::int32_t>(letter);
    at = 1;
  }
  std::int32_t accidentals = 0;
  while (at < text.size() && (text[at] == '#' || text[at] == 'b')) accidentals += text[at++] == '#' ? 1 : -1;
  std::optional<std::int32_t> octave;
  if (at < text.size()) {
    std::size_t digits = at;
    bool negative = false;
    if (text[digits] == '-' || text[digits] == '+') negative = text[digits++] == '-';
    if (digits == text.size() || text.size() - digits > 3) return std::nullopt;
    std::int32_t value = 0;
    for (std::size_t i = digits; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    octave = negative ? -value : value;
  }
  // This may fall outside 0 to 11 and is not wrapped: Cb is -1, so Cb4 becomes -1 + 48 + 12 = 59,
  // just below C4.
  const std::int32_t pitch_class = kClass[static_cast<std::size_t>(*name)] + accidentals;
  std::int32_t midi = 0;
  if (octave) {
    midi = pitch_class + 12 * *octave + 12;
  } else {
    // The pitch of that name nearest the current one, a tritone downwards.
    const std::int32_t current = current_midi;
    // floor finds the highest such pitch not above the current one. From 60, E gives 52, which is
    // 8 below and so goes up to 64; F# gives 54, exactly 6 below, and stays.
    midi = pitch_class + 12 * static_cast<std::int32_t>(std::floor((current - pitch_class) / 12.0));
    if (current - midi > 6) midi += 12;
    octave = static_cast<std::int32_t>(std::floor((midi - pitch_class) / 12.0)) - 1;
  }
  if (midi < 0 || midi > 127) return std::nullopt;
  return TypedPitch{static_cast<std::uint8_t>(midi), 7 * *octave + *name};
}

// Two pitches are used: current only picks the octave for a name typed without one, while printed
// leaves out this head's moves, because the new move is measured from the printed place. False
// means that no new draft was made.
bool set_selected_note_pitch(BarFixerSession& s, BarFixerHost& host, std::string_view text) {
  if (s.comparing_printed || !s.edits.empty() || !s.selected_note || s.selected_note->note.kind == NoteRef::None)
    return false;
  if (!s.selected_bar || !s.selected_note->has_head()) return false;
  const auto current = selected_note_pitch(s, host);
  if (!current) return false;
  const auto typed = parse_pitch_name(text, *current);
  if (!typed) {
    s.status_message = kPitchFormatMessage;
    return false;
  }
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return false;
  const Point head = s.selected_note->head_center;
  std::vector<ScorePatch> patches = stored_patches_in_effect(s, host);
  std::erase_if(patches, [&](const ScorePatch& p) {
    return std::holds_alternative<op::ReplaceNotehead>(p.operation) && p.head_center && p.head_center->x == head.x &&
           p.head_center->y == head.y;
  });
  const ConfirmationSets sets = host.confirmation_sets();
  for (auto& p : confirmed_note_patches(*reading, sets)) patches.push_back(std::move(p));
  // Added only if its id is not in the list yet, so that the same patch is not applied twice.
  if (auto left_out = selected_left_out_patch(s, host))
    if (std::none_of(patches.begin(), patches.end(),
                     [&](const ScorePatch& p) { return p.patch_id == left_out->patch_id; }))
      patches.push_back(std::move(*left_out));
  const auto printed = note_at_point(*reading->reading, s.bar_table, s.selected_bar->bar, head, patches);
  if (!printed) return false;
  const auto target = hit_selected_head(s, host, s.selected_bar->page, head);
  if (!target) return false;
  std::optional<std::vector<ScorePatch>> drafted;
  const auto geometry = s.page_geometry.find(s.selected_bar->page);
  if (s.reading && s.selected_bar->page < s.reading->pages.size() && geometry != s.page_geometry.end())
    drafted = head_pitch_patches(s.reading->pages[s.selected_bar->page], geometry->second.aspect,
                                 geometry->second.segments, *target, typed->step, typed->midi, printed->midi,
                                 host.new_patch_id());
  if (!drafted) {
    s.status_message = kMoveLimitMessage;
    return false;
  }
  s.draft_patch = std::move(drafted->front());
  s.draft_patches.assign(std::make_move_iterator(drafted->begin() + 1), std::make_move_iterator(drafted->end()));
  s.restore_printed = false;
  s.status_message.reset();
  return true;
}

// A note may end exactly at the bar's end. In a bar of length 1, onset 3/4 with duration 1/2 ends
// at 5/4 and overruns. A bar that cannot be patched counts as no overrun.
bool voice_overrun(const score_reader::Carried& reading, const score_reader::BarTable& table, std::uint64_t bar,
                   std::span<const ScorePatch> patches) {
  const auto patched = patch_bar(reading, table, bar, patches);
  if (!patched) return false;
  return std::any_of(patched->notes.begin(), patched->notes.end(), [&](const PlayedNote& n) {
    return score_reader::compare_frac(score_reader::frac_ops::add(n.onset, n.duration), patched->length) > 0;
  });
}

std::optional<LengthPatch> length_patch(const score_reader::Carried& reading, const score_reader::BarTable& table,
                                        const BarLocation& bar, Point head, Frac length,
                                        std::span<const ScorePatch> given, std::string patch_id) {
  std::vector<ScorePatch> patches(given.begin(), given.end());
  // Earlier lengths for this head are removed, so that same_length compares with the note's length
  // before any such correction and the new patch has no rival.
  std::erase_if(patches, [&](const ScorePatch& p) {
    return std::holds_alternative<op::SetLength>(p.operation) && p.head_center && p.head_center->x == head.x &&
           p.head_center->y == head.y;
  });
  const auto note = note_at_point(reading, table, bar.bar, head, patches);
  if (!note || bar.page >= reading.pages.size() || bar.page > 65535) return std::nullopt;
  const auto& page = reading.pages[bar.page];
  if (bar.staff >= page.staves.size()) return std::nullopt;
  const score_reader::Staff& staff = page.staves[bar.staff];
  LengthPatch out;
  ScorePatch& p = out.patch;
  p.patch_id = std::move(patch_id);
  p.page_index = static_cast<std::uint16_t>(bar.page);
  p.measure_index = bar.measure;
  p.bar_number = bar.bar;
  p.bounding_box = {head.x, head.y, 0, 0};
  p.operation = op::SetLength{length};
  p.glyph_type = glyph_type::NoteHeadBlack{};
  p.staff_space = staff_space_of(staff);
  p.staff_top = staff.top;
  p.head_center = head;
  p.glyph_origin = head;
  out.same_length = note->duration.num == length.num && note->duration.den == length.den;
  patches.push_back(p);
  out.overrun = voice_overrun(reading, table, bar.bar, patches);
  return out;
}

bool set_selected_note_length(BarFixerSession& s, BarFixerHost& host, std::uint32_t num, std::uint32_t den) {
  if (s.comparing_printed || !s.edits.empty() || num == 0) return false;
  if (!s.selected_bar || !s.selected_note || s.selected_note->note.kind == NoteRef::None ||
      !s.selected_note->has_head())
    return false;
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return false;
  const std::vector<ScorePatch> patches = effective_patches(s, host);
  auto made = length_patch(*reading->reading, s.bar_table, *s.selected_bar, s.selected_note->head_center,
                           Frac{num, den}, patches, host.new_patch_id());
  if (!made) return false;
  // The new draft replaces the old one whole, so an unstaged head move is given up here. An
  // overrun only sets a message and does not stop the change.
  s.draft_patch = std::move(made->patch);
  s.draft_patches.clear();
  s.restore_printed = made->same_length;
  s.preview_notes.reset();
  if (made->overrun) s.status_message = kOverrunMessage;
  else s.status_message.reset();
  return true;
}

}  // namespace tolvarine::core
