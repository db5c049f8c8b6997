/*
 * Looks up how notes sound once patches are applied, by a printed head's place on the page.
 * Patches become note edits and inserted notes in a passage request, patch_bar plays one bar
 * through it, and the lookups search the result for a head. The selected note's pitch and length
 * come from this path, with the fixes that are in effect and its left-out note included. The
 * spelling lookup instead reads the written key of the nearest measure.
 */
#include "tolvarine/core/bar_fixer/note_lookup.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/note_moves.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;
namespace sr = score_reader;

// Coordinates may have been rounded on their way here, so heads within 0.0001 on both axes are the
// same.
bool same_head(Point a, Point b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// The right edge of the bar under the point on the staff within 1.5 staff
// heights of it.
std::optional<float> bar_end_at(const sr::PageNotation& page, Point p) {
  std::optional<std::size_t> staff;
  float best = 0;
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const sr::Staff& s = page.staves[i];
    // Zero inside the staff, otherwise the distance to its nearer edge. For a staff from 0.20 to
    // 0.28 the reach is 1.5 * 0.08 = 0.12, so a point at 0.35, 0.07 below, still belongs to it. At
    // equal distance the earlier staff is kept.
    const float d = std::max({p.y - s.bottom, s.top - p.y, 0.0f});
    if (d <= 1.5f * (s.bottom - s.top) && (!staff || d < best)) {
      staff = i;
      best = d;
    }
  }
  if (!staff) return std::nullopt;
  // Both edges count as inside, so a point on a shared barline goes to the measure listed first.
  for (const sr::Measure& m : page.measures)
    if (m.staff == *staff && m.x0 <= p.x && p.x <= m.x1) return m.x1;
  return std::nullopt;
}

}  // namespace

std::vector<sr::NoteEdit> head_changes(const sr::Carried& reading, std::span<const ScorePatch> patches) {
  std::vector<sr::NoteEdit> out;
  for (const ScorePatch& p : patches) {
    if (!p.head_center || p.page_index >= reading.pages.size()) continue;
    // Inserted notes have no printed head to change; inserted_notes handles them.
    if (std::holds_alternative<op::InsertNote>(p.operation) || std::holds_alternative<op::InsertRest>(p.operation))
      continue;
    sr::NoteEdit e;
    e.page = p.page_index;
    e.x = p.head_center->x;
    e.y = p.head_center->y;
    e.semitones = p.pitch_offset_semitones;
    // The branches exclude each other. A patch that fits none, such as a moved head, still passes
    // on its semitone offset.
    if (const auto* length = std::get_if<op::SetLength>(&p.operation)) {
      e.has_length = true;
      e.length = sr::reduce_frac(length->dur.num, length->dur.den);
    } else if (std::holds_alternative<op::WhiteoutErase>(p.operation) && is_note_head_glyph(p.glyph_type)) {
      // The glyph type tells an erased head from an erased accidental, which is handled below.
      e.erase = true;
    } else if ((std::holds_alternative<op::WhiteoutErase>(p.operation) ||
                std::holds_alternative<op::ReplaceAccidental>(p.operation)) &&
               accidental_alteration(p.glyph_type)) {
      // An accidental holds for the rest of its line in the bar.
      if (const auto end = bar_end_at(reading.pages[p.page_index], *p.head_center)) {
        e.has_limit = true;
        e.limit_x = *end;
      }
    }
    // A moved head keeps its printed place here: the notes are looked up by
    // the heads the reader found, and the move's pitch is in its offset.
    out.push_back(e);
  }
  return out;
}

