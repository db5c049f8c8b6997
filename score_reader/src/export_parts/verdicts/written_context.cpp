/*
 * Fills in the key, meter and clef a bar's music lacks and spells its notes with that key. The
 * search starts with bars on the same staff, goes on to staves of the same rank through the score,
 * first earlier and then later, and ends with lined-up bars of the staff's groups and the
 * measure's own clef sign. complete_written_context combines what is found with what the music
 * already has, then separates the voices.
 */
#include "tolvarine/score_reader/export_parts/verdicts/written_context.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "staff/pitch.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/voice_separation.hpp"

namespace tolvarine::score_reader {

namespace {

using Key = std::array<std::int32_t, 7>;

struct Context {
  std::optional<Key> key;
  std::optional<WrittenMeter> meter;
  std::optional<ClefOnLine> clef;
};

// All three must be present, so that a key, meter and clef taken from a source bar belong
// together.
bool context_source(const Measure& m) {
  return m.music && m.music->written.key && m.music->written.meter && m.music->written.clef;
}

// Reads `m.music` without a check, so it may only be called once context_source has accepted the
// measure.
Context context_of(const Measure& m) {
  const Written& w = m.music->written;
  return {w.key, w.meter, w.clef};
}

// Staves of the page in the same system as `staff` that stand above it.
std::size_t staff_rank(const PageNotation& page, std::uint64_t staff) {
  if (staff >= page.staves.size()) return 0;
  const Staff& own = page.staves[staff];
  // With staves of one system at tops 10, 50 and 90, the staff at 50 has rank 1. The staff itself
  // is not counted, as its top is not less than its own.
  return static_cast<std::size_t>(std::count_if(page.staves.begin(), page.staves.end(), [&](const Staff& s) {
    return s.system == own.system && s.top < own.top;
  }));
}

std::vector<const Measure*> staff_measures_by_x(const PageNotation& page, std::uint64_t staff) {
  std::vector<const Measure*> out;
  for (const Measure& m : page.measures)
    if (m.staff == staff) out.push_back(&m);
  base::sort_stable(out.begin(), out.end(), [](const Measure* a, const Measure* b) { return a->x0 < b->x0; });
  return out;
}

const Measure* first_source(std::span<const Measure* const> measures) {
  const auto it = std::find_if(measures.begin(), measures.end(), [](const Measure* m) { return context_source(*m); });
  return it == measures.end() ? nullptr : *it;
}

std::optional<ClefOnLine> clef_of_sign(std::optional<Clef> clef) {
  if (!clef) return std::nullopt;
  switch (*clef) {
    case Clef::G:
    case Clef::G8vb:
    case Clef::G8va:
    case Clef::G15ma: return ClefOnLine{*clef, 2};
    case Clef::F:
    case Clef::F8vb:
    case Clef::F8va: return ClefOnLine{*clef, 4};
    case Clef::C:
    case Clef::Percussion:
    case Clef::PercussionOneLine: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Context> context_from_run(const std::vector<PageNotation>& pages, std::size_t page_index,
                                        const Measure& measure) {
  const PageNotation& page = pages[page_index];
  // 1. The bars of the staff itself, the nearest first.
  const BarList near = sort_nearest_first(same_staff_bars(page, measure), measure);
  if (const Measure* m = first_source(near)) return context_of(*m);
  // 2, 3. The staff's place through the score: before it, then after it.
  const std::size_t rank = staff_rank(page, measure.staff);
  std::vector<const Measure*> run;
  std::size_t start = 0;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (std::uint64_t s = 0; s < pages[p].staves.size(); ++s) {
      if (staff_rank(pages[p], s) != rank) continue;
      // `start` marks where the measure's own staff begins in the run. In a score with two-staff
      // systems, a lower staff has rank 1, so the run holds the bars of the lower staves, page by
      // page.
      if (p == page_index && s == measure.staff) start = run.size();
      const auto bars = staff_measures_by_x(pages[p], s);
      run.insert(run.end(), bars.begin(), bars.end());
    }
  // Walking back from `start` finds the closest earlier source first; the forward search runs only
  // when there is none.
  for (std::size_t i = start; i-- > 0;)
    if (context_source(*run[i])) return context_of(*run[i]);
  if (const Measure* m = first_source(std::span(run).subspan(start))) return context_of(*m);
  return std::nullopt;
}

Context find_context(const std::vector<PageNotation>& pages, std::size_t page_index, const Measure& measure) {
  if (auto found = context_from_run(pages, page_index, measure)) return *found;
  // 4. Key and meter from a lined-up bar of the staff's groups; the clef
  // from the measure's own.
  const PageNotation& page = pages[page_index];
  Context context{std::nullopt, std::nullopt, clef_of_sign(measure.clef)};
  // Without such a partner the key and meter stay unset, and the caller must cope with a context
  // that has gaps.
  if (const Written* w = GroupPartners(page, measure).next()) {
    context.key = w->key;
    context.meter = w->meter;
  }
  return context;
}

// The meter of the first read bar lined up on another staff of the line.
std::optional<WrittenMeter> column_meter(const PageNotation& page, const Measure& measure) {
  if (measure.staff >= page.staves.size()) return std::nullopt;
  for (const Measure* m : aligned_bars_in_system(page, measure, page.staves[measure.staff].system))
    if (m->music && m->music->written.meter) return m->music->written.meter;
  return std::nullopt;
}

// Gives one step per note in the same order, which keeps the steps parallel to the notes.
std::vector<std::int32_t> spelled(const std::vector<NoteEvent>& notes, const Key& key) {
  std::vector<std::int32_t> steps;
  steps.reserve(notes.size());
  for (const NoteEvent& n : notes) steps.push_back(step_for_pitch_class(n.midi, key));
  return steps;
}

}  // namespace

MeasureMusic complete_written_context(const std::vector<PageNotation>& pages, std::size_t page, const Measure& measure,
                                      MeasureMusic music) {
  const Context found = find_context(pages, page, measure);
  Written& w = music.written;
  if (!w.key) w.key = found.key;
  if (!w.meter) {
    // The meter of a lined-up bar is preferred to the one found along the staff, since bars
    // sounding together normally share a meter. Key and clef have no such step.
    w.meter = column_meter(pages[page], measure);
    if (!w.meter) w.meter = found.meter;
  }
  if (!w.clef) w.clef = found.clef;
  const Key key = w.key.value_or(Key{});
  // Steps already in the music are replaced, since the key may just have been filled in. This must
  // come after the key is settled.
  w.steps = spelled(music.notes, key);
  w.held_steps = spelled(music.held, key);
  w.tied_steps = spelled(music.tied, key);
  w.unbarred = false;
  w.complete = true;
  // Changes voices but neither pitch nor order, so the steps spelled above still match their
  // notes.
  separate_voices(music.notes, {});
  return music;
}

}  // namespace tolvarine::score_reader
