/*
 * Filters measures by index, position, length or content, mostly into new lists. The selections
 * that return pointers point into the caller's vectors, so they hold until those vectors are
 * resized or destroyed. Fractions are compared by numerator and denominator, not by value, so how
 * a length is stored matters.
 */
#include "staff/measure_selections.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {

void drop_measures_by_index(std::vector<Measure>& measures, const std::set<std::size_t>& indices) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    if (indices.contains(i)) continue;
    // Kept measures slide down over the dropped ones; the test avoids moving a measure onto
    // itself. Indices past the end have no effect.
    if (kept != i) measures[kept] = std::move(measures[i]);
    ++kept;
  }
  measures.resize(kept);
}

std::vector<std::size_t> aligned_complete_measures(std::span<const std::span<const Measure>> lists, std::size_t i,
                                                   float x) {
  std::vector<std::size_t> out;
  for (std::size_t s = 0; s < lists.size(); ++s) {
    if (i >= lists[s].size()) continue;
    const Measure& m = lists[s][i];
    // Both fields must agree, so 2/4 does not match 1/2. The tests for music and expected come
    // before either is dereferenced.
    if (std::fabs(m.x0 - x) <= 1e-4f && m.music && m.expected && m.expected->num == m.music->length.num &&
        m.expected->den == m.music->length.den)
      out.push_back(s);
  }
  return out;
}

std::vector<Frac> read_lengths(std::span<const Measure* const> measures) {
  std::vector<Frac> out;
  for (const Measure* m : measures)
    if (m && m->music) out.push_back(m->music->length);
  return out;
}

std::vector<Frac> nonzero_read_lengths(std::span<const Measure* const> measures) {
  std::vector<Frac> out;
  for (const Frac& f : read_lengths(measures))
    if (f.num != 0) out.push_back(f);
  return out;
}

std::vector<const Measure*> unread_or_filled_measures(std::span<const Measure> measures) {
  std::vector<const Measure*> out;
  for (const Measure& m : measures)
    if (!m.music || !m.music->notes.empty()) out.push_back(&m);
  return out;
}

void notes_ending_at_bar_end(const Measure& measure, std::vector<CarriedEnd>& out) {
  if (!measure.music) return;
  const MeasureMusic& m = *measure.music;
  for (const auto* list : {&m.notes, &m.held})
    for (const NoteEvent& n : *list) {
      // The end is onset plus duration over the product of the denominators: 1/2 and 1/4 give 6/8,
      // which the gcd 2 reduces to 3/4. A bar length stored as 6/8 would not match it.
      const std::uint64_t num = std::uint64_t{n.onset.num} * n.dur.den + std::uint64_t{n.dur.num} * n.onset.den;
      const std::uint64_t den = std::uint64_t{n.onset.den} * n.dur.den;
      const std::uint64_t g = gcd_u64(num, den);
      // The gcd is 0 when both terms are 0; dividing by 1 then avoids a division by zero.
      const std::uint64_t d = g == 0 ? 1 : g;
      if (num / d == m.length.num && den / d == m.length.den) out.push_back({0, 0, n.midi});
    }
}

std::vector<Measure*> path_or_text_meter_measures(std::vector<PageNotation>& pages) {
  std::vector<Measure*> out;
  for (PageNotation& page : pages)
    for (Measure& bar : page.measures)
      if (page.text_meter || (bar.staff < page.drawn_as_paths.size() && page.drawn_as_paths[bar.staff]))
        out.push_back(&bar);
  return out;
}

}  // namespace tolvarine::score_reader
