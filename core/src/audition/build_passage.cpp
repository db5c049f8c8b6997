/*
 * Builds the audition of a rectangle drawn on one page. The rectangle is read under one of several
 * modes, chosen from the user's setting, patches and confirmed bars. The reading is corrected and
 * its notes are put in playing order. An optional voice layer narrows them, and the result is
 * copied into the passage with its doubtful bars. A failed reading still returns a passage,
 * carrying the culprit and the bars that were refused.
 */
#include "tolvarine/core/audition/build_passage.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/markup/doc/hidden_notes.hpp"
#include "tolvarine/core/playback/ornaments.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/region/hidden_bars.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

// A bar counts when at least half its width is covered: for a bar from 0.1 to 0.5, a region
// starting at 0.25 covers 0.25 of 0.4 and passes. A bar of zero width passes anywhere.
bool half_inside(const sr::Measure& m, float left, float right) {
  const float overlap = std::max(std::min(m.x1, right) - std::max(m.x0, left), 0.0f);
  return overlap >= (m.x1 - m.x0) * 0.5f;
}

bool is_confirmed(std::span<const BarKey> confirmed, const DoubtfulBar& bar) {
  return std::find(confirmed.begin(), confirmed.end(), BarKey{bar.staff, bar.bar}) != confirmed.end();
}

sr::RegionMode mode_of(DoubtfulMode doubtful) {
  switch (doubtful) {
    case DoubtfulMode::None: return sr::RegionMode::Strict;
    case DoubtfulMode::Play: return sr::RegionMode::PlayDoubtful;
    // Leaves the switch, so silent is also the result for a value outside the enumeration.
    case DoubtfulMode::Silent: break;
  }
  return sr::RegionMode::SilentDoubtful;
}

// Guards later divisions against a zero denominator.
std::uint32_t den_or_one(std::uint32_t den) { return den == 0 ? 1 : den; }

}  // namespace

std::vector<sr::ScoreNote> sorted_passage_notes(std::span<const sr::PassageNote> notes, std::uint8_t instrument) {
  // As a player performs them: ornaments written out, a guitar's treble
  // staff an octave below its writing.
  std::vector<OrnamentedNote> written;
  written.reserve(notes.size());
  for (const sr::PassageNote& n : notes) {
    OrnamentedNote w;
    w.midi = n.pitch;
    w.onset = n.onset;
    w.length = n.duration;
    w.ornament = n.mark;
    w.slur_in = n.slurred_in;
    w.slur_out = n.joined_to_next;
    if (instrument == sr::kClassicalGuitar && n.clef == sr::Clef::G) w.transposition = 0;
    written.push_back(w);
  }
  std::vector<sr::ScoreNote> out = played_notes(written, {}, false);
  sort_hidden_notes(out);
  return out;
}

// Reads one region, applies the corrections to it, and only then derives the playable notes, so
// these already reflect the patches.
Result<RegionReading, sr::Culprit> read_passage_region(std::span<const sr::PageNotation> pages,
                                                       std::uint64_t page_index, const sr::Rect& rect,
                                                       std::uint8_t instrument, sr::RegionMode mode,
                                                       const PatchCorrections& corrections) {
  if (page_index >= pages.size()) return tl::unexpected(sr::Culprit::Empty);
  const sr::PageNotation& page = pages[page_index];
  sr::RegionOutcome read = sr::compute_hidden_bars(page, rect, mode);
  if (!read) return tl::unexpected(read.error());
  RegionReading out;
  out.region = std::move(*read);
  sr::apply_note_patches(page_index, page, out.region, corrections.note_edits, corrections.inserted_notes);
  sr::apply_slur_patches(page_index, out.region, corrections.slur_edits);
  // Tested after the patches, since these can change which notes the region holds.
  if (out.region.notes.empty()) return tl::unexpected(sr::Culprit::Empty);
  out.score_notes = sorted_passage_notes(out.region.notes, instrument);
  return out;
}

