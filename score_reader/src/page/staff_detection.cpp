#include "page/staff_detection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {
namespace {

struct Segment {
  float y, x0, x1;
};

// A row of segments at one height: segments[first, end) of the sorted list.
struct Row {
  float y = 0;  // of its longest segment, the line it stands for
  float xmin = 0, xmax = 0;
  float covered = 0;
  std::size_t first = 0, end = 0;
};

// min and max that keep the other operand when one is NaN.
float lesser(float a, float b) { return std::isnan(b) ? a : (std::isnan(a) ? b : std::min(a, b)); }
float greater(float a, float b) { return std::isnan(b) ? a : (std::isnan(a) ? b : std::max(a, b)); }

// The drawn length of a row: the union of its spans when the engraver lays
// one line down as overlapping pieces, else their plain sum.
float covered_length(std::span<Segment> spans, bool union_of_pieces) {
  // Most rows are one segment, which needs no sorting.
  if (spans.size() > 1)
    base::sort_stable(spans.begin(), spans.end(),
                      [](const Segment& a, const Segment& b) { return base::total_less(a.x0, b.x0); });
  float covered = 0;
  if (union_of_pieces) {
    float right = std::numeric_limits<float>::lowest();
    for (const Segment& s : spans) {
      covered += std::max(0.0f, s.x1 - std::max(s.x0, right));
      right = std::max(right, s.x1);
    }
  } else {
    for (const Segment& s : spans) covered += s.x1 - s.x0;
  }
  return covered;
}

// Music fonts whose staves may be set a little tighter.
bool tight_staff_font(const PagePrimitives& page) {
  return std::any_of(page.glyphs.begin(), page.glyphs.end(),
                     [](const TextGlyph& g) { return g.font == "Type3 Sonata" || g.font == "Maestro"; });
}

constexpr float kMaxGap = 20;

// A row's length as drawn: its covered length, at most its extent.
float drawn_length(const Row& r) { return std::min(r.covered, r.xmax - r.xmin); }

// Whether a vertical line of the page stands at `x` (within `reach`) and runs
// from the staff's top line to its bottom one.
bool line_across(const PagePrimitives& page, float width, float height, float x, float reach, float top, float bottom,
                 float slack) {
  return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(), [&](const VerticalLine& v) {
    const float lo = std::min(v.y_from, v.y_to) * height, hi = std::max(v.y_from, v.y_to) * height;
    return std::fabs(v.x * width - x) <= reach && lo <= top + slack && hi >= bottom - slack;
  });
}

// A short last system (one bar, a page of its own) draws lines too short for
// the length every staff is asked: such rows are a staff when `lines` of them,
// evenly spaced, start and end together, are at least ten spaces long, and
// stand between bar lines: one at their right end across them, and one at
// their left end (the system's start) or a staff of the page starting where
// they start with their spacing (the page's margin).
void add_short_staves(const PagePrimitives& page, float width, float height, std::uint8_t lines,
                      std::span<const Row> rows, std::vector<StaffLines>& staves) {
  const std::size_t found = staves.size();
  const auto solid = [&](const Row& r) { return r.covered < 0.15f * width && r.covered >= 0.9f * (r.xmax - r.xmin); };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& a = rows[i];
    if (!solid(a)) continue;
    for (std::size_t j = i + 1; j < rows.size() && rows[j].y - a.y <= kMaxGap; ++j) {
      const Row& b = rows[j];
      const float d = b.y - a.y;
      if (d < 2.0f) continue;
      const auto along = [&](const Row& r) {
        return solid(r) && std::fabs(r.xmin - a.xmin) <= 0.5f * d && std::fabs(r.xmax - a.xmax) <= 0.5f * d;
      };
      if (!along(b) || a.xmax - a.xmin < 10 * d) continue;
      const auto row_at = [&](float y) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const Row& r) { return std::fabs(r.y - y) <= 0.15f * d && along(r); });
      };
      std::uint8_t count = 2;
      while (count <= lines && row_at(a.y + static_cast<float>(count) * d)) ++count;
      if (count != lines || row_at(a.y - d)) continue;
      StaffLines s;
      s.top = a.y;
      s.bottom = a.y + static_cast<float>(lines - 1) * d;
      s.x0 = a.xmin;
      s.x1 = a.xmax;
      s.space = d;
      s.lines = lines;
      const bool clear = std::none_of(staves.begin(), staves.end(), [&](const StaffLines& o) {
        return o.top - 2 * o.space < s.bottom && s.top < o.bottom + 2 * o.space;
      });
      const bool ends = line_across(page, width, height, s.x1, d, s.top, s.bottom, 0.25f * d);
      const bool starts = line_across(page, width, height, s.x0, d, s.top, s.bottom, 0.25f * d) ||
                          std::any_of(staves.begin(), staves.begin() + static_cast<std::ptrdiff_t>(found),
                                      [&](const StaffLines& o) {
                                        return std::fabs(o.x0 - s.x0) <= d && std::fabs(o.space - d) <= 0.15f * d;
                                      });
      if (clear && ends && starts) staves.push_back(s);
      break;
    }
  }
  base::sort_stable(staves.begin(), staves.end(),
                    [](const StaffLines& x, const StaffLines& y) { return base::total_less(x.top, y.top); });
}

