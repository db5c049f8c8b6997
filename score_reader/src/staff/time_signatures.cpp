#include "staff/time_signatures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// The row's digits read left to right as a decimal number; none for an empty
// row or one too long for 32 bits.
std::optional<std::uint32_t> row_value(std::vector<const StaffSymbol*> row) {
  if (row.empty()) return std::nullopt;
  base::sort_stable(row.begin(), row.end(),
                    [](const StaffSymbol* a, const StaffSymbol* b) { return base::total_less(a->x, b->x); });
  std::uint64_t value = 0;
  for (const StaffSymbol* d : row) {
    value = value * 10 + d->symbol.number;
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

bool power_of_two(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

bool drawn_over(const StaffSymbol& a, const StaffSymbol& b, float s) {
  return a.symbol == b.symbol && std::fabs(a.x - b.x) < 0.1f * s && std::fabs(a.y - b.y) < 0.1f * s;
}

// The numbers of one row of a signature, left to right: digits closer than
// `gap` to the one before make one number; a wider gap (where a plus sign
// stands, or between two meters) starts the next.
std::vector<std::uint32_t> row_numbers(std::vector<const StaffSymbol*> row, float gap) {
  base::sort_stable(row.begin(), row.end(),
                    [](const StaffSymbol* a, const StaffSymbol* b) { return base::total_less(a->x, b->x); });
  std::vector<std::uint32_t> out;
  std::vector<const StaffSymbol*> number;
  for (std::size_t k = 0; k <= row.size(); ++k) {
    if (k == row.size() || (!number.empty() && row[k]->x - (number.back()->x + number.back()->width) > gap)) {
      const auto value = row_value(number);
      if (!value) return {};
      out.push_back(*value);
      number.clear();
    }
    if (k < row.size()) number.push_back(row[k]);
  }
  return out;
}

// The meter of a signature printed in several numbers: numerators summed
// over one denominator (3+2 over 8), or meters side by side, each
// numerator over its own denominator (2/4 3/8), added up in the smallest
// denominator. None where the rows pair no other way.
std::optional<WrittenMeter> summed_meter(const std::vector<std::uint32_t>& upper,
                                         const std::vector<std::uint32_t>& lower) {
  if (upper.empty() || lower.empty() || (lower.size() != 1 && lower.size() != upper.size())) return std::nullopt;
  std::uint32_t den = 1;
  for (std::uint32_t d : lower) {
    if (!power_of_two(d) || d > 1024) return std::nullopt;
    den = std::max(den, d);
  }
  std::uint64_t num = 0;
  for (std::size_t k = 0; k < upper.size(); ++k) {
    if (upper[k] == 0 || upper[k] > 1024) return std::nullopt;
    num += std::uint64_t{upper[k]} * (den / lower[lower.size() == 1 ? 0 : k]);
  }
  return meter_of(static_cast<std::uint32_t>(num), den);
}

}  // namespace

WrittenMeter meter_of(std::uint32_t numerator, std::uint32_t denominator) {
  WrittenMeter m;
  m.len = reduce_frac(numerator, denominator);
  m.beats = numerator;
  m.beat_type = denominator;
  if (numerator % 3 == 0 && denominator >= 8) m.in_threes = Frac{1, denominator};
  return m;
}

bool is_time_signature_digit(const StaffSymbol& d, const StaffGeometry& g, float typical_head_height) {
  const float s = g.space;
  return d.symbol.kind == SymbolKind::Digit && d.height >= 0.8f * typical_head_height && g.top - 0.5f * s < d.y &&
         d.y < g.bottom + 0.5f * s + 0.1f;
}

std::vector<MeterMark> read_time_signatures(std::span<const StaffSymbol> symbols, const StaffGeometry& g,
                                            float typical_head_height, std::span<std::uint8_t> claimed) {
  const float s = g.space;
  auto claim = [&](std::size_t i) {
    if (i < claimed.size()) claimed[i] = 1;
  };
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (is_time_signature_digit(symbols[i], g, typical_head_height)) candidates.push_back(i);
  }
  // A digit drawn twice counts once.
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const bool copy = std::any_of(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(k),
                                  [&](std::size_t e) { return drawn_over(symbols[e], symbols[candidates[k]], s); });
    if (!copy) kept.push_back(candidates[k]);
  }
  // Digits side by side or stacked form one group.
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i : kept) {
    if (!groups.empty()) {
      const StaffSymbol& last = symbols[groups.back().back()];
      if (symbols[i].x - (last.x + last.width) < s) {
        groups.back().push_back(i);
        continue;
      }
    }
    groups.push_back({i});
  }
  // A signature printed in several numbers (3+2 over 8, the plus sign no
  // digit, or 2/4 and 3/8 side by side) comes as groups further apart than
  // digits of one number: a stacked group and the groups within three
  // spaces of it, on either side, are one signature.
  auto left_of = [&](const std::vector<std::size_t>& members) {
    float x = std::numeric_limits<float>::infinity();
    for (std::size_t i : members) x = std::min(x, symbols[i].x);
    return x;
  };
  auto right_of = [&](const std::vector<std::size_t>& members) {
    float x = -std::numeric_limits<float>::infinity();
    for (std::size_t i : members) x = std::max(x, symbols[i].x + symbols[i].width);
    return x;
  };
  // The lowest and highest y of the members' digits (low > high where none
  // has a y); a group whose digits spread a space or more is stacked.
  auto heights_of = [&](const std::vector<std::size_t>& members) {
    float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
    for (std::size_t i : members)
      if (!std::isnan(symbols[i].y)) low = std::min(low, symbols[i].y), high = std::max(high, symbols[i].y);
    return std::pair{low, high};
  };
  auto stacked = [&](const std::vector<std::size_t>& members) {
    const auto [low, high] = heights_of(members);
    return low <= high && high - low >= s;
  };
  std::vector<std::size_t> order(groups.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  base::sort_stable(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return base::total_less(left_of(groups[a]), left_of(groups[b]));
  });
  std::vector<bool> merged(groups.size(), false);
  std::vector<std::vector<std::size_t>> joined;  // groups of more than one number, in their order
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    std::vector<std::size_t> run{order[k]};
    bool any_stacked = stacked(groups[order[k]]);
    std::size_t next = k + 1;
    while (next < order.size() && left_of(groups[order[next]]) - right_of(groups[run.back()]) < 3 * s &&
           (any_stacked || stacked(groups[order[next]])))
      any_stacked = any_stacked || stacked(groups[order[next]]), run.push_back(order[next++]);
    if (run.size() < 2) continue;
    joined.push_back(run);
    for (std::size_t m : run) merged[m] = true;
    k = next - 1;
  }
  std::vector<MeterMark> marks;
  // The meter of a group's digits: the upper row over the lower, a row of
  // several numbers summed (see summed_meter); one row alone is a number.
  auto read_group = [&](const std::vector<std::size_t>& group, float x) {
    if (!stacked(group)) return false;  // one row of digits: a number, not a signature
    const auto [low, high] = heights_of(group);
    const float middle = (low + high) / 2;
    std::vector<const StaffSymbol*> upper, lower;
    for (std::size_t i : group) (symbols[i].y < middle ? upper : lower).push_back(&symbols[i]);
    const auto nums = row_numbers(upper, 0.4f * s);
    const auto dens = row_numbers(lower, 0.4f * s);
    std::optional<WrittenMeter> meter;
    if (nums.size() == 1 && dens.size() == 1) {
      if (nums[0] != 0 && power_of_two(dens[0])) meter = meter_of(nums[0], dens[0]);
    } else {
      meter = summed_meter(nums, dens);
    }
    if (!meter) return false;
    marks.push_back({x, *meter});
    for (std::size_t i : group)
      for (std::size_t j = 0; j < symbols.size(); ++j)
        if (drawn_over(symbols[j], symbols[i], s)) claim(j);
    return true;
  };
  for (const auto& run : joined) {
    std::vector<std::size_t> group;
    for (std::size_t m : run) group.insert(group.end(), groups[m].begin(), groups[m].end());
    if (!read_group(group, left_of(group)))
      for (std::size_t m : run) merged[m] = false;
  }
  for (std::size_t k = 0; k < groups.size(); ++k)
    if (!merged[k]) read_group(groups[k], symbols[groups[k].front()].x);
  const float middle_line = (g.top + g.bottom) / 2;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& c = symbols[i];
    const bool common = c.symbol.kind == SymbolKind::CommonTime;
    if ((!common && c.symbol.kind != SymbolKind::CutTime) || !(std::fabs(c.y - middle_line) < s)) continue;
    WrittenMeter m;
    m.len = {1, 1};
    m.cut = !common;
    m.common = common;
    marks.push_back({c.x, m});
    claim(i);
  }
  base::sort_stable(marks.begin(), marks.end(),
                    [](const MeterMark& a, const MeterMark& b) { return base::total_less(a.x, b.x); });
  return marks;
}

}  // namespace tolvarine::score_reader