AuditionPassage build_passage_audition(std::span<const sr::PageNotation> pages, std::uint64_t page_index, float x0,
                                       float y0, float x1, float y1, const PassageSettings& settings,
                                       std::span<const ScorePatch> patches, std::span<const BarKey> confirmed,
                                       const VoiceLayer* voice) {
  AuditionPassage p;
  p.page_index = page_index;
  p.left = std::fmin(x0, x1);
  p.right = std::fmax(x0, x1);
  p.top = std::fmin(y0, y1);
  p.bottom = std::fmax(y0, y1);
  p.bpm = clamp_bpm(settings.bpm);
  p.speed = clamp_playback_speed(settings.speed);
  p.tempo = scaled_bpm(p.bpm, p.speed);
  p.note_format = settings.note_format;
  p.instrument = settings.instrument;
  p.doubtful_mode = settings.doubtful;

  std::vector<ScorePatch> page_patches;
  for (const ScorePatch& patch : patches)
    if (patch.page_index == page_index) page_patches.push_back(patch);

  // Every return goes through here, so refused passages are named and timed as well. Naming runs
  // before timing.
  const auto finish = [&p] {
    name_passage_notes(p);
    time_passage(p);
    return p;
  };
  // The raw corners are tested because `fmin` and `fmax` ignore a single NaN, so the stored edges
  // can look valid when an argument was not.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    p.culprit = std::string(culprit_key(sr::Culprit::Empty));
    return finish();
  }

  const PatchCorrections corrections = patch_corrections(pages, page_patches);
  const sr::Rect rect{p.left, p.top, p.right, p.bottom};
  // Stays empty until an attempt is accepted. Once set, even to an error, the later attempts are
  // skipped.
  std::optional<Result<RegionReading, sr::Culprit>> reading;

  // A refused bar the user fixed with a patch plays, whatever the setting.
  if (page_index < pages.size()) {
    const sr::PageNotation& page = pages[page_index];
    const bool fixed = std::any_of(page_patches.begin(), page_patches.end(), [&](const ScorePatch& patch) {
      if (!patch.measure_index || *patch.measure_index >= page.measures.size()) return false;
      const sr::Measure& m = page.measures[*patch.measure_index];
      // Only a patch on a bar that has no readable music of its own, and that lies at least half
      // inside the region, forces the lenient reading.
      return !m.music && half_inside(m, p.left, p.right);
    });
    if (fixed) {
      p.doubtful_mode = DoubtfulMode::Play;
      reading = read_passage_region(pages, page_index, rect, p.instrument, sr::RegionMode::Lenient, corrections);
    }
  }
  // Confirmed bars make the doubtful bars of a lenient reading acceptable.
  if (!reading && !confirmed.empty()) {
    auto lenient = read_passage_region(pages, page_index, rect, p.instrument, sr::RegionMode::Lenient, corrections);
    if (lenient) {
      bool all = true, some = false;
      for (const sr::MeasureMark& mark : lenient->region.marks) {
        const std::optional<DoubtfulBar> bar = doubtful_bar_of_mark(pages, page_index, mark);
        if (!bar) continue;
        const bool yes = is_confirmed(confirmed, *bar);
        all = all && yes;
        some = some || yes;
      }
      // With two doubtful bars and one confirmed, the lenient reading is taken only if the setting
      // plays doubtful bars; with both confirmed it is taken under any setting. With none
      // confirmed it is dropped.
      if (some && (all || settings.doubtful == DoubtfulMode::Play)) {
        p.used_confirmed = true;
        reading = std::move(lenient);
      }
    }
  }
  if (!reading)
    reading = read_passage_region(pages, page_index, rect, p.instrument, mode_of(settings.doubtful), corrections);

  if (!*reading) {
    p.culprit = std::string(culprit_key(reading->error()));
    for (DoubtfulBar& bar : refused_bars_in_region(pages, page_index, p.left, p.top, p.right, p.bottom))
      if (!is_confirmed(confirmed, bar)) p.doubtful_bars.push_back(std::move(bar));
    // The first refused bar that is not confirmed gives a more exact reason than the region as a
    // whole, so its culprit replaces the general one.
    if (!p.doubtful_bars.empty()) p.culprit = p.doubtful_bars.front().culprit;
    return finish();
  }

  RegionReading& read = **reading;
  // Page numbers are filled in before the voice layer sees the notes.
  for (sr::PassageNote& n : read.region.notes) n.page = page_index;
  if (voice) {
    if (auto kept = notes_under_voice_layer(read.region.notes, *voice)) {
      read.region.notes = std::move(*kept);
      // The playable notes were derived from the unfiltered region, so they must be derived again.
      read.score_notes = sorted_passage_notes(read.region.notes, p.instrument);
    }
  }
  p.readable = true;
  p.score_notes = std::move(read.score_notes);
  p.length_num = read.region.length.num;
  p.length_den = den_or_one(read.region.length.den);
  p.bar_count = static_cast<std::uint32_t>(read.region.read_bars);
  // The index is valid here: a reading succeeds only for an existing page.
  const sr::PageNotation& page = pages[page_index];
  for (const sr::PassageNote& n : read.region.notes) {
    PassageNote note;
    note.x = n.x;
    note.y = n.y;
    note.staff = static_cast<std::uint32_t>(n.staff);
    note.onset_num = n.onset.num;
    note.onset_den = den_or_one(n.onset.den);
    note.dur_num = n.duration.num;
    note.dur_den = den_or_one(n.duration.den);
    note.midi = n.pitch;
    note.voice = n.voice;
    if (n.staff < page.staves.size()) {
      const std::uint64_t system = page.staves[n.staff].system;
      bool first = true;
      for (const sr::Staff& s : page.staves) {
        if (s.system != system) continue;
        // The first staff of the system sets the band and the others widen it, so the field's
        // initial value never enters the minimum.
        note.band_top = first ? s.top : std::min(note.band_top, s.top);
        note.band_bottom = first ? s.bottom : std::max(note.band_bottom, s.bottom);
        first = false;
      }
    }
    p.notes.push_back(std::move(note));
  }
  p.doubtful_bars = unconfirmed_doubtful_bars(pages, page_index, read.region.marks, confirmed);
  p.has_doubtful = !p.doubtful_bars.empty();
  // Doubtful bars here are the unconfirmed ones. When there are none and no confirmation was used,
  // the passage reports no doubtful mode, even if a patch had switched it to playing.
  if (p.has_doubtful || p.used_confirmed) mark_patched_bars(p.doubtful_bars, page_patches, page);
  else p.doubtful_mode = DoubtfulMode::None;
  return finish();
}

}  // namespace tolvarine::core::audition
