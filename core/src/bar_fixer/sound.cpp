/*
 * Prepares what is heard when a bar or a single note is played. The effective patches are laid
 * over the reading, a passage is built from the bars, and its notes are sorted for the instrument.
 * For one note, the same kind of passage is searched for the head at the given point. Playing a
 * selected note leaves its sound and place in the session, and the next press uses them to decide
 * between repeating the note and stepping to the next.
 */
#include "tolvarine/core/bar_fixer/sound.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/audition/build_passage.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/note_lookup.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/core/bar_fixer/taps.hpp"
#include "tolvarine/core/patch_engine/note_patches.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;

bool at_point(float x, float y, Point p) { return std::fabs(x - p.x) < 1e-4f && std::fabs(y - p.y) < 1e-4f; }

// A length as a number of whole notes, so 3/4 gives 0.75; a zero denominator gives 0 instead of a
// division by zero.
double whole_notes(sr::Frac f) { return f.den == 0 ? 0.0 : static_cast<double>(f.num) / f.den; }

bool head_selected(const BarFixerSession& s) {
  return s.selected_bar && s.selected_note && s.selected_note->note.kind != NoteRef::None &&
         s.selected_note->has_head();
}

// The patches with `extra` added unless a patch of its id is there already.
void add_new(std::vector<ScorePatch>& patches, std::optional<ScorePatch> extra) {
  if (!extra) return;
  if (std::none_of(patches.begin(), patches.end(), [&](const ScorePatch& p) { return p.patch_id == extra->patch_id; }))
    patches.push_back(std::move(*extra));
}

// The patches a walk note by note hears: every left-out note of every
// doubtful bar, confirmed or not.
std::vector<ScorePatch> walking_patches(const BarFixerSession& s, BarFixerHost& host, const HostReading& reading) {
  std::vector<ScorePatch> patches = effective_patches(s, host);
  const std::vector<ScorePatch> left_out = left_out_note_patches(reading, host.confirmation_sets(), true);
  // Patches that share an id with a left-out note are removed before the left-out ones are added,
  // so that note is met once during the walk.
  std::erase_if(patches, [&](const ScorePatch& p) {
    return std::any_of(left_out.begin(), left_out.end(), [&](const ScorePatch& l) { return l.patch_id == p.patch_id; });
  });
  patches.insert(patches.end(), left_out.begin(), left_out.end());
  return patches;
}

// Selects the note after the selected one as a click on its head would;
// false when the score has no further note that can be selected.
bool step_to_next_note(BarFixerSession& s, BarFixerHost& host, const HostReading& reading) {
  const std::vector<ScorePatch> patches = walking_patches(s, host, reading);
  std::uint64_t bar = s.selected_bar->bar;
  Point from = s.selected_note->head_center;
  // Every step moves on through the score, so the walk ends; the bound only
  // guards against a reading that would give the same note again.
  for (std::size_t guard = 0; guard < 100000; ++guard) {
    const auto next = next_note_after(*reading.reading, s.bar_table, bar, from, patches);
    if (!next) return false;
    // A note whose head can't be hit is passed over, and the search goes on from its position.
    if (const auto hit = hit_selected_head(s, host, next->page, next->head)) {
      select_note(s, host, *hit);
      return true;
    }
    // The same bar and head again would mean no progress, so the walk gives up here rather than at
    // the bound.
    if (next->bar == bar && next->head == from) return false;
    bar = next->bar;
    from = next->head;
  }
  return false;
}

}  // namespace

Result<BarPassage, sr::Culprit> build_bar_passage(const sr::Carried& reading, const sr::BarTable& table,
                                                  std::uint64_t first, std::uint64_t last,
                                                  std::span<const ScorePatch> patches, std::uint8_t instrument) {
  // Bars count from 1. A range that starts at 0, runs backwards or passes the last bar is reported
  // as empty.
  if (first == 0 || last < first || last > table.bar_count) return tl::unexpected(sr::Culprit::Empty);
  sr::PassageRequest request = patched_bars_request(reading, first, last, patches);
  // Inserted slurs are passed separately from the patched bars, as slur edits of the request.
  for (const ScorePatch& p : patches)
    if (auto slur = inserted_slur_of(reading.pages, p)) request.slur_edits.push_back(*slur);
  const auto passage = sr::passage_of_bars(reading.pages, table, request);
  if (!passage) return tl::unexpected(passage.error());
  return BarPassage{audition::sorted_passage_notes(passage->notes, instrument), passage->chords,
                    whole_notes(passage->length)};
}

std::optional<BarPassage> prepare_bar_preview(BarFixerSession& s, BarFixerHost& host) {
  // Forgets the last single note, so that the next press on it plays it again instead of stepping
  // on.
  s.preview_notes.reset();
  if (!s.selected_bar) return std::nullopt;
  const std::uint64_t bar = s.selected_bar->bar;
  // The reach widens the range by one bar on either side but stops at the ends of the score. Bar 5
  // with both sides on plays 4 to 6, while bar 1 still starts at 1.
  const std::uint64_t first = s.reach_previous_bar && bar > 1 ? bar - 1 : bar;
  const std::uint64_t last = s.reach_next_bar && bar < s.bar_table.bar_count ? bar + 1 : bar;
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return std::nullopt;
  const std::vector<ScorePatch> patches = effective_patches(s, host);
  auto passage = build_bar_passage(*reading->reading, s.bar_table, first, last, patches, s.instrument);
  if (passage && !passage->notes.empty()) {
    // Clears just its own message; another message in the status stays.
    if (s.status_message == kNothingToHearMessage) s.status_message.reset();
    return std::move(*passage);
  }
  s.status_message = kNothingToHearMessage;
  return std::nullopt;
}