std::vector<sr::InsertedNote> inserted_notes(const sr::Carried& reading, std::span<const ScorePatch> patches) {
  std::vector<sr::InsertedNote> out;
  for (const ScorePatch& p : patches) {
    const auto* note = std::get_if<op::InsertNote>(&p.operation);
    // An insert that lacks its head or measure, or names a page the reading does not have, is
    // skipped without a word.
    if (!note || !p.head_center || !p.measure_index || p.page_index >= reading.pages.size()) continue;
    const auto& page = reading.pages[p.page_index];
    if (*p.measure_index >= page.measures.size()) continue;
    const sr::Measure& m = page.measures[*p.measure_index];
    sr::InsertedNote n;
    n.page = p.page_index;
    n.staff = m.staff;
    const Frac onset = sr::reduce_frac(note->onset.num, note->onset.den);
    // The reduced numerator is unsigned but the target is signed, so it is capped at INT32_MAX
    // instead of turning negative.
    n.onset = {static_cast<std::int32_t>(std::min<std::uint32_t>(onset.num, INT32_MAX)), onset.den};
    n.duration = sr::reduce_frac(note->dur.num, note->dur.den);
    n.x = p.head_center->x;
    n.y = p.head_center->y;
    n.anchor_x = m.x0;
    n.pitch = note->midi;
    out.push_back(n);
  }
  return out;
}

sr::PassageRequest patched_bars_request(const sr::Carried& reading, std::uint64_t first, std::uint64_t last,
                                        std::span<const ScorePatch> patches) {
  sr::PassageRequest request;
  request.note_edits = head_changes(reading, patches);
  request.inserted_notes = inserted_notes(reading, patches);
  request.first_bar = first;
  request.last_bar = last;
  request.mode = sr::RegionMode::Lenient;
  return request;
}

std::optional<PatchedBar> patch_bar(const sr::Carried& reading, const sr::BarTable& table, std::uint64_t bar,
                                    std::span<const ScorePatch> patches) {
  // Bars count from 1, so 0 is refused like a number past the end.
  if (bar == 0 || bar > table.bar_count) return std::nullopt;
  const auto passage = sr::passage_of_bars(reading.pages, table, patched_bars_request(reading, bar, bar, patches));
  if (!passage) return std::nullopt;
  PatchedBar out;
  out.length = passage->length;
  for (const sr::PassageNote& n : passage->notes) out.notes.push_back({n.onset, n.duration, n.pitch, {n.x, n.y}});
  return out;
}

std::optional<PlayedNote> note_at_point(const sr::Carried& reading, const sr::BarTable& table, std::uint64_t bar,
                                        Point point, std::span<const ScorePatch> patches) {
  const auto patched = patch_bar(reading, table, bar, patches);
  if (!patched) return std::nullopt;
  for (const PlayedNote& n : patched->notes)
    if (same_head(n.head, point)) return n;
  return std::nullopt;
}

// Searches the given bar first and then the bars after it, passing over those that give no passage
// or no note. Each bar visited is patched and played anew.
std::optional<NextNote> next_note_after(const sr::Carried& reading, const sr::BarTable& table, std::uint64_t bar,
                                        Point point, std::span<const ScorePatch> patches) {
  for (std::uint64_t b = bar; b >= 1 && b <= table.bar_count; ++b) {
    const auto patched = patch_bar(reading, table, b, patches);
    if (!patched) continue;
    const auto& notes = patched->notes;
    std::optional<std::size_t> candidate;
    if (b == bar) {
      // Searched from the back, so if the same head sounds more than once the last one counts.
      // With five notes and a match at index 2, rend minus at is 3, the index of the following
      // note. If the match is the last note, the search goes on in the next bar.
      const auto at = std::find_if(notes.rbegin(), notes.rend(),
                                   [&](const PlayedNote& n) { return same_head(n.head, point); });
      if (at != notes.rend()) {
        const auto next = static_cast<std::size_t>(notes.rend() - at);
        if (next < notes.size()) candidate = next;
      } else {
        // No played note has this head, so take the first in the list that lies clearly to the
        // right of the point.
        for (std::size_t i = 0; i < notes.size() && !candidate; ++i)
          if (notes[i].head.x > point.x + 1e-4f) candidate = i;
      }
    } else if (!notes.empty()) {
      candidate = 0;
    }
    if (!candidate) continue;
    const auto entries = sr::measures_of_bar(table, b);
    if (entries.empty()) return std::nullopt;
    return NextNote{b, entries.front().page, notes[*candidate].head};
  }
  return std::nullopt;
}

