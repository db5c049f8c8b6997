/*
 * Decides what music a bar is written with and how much confidence it carries. judge_measure
 * starts from base_verdict, which picks read music, a rest, a partial reading or notes taken by
 * eye, and then applies the user's note edits and inserted notes. The lists `notes`, `heads` and
 * `written.steps` run in parallel, so a step that removes, adds or reorders notes has to treat
 * them alike, and removing or reordering must also renumber the ornaments and graces, which name
 * notes by index. measure_quality passes on the music of trusted verdicts only.
 */
#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "export_parts/bar_overlap.hpp"
#include "staff/pitch.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/voice_separation.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/written_context.hpp"
#include "tolvarine/score_reader/musicxml/bar_content.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::score_reader {

namespace {

// Positions are floats, so touching edges and matching anchors are compared within this margin
// instead of for equality.
constexpr float position_tolerance = 0.0001f;

bool accepted(std::size_t page, const Measure& measure, const ManualEdits& edits) {
  return !entries_at_bar<MeasureKey>(edits.accepted_bars, page, measure).empty();
}

// The length a rest written for an `Empty` measure takes: from a read bar
// lined up with it on another staff of its line, else the length it was
// expected to have when the line shows that bar was meant to be there.
std::optional<Frac> rest_length(const PageNotation& page, const Measure& measure) {
  if (measure.staff >= page.staves.size()) return std::nullopt;
  const BarList column = aligned_bars_in_system(page, measure, page.staves[measure.staff].system);
  const BarList staff_line = same_staff_bars(page, measure);
  // The first read bar in the column settles the length, even if the measure has an expected
  // length of its own.
  for (const Measure* m : column)
    if (m->music) return m->music->length;
  if (!measure.expected) return std::nullopt;
  // One partly read bar in the column is evidence enough; the neighbours on the staff are not
  // consulted then.
  if (std::any_of(column.begin(), column.end(), [](const Measure* m) { return m->partial.has_value(); }))
    return measure.expected;
  const bool before = std::any_of(staff_line.begin(), staff_line.end(),
                                  [&](const Measure* m) { return m->x1 <= measure.x0 + position_tolerance; });
  const bool after = std::any_of(staff_line.begin(), staff_line.end(),
                                 [&](const Measure* m) { return m->x0 >= measure.x1 - position_tolerance; });
  const bool music_nearby = std::any_of(staff_line.begin(), staff_line.end(),
                                        [](const Measure* m) { return m->music && !m->music->notes.empty(); });
  std::vector<float> widths = read_bar_widths(staff_line);
  std::sort(widths.begin(), widths.end());
  // Narrow means under half the median width: for widths 10, 12 and 20 the median is 12, so a bar
  // under 6 is narrow. With an even number of widths the upper middle one is used. No widths at
  // all also counts as narrow, which rules the rest out.
  const bool narrow = widths.empty() || bar_width(measure) < 0.5f * widths[widths.size() / 2];
  // No bar of the column has music at this point, as the loop above would have returned, so each
  // of them must have failed as `Empty`. A column without bars passes too.
  const bool others_empty = std::all_of(
      column.begin(), column.end(), [](const Measure* m) { return m->music || m->music.error() == Culprit::Empty; });
  if (before && after && music_nearby && !narrow && others_empty) return measure.expected;
  return std::nullopt;
}

// Needs a measure without music, since the switch reads its error; base_verdict returns for read
// music before it calls this. `allow_partial` bypasses both the expected length and the kind of
// failure.
bool partial_allowed(const Measure& measure, bool is_accepted, bool allow_partial) {
  if (allow_partial) return true;
  if (!measure.expected) return false;
  switch (measure.music.error()) {
    case Culprit::UnknownGlyph:
    case Culprit::GraceOrCue:
    case Culprit::UnreadNote:
    case Culprit::DoesNotFill:
    case Culprit::TabDisagrees: return true;
    case Culprit::Harmonic: return is_accepted;
    default: return false;
  }
}

// The completed music laid out as the bar writer would: when a length has no
// written value or a tuplet does not close, the rhythm snapped to 32nds
// stands in for it (with the lower confidence) if that can be written.
MeasureVerdict checked_rhythm(MeasureMusic completed, std::uint8_t confidence) {
  // Only these two kinds of failure lead to a repair. Other failures, and a repair that finds no
  // candidate, return the music unchanged with the confidence the caller gave.
  const auto check = musicxml::check_bar_writable(completed);
  if (check || (check.error().kind != musicxml::BarContentError::UnwritableLength &&
                check.error().kind != musicxml::BarContentError::TupletIncomplete))
    return MeasureVerdict{std::move(completed), confidence};
  if (std::optional<MeasureMusic> repaired = musicxml::quantised_bar_candidate(completed))
    return MeasureVerdict{std::move(*repaired), by_eye_confidence};
  return MeasureVerdict{std::move(completed), confidence};
}

// The sources are tried from strongest to weakest and the first that applies wins. An `Empty`
// measure ends in its own branch, so without a rest length it gets no verdict here, whatever
// partial or by-eye notes it has.
std::optional<MeasureVerdict> base_verdict(const std::vector<PageNotation>& pages, std::size_t page,
                                           const Measure& measure, bool is_accepted, bool allow_partial) {
  if (measure.music) return MeasureVerdict{*measure.music, trusted_confidence};
  if (measure.music.error() == Culprit::Empty) {
    const auto length = rest_length(pages[page], measure);
    if (!length) return std::nullopt;
    MeasureMusic rest;
    rest.length = *length;
    return MeasureVerdict{complete_written_context(pages, page, measure, std::move(rest)), completed_confidence};
  }
  // An accepted bar that has by-eye notes skips its partial reading and goes on to those notes,
  // which need an expected length.
  const bool use_partial = measure.partial && partial_allowed(measure, is_accepted, allow_partial) &&
                           !(!measure.by_eye.empty() && is_accepted);
  if (use_partial)
    return checked_rhythm(complete_written_context(pages, page, measure, *measure.partial), completed_confidence);
  if (measure.expected && !measure.by_eye.empty()) {
    MeasureMusic eye = music_from_eye_notes(measure.by_eye, *measure.expected);
    return checked_rhythm(complete_written_context(pages, page, measure, std::move(eye)), by_eye_confidence);
  }
  return std::nullopt;
}

using Key = std::array<std::int32_t, 7>;

bool strictly_inside(Frac onset, Frac from, Frac to) {
  return frac_ops::less(from, onset) && frac_ops::less(onset, to);
}

// A later note of the voice moves by the change of length, never before 0.
void change_length(MeasureMusic& music, const NoteEvent& edited, Frac length) {
  // The difference is taken as larger minus smaller, so it never goes below zero, and `longer`
  // remembers the direction. Cutting a note at 0 from 1/4 to 1/8 gives a shift of 1/8 and moves
  // the next note of the voice from 1/4 to 1/8.
  const bool longer = frac_ops::less(edited.dur, length);
  const Frac shift = longer ? frac_ops::sub(length, edited.dur) : frac_ops::sub(edited.dur, length);
  for (NoteEvent& n : music.notes) {
    if (n.voice != edited.voice) continue;
    // Notes of the voice with the same onset and length form a chord and change together. `edited`
    // must be a copy, not an element of `music.notes`, or this assignment would alter the value
    // the rest of the loop compares with.
    if (n.onset == edited.onset && n.dur == edited.dur) {
      n.dur = length;
    } else if (frac_ops::less(edited.onset, n.onset)) {
      n.onset = longer ? frac_ops::add(n.onset, shift) : frac_ops::sub(n.onset, shift);
    }
  }
}

// The tied pieces of a re-pitched note follow it.
void change_pitch(MeasureMusic& music, std::size_t k, const NoteEvent& before, std::uint8_t pitch, const Key& key) {
  const Frac end = frac_ops::add(before.onset, before.dur);
  for (std::size_t t = 0; t < music.tied.size() && t < music.written.tied_steps.size(); ++t) {
    NoteEvent& piece = music.tied[t];
    // Pieces are found by the old pitch and an onset strictly within the old note, so `before`
    // must hold the note as it was before re-pitching.
    if (piece.midi != before.midi || !strictly_inside(piece.onset, before.onset, end)) continue;
    piece.midi = pitch;
    music.written.tied_steps[t] = step_for_pitch_class(pitch, key);
  }
  music.notes[k].midi = pitch;
  if (k < music.written.steps.size()) music.written.steps[k] = step_for_pitch_class(pitch, key);
}

void erase_tied_pieces(MeasureMusic& music, const NoteEvent& note) {
  const Frac end = frac_ops::add(note.onset, note.dur);
  // Going from the back keeps the indices still to be visited valid after an erase.
  for (std::size_t t = music.tied.size(); t-- > 0;) {
    if (music.tied[t].midi != note.midi || !strictly_inside(music.tied[t].onset, note.onset, end)) continue;
    music.tied.erase(music.tied.begin() + static_cast<std::ptrdiff_t>(t));
    if (t < music.written.tied_steps.size())
      music.written.tied_steps.erase(music.written.tied_steps.begin() + static_cast<std::ptrdiff_t>(t));
  }
}

// Renumbers the note indexes of ornaments and graces; `new_index` gives
// each old note its new place or nothing when it is gone.
template <class NewIndex>
void renumber_marks(MeasureMusic& music, NewIndex new_index) {
  std::vector<OrnamentEntry> ornaments;
  for (OrnamentEntry o : music.ornaments)
    if (const auto to = new_index(o.note)) ornaments.push_back({*to, o.ornament});
  music.ornaments = std::move(ornaments);
  std::vector<Grace> graces;
  for (Grace g : music.graces)
    if (const auto to = new_index(g.note)) {
      g.note = *to;
      graces.push_back(g);
    }
  music.graces = std::move(graces);
}

void remove_notes(MeasureMusic& music, const std::vector<bool>& erased) {
  // Old index to new index: with the middle one of three notes erased this holds 0, nothing, 1, so
  // a mark on note 2 moves to note 1 and a mark on note 1 is dropped.
  std::vector<std::optional<std::uint64_t>> to(erased.size());
  std::uint64_t kept = 0;
  for (std::size_t k = 0; k < erased.size(); ++k)
    if (!erased[k]) to[k] = kept++;
  auto keep = [&](auto& list) {
    std::size_t out = 0;
    // A list may be longer than `erased`; its entries beyond that are kept.
    for (std::size_t k = 0; k < list.size(); ++k)
      if (k >= erased.size() || !erased[k]) list[out++] = list[k];
    list.resize(out);
  };
  keep(music.notes);
  keep(music.heads);
  keep(music.written.steps);
  renumber_marks(music, [&](std::uint64_t note) { return note < to.size() ? to[note] : std::optional(note); });
}

// The page's note edits on the notes of `music`; whether any reached a note.
bool apply_note_edits(MeasureMusic& music, const std::vector<const NoteEdit*>& edits) {
  const Key key = music.written.key.value_or(Key{});
  bool changed = false;
  // Erased notes are only marked during the loop and removed after it, so index `k` keeps meaning
  // the same note and head throughout.
  std::vector<bool> erased(music.notes.size(), false);
  for (std::size_t k = 0; k < music.notes.size() && k < music.heads.size(); ++k) {
    const PagePoint head = music.heads[k];
    const std::vector<const NoteEdit*> reaching = entries_at_point(edits, head);
    if (reaching.empty()) continue;
    changed = true;
    // A copy, because change_length and change_pitch rewrite the note while still comparing
    // against its earlier state. It already includes any shift caused by an earlier note's edit.
    const NoteEvent before = music.notes[k];
    if (std::any_of(reaching.begin(), reaching.end(), [](const NoteEdit* e) { return e->erase; })) {
      erased[k] = true;
      erase_tied_pieces(music, before);
      continue;
    }
    // An edit may reach this head yet set no length, as its x must also match the head's; the
    // first that matches wins. When a second chord note is reached by the same edit, its length is
    // already the new one and the shift is zero.
    const auto length = std::find_if(reaching.begin(), reaching.end(), [&](const NoteEdit* e) {
      return e->has_length && std::fabs(e->x - head.x) < position_tolerance;
    });
    if (length != reaching.end()) change_length(music, before, (*length)->length);
    int semitones = 0;
    // Shifts from several edits add up: +2 and -1 raise the note by 1. The sum is then held to
    // 0..127, so 126 with +3 becomes 127.
    for (const NoteEdit* e : reaching) semitones += e->semitones;
    const int pitch = std::clamp(int{before.midi} + semitones, 0, 127);
    if (pitch != before.midi) change_pitch(music, k, before, static_cast<std::uint8_t>(pitch), key);
  }
  if (std::find(erased.begin(), erased.end(), true) != erased.end()) remove_notes(music, erased);
  return changed;
}

Frac onset_in_bar(SignedFrac onset) {
  // An onset before the bar is moved to its start, which also makes the cast to unsigned below
  // valid.
  if (onset.num <= 0) return Frac{0, 1};
  return reduce_frac(static_cast<std::uint32_t>(onset.num), onset.den);
}

void sort_by_onset_and_pitch(MeasureMusic& music) {
  const std::vector<std::size_t> order = order_notes_by_onset_and_pitch(music.notes);
  std::vector<std::uint64_t> place(order.size());
  // `place` is the inverse of `order`: for order 2, 0, 1 the old note 2 gets place 0, so a mark on
  // it must now name note 0.
  for (std::size_t k = 0; k < order.size(); ++k) place[order[k]] = k;
  music.notes = permute_notes<NoteEvent>(order, music.notes);
  music.heads = permute_beside<PagePoint>(order, music.heads);
  music.written.steps = permute_beside<std::int32_t>(order, music.written.steps);
  renumber_marks(music, [&](std::uint64_t note) { return std::optional(note < place.size() ? place[note] : note); });
}

}  // namespace

