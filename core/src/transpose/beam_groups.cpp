// Beamed stems joined into groups through the printed beams they reach; a
// group whose heads moved too far for its printed beams moves them by the
// heads' average move. Slurs and ties on moved heads move with them.

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "tolvarine/base/total_order.hpp"
#include "tolvarine/core/score_map/detection/page.hpp"
#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {

using base::total_less;
namespace {

namespace sr = score_reader;

// Joins stems that meet a common printed beam into groups, then settles one vertical shift per
// group: zero while the printed beams still suit the moved heads, otherwise the average head move.
// The beams and stems of a group share that shift, so they stay attached. Slurs and ties are
// handled separately, from the note marks already in the overlay when move_curves runs. Results
// are appended to the overlay, and printed stem lines are also cut out of the context's segment
// pools. Smaller y is higher on the page, and horizontal distances given in staff spaces are
// divided by the aspect.
bool corner_less(base::Point a, base::Point b) {
  if (a.x != b.x) return total_less(a.x, b.x);
  return total_less(a.y, b.y);
}

// Sorting by x first puts the left end's corners in slots 0 and 1 and the right end's in 2 and 3.
// Within a pair the order may still follow x, so callers compare the y values again.
std::array<base::Point, 4> ordered_corners(const sr::FracQuad& q) {
  std::array<base::Point, 4> c = q.p;
  std::stable_sort(c.begin(), c.end(), corner_less);
  return c;
}

// Whether a stem's range, widened by 0.3 space, meets the beam at its x.
bool stem_meets(const BeamMember& m, const sr::FracQuad& quad) {
  const auto c = ordered_corners(quad);
  const float left = (c[0].x + c[1].x) / 2, right = (c[2].x + c[3].x) / 2;
  const float x = m.stem.x;
  if (x < left || x > right) return false;
  // The position along the beam sets its height at the stem: left 0.2, right 0.6 and x 0.3 give t
  // = 0.25. A beam with almost no width takes the middle instead of dividing by zero.
  const float t = std::fabs(right - left) < 0.000001f ? 0.5f : (x - left) / (right - left);
  const float upper_l = std::min(c[0].y, c[1].y), lower_l = std::max(c[0].y, c[1].y);
  const float upper_r = std::min(c[2].y, c[3].y), lower_r = std::max(c[2].y, c[3].y);
  const float upper = upper_l + t * (upper_r - upper_l), lower = lower_l + t * (lower_r - lower_l);
  return m.stem.y1 + 0.3f * m.s >= upper && m.stem.y0 - 0.3f * m.s <= lower;
}

// The distance from the beam end to the farthest head, printed and moved.
std::pair<float, float> stem_lengths(const BeamMember& m) {
  // Reads the first note unconditionally, so the caller must skip members without notes.
  float old_far = m.notes[0].y, new_far = m.notes[0].y + m.notes[0].move;
  for (const AttachedNote& n : m.notes) {
    // The farthest head can change with the move. On an up stem, heads at 0.50 (move 0) and 0.48
    // (move 0.04) give 0.50 printed but 0.52 moved.
    old_far = m.stem.up ? std::max(old_far, n.y) : std::min(old_far, n.y);
    new_far = m.stem.up ? std::max(new_far, n.y + n.move) : std::min(new_far, n.y + n.move);
  }
  return {std::fabs(old_far - m.stem.end()), std::fabs(new_far - m.stem.end())};
}

// Halves the path while climbing to the root: with links 0 to 1 to 2 to 3, a lookup of 0 relinks 0
// to 2 and returns 3.
std::size_t find(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

}  // namespace

void draw_beam_groups(RenderContext& ctx) {
  auto& members = ctx.beam_members;
  const auto& beams = ctx.geometry.symbol_positions.beam_quads;
  TransposedOverlay& o = ctx.overlay;
  std::vector<std::vector<std::size_t>> touches(members.size());
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t b = 0; b < beams.size(); ++b)
      if (!members[i].notes.empty() && stem_meets(members[i], beams[b])) touches[i].push_back(b);

