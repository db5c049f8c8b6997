#include "staff/time_signatures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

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
  std::vector<MeterMark> marks;
  for (const auto& group : groups) {
    float low = std::numeric_limits<float>::infinity(), high = -std::numeric_limits<float>::infinity();
    for (std::size_t i : group)
      if (!std::isnan(symbols[i].y)) low = std::min(low, symbols[i].y), high = std::max(high, symbols[i].y);
    const float spread = low <= high ? high - low : 0;
    if (spread < s) continue;  // one row of digits: a number, not a signature
    const float middle = (low + high) / 2;
    std::vector<const StaffSymbol*> upper, lower;
    for (std::size_t i : group) (symbols[i].y < middle ? upper : lower).push_back(&symbols[i]);
    const auto num = row_value(upper);
    const auto den = row_value(lower);
    if (!num || !den || *num == 0 || !power_of_two(*den)) continue;
    marks.push_back({symbols[group.front()].x, meter_of(*num, *den)});
    for (std::size_t i : group)
      for (std::size_t j = 0; j < symbols.size(); ++j)
        if (drawn_over(symbols[j], symbols[i], s)) claim(j);
  }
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
