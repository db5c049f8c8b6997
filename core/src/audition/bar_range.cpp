/*
 * Prepares playback of a run of numbered bars across pages. The bars are numbered, the user's
 * patches are turned into corrections, and the passage is read in play order. An optional voice
 * layer then narrows the notes and chords together. What remains becomes dial entries, sounding
 * notes and rectangles over the doubtful bars, timed at the scaled tempo.
 */
#include "tolvarine/core/audition/bar_range.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/core/audition/build_passage.hpp"
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/export_parts/score_parts.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

// The top of the highest and the bottom of the lowest staff of the system
// of the staff nearest `y`; none on a page without staves.
std::optional<std::pair<float, float>> system_band(const sr::PageNotation& page, float y) {
  std::optional<std::size_t> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const sr::Staff& s = page.staves[i];
    // The distance is zero anywhere inside the staff; on a tie the earlier staff wins.
    const float d = y < s.top ? s.top - y : (y > s.bottom ? y - s.bottom : 0.0f);
    if (!nearest || d < best) {
      nearest = i;
      best = d;
    }
  }
  if (!nearest) return std::nullopt;
  const std::uint64_t system = page.staves[*nearest].system;
  float top = std::numeric_limits<float>::infinity(), bottom = -std::numeric_limits<float>::infinity();
  for (const sr::Staff& s : page.staves) {
    if (s.system != system) continue;
    top = std::min(top, s.top);
    bottom = std::max(bottom, s.bottom);
  }
  return std::pair{top, bottom};
}

}  // namespace

// Cuts chords down to the pitches that still have a kept note, and removes chords left empty.
// `shifts` must be the ones the passage was read with, or pitches will not match.
void keep_voice_layer_pitches(std::vector<sr::PassageChord>& chords, std::span<const sr::PassageNote> kept,
                              const sr::StaffShifts& shifts) {
  for (sr::PassageChord& chord : chords) {
    std::vector<std::uint8_t> pitches;
    for (const std::uint8_t p : chord.pitches) {
      const bool on_chord = std::any_of(kept.begin(), kept.end(), [&](const sr::PassageNote& n) {
        const double onset = static_cast<double>(n.onset.num) / (n.onset.den == 0 ? 1 : n.onset.den);
        // Onsets are fractions and chord times are doubles, so they are compared with a small
        // tolerance.
        if (!(std::fabs(onset - chord.time) < 1e-9)) return false;
        const auto shift = shifts.find({n.page, n.staff});
        // Chords hold pitches without the staff shift, so it is taken off the note first. A note
        // of 60 on a staff shifted by -12 matches chord pitch 72.
        const int written = static_cast<int>(n.pitch) - (shift == shifts.end() ? 0 : shift->second);
        return std::clamp(written, 0, 127) == p;
      });
      if (on_chord) pitches.push_back(p);
    }
    chord.pitches = std::move(pitches);
  }
  std::erase_if(chords, [](const sr::PassageChord& c) { return c.pitches.empty(); });
}

Result<BarRangePlayback, sr::Culprit> prepare_bar_range_playback(const std::vector<sr::PageNotation>& pages,
                                                                 const BarRangeRequest& request,
                                                                 std::span<const ScorePatch> patches,
                                                                 const VoiceLayer* voice) {
  const sr::BarTable table = sr::number_bars(pages);
  const std::uint64_t n = table.bar_count;
  // A missing or too large last bar means the final bar of the score.
  const std::uint64_t last = request.last_bar && *request.last_bar < n ? *request.last_bar : n;
  // Bars count from 1. This also refuses a score without bars, where `last` is 0, and a range that
  // runs backwards.
  if (request.first_bar == 0 || request.first_bar > last) return tl::unexpected(sr::Culprit::Empty);

  PatchCorrections corrections = patch_corrections(pages, patches);
  sr::PassageRequest read;
  read.note_edits = std::move(corrections.note_edits);
  read.inserted_notes = std::move(corrections.inserted_notes);
  read.slur_edits = std::move(corrections.slur_edits);
  read.first_bar = request.first_bar;
  read.last_bar = last;
  read.mode = request.play_doubtful ? sr::RegionMode::PlayDoubtful : sr::RegionMode::SilentDoubtful;
  const sr::StaffShifts shifts = sr::part_staff_shifts(pages);
  sr::PassageOutcome passage = sr::passage_in_play_order(pages, table, read, shifts);
  // Only a request to play doubtful bars gets a second, more lenient try; otherwise the first
  // error is returned.
  if (!passage && request.play_doubtful) {
    read.mode = sr::RegionMode::Lenient;
    passage = sr::passage_in_play_order(pages, table, read, shifts);
  }
  if (!passage) return tl::unexpected(passage.error());

  if (voice) {
    if (auto kept = notes_under_voice_layer(passage->notes, *voice)) {
      // The chords are filtered before the kept notes are moved away. If the layer gives no
      // result, the passage stays whole.
      keep_voice_layer_pitches(passage->chords, *kept, shifts);
      passage->notes = std::move(*kept);
    }
  }

  BarRangePlayback out;
  out.tempo = scaled_bpm(request.bpm, request.speed);
  // Keeps the divisor at 1 or more, so a tempo near zero cannot blow up the times; the reported
  // tempo is left as it is.
  const double t = out.tempo < 2 ? 1.0 : out.tempo;
  for (const sr::MeasureMark& m : passage->marks) {
    if (m.page >= pages.size() || m.staff >= pages[m.page].staves.size()) continue;
    const sr::Staff& s = pages[m.page].staves[m.staff];
    out.doubtful_rects.push_back({m.page, m.staff, m.x0, m.x1, s.top, s.bottom});
  }
  for (const sr::PassageChord& c : passage->chords) {
    PlaybackDialEntry e;
    std::vector<std::uint8_t> pitches = c.pitches;
    std::sort(pitches.begin(), pitches.end(), std::greater<>());
    // `unique` removes only neighbouring duplicates, so it relies on the sort, which also lists
    // names from the highest pitch down.
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    for (const std::uint8_t p : pitches) e.names.push_back(note_name(p, request.note_format));
    e.page_index = c.page;
    // Times are in whole notes, which last 240 / tempo seconds at four quarters each: 0.25 at
    // tempo 120 is 0.5 seconds.
    e.t_secs = static_cast<float>(c.time * 240.0 / t);
    e.x = c.x;
    e.y = c.y;
    e.y_top = c.y_min;
    e.y_bottom = c.y_max;
    e.band_top = c.y_min;
    e.band_bottom = c.y_max;
    if (c.page < pages.size()) {
      if (const auto band = system_band(pages[c.page], c.y)) {
        // The band covers the whole system but never cuts off the chord's own extent.
        e.band_top = std::min(c.y_min, band->first);
        e.band_bottom = std::max(c.y_max, band->second);
      }
    }
    out.dial_entries.push_back(std::move(e));
  }
  out.score_notes = sorted_passage_notes(passage->notes, request.instrument);
  const double length = static_cast<double>(passage->length.num) / (passage->length.den == 0 ? 1 : passage->length.den);
  out.duration_secs = static_cast<float>(length * 240.0 / t);
  out.first_bar = request.first_bar;
  out.last_bar = last;
  out.play_doubtful = request.play_doubtful;
  out.instrument = request.instrument;
  return out;
}

}  // namespace tolvarine::core::audition