// The rows a page's staves of any number of lines are made of: every row of
// segments at one height, those long enough and not dwarfed by a neighbour
// kept as lines, and the least gap between a staff's lines.
struct StaffRows {
  std::vector<Row> rows;
  std::vector<Row> kept;
  float min_gap = 2.0f;
};

StaffRows staff_rows(const PagePrimitives& page, float width, float height) {
  StaffRows out;
  std::vector<Row>& rows = out.rows;
  std::vector<Segment> segments;
  segments.reserve(page.horizontal_lines.size());
  for (const HorizontalLine& l : page.horizontal_lines)
    segments.push_back({l.y * height, std::min(l.x_from, l.x_to) * width, std::max(l.x_from, l.x_to) * width});
  base::sort_stable(segments.begin(), segments.end(),
                    [](const Segment& a, const Segment& b) { return base::total_less(a.y, b.y); });

  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    if (!rows.empty() && std::fabs(s.y - rows.back().y) < 0.4f) {
      Row& r = rows.back();
      r.xmin = lesser(r.xmin, s.x0);
      r.xmax = greater(r.xmax, s.x1);
      r.end = i + 1;
    } else {
      rows.push_back({s.y, s.x0, s.x1, 0, i, i + 1});
    }
  }
  const bool union_of_pieces = page.engraver.staff_lines_in_pieces();
  std::vector<Row> long_rows;
  long_rows.reserve(rows.size());
  for (Row& r : rows) {
    const std::span<Segment> spans = std::span(segments).subspan(r.first, r.end - r.first);
    // A beam's stub a little above a staff line joins its row; the row
    // stands at the line's own height, so that the staff's spacing is
    // measured between its lines. Pieces drawn at one height (to a rounding)
    // leave it where it is.
    const Segment& longest = *std::max_element(spans.begin(), spans.end(), [](const Segment& a, const Segment& b) {
      return base::total_less(a.x1 - a.x0, b.x1 - b.x0);
    });
    if (std::fabs(longest.y - r.y) > 0.05f) r.y = longest.y;
    // A beam's edge laid along a line is drawn over it: the row covers its
    // extent at most.
    r.covered = covered_length(spans, union_of_pieces);
    if (r.covered >= 0.15f * width) long_rows.push_back(r);
  }
  // A row beside a much longer one is a piece of something else.
  out.kept.reserve(long_rows.size());
  for (const Row& r : long_rows) {
    const bool dwarfed = std::any_of(long_rows.begin(), long_rows.end(), [&](const Row& o) {
      return std::fabs(o.y - r.y) < 25 && o.covered > 3 * r.covered;
    });
    if (!dwarfed) out.kept.push_back(r);
  }
  out.min_gap = tight_staff_font(page) ? 1.8f : 2.0f;
  return out;
}