std::optional<NoteSound> note_sound(const sr::Carried& reading, const sr::BarTable& table, std::uint64_t bar,
                                    std::uint64_t page, Point head, std::span<const ScorePatch> patches,
                                    std::uint8_t instrument) {
  float drawn_y = head.y;
  std::vector<ScorePatch> on_page;
  for (const ScorePatch& p : patches)
    if (p.page_index == page) on_page.push_back(p);
  // The note is looked up by the head point passed in, but its mark is drawn at the height of a
  // patch that moved it. Without such a patch the two heights are the same.
  if (const ScorePatch* moved = moved_head_patch(on_page, head.x, head.y)) drawn_y = moved->glyph_origin.y;
  if (bar == 0 || bar > table.bar_count) return std::nullopt;
  const auto passage = sr::passage_of_bars(reading.pages, table, patched_bars_request(reading, bar, bar, patches));
  if (!passage) return std::nullopt;
  // A note sounds here only with its bar's clef known, which gives its pitch
  // its meaning.
  const auto played = std::find_if(passage->notes.begin(), passage->notes.end(), [&](const sr::PassageNote& n) {
    return at_point(n.x, n.y, head) && n.clef.has_value();
  });
  if (played == passage->notes.end()) return std::nullopt;
  sr::PassageNote alone = *played;
  // The note is played alone, so its onset within the bar is dropped and it sounds at once.
  alone.onset = {0, 1};
  // Short notes are raised to a quarter so that they can be heard. For 1/8, 4 is not greater than
  // 8, so it becomes 1/4; for 1/2, 4 is greater than 2, so it stays.
  if (!(std::uint64_t{4} * alone.duration.num > alone.duration.den)) alone.duration = {1, 4};
  NoteSound out;
  out.notes = audition::sorted_passage_notes(std::span(&alone, 1), instrument);
  if (out.notes.empty()) return std::nullopt;
  out.marks.push_back({{out.notes.front().midi}, page, head.x, drawn_y});
  out.length = whole_notes(alone.duration);
  return out;
}

std::optional<NoteSound> selected_note_sound(const BarFixerSession& s, BarFixerHost& host) {
  std::uint64_t bar = 0, page = 0;
  Point head;
  // While edits are open, the drafted head is the one that sounds, and it takes its bar and page
  // from the patch. Otherwise the selected head is used.
  if (!s.edits.empty()) {
    if (!s.draft_patch || !s.draft_patch->head_center) return std::nullopt;
    bar = s.draft_patch->bar_number;
    page = s.draft_patch->page_index;
    head = *s.draft_patch->head_center;
  } else {
    if (!head_selected(s)) return std::nullopt;
    bar = s.selected_bar->bar;
    page = s.selected_bar->page;
    head = s.selected_note->head_center;
  }
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return std::nullopt;
  std::vector<ScorePatch> patches = effective_patches(s, host);
  // A left-out head has no note in the reading, so its patch is added to give it a sound. An
  // effective patch with the same id takes precedence.
  add_new(patches, selected_left_out_patch(s, host));
  return note_sound(*reading->reading, s.bar_table, bar, page, head, patches, s.instrument);
}

bool same_preview_notes(std::span<const sr::ScoreNote> a, std::span<const sr::ScoreNote> b) {
  // With both end iterators given, lists of different length are unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The first press plays the selected note. A second press on the same note, with nothing drafted
// and no slur waiting for its ends, selects the next note and plays that. A rest as last edit, or
// the view comparing the printed page, plays nothing.
PlayNoteResult play_selected_note(BarFixerSession& s, BarFixerHost& host) {
  PlayNoteResult out;
  if (s.comparing_printed || (!s.edits.empty() && s.edits.back().rest)) return out;
  // The page selected before the step; none said as a page no bar has.
  const bool had_bar = s.selected_bar.has_value();
  const std::uint64_t page_before = had_bar ? s.selected_bar->page : 0;
  const bool slur_waiting = s.slur_tool && s.slur_tool->step != 2;
  if (s.preview_notes && s.edits.empty() && !s.draft_patch && s.draft_patches.empty() && !slur_waiting &&
      head_selected(s) && s.selected_note->head_center == s.preview_point) {
    const auto again = selected_note_sound(s, host);
    const auto reading = host.current_reading();
    // The sound is worked out again and compared. If a patch has changed it since the last press,
    // the note is repeated so that the change is heard, and no step is taken.
    if (again && same_preview_notes(again->notes, *s.preview_notes) && reading && reading->reading &&
        step_to_next_note(s, host, *reading)) {
      out.page = s.selected_bar->page;
      out.moved_page = !had_bar || out.page != page_before;
    }
  }
  out.sound = selected_note_sound(s, host);
  if (!out.sound) {
    // The message appears when there was a head to play. With nothing selected and no drafted
    // head, the call ends silently.
    if (head_selected(s) || (!s.edits.empty() && s.draft_patch && s.draft_patch->head_center))
      s.status_message = kNoNoteSoundMessage;
    return out;
  }
  if (head_selected(s) && s.edits.empty()) {
    // Remembered for the next press, which compares against both the sound and the place. With
    // edits open they are cleared instead, so that press won't step on.
    s.preview_notes = out.sound->notes;
    s.preview_point = s.selected_note->head_center;
  } else {
    s.preview_notes.reset();
  }
  // The overrun message outlives a successful play; other messages are cleared by it.
  if (s.status_message != kOverrunMessage) s.status_message.reset();
  return out;
}

}  // namespace tolvarine::core
