/*
 * Reduces a PDF page to strokes, boxes and text runs in page fractions, and finds staves and
 * systems among them. Horizontal strokes are joined into rules, evenly spaced rules become staves,
 * and vertical rules that bridge neighbouring staves tie them into systems. Most distances are
 * given in points and divided by the page size, so the size must travel with the page. The
 * grouping compares only neighbours and therefore needs the staves sorted from the top, as
 * detect_staves returns them.
 */
#include "tolvarine/core/score_map/detection/page.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::core {

using base::total_less;
namespace {

// Maps a float to an integer whose order is a total order. The bit pattern of a negative float
// grows as its value falls, so its lower 31 bits are flipped. That puts -0 just below 0 and gives
// a NaN a fixed place, which a sort over pairs needs.
std::int32_t total_key(float v) noexcept {
  const auto bits = std::bit_cast<std::int32_t>(v);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

DetectionBox box_of(const base::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Lengths in points as page fractions, the page taken at least 1 point each way.
struct PageUnits {
  float w, h;
  explicit PageUnits(const DetectionPage& page)
      : w(std::max(page.page_size.first, 1.0f)), h(std::max(page.page_size.second, 1.0f)) {}
};

// A horizontal line after its strokes were joined. Its y is that of the leftmost stroke in it.
struct Rule {
  float y, x0, x1;
};

std::vector<Rule> horizontal_rules(const DetectionPage& page, PageUnits u) {
  std::vector<HorizontalSegment> segs;
  for (const auto& s : page.horizontal_segments)
    if (s.x1 > s.x0) segs.push_back(s);
  std::stable_sort(segs.begin(), segs.end(), [](const auto& a, const auto& b) { return total_less(a.y, b.y); });
  std::vector<Rule> rules;
  for (std::size_t i = 0; i < segs.size();) {
    // Strokes within 0.35 points of the group's first one count as one height. The distance is
    // taken from that first stroke, not from the previous one, so a row of slightly sinking
    // strokes cannot stretch the group without end.
    std::size_t j = i + 1;
    while (j < segs.size() && segs[j].y - segs[i].y <= 0.35f / u.h) ++j;
    std::vector<HorizontalSegment> run(segs.begin() + static_cast<std::ptrdiff_t>(i),
                                       segs.begin() + static_cast<std::ptrdiff_t>(j));
    std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return total_less(a.x0, b.x0); });
    Rule cur{run[0].y, run[0].x0, run[0].x1};
    for (std::size_t k = 1; k < run.size(); ++k) {
      // Gaps of up to 3 points are bridged, which on a page 600 points wide is 0.005. The larger
      // right end is kept because a stroke may lie wholly inside the one before.
      if (run[k].x0 <= cur.x1 + 3.0f / u.w) {
        cur.x1 = std::max(cur.x1, run[k].x1);
      } else {
        rules.push_back(cur);
        cur = {run[k].y, run[k].x0, run[k].x1};
      }
    }
    rules.push_back(cur);
    i = j;
  }
  // The rules of one group were added from left to right, each with its own y, so the order by
  // height has to be restored. The chain search depends on it.
  std::stable_sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) {
    return std::pair(total_key(a.y), total_key(a.x0)) < std::pair(total_key(b.y), total_key(b.x0));
  });
  // The length test comes after the joining, so a staff line drawn in many short strokes is not
  // lost.
  std::erase_if(rules, [](const Rule& r) { return r.x1 - r.x0 < 0.12f; });
  return rules;
}

// The shared part must be at least half of the shorter rule. Rules that lie apart give a negative
// overlap and fail.
bool overlap_enough(const Rule& a, const Rule& b) {
  const float overlap = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
  return overlap >= 0.5f * std::min(a.x1 - a.x0, b.x1 - b.x0);
}

