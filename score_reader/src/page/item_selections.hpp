#pragma once
// Small selections of the page pass over its symbols and the page's shapes:
// the items in a staff's band, the heads at an x, the points and segment
// ends a page-pass test keeps. Page points (a primitive's x times the page
// width, its y times the page height); each keeps the input order.

#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// A symbol in a staff's band: its glyph's x range, its y, and whether it is a
// note head.
struct BandItem {
  float x0 = 0, x1 = 0, y = 0;
  bool head = false;
  friend bool operator==(const BandItem&, const BandItem&) = default;
};
// The symbols on staff `k` whose x lies strictly between `a` - space and `b`.
std::vector<BandItem> staff_band_items(const PagePass& pass, std::size_t k, float a, float b);

// Where `heads_at_x` looks: the point `px` with the width `w` of what stands
// there, its y range, and the second test on the heads' y as another glyph
// list gives it (times `other_scale`): within 0.6 `h` of `yr`, or strictly
// between `ya` and `yb`.
struct HeadWindow {
  float px = 0, w = 0, ylo = 0, yhi = 0;
  std::span<const TextGlyph> other;
  float other_scale = 1;
  float yr = 0, h = 0, ya = 0, yb = 0;
};
// The heads (indices into the pass's symbols) whose x range widened by 0.2
// `w` each side holds `px`, whose y lies strictly within 0.6 `w` of the y
// range, and that pass the second test; a head whose glyph is not in the
// other list fails it.
std::vector<std::size_t> heads_at_x(const PagePass& pass, const HeadWindow& window);

// A candidate point with a size.
struct SizedPoint {
  float x = 0, y = 0, size = 0;
  friend bool operator==(const SizedPoint&, const SizedPoint&) = default;
};
// Every point scaled (x by `sx`, y and size by `sy`) that the test accepts,
// in its scaled form.
std::vector<SizedPoint> scaled_accepted_points(std::span<const SizedPoint> points, float sx, float sy,
                                               const std::function<bool(const SizedPoint&)>& accepts);

// A mark beside a segment end, in page points.
struct EndMark {
  float x0 = 0, x1 = 0, y = 0;
  bool flag = false;
};
// The smallest of `d` and the distances from `yr` of both ends (scaled by
// `sy`) of every vertical segment that has a flagged mark at one end: x0 or
// x1 within 0.4 space of the segment's x (scaled by `sx`) and y within 0.7
// space of the segment's top or bottom. Gives that distance with `yr`.
std::pair<float, float> nearest_segment_end(std::span<const VerticalLine> segments, std::span<const EndMark> marks,
                                            float sx, float sy, float space, float yr, float d);

}  // namespace tolvarine::score_reader