  std::vector<std::size_t> parent(members.size());
  std::iota(parent.begin(), parent.end(), 0);
  // Sharing is transitive: if stem 0 meets beam 4, stem 1 beams 4 and 5, and stem 2 beam 5, all
  // three end in one group. A stem that meets no beam stays alone.
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = i + 1; j < members.size(); ++j) {
      const bool shared = std::any_of(touches[i].begin(), touches[i].end(), [&](std::size_t b) {
        return std::find(touches[j].begin(), touches[j].end(), b) != touches[j].end();
      });
      if (shared) parent[find(parent, i)] = find(parent, j);
    }

  std::vector<bool> visited(members.size(), false);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (visited[i]) continue;
    const std::size_t root = find(parent, i);
    std::vector<std::size_t> group;
    // Starting at i loses nothing, because a group with an earlier member was collected at that
    // member.
    for (std::size_t k = i; k < members.size(); ++k)
      if (!visited[k] && find(parent, k) == root) {
        group.push_back(k);
        visited[k] = true;
      }
    bool fails = false;
    for (std::size_t k : group) {
      const BeamMember& m = members[k];
      if (m.notes.empty()) continue;
      const auto [old_len, new_len] = stem_lengths(m);
      // With s = 0.01, g = 1 and a printed length of 0.035, the stem fails above 0.06 or below
      // 0.0175. A stem printed at 0.02 fails only below 0.014, so one that was already short is
      // not rejected for that alone.
      if (new_len > old_len + 2.5f * m.s || new_len < std::min(1.75f * m.s * m.g, old_len - 0.6f * m.s)) {
        fails = true;
        break;
      }
    }
    float d = 0;
    std::vector<std::size_t> polygons;
    for (std::size_t k : group) polygons.insert(polygons.end(), touches[k].begin(), touches[k].end());
    // A beam is listed once per stem that meets it; sorting brings the repeats together for
    // unique, so each beam is erased and drawn once.
    std::sort(polygons.begin(), polygons.end());
    polygons.erase(std::unique(polygons.begin(), polygons.end()), polygons.end());
    if (fails && !polygons.empty()) {
      float sum = 0;
      std::size_t count = 0;
      for (std::size_t k : group)
        for (const AttachedNote& n : members[k].notes) sum += n.move, ++count;
      // The average counts heads, not stems, so a three-note chord weighs three times a single
      // note. Opposite moves can cancel to zero, and then the printed beams stay.
      d = count ? sum / static_cast<float>(count) : 0;
      if (d != 0) {
        const float s = members[group[0]].s, a = members[group[0]].a;
        for (std::size_t b : polygons) {
          const auto c = ordered_corners(beams[b]);
          const auto [lu, ll] = c[0].y <= c[1].y ? std::pair{c[0], c[1]} : std::pair{c[1], c[0]};
          const auto [ru, rl] = c[2].y <= c[3].y ? std::pair{c[2], c[3]} : std::pair{c[3], c[2]};
          const float dx = 0.12f * s / a, dy = 0.12f * s;
          const OverlayQuad erase{{base::Point{lu.x - dx, lu.y - dy},
                                   {ru.x + dx, ru.y - dy},
                                   {rl.x + dx, rl.y + dy},
                                   {ll.x - dx, ll.y + dy}}};
          // Only y changes, so the beam keeps its slope and thickness.
          const OverlayQuad moved{{base::Point{lu.x, lu.y + d}, {ru.x, ru.y + d}, {rl.x, rl.y + d}, {ll.x, ll.y + d}}};
          o.erase_quads.push_back(erase);
          o.beam_quads.push_back(moved);
        }
        for (std::size_t k : group) {
          const BeamMember& m = members[k];
          const float half = 0.2f * m.s / m.a;
          o.whiteouts.push_back({m.stem.x - half, m.stem.y0, m.stem.x + half, m.stem.y1});
          for (auto& pool : ctx.pools) {
            std::vector<sr::PageSegment> next;
            for (const sr::PageSegment& seg : pool) {
              const bool upright = std::fabs(seg.x0 - seg.x1) < 1e-6f && std::fabs(seg.x0 - m.stem.x) <= half;
              const float top = std::min(seg.y0, seg.y1), bottom = std::max(seg.y0, seg.y1);
              // Keeps what lies outside the stem's range: a line from 0.25 to 0.45 over a stem
              // from 0.30 to 0.40 leaves 0.25 to 0.30 and 0.40 to 0.45.
              if (!upright || bottom < m.stem.y0 || top > m.stem.y1) {
                next.push_back(seg);
                continue;
              }
              if (top < m.stem.y0) next.push_back({seg.x0, top, seg.x1, m.stem.y0});
              if (bottom > m.stem.y1) next.push_back({seg.x0, m.stem.y1, seg.x1, bottom});
            }
            pool = std::move(next);
          }
        }
      }
    }
    // Runs for groups with unmoved beams too, with d = 0.
    for (std::size_t k : group) {
      const BeamMember& m = members[k];
      draw_note_stem(o, m.stem, m.notes, m.s, m.a, m.g, stem_width(ctx.geometry, m.s), d);
    }
  }
}