// The longest chain of evenly spaced rules that starts at rules[l].
std::vector<std::size_t> best_chain(const std::vector<Rule>& rules, const std::vector<bool>& used, std::size_t l,
                                    float min_spacing, float max_spacing, bool& had_candidate) {
  // Each free rule at a fitting distance below is tried as the second line, and its distance sets
  // the spacing for the rest of the chain. With a spacing of 0.01 each further gap must lie
  // between 0.0085 and 0.0115. If nothing fits, the chain holds the starting rule alone.
  std::vector<std::size_t> best{l};
  // This is set as soon as a second line is found, even if the chain stays short, so that the
  // caller does not take the rule for a staff of one line.
  had_candidate = false;
  const Rule& L = rules[l];
  for (std::size_t m = l + 1; m < rules.size() && rules[m].y - L.y <= max_spacing; ++m) {
    if (used[m] || rules[m].y - L.y < min_spacing || !overlap_enough(rules[m], L)) continue;
    had_candidate = true;
    const float s = rules[m].y - L.y;
    std::vector<std::size_t> chain{l, m};
    for (std::size_t r = m + 1; r < rules.size(); ++r) {
      const Rule& p = rules[chain.back()];
      const float d = rules[r].y - p.y;
      // The rules are sorted by y, so every later one is even further away.
      if (d > 1.15f * s) break;
      if (used[r]) continue;
      if (std::fabs(d - s) <= 0.15f * s && overlap_enough(rules[r], p)) chain.push_back(r);
    }
    if (chain.size() > best.size()) best = std::move(chain);
    // Five lines settle it. Later candidates lie further down or level, and would only try the
    // same rules at a wider spacing.
    if (best.size() > 4) break;
  }
  return best;
}

// The chain must not be empty and must run from top to bottom. The staff takes the widest x range
// of its lines, so one broken line does not shorten it.
DetectedStaff staff_of(const std::vector<Rule>& rules, std::span<const std::size_t> chain, float spacing,
                       std::uint8_t lines) {
  DetectedStaff s{
      rules[chain.front()].y, rules[chain.back()].y, rules[chain.front()].x0, rules[chain.front()].x1, spacing, lines};
  for (std::size_t i : chain) s.x0 = std::min(s.x0, rules[i].x0), s.x1 = std::max(s.x1, rules[i].x1);
  return s;
}

struct VerticalRule {
  float x, top, bottom;
};

std::vector<VerticalRule> vertical_rules(const DetectionPage& page, PageUnits u) {
  std::vector<VerticalRule> segs;
  for (const auto& s : page.vertical_segments) segs.push_back({s.x, std::min(s.y0, s.y1), std::max(s.y0, s.y1)});
  std::stable_sort(segs.begin(), segs.end(), [](const VerticalRule& a, const VerticalRule& b) {
    return std::pair(total_key(a.x), total_key(a.top)) < std::pair(total_key(b.x), total_key(b.top));
  });
  std::vector<VerticalRule> rules;
  for (const VerticalRule& s : segs) {
    bool taken = false;
    // The walk back can stop at the first rule more than half a point to the left, because rules
    // are added in x order and a merge leaves x as it was. Pieces that overlap, or lie at most 1
    // point apart in height, become one rule.
    for (std::size_t k = rules.size(); k-- > 0 && s.x - rules[k].x <= 0.5f / u.w;) {
      VerticalRule& r = rules[k];
      if (s.top <= r.bottom + 1.0f / u.h && s.bottom >= r.top - 1.0f / u.h) {
        r.top = std::min(r.top, s.top);
        r.bottom = std::max(r.bottom, s.bottom);
        taken = true;
        break;
      }
    }
    if (!taken) rules.push_back(s);
  }
  return rules;
}

// Tells whether one vertical rule spans the gap between the upper staff p and the lower staff c,
// with a tolerance of half a staff spacing. It may stand a little further out on the left than on
// the right.
bool connected(const std::vector<VerticalRule>& rules, const DetectedStaff& p, const DetectedStaff& c, PageUnits u) {
  const float h = 0.5f * std::fmax(std::fmax(p.spacing, c.spacing), 1.0f / u.h);
  return std::any_of(rules.begin(), rules.end(), [&](const VerticalRule& r) {
    return r.x >= std::min(p.x0, c.x0) - 0.03f && r.x <= std::max(p.x1, c.x1) + 0.005f && r.top <= p.bottom + h &&
           r.bottom >= c.top - h;
  });
}

