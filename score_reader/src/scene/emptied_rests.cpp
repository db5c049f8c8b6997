/*
 * Turns durations into rest symbols for a staff that holds only part of a beam group. The rests
 * stand at the mean height of the group's notes on that staff, so without such a note none are
 * built. Gaps are split in exact fractions, and one that does not come out even refuses the whole
 * fill.
 */
#include "scene/emptied_rests.hpp"

#include <cstddef>

namespace tolvarine::score_reader {

namespace {

constexpr int plain_values = 6;  // Whole to ThirtySecond

struct RunLine {
  float y = 0;
  float height = 0;
  const GroupNote* first = nullptr;
};

// The mean height of the keyed items and the first one's size; no first item
// when none has the key.
RunLine run_line(std::span<const GroupNote> items, std::uint64_t key) {
  RunLine line;
  double sum = 0;
  std::size_t n = 0;
  for (const GroupNote& item : items) {
    if (item.key != key) continue;
    if (!line.first) line.first = &item;
    sum += item.y;
    ++n;
  }
  if (n) line.y = static_cast<float>(sum / static_cast<double>(n)), line.height = line.first->height;
  return line;
}

StaffSymbol rest_at(float x, const GroupNote& like, const RunLine& line, RestKind kind) {
  return {x, like.width, line.y, line.height, 0, GlyphSymbol::rest_of(kind)};
}

}  // namespace

std::optional<std::vector<RestKind>> note_values_of(Frac gap) {
  std::vector<RestKind> out;
  Frac rest = reduce_frac(gap.num, gap.den);
  // A gap of 5/8 gives 1/2 and 1/8, while 5/64 gives 1/16 and leaves 1/64, hence none. A zero gap
  // gives an empty list, which is a success. The cast needs RestKind to number its values from
  // Whole downward in halves.
  for (int k = 0; k < plain_values; ++k) {
    const Frac value{1, 1u << k};
    while (rest.num != 0 && !frac_ops::less(rest, value)) {
      out.push_back(static_cast<RestKind>(k));
      rest = frac_ops::sub(rest, value);
    }
  }
  if (rest.num != 0) return std::nullopt;
  return out;
}

// The fraction is not reduced here: 1/4 matches, 2/8 does not.
std::optional<RestKind> rest_kind_of(Frac value) {
  for (int k = 0; k < plain_values; ++k)
    if (value.num == 1 && value.den == (1u << k)) return static_cast<RestKind>(k);
  return std::nullopt;
}

std::optional<std::vector<StaffSymbol>> rests_around_run(std::span<const GroupNote> items, std::uint64_t key,
                                                         Frac onset, Frac length, float start_x, float end_x) {
  const RunLine line = run_line(items, key);
  if (!line.first) return std::nullopt;
  Frac total{0, 1};
  for (const GroupNote& item : items) total = frac_ops::add(total, item.dur);
  // In a bar of length 1, a run of 1/2 starting at 1/4 ends at 3/4 and leaves a quarter on each
  // side.
  const Frac end = frac_ops::add(onset, total);
  if (frac_ops::less(length, end)) return std::nullopt;
  const auto leading = note_values_of(onset);
  if (!leading) return std::nullopt;
  const auto trailing = note_values_of(frac_ops::sub(length, end));
  if (!trailing) return std::nullopt;

  const GroupNote& first = items.front();
  const GroupNote& last = items.back();
  std::vector<StaffSymbol> out;
  const auto spread = [&](const std::vector<RestKind>& kinds, float from, float to) {
    const float n = static_cast<float>(kinds.size());
    // Dividing by n + 1 keeps the rests off both ends: three between 0 and 40 stand at 10, 20 and
    // 30.
    for (std::size_t i = 0; i < kinds.size(); ++i)
      out.push_back(rest_at(from + static_cast<float>(i + 1) * (to - from) / (n + 1), first, line, kinds[i]));
  };
  spread(*leading, start_x, first.x - first.width);
  spread(*trailing, last.x + last.width, end_x - last.width);
  return out;
}

std::vector<StaffSymbol> value_items_for_other_staves(std::span<const GroupNote> items, std::uint64_t key) {
  const RunLine line = run_line(items, key);
  std::vector<StaffSymbol> out;
  if (!line.first) return out;
  // A triplet eighth of 1/12 has no rest kind of its own and falls back to the eighth.
  for (const GroupNote& item : items)
    if (item.key != key) out.push_back(rest_at(item.x, item, line, rest_kind_of(item.dur).value_or(RestKind::Eighth)));
  return out;
}

}  // namespace tolvarine::score_reader