void move_curves(RenderContext& ctx) {
  const auto& page = ctx.page;
  if (page.staves.empty()) return;
  const float s = staff_space(page.staves[0]);
  const float a = ctx.aspect;
  TransposedOverlay& o = ctx.overlay;
  const std::vector<NoteMark> marks = o.note_marks;
  // Takes the nearest mark within 1.5 spaces on both axes. An empty result means no head was
  // found, which differs from a zero move.
  auto find_moved_head = [&](base::Point p) -> std::optional<float> {
    const NoteMark* best = nullptr;
    float best_d = 0;
    for (const NoteMark& m : marks) {
      const float dx = std::fabs(m.x - p.x) * a, dy = std::fabs(m.y - p.y);
      if (dx >= 1.5f * s || dy >= 1.5f * s) continue;
      const float dist = std::hypot(dx, dy);
      if (!best || dist < best_d) best = &m, best_d = dist;
    }
    if (!best) return std::nullopt;
    return best->new_y - best->y;
  };
  auto at_staff_end = [&](base::Point p) {
    return std::any_of(page.staves.begin(), page.staves.end(), [&](const sr::Staff& st) {
      return std::fabs(p.x - st.x0) < 3 * s / a || std::fabs(p.x - st.x1) < 3 * s / a;
    });
  };
  for (const PageCurve& curve : ctx.geometry.curves) {
    const auto& samples = curve.samples;
    if (samples.size() < 2) continue;
    const base::Point start = curve.start(), end = curve.end();
    auto m0 = find_moved_head(start), m1 = find_moved_head(end);
    // A curve that stops at a staff's edge may have a head at one end only, so the open end
    // borrows the other end's move.
    if (m0 && !m1 && at_staff_end(end)) m1 = m0;
    if (m1 && !m0 && at_staff_end(start)) m0 = m1;
    if (!m0 || !m1 || (*m0 == 0 && *m1 == 0)) continue;
    auto move_at = [&](float x) {
      // Moves of 0.01 and 0.03 give 0.02 halfway; samples beyond the ends keep the end's move.
      const float t = std::clamp((x - start.x) / std::max(end.x - start.x, 0.000001f), 0.0f, 1.0f);
      return *m0 + t * (*m1 - *m0);
    };
    std::vector<base::Point> outline;
    for (const auto& smp : samples) outline.push_back({smp.x, smp.y_top + move_at(smp.x)});
    // Going back along the bottom edge closes the outline without crossing itself.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it)
      outline.push_back({it->x, it->y_bottom + move_at(it->x)});
    o.curves.push_back(std::move(outline));
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
      const float x0 = samples[k].x - (k == 0 ? 0.2f : 0.05f) * s / a;
      const float x1 = samples[k + 1].x + (k + 2 == samples.size() ? 0.2f : 0.05f) * s / a;
      float top = samples[k].y_top, bottom = samples[k].y_bottom;
      // Neighbouring samples widen the box to cover the bend: with six samples, k = 2 looks at 1
      // to 4.
      for (std::size_t q = k == 0 ? 0 : k - 1; q <= std::min(k + 2, samples.size() - 1); ++q) {
        top = std::min(top, samples[q].y_top);
        bottom = std::max(bottom, samples[q].y_bottom);
      }
      top -= 0.15f * s;
      bottom += 0.15f * s;
      o.erase_quads.push_back({{base::Point{x0, top}, {x1, top}, {x1, bottom}, {x0, bottom}}});
    }
  }
}

}  // namespace tolvarine::core::transpose
