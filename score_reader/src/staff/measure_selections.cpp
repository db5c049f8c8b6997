#include "staff/measure_selections.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

namespace {

bool has_visible_name(const Staff& s) { return s.name && !base::trim(*s.name).empty(); }

}  // namespace

std::vector<Range> unnamed_systems(std::span<const Range> systems, std::span<const Staff> staves,
                                   std::uint64_t offset) {
  std::vector<Range> out;
  for (const Range& r : systems) {
    if (r.end < r.start || r.end - r.start < 2) continue;
    std::size_t named = 0;
    for (std::uint64_t i = r.start; i < r.end && i < staves.size(); ++i)
      if (has_visible_name(staves[i])) ++named;
    if (named <= 1) out.push_back({r.start + offset, r.end + offset});
  }
  return out;
}

std::vector<const Staff*> staff_refs_in_range(std::span<const Staff> staves, std::size_t first, std::size_t end) {
  std::vector<const Staff*> out;
  for (std::size_t i = first; i < end && i < staves.size(); ++i) out.push_back(staves[i].name ? &staves[i] : nullptr);
  return out;
}

std::vector<float> staff_bottoms(std::span<const Staff> staves, std::span<const std::size_t> indices) {
  std::vector<float> out;
  for (std::size_t i : indices)
    if (i < staves.size()) out.push_back(staves[i].bottom);
  return out;
}

std::vector<std::pair<std::uint8_t, std::uint64_t>> number_flags(std::span<const std::uint8_t> flags,
                                                                 std::uint64_t start) {
  std::vector<std::pair<std::uint8_t, std::uint64_t>> out;
  std::uint64_t set = 0;
  for (std::uint8_t f : flags) {
    out.emplace_back(f, start + set);
    if (f) ++set;
  }
  return out;
}

std::optional<std::vector<float>> consecutive_gaps(std::span<const float> values, std::size_t s, std::size_t e) {
  if (s > e) return std::nullopt;
  const std::size_t n = e - s + 1;
  if (values.size() < n + 1) return std::nullopt;
  std::vector<float> out;
  for (std::size_t k = 0; k < n; ++k) out.push_back(values[k + 1] - values[k]);
  return out;
}

void drop_measures_by_index(std::vector<Measure>& measures, const std::set<std::size_t>& indices) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    if (indices.contains(i)) continue;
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
      const std::uint64_t num = std::uint64_t{n.onset.num} * n.dur.den + std::uint64_t{n.dur.num} * n.onset.den;
      const std::uint64_t den = std::uint64_t{n.onset.den} * n.dur.den;
      const std::uint64_t g = gcd_u64(num, den);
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

void sort_by_fraction_pair(std::vector<std::pair<Frac, Frac>>& records) {
  auto less = [](Frac a, Frac b) {
    return static_cast<std::uint64_t>(a.num) * b.den < static_cast<std::uint64_t>(b.num) * a.den;
  };
  base::sort_stable(records.begin(), records.end(), [&](const auto& l, const auto& r) {
    if (less(l.first, r.first)) return true;
    if (less(r.first, l.first)) return false;
    return less(l.second, r.second);
  });
}

}  // namespace tolvarine::score_reader
