/*
 * Describes the bars of a page that could not be read with certainty. A mark left by a reading, or
 * a measure without music, is turned into a record with staff, bar number, extent and culprit. Bar
 * numbers count from 1 within each staff of the page, in the order of the measures. Together with
 * the staff they form the key by which confirmed bars are recognised.
 */
#include "tolvarine/core/audition/doubtful_bars.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tolvarine/core/bar_fixer/doubts.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

bool is_confirmed(std::span<const BarKey> confirmed, const DoubtfulBar& bar) {
  return std::find(confirmed.begin(), confirmed.end(), BarKey{bar.staff, bar.bar}) != confirmed.end();
}

// The measure's staff must exist on the page, since it is used as an index unchecked; both callers
// ensure this.
DoubtfulBar bar_of_measure(const sr::PageNotation& page, const sr::Measure& m, std::uint32_t bar, sr::Culprit culprit,
                           std::optional<float> culprit_x) {
  DoubtfulBar b;
  b.culprit = std::string(culprit_key(culprit));
  b.left_out = m.left_out;
  b.culprit_x = culprit_x;
  b.staff = static_cast<std::uint32_t>(m.staff);
  b.bar = bar;
  b.x0 = m.x0;
  b.x1 = m.x1;
  b.staff_top = page.staves[m.staff].top;
  b.staff_bottom = page.staves[m.staff].bottom;
  return b;
}

}  // namespace

std::optional<DoubtfulBar> doubtful_bar_of_mark(std::span<const sr::PageNotation> pages, std::uint64_t page_index,
                                                const sr::MeasureMark& mark) {
  if (page_index >= pages.size()) return std::nullopt;
  const sr::PageNotation& page = pages[page_index];
  if (mark.staff >= page.staves.size()) return std::nullopt;
  std::uint32_t count = 0;
  for (const sr::Measure& m : page.measures) {
    if (m.staff != mark.staff) continue;
    ++count;
    // The left edges are compared exactly, so a mark must carry its measure's x0 unchanged. The
    // first match wins.
    if (m.x0 != mark.x0) continue;
    DoubtfulBar b = bar_of_measure(page, m, count, mark.culprit, mark.culprit_x);
    // A silent mark is played as a rest, any other as a partial bar.
    b.played_as = mark.silent ? kPlayedAsRest : kPlayedAsPartial;
    b.x0 = mark.x0;
    b.x1 = mark.x1;
    return b;
  }
  return std::nullopt;
}

std::vector<DoubtfulBar> refused_bars_in_region(std::span<const sr::PageNotation> pages, std::uint64_t page_index,
                                                float left, float top, float right, float bottom) {
  std::vector<DoubtfulBar> out;
  if (page_index >= pages.size()) return out;
  const sr::PageNotation& page = pages[page_index];
  for (std::size_t s = 0; s < page.staves.size(); ++s) {
    const sr::Staff& staff = page.staves[s];
    const float h = (staff.bottom - staff.top) / 2;
    // The region may miss the staff by up to half its height: a staff from 0.20 to 0.30 is reached
    // by a region ending at 0.15 or lower on the page.
    if (top > staff.bottom + h || bottom < staff.top - h) continue;
    std::uint32_t count = 0;
    for (const sr::Measure& m : page.measures) {
      if (m.staff != s) continue;
      // Counted before the filters below, so readable bars also take a number and the keys agree
      // with those made from marks.
      ++count;
      // Readable bars and merely empty ones are not reported.
      if (m.music || m.music.error() == sr::Culprit::Empty) continue;
      // A NaN edge means no limit on that side, so the bar's own edge is used.
      const float l = std::isnan(left) ? m.x0 : left;
      const float r = std::isnan(right) ? m.x1 : right;
      const float overlap = std::max(std::min(m.x1, r) - std::max(m.x0, l), 0.0f);
      if (!(overlap >= (m.x1 - m.x0) * 0.5f)) continue;
      out.push_back(bar_of_measure(page, m, count, m.music.error(), m.culprit_x));
    }
  }
  return out;
}

std::vector<DoubtfulBar> unconfirmed_doubtful_bars(std::span<const sr::PageNotation> pages, std::uint64_t page_index,
                                                   std::span<const sr::MeasureMark> marks,
                                                   std::span<const BarKey> confirmed) {
  std::vector<DoubtfulBar> out;
  for (const sr::MeasureMark& mark : marks) {
    std::optional<DoubtfulBar> bar = doubtful_bar_of_mark(pages, page_index, mark);
    // Marks that match no measure are dropped without notice, as are confirmed bars.
    if (bar && !is_confirmed(confirmed, *bar)) out.push_back(std::move(*bar));
  }
  return out;
}

void mark_patched_bars(std::vector<DoubtfulBar>& bars, std::span<const ScorePatch> page_patches,
                       const sr::PageNotation& page) {
  for (DoubtfulBar& bar : bars) {
    bar.patched = std::any_of(page_patches.begin(), page_patches.end(), [&](const ScorePatch& p) {
      if (!p.measure_index || *p.measure_index >= page.measures.size()) return false;
      const sr::Measure& m = page.measures[*p.measure_index];
      // Staff and left edge together identify the bar, again by exact comparison.
      return m.staff == bar.staff && m.x0 == bar.x0;
    });
  }
}

std::string doubtful_bar_label(const DoubtfulBar& bar) {
  std::string culprit = bar.culprit;
  std::replace(culprit.begin(), culprit.end(), '_', ' ');
  // The staff index counts from 0 and is raised by one, while the bar number already counts from
  // 1: staff 0, bar 3 reads "staff 1 · bar 3".
  std::string out = "staff " + std::to_string(bar.staff + 1) + " · bar " + std::to_string(bar.bar) + " · " + culprit;
  if (bar.culprit_x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " at x %.3f", static_cast<double>(*bar.culprit_x));
    out += buf;
  }
  return out;
}

}  // namespace tolvarine::core::audition