std::optional<MeasureVerdict> judge_measure(const std::vector<PageNotation>& pages, std::size_t page,
                                            const Measure& measure, bool raw, const ManualEdits& edits,
                                            bool allow_partial) {
  const bool is_accepted = !raw && accepted(page, measure, edits);
  auto verdict = base_verdict(pages, page, measure, is_accepted, allow_partial);
  // A raw verdict ends here, without acceptance, note edits or inserted notes having played a
  // part.
  if (raw) return verdict;
  std::vector<const InsertedNote*> inserted;
  // An inserted note belongs to a bar by page, staff and the bar's left edge.
  for (const InsertedNote& n : edits.inserted_notes)
    if (n.page == page && n.staff == measure.staff && std::fabs(n.anchor_x - measure.x0) < position_tolerance)
      inserted.push_back(&n);
  if (!verdict) {
    // A bar nothing could be read in, but the user wrote notes into.
    if (!measure.expected || inserted.empty()) return std::nullopt;
    MeasureMusic empty;
    empty.length = *measure.expected;
    // The confidence of 0 is a starting value: `inserted` is not empty here, so the loop below
    // raises it to trusted.
    verdict = MeasureVerdict{complete_written_context(pages, page, measure, std::move(empty)), 0};
  }
  MeasureMusic& music = verdict->music;
  const std::vector<const NoteEdit*> page_edits = entries_of_page<NoteEdit>(edits.note_edits, page);
  const bool changed = apply_note_edits(music, page_edits);
  if (is_accepted || changed) verdict->confidence = trusted_confidence;
  const Key key = music.written.key.value_or(Key{});
  for (const InsertedNote* n : inserted) {
    const Frac onset = onset_in_bar(n->onset);
    // Each inserted note is added before the next is placed, so two inserted notes that overlap
    // get different voices.
    music.notes.push_back({n->pitch, onset, n->duration, first_free_voice(music.notes, onset, n->duration)});
    music.heads.push_back({n->x, n->y});
    music.written.steps.push_back(step_for_pitch_class(n->pitch, key));
    verdict->confidence = trusted_confidence;
  }
  // Inserted notes and new lengths can upset the onset order. The test covers the edits of the
  // whole page, so a length edit in another bar also leads to a sort here.
  if (!inserted.empty() ||
      std::any_of(page_edits.begin(), page_edits.end(), [](const NoteEdit* e) { return e->has_length; }))
    sort_by_onset_and_pitch(music);
  return verdict;
}

// An index out of range, a bar without a verdict and a verdict below trusted confidence all give
// nothing.
std::optional<MeasureMusic> measure_quality(const std::vector<PageNotation>& pages, std::size_t page,
                                            std::size_t measure, const ManualEdits& edits) {
  if (page >= pages.size() || measure >= pages[page].measures.size()) return std::nullopt;
  auto verdict = judge_measure(pages, page, pages[page].measures[measure], false, edits, false);
  if (!verdict || verdict->confidence < trusted_confidence) return std::nullopt;
  return std::move(verdict->music);
}

}  // namespace tolvarine::score_reader
