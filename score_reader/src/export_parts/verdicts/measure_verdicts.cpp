#include "tolvarine/score_reader/export_parts/verdicts/measure_verdicts.hpp"

#include <algorithm>
#include <cmath>

#include "export_parts/bar_overlap.hpp"
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"
#include "tolvarine/score_reader/export_parts/verdicts/written_context.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr float position_tolerance = 0.0001f;

bool accepted(std::size_t page, const Measure& measure, const ManualEdits& edits) {
  const MeasureKey key{page, static_cast<std::size_t>(measure.staff), measure.x0};
  return std::any_of(edits.accepted_bars.begin(), edits.accepted_bars.end(),
                     [&](const MeasureKey& k) { return same_measure(k, key); });
}

// The length a rest written for an `Empty` measure takes: from a read bar
// lined up with it on another staff of its line, else the length it was
// expected to have when the line shows that bar was meant to be there.
std::optional<Frac> rest_length(const PageNotation& page, const Measure& measure) {
  if (measure.staff >= page.staves.size()) return std::nullopt;
  const BarList column = aligned_bars_in_system(page, measure, page.staves[measure.staff].system);
  const BarList staff_line = same_staff_bars(page, measure);
  for (const Measure* m : column)
    if (m->music) return m->music->length;
  if (!measure.expected) return std::nullopt;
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
  const bool narrow = widths.empty() || bar_width(measure) < 0.5f * widths[widths.size() / 2];
  const bool others_empty = std::all_of(
      column.begin(), column.end(), [](const Measure* m) { return m->music || m->music.error() == Culprit::Empty; });
  if (before && after && music_nearby && !narrow && others_empty) return measure.expected;
  return std::nullopt;
}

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
  const bool use_partial = measure.partial && partial_allowed(measure, is_accepted, allow_partial) &&
                           !(!measure.by_eye.empty() && is_accepted);
  if (use_partial)
    return MeasureVerdict{complete_written_context(pages, page, measure, *measure.partial), completed_confidence};
  if (measure.expected && !measure.by_eye.empty()) {
    MeasureMusic eye = music_from_eye_notes(measure.by_eye, *measure.expected);
    return MeasureVerdict{complete_written_context(pages, page, measure, std::move(eye)), by_eye_confidence};
  }
  return std::nullopt;
}

}  // namespace

std::optional<MeasureVerdict> judge_measure(const std::vector<PageNotation>& pages, std::size_t page,
                                            const Measure& measure, bool raw, const ManualEdits& edits,
                                            bool allow_partial) {
  const bool is_accepted = !raw && accepted(page, measure, edits);
  auto verdict = base_verdict(pages, page, measure, is_accepted, allow_partial);
  if (raw || !verdict) return verdict;
  if (is_accepted) verdict->confidence = trusted_confidence;
  return verdict;
}

std::optional<MeasureMusic> measure_quality(const std::vector<PageNotation>& pages, std::size_t page,
                                            std::size_t measure, const ManualEdits& edits) {
  if (page >= pages.size() || measure >= pages[page].measures.size()) return std::nullopt;
  auto verdict = judge_measure(pages, page, pages[page].measures[measure], false, edits, false);
  if (!verdict || verdict->confidence < trusted_confidence) return std::nullopt;
  return std::move(verdict->music);
}

}  // namespace tolvarine::score_reader