// Frames drawn as four ruled lines (LilyPond's boxed marks): two horizontal
// lines of one x range 5 to 40 points apart, joined at both ends by vertical
// lines across the gap.
std::vector<DetectionBox> ruled_frames(const score_reader::PagePrimitives& page) {
  const float w = std::max(page.page_size[0], 1.0f), h = std::max(page.page_size[1], 1.0f);
  const float tx = 1.0f / w, ty = 1.0f / h;
  std::vector<score_reader::HorizontalLine> lines;
  for (const auto& l : page.horizontal_lines)
    if (l.x_to - l.x_from >= 5 * tx && l.x_to - l.x_from <= 80 * tx) lines.push_back(l);
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return total_less(a.y, b.y); });
  // One vertical line has to cover the whole height to within a point; two halves that meet in the
  // middle do not count.
  const auto side = [&](float x, float top, float bottom) {
    return std::any_of(page.vertical_lines.begin(), page.vertical_lines.end(), [&](const auto& v) {
      const float a = std::min(v.y_from, v.y_to), b = std::max(v.y_from, v.y_to);
      return std::fabs(v.x - x) <= tx && a <= top + ty && b >= bottom - ty;
    });
  };
  std::vector<DetectionBox> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& upper = lines[i];
    for (std::size_t j = i + 1; j < lines.size() && lines[j].y - upper.y <= 40 * ty; ++j) {
      const auto& lower = lines[j];
      if (lower.y - upper.y < 5 * ty || std::fabs(lower.x_from - upper.x_from) > tx ||
          std::fabs(lower.x_to - upper.x_to) > tx)
        continue;
      if (side(upper.x_from, upper.y, lower.y) && side(upper.x_to, upper.y, lower.y)) {
        out.push_back({std::min(upper.x_from, lower.x_from), upper.y, std::max(upper.x_to, lower.x_to), lower.y});
        // The lines are sorted by y, so the first fit is the nearest one, and an upper line gives
        // at most one frame.
        break;
      }
    }
  }
  return out;
}

}  // namespace

// For an even count this is the upper of the two middle values: 1, 2, 3 and 4 give 3.
std::optional<float> median_value(std::vector<float> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end(), [](float a, float b) { return base::total_less(a, b); });
  return values[values.size() / 2];
}

DetectionPage detection_page_of(const score_reader::PagePrimitives& page) {
  DetectionPage out;
  for (const auto& l : page.horizontal_lines) out.horizontal_segments.push_back({l.y, l.x_from, l.x_to});
  for (const auto& l : page.vertical_lines) out.vertical_segments.push_back({l.x, l.y_from, l.y_to});
  for (const auto& r : page.tall_curved_shapes) out.shape_boxes.push_back(box_of(r));
  for (const auto& r : page.medium_shapes) out.frame_boxes.push_back(box_of(r));
  for (const auto& b : ruled_frames(page)) out.frame_boxes.push_back(b);
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    const auto& t = page.texts[i];
    // The list of italic values may be shorter than the list of texts; a run past its end gets 0.
    const std::uint32_t italic = i < page.text_italic.size() ? page.text_italic[i] : 0;
    out.text_runs.push_back({t.text, box_of(t.box), t.size, italic});
  }
  out.page_size = {page.page_size[0], page.page_size[1]};
  return out;
}

Result<DetectionPage, score_reader::PageReadError> read_detection_page(const score_reader::PdfScore& score,
                                                                       std::size_t page_index) {
  auto page = score_reader::read_pdf_page(score, page_index);
  if (!page) return unexpected(std::move(page).error());
  return detection_page_of(*page);
}

DetectionPage clean_detection_page(const DetectionPage& page) {
  DetectionPage out;
  out.page_size = page.page_size;
  for (auto s : page.horizontal_segments) {
    // The test is written as a negated range so that a NaN is dropped as well.
    if (!(s.y >= 0 && s.y <= 1)) continue;
    s.x0 = std::max(s.x0, 0.0f), s.x1 = std::min(s.x1, 1.0f);
    if (s.x1 > s.x0) out.horizontal_segments.push_back(s);
  }
  for (auto s : page.vertical_segments) {
    if (!(s.x >= 0 && s.x <= 1)) continue;
    // The start is the smaller end, whichever way the stroke was drawn.
    float a = std::min(s.y0, s.y1), b = std::max(s.y0, s.y1);
    if (std::isnan(s.y0) || std::isnan(s.y1)) continue;
    a = std::max(a, 0.0f), b = std::min(b, 1.0f);
    if (b > a) out.vertical_segments.push_back({s.x, a, b});
  }
  // Boxes are kept whole if they overlap the page and are not cut to it; one that merely touches
  // the edge is dropped.
  const auto on_page = [](const DetectionBox& b) { return b.x0 < 1 && b.y0 < 1 && b.x1 > 0 && b.y1 > 0; };
  std::copy_if(page.shape_boxes.begin(), page.shape_boxes.end(), std::back_inserter(out.shape_boxes), on_page);
  std::copy_if(page.frame_boxes.begin(), page.frame_boxes.end(), std::back_inserter(out.frame_boxes), on_page);
  out.text_runs = page.text_runs;
  return out;
}

