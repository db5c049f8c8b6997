/*
 * Condenses confidence per measure into one level per bar and explains the bars that end at zero.
 * Bars are lists of measure keys, one list per bar, and most results refer to a bar by its index
 * in that list. The levels from bar_levels go back into unverified_bars together with the same
 * keys and map, so both must see the same confidence. The remaining functions pick out cells or
 * bars by staff count, first key or printed number.
 */
#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::score_reader {
namespace {

// A key missing from the map counts as 0, so an unjudged measure and one judged at 0 look the same
// to the callers.
std::uint8_t confidence_of(const ConfidenceMap& confidence, const MeasureKey& key) {
  const auto it = confidence.find(key);
  return it == confidence.end() ? 0 : it->second;
}

// The measure a key names on its page: same staff, left edge within 0.0001.
const Measure* measure_at(std::span<const PageNotation> pages, const MeasureKey& key) {
  if (key.page >= pages.size()) return nullptr;
  for (const Measure& m : pages[key.page].measures)
    if (m.staff == key.staff && std::fabs(m.x0 - key.x0) < 0.0001f) return &m;
  return nullptr;
}

}  // namespace

// A bar is as good as its weakest staff: keys at 100, 95 and 90 give 90, and one missing key gives
// 0. Withheld bars and bars with no keys still get an entry, so that out[j] always belongs to bar
// j.
std::vector<std::uint8_t> bar_levels(const std::vector<std::vector<MeasureKey>>& bar_keys,
                                     const ConfidenceMap& confidence, std::span<const std::size_t> withheld_bars) {
  std::vector<std::uint8_t> out;
  out.reserve(bar_keys.size());
  for (std::size_t j = 0; j < bar_keys.size(); ++j) {
    if (bar_keys[j].empty() || std::find(withheld_bars.begin(), withheld_bars.end(), j) != withheld_bars.end()) {
      out.push_back(0);
      continue;
    }
    std::uint8_t level = 100;
    for (const MeasureKey& k : bar_keys[j]) level = std::min(level, confidence_of(confidence, k));
    out.push_back(level);
  }
  return out;
}

std::vector<UnwrittenBar> unverified_bars(std::span<const std::uint8_t> levels,
                                          const std::vector<std::vector<MeasureKey>>& bar_keys,
                                          const ConfidenceMap& confidence,
                                          const std::map<std::size_t, ProblemKind>& withheld_reasons,
                                          std::span<const PageNotation> pages) {
  std::vector<UnwrittenBar> out;
  for (std::size_t j = 0; j < levels.size() && j < bar_keys.size(); ++j) {
    // A bar with no keys has level 0 too, but there is no measure to report it at.
    if (levels[j] != 0 || bar_keys[j].empty()) continue;
    const auto& keys = bar_keys[j];
    const auto unjudged = std::find_if(keys.begin(), keys.end(),
                                       [&](const MeasureKey& k) { return confidence_of(confidence, k) == 0; });
    // A zero level has two causes. If a staff has no confidence, the first such staff is reported
    // with its reading error; otherwise the bar was withheld, and the reason recorded for it is
    // used.
    if (unjudged != keys.end()) {
      const Measure* m = measure_at(pages, *unjudged);
      // Without a reading error to quote, because the measure is not found or does hold music,
      // Empty stands in.
      const Culprit culprit = m && !m->music ? m->music.error() : Culprit::Empty;
      out.push_back({j, *unjudged, ProblemKind::not_read(culprit)});
      continue;
    }
    const auto reason = withheld_reasons.find(j);
    out.push_back(
        {j, keys.front(),
         reason == withheld_reasons.end() ? ProblemKind::plain(ProblemKind::Tag::StavesDisagree) : reason->second});
  }
  return out;
}

std::vector<HiddenCell> added_staff_bars(const std::vector<std::vector<MeasureKey>>& bar_keys,
                                         std::span<const std::size_t> staff_counts) {
  std::vector<HiddenCell> out;
  for (std::size_t j = 0; j < bar_keys.size(); ++j)
    for (std::size_t i = 0; i < bar_keys[j].size(); ++i) {
      const MeasureKey& k = bar_keys[j][i];
      // Staff indexes start at 0: with a count of 2, staves 0 and 1 are the page's own and staff 2
      // is an added one.
      if (k.page < staff_counts.size() && k.staff >= staff_counts[k.page]) out.push_back({j, i});
    }
  return out;
}

std::vector<MeasureKey> first_bar_keys(const std::vector<std::vector<MeasureKey>>& bar_keys) {
  std::vector<MeasureKey> out;
  out.reserve(bar_keys.size());
  for (const auto& keys : bar_keys)
    if (!keys.empty()) out.push_back(keys.front());
  return out;
}

std::vector<std::uint64_t> withheld_bar_numbers(std::span<const std::size_t> withheld_bars,
                                                std::span<const ExportPart> parts) {
  std::vector<std::uint64_t> out;
  if (parts.empty()) return out;
  for (std::size_t j : withheld_bars)
    if (j < parts.front().measures.size()) out.push_back(parts.front().measures[j].number);
  return out;
}

// Positions count from 1 at `first`: with first = 4, a number found at index 6 gives 3. The
// results follow the order of the numbers, and those not found in the range are left out.
std::vector<std::uint64_t> withheld_positions_in_range(std::span<const std::uint64_t> withheld_numbers,
                                                       std::span<const PartMeasure> first_part, std::size_t first,
                                                       std::size_t end) {
  std::vector<std::uint64_t> out;
  end = std::min(end, first_part.size());
  for (std::uint64_t n : withheld_numbers)
    for (std::size_t i = first; i < end; ++i)
      if (first_part[i].number == n) {
        out.push_back(i - first + 1);
        // Only the first bar with a number counts, should a number occur twice in the range.
        break;
      }
  return out;
}

}  // namespace tolvarine::score_reader
