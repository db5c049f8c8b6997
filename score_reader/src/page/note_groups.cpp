/*
 * Works out what to erase from a page to remove one note group: boxes to blank, and the line
 * segments that stay. Heads outside the group are gathered first, and they decide how much of a
 * shared stem, ledger line or dot must survive. Stems are handled first, then ledger lines, both
 * rewriting the same list of kept segments; dots only add boxes.
 */
#include "tolvarine/score_reader/page/note_groups.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "page/note_group_geometry.hpp"
#include "pdf/beam_edges.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {
namespace {

bool vertical(const PageSegment& s) { return s.x0 == s.x1; }

// Holds references to its inputs, so it must not outlive them, and serves a single run, which
// moves the result out. Horizontal distances are measured in spw_ and vertical ones in sp_,
// because the two axes have different scales.
class NoteGroup {
 public:
  NoteGroup(const PageSymbolLists& lists, const NoteFrame& note, const std::vector<FracPoint>& group)
      : lists_(lists), note_(note), group_(group), sp_(note.space), spw_(note.space / note.aspect) {
    for (const FracPoint& h : lists.heads) {
      // The note's own head is matched by position as well, so the group need not list it.
      const bool own = near(h, {note.x, note.y}) ||
                       std::any_of(group.begin(), group.end(), [&](const FracPoint& g) { return near(h, g); });
      if (!own) foreign_.push_back(h);
    }
  }

  NoteGroupMarks run(const std::vector<PageSegment>& segments) {
    out_.kept_segments = segments;
    // Clusters come from the segments as given, not from the kept list that stem() trims along the
    // way.
    for (const StemCluster& s : stem_clusters(segments)) stem(s);
    ledger_lines();
    dots();
    return std::move(out_);
  }

 private:
  bool near(const FracPoint& h, const FracPoint& p) const {
    return std::fabs(h.y - p.y) < 0.25f * sp_ && std::fabs(h.x - p.x) < spw_;
  }

  std::vector<StemCluster> stem_clusters(const std::vector<PageSegment>& segments) const {
    std::vector<PageSegment> candidates = side_vertical_lines(segments, note_.bar_x0, note_.bar_x1, spw_, note_.x,
                                                              spw_);
    // Puts the smaller y first, which the overlap test and the cluster's top and bottom rely on.
    for (PageSegment& c : candidates) c = {c.x0, std::min(c.y0, c.y1), c.x1, std::max(c.y0, c.y1)};
    // The join test below takes a signed x difference, so candidates must come in rising x; one
    // far to the left would otherwise give a negative gap and join.
    base::sort_stable(candidates.begin(), candidates.end(), [](const PageSegment& a, const PageSegment& b) {
      if (base::total_less(a.x0, b.x0)) return true;
      if (base::total_less(b.x0, a.x0)) return false;
      return base::total_less(a.y0, b.y0);
    });
    std::vector<StemCluster> clusters;
    for (const PageSegment& c : candidates) {
      auto joined = std::find_if(clusters.begin(), clusters.end(), [&](const StemCluster& k) {
        // The gap is taken from the cluster's right edge, so strokes can chain: with spw_ = 10,
        // lines at 100, 101.5 and 103 form one cluster though its ends are 3 apart.
        return c.x0 - k.x_hi < 0.2f * spw_ && c.y0 < k.y_bottom + 0.5f * sp_ && c.y1 > k.y_top - 0.5f * sp_;
      });
      if (joined == clusters.end()) {
        clusters.push_back({c.x0, c.x0, c.y0, c.y1});
        continue;
      }
      joined->x_hi = std::max(joined->x_hi, c.x0);
      joined->y_top = std::min(joined->y_top, c.y0);
      joined->y_bottom = std::max(joined->y_bottom, c.y1);
    }
    std::erase_if(clusters, [&](const StemCluster& k) { return !(k.y_bottom - k.y_top >= 1.5f * sp_); });
    return clusters;
  }