std::vector<StaffLines> staves_of_rows(const PagePrimitives& page, float width, float height, std::uint8_t lines,
                                       const StaffRows& found_rows, std::vector<StaffLines>* unmade) {
  std::vector<StaffLines> staves;
  const std::vector<Row>& rows = found_rows.rows;
  const std::vector<Row>& kept = found_rows.kept;
  const float min_gap = found_rows.min_gap;
  auto gap_fits = [&](float d) { return d >= min_gap && d <= kMaxGap; };
  const std::size_t n = kept.size();
  std::size_t o = 0;
  std::vector<float> lefts;      // of the rows tried as a staff, kept from try to try
  std::vector<std::size_t> run;  // the rows tried as a staff's lines, top down
  while (o < n) {
    run.assign(1, o);
    float extra = 0;
    bool spacing_break = false;
    // The edges of a flat beam drawn along the top line make shorter rows
    // just beside it: the second line is looked for past them.
    std::size_t second = o + 1;
    while (second + 1 < n && kept[second].y - kept[o].y < min_gap && kept[second].covered < kept[o].covered) ++second;
    // So is a flat beam drawn between the top line and the second, its edge
    // a row of its own shorter than the top line: a row that the rows below
    // do not go on from at its gap is passed over for one they do.
    const auto goes_on = [&](std::size_t k) {
      const float d = kept[k].y - kept[o].y;
      if (!gap_fits(d)) return false;
      for (std::size_t j = k + 1; j < n && kept[j].y - kept[k].y <= 1.15f * d; ++j)
        if (std::fabs(kept[j].y - kept[k].y - d) <= 0.15f * d) return true;
      return false;
    };
    // Shorter as drawn: the edges of a thin filled box (a lyric's extender
    // between two staves) lie over one another, and their sum would make the
    // box's row longer than the staff line under it.
    if (second + 1 < n && drawn_length(kept[second]) < drawn_length(kept[o]) && !goes_on(second)) {
      for (std::size_t k = second + 1; k < n && kept[k].y - kept[o].y <= kMaxGap; ++k)
        if (goes_on(k)) {
          second = k;
          break;
        }
    }
    if (second < n) {
      const Row& a = kept[o];
      const Row& b = kept[second];
      const float d = b.y - a.y;
      if (a.xmax > b.xmin && b.xmax > a.xmin && gap_fits(d)) {
        run.push_back(second);
        extra = 2 * d;
        const auto on_spacing = [&](float gap) { return std::fabs(gap - d) <= 0.15f * d; };
        for (std::size_t k = second + 1; k < n; ++k) {
          const Row& r = kept[k];
          const float last = kept[run.back()].y;
          const float gap = r.y - last;
          // A flat beam drawn as lines along a staff line makes rows between
          // the staff's lines: a row off their spacing, shorter than each of
          // them, is passed over when a row further down resumes it.
          const bool shorter = std::all_of(run.begin(), run.end(),
                                           [&](std::size_t i) { return r.covered < kept[i].covered; });
          if (shorter && !on_spacing(gap) && gap < 1.15f * d) {
            bool resumed = false;
            for (std::size_t j = k + 1; j < n && kept[j].y - last < 1.15f * d && !resumed; ++j)
              resumed = on_spacing(kept[j].y - last);
            if (resumed) continue;
          }
          const bool overlap = a.xmax > r.xmin && r.xmax > a.xmin && gap_fits(gap);
          if (!overlap) break;
          if (!on_spacing(gap)) {
            spacing_break = true;
            break;
          }
          run.push_back(k);
        }
      }
    }
    float longest = 0;
    lefts.clear();
    for (std::size_t k : run) {
      // A beam's edge laid along a line adds to its row's length: the
      // longest line is measured no longer than its row reaches.
      longest = std::max(longest, std::min(kept[k].covered, kept[k].xmax - kept[k].xmin));
      lefts.push_back(kept[k].xmin);
    }
    base::sort_floats_total(lefts);
    const float least = 0.6f * longest;
    const float left_limit = extra + lefts[lefts.size() / 2];
    auto trimmed = [&](std::size_t k) { return kept[k].covered < least || kept[k].xmin > left_limit; };
    std::size_t front = 0;
    while (front + 1 < run.size() && trimmed(run[front])) ++front;
    std::size_t back = run.size() - 1;
    while (back > front && trimmed(run[back])) --back;
    const std::size_t e = run.back();
    if (unmade && back - front + 1 != lines && back - front + 1 >= 3) {
      const Row& first = kept[run[front]];
      const Row& last = kept[run[back]];
      unmade->push_back({first.y, last.y, std::max(first.xmin, last.xmin), std::min(first.xmax, last.xmax),
                         (last.y - first.y) / static_cast<float>(back - front),
                         static_cast<std::uint8_t>(std::min<std::size_t>(back - front + 1, 255))});
    }
    if (back - front + 1 == lines) {
      StaffLines s;
      s.top = kept[run[front]].y;
      s.bottom = kept[run[back]].y;
      s.x0 = kept[run[front]].xmin;
      s.x1 = kept[run[front]].xmax;
      for (std::size_t k = front; k <= back; ++k) {
        s.x0 = std::max(s.x0, kept[run[k]].xmin);
        s.x1 = std::min(s.x1, kept[run[k]].xmax);
      }
      s.space = (s.bottom - s.top) / static_cast<float>(lines - 1);
      s.lines = lines;
      staves.push_back(s);
      o = e + 1;
    } else if (spacing_break && front > 0 && run[front] < e) {
      // The run broke inside a staff that rows trimmed off its top (ledger
      // lines over it) opened: those rows, shorter than the edges of flat
      // beams laid along its middle line, kept the edges from being passed
      // over. It is tried again from its first row kept as a line, so that
      // the staff's upper lines are not left behind.
      o = run[front];
    } else {
      o = (e > o && spacing_break) ? e : e + 1;
    }
  }

  add_short_staves(page, width, height, lines, rows, staves);

  // Small-spaced rows beside normal staves are cue-size fragments, unless
  // they are a staff set smaller in the system: one that starts and ends
  // where a normal staff does, joined to it by the system's start bar or
  // bracket.
  float widest = 0;
  for (const StaffLines& s : staves) widest = std::max(widest, s.space);
  const auto normal = [&](const StaffLines& s) { return s.space >= 2.5f || s.space * 1.4f > widest; };
  const auto joined = [&](const StaffLines& a, const StaffLines& b, float x, float y_from, float y_to) {
    const StaffLines& upper = a.top < b.top ? a : b;
    const StaffLines& lower = a.top < b.top ? b : a;
    return x <= b.x0 + 1 && x >= b.x0 - 4 * b.space && std::min(y_from, y_to) <= upper.bottom &&
           std::max(y_from, y_to) >= lower.top;
  };
  const auto in_system = [&](const StaffLines& s) {
    return std::any_of(staves.begin(), staves.end(), [&](const StaffLines& big) {
      if (!normal(big) || std::fabs(big.x0 - s.x0) > 1 || std::fabs(big.x1 - s.x1) > 1) return false;
      return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(),
                         [&](const VerticalLine& v) {
                           return joined(s, big, v.x * width, v.y_from * height, v.y_to * height);
                         }) ||
             std::any_of(page.thick_vertical_lines.begin(), page.thick_vertical_lines.end(),
                         [&](const ThickVerticalLine& v) {
                           return joined(s, big, v.x * width, v.y_from * height, v.y_to * height);
                         });
    });
  };
  std::vector<std::uint8_t> dropped(staves.size());
  for (std::size_t i = 0; i < staves.size(); ++i) dropped[i] = !normal(staves[i]) && !in_system(staves[i]);
  std::size_t k = 0;
  std::erase_if(staves, [&](const StaffLines&) { return dropped[k++] != 0; });
  if (unmade) {
    // A run tried again from a later row may be cut from one that was made
    // a staff: only the runs clear of every staff, each once, are kept.
    std::erase_if(*unmade, [&](const StaffLines& u) {
      return std::any_of(staves.begin(), staves.end(),
                         [&](const StaffLines& s) { return s.top - s.space < u.bottom && u.top < s.bottom + s.space; });
    });
    std::vector<StaffLines> once;
    for (const StaffLines& u : *unmade) {
      const auto same = std::find_if(once.begin(), once.end(), [&](const StaffLines& kept_run) {
        return kept_run.top <= u.bottom && u.top <= kept_run.bottom;
      });
      if (same == once.end()) once.push_back(u);
      else if (u.lines > same->lines) *same = u;
    }
    *unmade = std::move(once);
  }
  return staves;
}

}  // namespace

