/*
 * Recognises a measure that holds no notes but lasts several bars of its written meter, and
 * replaces it with that many single bars. multi_bar_rest_count decides, split_multi_bar_rest makes
 * the bars, and expand_page_measures does this for a page, within one limit per rest and one on
 * the running total.
 */
#include <limits>
#include <utility>

#include "tolvarine/score_reader/export_parts/preparation/page_preparation.hpp"

namespace tolvarine::score_reader {

std::string refused_rest_text(const RefusedRest& refused) {
  return "a rest of " + std::to_string(refused.bars) + " bars (page " + std::to_string(refused.key.page + 1) +
         ") is more than an export can hold: the bar is left out";
}

std::optional<std::uint32_t> multi_bar_rest_count(const Measure& measure) {
  if (!measure.music) return std::nullopt;
  const MeasureMusic& music = *measure.music;
  if (!music.written.meter) return std::nullopt;
  if (!music.notes.empty() || !music.held.empty() || !music.tied.empty() || !music.graces.empty()) return std::nullopt;
  if (music.written.complete) return std::nullopt;
  const Frac meter = music.written.meter->len;
  if (meter == Frac{0, 1}) return std::nullopt;
  const Frac length = music.length;
  // Cross-multiplying compares the two fractions in whole numbers: a length of 3/1 in 4/4 gives 12
  // against 4, so three bars, while 7/2 gives 28 against 8, which leaves a remainder and is no
  // rest.
  const std::uint64_t read = std::uint64_t{length.num} * meter.den;
  const std::uint64_t bar = std::uint64_t{meter.num} * length.den;
  // A zero bar (0/n or n/0 other than 0/1) makes the comparison or the
  // division meaningless: such a measure is no rest.
  if (bar == 0 || read <= bar || read % bar != 0) return std::nullopt;
  const std::uint64_t count = read / bar;
  if (count < 2 || count > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(count);
}

namespace {

// The outer edges are copied from the rest, not computed, so rounding cannot move them. With a
// length of one meter and `complete` set, multi_bar_rest_count finds nothing in the new bar, so it
// is not split again.
Measure rest_bar(const Measure& rest, std::uint32_t k, std::uint32_t count, float width) {
  Measure bar = rest;
  const Frac meter = rest.music->written.meter->len;
  bar.x0 = k == 0 ? rest.x0 : rest.x0 + static_cast<float>(k) * width;
  bar.x1 = k + 1 == count ? rest.x1 : rest.x0 + static_cast<float>(k + 1) * width;
  bar.music->length = meter;
  bar.music->written.complete = true;
  bar.expected = meter;
  return bar;
}

}  // namespace

std::vector<Measure> split_multi_bar_rest(const Measure& measure) {
  std::vector<Measure> out;
  const auto count = multi_bar_rest_count(measure);
  if (!count) {
    out.push_back(measure);
    return out;
  }
  out.reserve(*count);
  const float width = (measure.x1 - measure.x0) / static_cast<float>(*count);
  for (std::uint32_t k = 0; k < *count; ++k) out.push_back(rest_bar(measure, k, *count, width));
  return out;
}

// `added` runs on from page to page, so the caller must pass the same variable each time. A
// refused rest stays in the list as one measure and uses up none of the total, so a shorter rest
// after it may still be split.
std::vector<Measure> expand_page_measures(std::span<const Measure> measures, std::size_t page, std::uint64_t& added,
                                          std::vector<RefusedRest>& refused) {
  std::vector<Measure> out;
  out.reserve(measures.size());
  for (const Measure& m : measures) {
    const auto count = multi_bar_rest_count(m);
    if (count && (*count > max_rest_bars || added + *count > max_added_rest_bars)) {
      refused.push_back({MeasureKey{page, static_cast<std::size_t>(m.staff), m.x0}, *count});
      out.push_back(m);
      continue;
    }
    if (count) added += *count;
    for (Measure& bar : split_multi_bar_rest(m)) out.push_back(std::move(bar));
  }
  return out;
}

}  // namespace tolvarine::score_reader