  // Finds the end of the stem where the heads are, then erases from there to a limit set by what
  // else uses the stem.
  void stem(const StemCluster& s) {
    const float mid = (s.x_lo + s.x_hi) / 2;
    float dt = std::numeric_limits<float>::max(), db = dt;
    const std::vector<float> on_stem = side_point_ys(foreign_, mid, spw_, s.y_top, s.y_bottom, sp_);
    auto ends = [&](float y) {
      dt = std::min(dt, std::fabs(s.y_top - y));
      db = std::min(db, std::fabs(s.y_bottom - y));
    };
    for (float y : on_stem) ends(y);
    for (float y : side_point_ys(group_, mid, spw_, s.y_top, s.y_bottom, sp_)) ends(y);
    const float top_d = std::min(dt, std::fabs(s.y_top - note_.y));
    const float bottom_d = std::min(db, std::fabs(s.y_bottom - note_.y));
    // With no head within 0.75 spaces of either end, the cluster is not treated as a stem.
    if (std::min(top_d, bottom_d) > 0.75f * sp_) return;
    // The end closer to a head is the head end; a tie counts as a stem going up.
    const bool up = top_d >= bottom_d;
    const float near_end = up ? s.y_bottom : s.y_top, free_end = up ? s.y_top : s.y_bottom;
    const bool beyond = std::any_of(on_stem.begin(), on_stem.end(),
                                    [&](float hy) { return up ? hy > note_.y : hy < note_.y; });
    // A foreign head between the note and the head end, or past it, needs the stem all the way
    // past this note, so nothing is cut.
    if (beyond) return;

    float limit = free_end;
    if (!on_stem.empty()) {
      // Stops short of the nearest foreign head: with sp_ = 10, a stem from 100 to 150, the note
      // at 148 and a foreign head at 130, the limit is 133 and only 133 to 150 is erased.
      limit = up ? *std::max_element(on_stem.begin(), on_stem.end()) + 0.3f * sp_
                 : *std::min_element(on_stem.begin(), on_stem.end()) - 0.3f * sp_;
    } else if (auto edge = beam_inner_edge(lists_.beam_quads, s, mid, free_end, up, sp_)) {
      limit = *edge;
    } else {
      // Flags are looked at only when no foreign head shares the stem and no beam edge was found;
      // otherwise they stay.
      for (const ListedFlag& f : lists_.flags) {
        if (!(std::fabs(f.x - mid) < 0.5f * spw_ && std::fabs(f.y - free_end) < 2 * sp_)) continue;
        // The flag box is 3.3 spaces long for one flag and 4.9 for three; a count of 0 is taken as
        // 1. It is clamped at the head end of the stem.
        const float k = (static_cast<float>(std::max(f.count, std::uint8_t{1}) - 1) * 0.8f + 3.3f) * sp_;
        const float left = mid - 0.1f * spw_, right = mid + std::max(f.width, 1.2f * spw_) + 0.1f * spw_;
        if (up) out_.erase_boxes.push_back({left, free_end - 0.1f * sp_, right, std::min(free_end + k, near_end)});
        else out_.erase_boxes.push_back({left, std::max(free_end - k, near_end), right, free_end + 0.1f * sp_});
        break;
      }
    }
    const float top = up ? limit : near_end, bottom = up ? near_end : limit;
    if (bottom - top < 0.3f * sp_) return;
    out_.erase_boxes.push_back({s.x_lo - 0.15f * spw_, top, s.x_hi + 0.15f * spw_, bottom});
    std::vector<PageSegment> kept;
    for (PageSegment g : out_.kept_segments) {
      if (vertical(g) && s.x_lo <= g.x0 && g.x0 <= s.x_hi && g.y0 < s.y_bottom && g.y1 > s.y_top) {
        // In the example above a segment from 100 to 150 is cut to end at 133. One left with no
        // length is dropped.
        if (up) g.y1 = std::min(g.y1, limit);
        else g.y0 = std::max(g.y0, limit);
        if (g.y1 <= g.y0) continue;
      }
      kept.push_back(g);
    }
    out_.kept_segments = std::move(kept);
  }

  bool own_ledger_line(const PageSegment& g) const {
    // Only foreign heads are passed as points, so a line shared with another head of the group
    // still goes, while one a foreign head further out stands on is kept.
    return !flat_segment_test(g, {note_.x, spw_, sp_, note_.staff_bottom, note_.y, note_.staff_top, foreign_});
  }

  void ledger_lines() {
    std::vector<PageSegment> kept;
    for (const PageSegment& g : out_.kept_segments) {
      if (!own_ledger_line(g)) {
        kept.push_back(g);
        continue;
      }
      out_.erase_boxes.push_back({g.x0 - 0.15f * spw_, g.y0 - 0.15f * sp_, g.x1 + 0.15f * spw_, g.y0 + 0.15f * sp_});
    }
    out_.kept_segments = std::move(kept);
  }

  void dots() {
    for (const ListedDot& d : lists_.dots) {
      if (!(note_.x + 0.5f * spw_ < d.x && d.x < note_.x + 2.6f * spw_ && std::fabs(d.y - note_.y) <= 0.75f * sp_))
        continue;
      const bool other = std::any_of(foreign_.begin(), foreign_.end(), [&](const FracPoint& h) {
        // A foreign head almost straight above or below the dot, within 2 spaces, claims it.
        const bool on_head = std::fabs(h.x - (d.x + d.width / 2)) < 0.6f * spw_ && std::fabs(h.y - d.y) <= 2 * sp_;
        // A foreign head to the left also claims a dot that is closer to its height: with sp_ =
        // 10, the note at 100, the other head at 110 and the dot at 106, the distances are 6 and
        // 4, so the dot stays. On a tie it goes with the note.
        const bool nearer = h.x + 0.5f * spw_ < d.x && d.x < h.x + 2.6f * spw_ && std::fabs(d.y - h.y) <= 0.75f * sp_ &&
                            std::fabs(d.y - h.y) < std::fabs(d.y - note_.y);
        return on_head || nearer;
      });
      if (other) continue;
      out_.erase_boxes.push_back({d.x - 0.1f * spw_, d.y - 0.35f * sp_,
                                  d.x + std::max(d.width, 0.5f * spw_) + 0.1f * spw_, d.y + 0.35f * sp_});
    }
  }

  const PageSymbolLists& lists_;
  const NoteFrame& note_;
  const std::vector<FracPoint>& group_;
  float sp_, spw_;
  // Heads that are neither the note nor in its group; what they use must stay on the page.
  std::vector<FracPoint> foreign_;
  NoteGroupMarks out_;
};

}  // namespace

NoteGroupMarks analyse_note_group(const PageSymbolLists& lists, const std::vector<PageSegment>& segments,
                                  const NoteFrame& note, const std::vector<FracPoint>& group_heads) {
  // Both values end up as divisors through spw_. Zero, negative or NaN returns the segments
  // unchanged with nothing to erase.
  if (!(note.aspect > 0) || !(note.space > 0)) return {segments, {}};
  return NoteGroup(lists, note, group_heads).run(segments);
}

}  // namespace tolvarine::score_reader
