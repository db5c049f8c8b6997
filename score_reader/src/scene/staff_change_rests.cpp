/*
 * Works out where a staff whose voice moved to the other staff needs unseen rests, and whether a
 * short first bar is a pickup instead. Both answers gather notes into columns by x and take each
 * column's shortest value. The pickup test adds those values up, while the rest builder turns them
 * into rest symbols one column at a time.
 */
#include "scene/staff_change_rests.hpp"

#include <algorithm>
#include <cmath>

#include "scene/emptied_rests.hpp"

namespace tolvarine::score_reader {

namespace {

// The columns of `bar`: the first index and the shortest value of each.
std::vector<std::pair<std::size_t, Frac>> columns_of(std::span<const BarColumn> bar, float near) {
  // Nearness is measured from a column's first entry, not from its latest: with near 5, entries at
  // x 10, 14 and 18 make two columns, 10 with 14, and 18 alone. Columns come out in the order of
  // the input.
  std::vector<bool> done(bar.size());
  std::vector<std::pair<std::size_t, Frac>> out;
  for (std::size_t k = 0; k < bar.size(); ++k) {
    if (done[k]) continue;
    Frac shortest = bar[k].dur;
    for (std::size_t j = k; j < bar.size(); ++j)
      if (!done[j] && std::fabs(bar[j].x - bar[k].x) <= near) {
        done[j] = true;
        if (frac_ops::less(bar[j].dur, shortest)) shortest = bar[j].dur;
      }
    out.push_back({k, shortest});
  }
  return out;
}

}  // namespace

bool opens_as_pickup(std::span<const BarColumn> own, std::span<const BarColumn> other, Frac meter, float near,
                     float beside) {
  if (own.empty() || other.empty()) return false;
  Frac total{0, 1};
  for (const auto& [k, value] : columns_of(own, near)) total = frac_ops::add(total, value);
  if (!frac_ops::less(total, meter)) return false;
  // A pickup is short on both staves: the other staff's bar reaching the
  // meter holds what this one left for it (a head beside its second is of
  // its column there).
  Frac theirs{0, 1};
  // In a 4/4 meter, one quarter on each staff passes, but four quarters here make the bar full and
  // no pickup.
  for (const auto& [k, value] : columns_of(other, beside)) theirs = frac_ops::add(theirs, value);
  if (!frac_ops::less(theirs, meter)) return false;
  const auto by_x = [](const BarColumn& p, const BarColumn& q) { return p.x < q.x; };
  const float a = std::min_element(own.begin(), own.end(), by_x)->x;
  const float b = std::min_element(other.begin(), other.end(), by_x)->x;
  return std::fabs(a - b) <= beside;
}

std::optional<std::vector<StaffSymbol>> rests_at_other_staff_columns(std::span<const BarColumn> own,
                                                                     std::span<const BarColumn> other, float near,
                                                                     RestColumns which, const StaffSymbol& like) {
  // Where this staff's notes sound: from the onset of the other staff's
  // column each stands at, for its value.
  std::vector<std::pair<Frac, Frac>> sounding;
  // Each own note takes its onset from the first column entry near it that has one; the break
  // keeps it from being counted again.
  if (which == RestColumns::Silent)
    for (const BarColumn& o : own)
      for (const BarColumn& c : other)
        if (c.onset && std::fabs(o.x - c.x) <= near) {
          sounding.push_back({*c.onset, frac_ops::add(*c.onset, o.dur)});
          break;
        }
  // Both ends are strict: a half note from 0 covers a column at 1/4 but not one at 1/2, where a
  // rest may begin. A column without an onset never counts as covered.
  const auto still_sounding = [&](const std::optional<Frac>& at) {
    return at && std::any_of(sounding.begin(), sounding.end(), [&](const auto& span) {
             return frac_ops::less(span.first, *at) && frac_ops::less(*at, span.second);
           });
  };
  std::vector<bool> done(other.size());
  std::vector<StaffSymbol> out;
  for (std::size_t k = 0; k < other.size(); ++k) {
    if (done[k]) continue;
    const float x = other[k].x;
    Frac shortest = other[k].dur;
    std::vector<Frac> values;
    for (std::size_t j = k; j < other.size(); ++j)
      if (!done[j] && std::fabs(other[j].x - x) <= near) {
        done[j] = true;
        values.push_back(other[j].dur);
        if (frac_ops::less(other[j].dur, shortest)) shortest = other[j].dur;
      }
    bool held = false, same = false;
    for (const BarColumn& o : own)
      if (std::fabs(o.x - x) <= near) {
        held = true;
        // Compared with each value in the column, not just the shortest: over a quarter and an
        // eighth, an own quarter counts as the same, an own half does not.
        same = same || std::any_of(values.begin(), values.end(), [&](Frac v) { return frac_ops::same(v, o.dur); });
      }
    if (((which == RestColumns::Gaps || which == RestColumns::Silent) && held) ||
        (which == RestColumns::OtherValues && same) || (which == RestColumns::Silent && still_sounding(other[k].onset)))
      continue;
    const auto kind = rest_kind_of(shortest);
    // One value with no rest kind gives up the whole bar, rests already made included; columns
    // skipped above are not asked.
    if (!kind) return std::nullopt;
    StaffSymbol rest = like;
    // Centres the rest on the column: x 100 and width 8 put its left edge at 96.
    rest.x = x - like.width / 2;
    rest.symbol = GlyphSymbol::rest_of(*kind);
    out.push_back(rest);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace tolvarine::score_reader