std::vector<DetectedStaff> detect_staves(const DetectionPage& page) {
  const PageUnits u(page);
  const std::vector<Rule> rules = horizontal_rules(page, u);
  const float min_spacing = 1.5f / u.h, max_spacing = 14.0f / u.h;
  std::vector<bool> used(rules.size(), false);
  std::vector<DetectedStaff> staves;
  std::vector<Rule> singles;
  for (std::size_t l = 0; l < rules.size(); ++l) {
    if (used[l]) continue;
    bool had_candidate = false;
    const std::vector<std::size_t> chain = best_chain(rules, used, l, min_spacing, max_spacing, had_candidate);
    // A chain that is too short spends only its first rule, so the others can still start or join
    // another chain.
    used[l] = true;
    if (chain.size() > 4)
      for (std::size_t i : chain) used[i] = true;
    // Six rules are one staff of six lines with five gaps. Longer chains are cut into fives, so
    // ten rules give two staves.
    if (chain.size() == 6) {
      staves.push_back(staff_of(rules, chain, (rules[chain[5]].y - rules[chain[0]].y) / 5, 6));
    } else if (chain.size() >= 5) {
      for (std::size_t g = 0; g + 5 <= chain.size(); g += 5) {
        const std::span<const std::size_t> five(chain.data() + g, 5);
        staves.push_back(staff_of(rules, five, (rules[five[4]].y - rules[five[0]].y) * 0.25f, 5));
      }
    } else if (!had_candidate) {
      singles.push_back(rules[l]);
    }
  }
  std::vector<float> spacings;
  for (const auto& s : staves) spacings.push_back(s.spacing);
  // A staff of one line has no spacing of its own and borrows the median of the others, or 6
  // points if there are none.
  const float reference = median_value(spacings).value_or(6.0f / u.h);
  // The count is fixed before single lines are added, so the zone test compares each only with
  // staves built from chains.
  const std::size_t real = staves.size();
  for (const Rule& r : singles) {
    const bool in_zone = std::any_of(
        staves.begin(), staves.begin() + static_cast<std::ptrdiff_t>(real), [&](const DetectedStaff& s) {
          // With a staff from 0.20 to 0.24 and a spacing of 0.01, a single rule that overlaps it
          // sideways is refused between 0.185 and 0.255.
          return r.y > s.top - 1.5f * s.spacing && r.y < s.bottom + 1.5f * s.spacing && r.x1 > s.x0 && r.x0 < s.x1;
        });
    if (!in_zone) staves.push_back({r.y, r.y, r.x0, r.x1, reference, 1});
  }
  std::stable_sort(staves.begin(), staves.end(),
                   [](const DetectedStaff& a, const DetectedStaff& b) { return total_less(a.top, b.top); });
  return staves;
}

std::vector<StaffSystem> group_staves_into_systems(const DetectionPage& page, std::span<const DetectedStaff> staves) {
  const PageUnits u(page);
  const std::vector<VerticalRule> rules = vertical_rules(page, u);
  std::vector<StaffSystem> systems;
  for (std::size_t i = 0; i < staves.size(); ++i) {
    // The first staff always opens a system, so back() is valid from the second staff on.
    if (i > 0 && connected(rules, staves[i - 1], staves[i], u)) systems.back().push_back(staves[i]);
    else systems.push_back({staves[i]});
  }
  std::vector<StaffSystem> kept;
  for (StaffSystem& system : systems) {
    std::vector<float> x0s, x1s;
    for (const auto& s : system)
      if (s.lines >= 2) x0s.push_back(s.x0), x1s.push_back(s.x1);
    // A system made of one-line staves alone is dropped, since nothing confirms that these rules
    // are staves.
    if (x0s.empty()) continue;
    const float mx0 = *median_value(x0s), mx1 = *median_value(x1s);
    // A one-line staff stays only if both its ends lie within 0.02 of the medians of the fuller
    // staves. Those are never removed here, so a kept system is not empty.
    std::erase_if(system, [&](const DetectedStaff& s) {
      return s.lines < 2 && !(std::fabs(s.x0 - mx0) <= 0.02f && std::fabs(s.x1 - mx1) <= 0.02f);
    });
    kept.push_back(std::move(system));
  }
  return kept;
}

}  // namespace tolvarine::core