namespace {

// Steps 1 to 3 of the selected note's lookups: the note under the selected
// head in the corrected bar.
std::optional<PlayedNote> selected_played_note(const BarFixerSession& s, BarFixerHost& host) {
  if (!s.selected_bar || !s.selected_note || s.selected_note->note.kind == NoteRef::None ||
      !s.selected_note->has_head())
    return std::nullopt;
  const auto reading = host.current_reading();
  if (!reading || !reading->reading) return std::nullopt;
  std::vector<ScorePatch> patches = effective_patches(s, host);
  if (auto left_out = selected_left_out_patch(s, host))
    if (std::none_of(patches.begin(), patches.end(),
                     [&](const ScorePatch& p) { return p.patch_id == left_out->patch_id; }))
      patches.push_back(std::move(*left_out));
  return note_at_point(*reading->reading, s.bar_table, s.selected_bar->bar, s.selected_note->head_center, patches);
}

}  // namespace

// A note that the patched bar does not play can still get a pitch: for a left-out note it is
// worked out from the height of the head in its measure. The tests are repeated because an empty
// first lookup may mean that nothing is selected.
std::optional<std::uint8_t> selected_note_pitch(const BarFixerSession& s, BarFixerHost& host) {
  if (const auto note = selected_played_note(s, host)) return note->midi;
  if (!s.selected_bar || !s.selected_note || s.selected_note->note.kind == NoteRef::None ||
      !s.selected_note->has_head())
    return std::nullopt;
  const auto left_out = selected_left_out_note(s, host);
  const auto reading = host.current_reading();
  if (!left_out || !reading || !reading->reading || left_out->page >= reading->reading->pages.size())
    return std::nullopt;
  const Point head = s.selected_note->head_center;
  return sr::midi_at_point(reading->reading->pages[left_out->page], left_out->measure, head.x, head.y);
}

// Unlike the pitch, the length has no fallback: a head's place does not tell how long it lasts.
std::optional<Frac> selected_note_length(const BarFixerSession& s, BarFixerHost& host) {
  if (const auto note = selected_played_note(s, host)) return note->duration;
  return std::nullopt;
}

// Takes the key from the closest measure of the selected staff that has one, before or after the
// selected bar.
std::optional<std::array<std::int32_t, 7>> selected_note_spelling(const BarFixerSession& s, BarFixerHost& host) {
  if (!s.selected_bar) return std::nullopt;
  const auto reading = host.current_reading();
  if (!reading || !reading->reading || s.selected_bar->page >= reading->reading->pages.size()) return std::nullopt;
  const auto& measures = reading->reading->pages[s.selected_bar->page].measures;
  const auto at = static_cast<std::int64_t>(s.selected_bar->measure);
  std::optional<std::array<std::int32_t, 7>> best;
  std::int64_t best_distance = 0;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    const sr::Measure& m = measures[i];
    if (m.staff != s.selected_bar->staff) continue;
    // A bar in doubt can still supply the key through its partial reading.
    const sr::MeasureMusic* music = m.music ? &*m.music : (m.partial ? &*m.partial : nullptr);
    if (!music || !music->written.key) continue;
    const std::int64_t distance = std::abs(static_cast<std::int64_t>(i) - at);
    // Distance is counted in the page's measure list. A tie keeps the earlier measure: from index
    // 5, measures 3 and 7 are both 2 away and 3 is used.
    if (best && distance >= best_distance) continue;
    best = music->written.key;
    best_distance = distance;
  }
  return best;
}

}  // namespace tolvarine::core