std::vector<StaffLines> find_staves(const PagePrimitives& page, float width, float height, std::uint8_t lines,
                                    std::vector<StaffLines>* unmade) {
  if (lines < 2) return {};
  return staves_of_rows(page, width, height, lines, staff_rows(page, width, height), unmade);
}

StavesAndTablature find_staves_and_tablature(const PagePrimitives& page, float width, float height) {
  StavesAndTablature out;
  const StaffRows rows = staff_rows(page, width, height);
  out.staves = staves_of_rows(page, width, height, 5, rows, &out.unmade);
  out.tab_staves = staves_of_rows(page, width, height, 6, rows, nullptr);
  return out;
}

std::vector<StaffLines> lost_staves(std::span<const StaffLines> unmade, std::span<const StaffLines> staves,
                                    std::span<const StaffLines> tab_staves) {
  std::vector<StaffLines> out;
  const auto clear_of = [](std::span<const StaffLines> list, const StaffLines& u) {
    return std::none_of(list.begin(), list.end(), [&](const StaffLines& s) {
      const float margin = std::max(s.space, u.space);
      return s.top - margin < u.bottom && u.top < s.bottom + margin;
    });
  };
  bool any_staff = false;
  for (const StaffLines& s : staves) any_staff = any_staff || s.lines == 5;
  for (const StaffLines& u : unmade) {
    if (!clear_of(staves, u) || !clear_of(tab_staves, u)) continue;
    const bool like_a_staff = std::any_of(staves.begin(), staves.end(), [&](const StaffLines& s) {
      return s.lines == 5 && std::fabs(s.space - u.space) <= 0.15f * s.space && u.x1 - u.x0 >= 0.5f * (s.x1 - s.x0);
    });
    if (like_a_staff || (!any_staff && u.lines >= 4)) out.push_back(u);
  }
  return out;
}

}  // namespace tolvarine::score_reader
