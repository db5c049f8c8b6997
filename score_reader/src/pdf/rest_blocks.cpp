// Whole and half rests filled as plain rectangles (abcm2ps's rectfill), made
// solid shapes so that the block rule reads them as it reads blocks drawn as
// paths. A rectangle is a rest only where an engraver puts one: of a rest
// block's size in the spaces of the staff whose lines run under it, its upper
// or lower edge on that staff's line grid (on a staff or ledger line, or on
// the grid's continuation off the staff), and with no upright at its ends: a
// beam or a beam's stub meets its stems there.

#include "pdf/rest_blocks.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pdf/interpreter.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// A line in points from the frame's top left, y down.
struct Level {
  float y, x0, x1;
};
struct Upright {
  float x, y0, y1;
};

// How far from a block the lines of its staff are looked for, in block
// heights: a block is at least 0.4 spaces high, and rests stand up to a few
// spaces off their staff.
constexpr float kReach = 20;
// How near an edge lies to the grid, and an upright to the block, in spaces.
constexpr float kGridTolerance = 0.1f;
constexpr float kStemTolerance = 0.1f;

// The staff space and one line of the staff under a block: the three
// evenly spaced neighbouring lines nearest to the block's middle among
// `ys` (sorted, distinct).
std::optional<std::pair<float, float>> staff_grid(const std::vector<float>& ys, float middle) {
  std::optional<std::pair<float, float>> best;
  float nearest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 2 < ys.size(); ++i) {
    const float d1 = ys[i + 1] - ys[i], d2 = ys[i + 2] - ys[i + 1];
    if (!(std::fabs(d1 - d2) <= 0.05f * std::max(d1, d2))) continue;
    const float off = std::fabs(ys[i + 1] - middle);
    if (off < nearest) nearest = off, best = std::pair{(d1 + d2) / 2, ys[i + 1]};
  }
  return best;
}

bool on_grid(float y, float line, float space) {
  const float k = (y - line) / space;
  return std::fabs(k - std::round(k)) <= kGridTolerance;
}

// A rest is no beam: the quadrilaterals of the rests go (a rectangle's
// quadrilateral has its box to the bit).
void drop_rest_quads(std::vector<FracQuad>& quads, std::vector<FracRect> rests) {
  if (rests.empty()) return;
  const auto before = [](const FracRect& a, const FracRect& b) {
    for (auto [p, q] : {std::pair{a.left, b.left}, {a.top, b.top}, {a.right, b.right}, {a.bottom, b.bottom}}) {
      if (base::total_less(p, q)) return true;
      if (base::total_less(q, p)) return false;
    }
    return false;
  };
  std::sort(rests.begin(), rests.end(), before);
  std::erase_if(quads, [&](const FracQuad& q) {
    FracRect b{q.p[0].x, q.p[0].y, q.p[0].x, q.p[0].y};
    for (const FracPoint& c : q.p)
      b.left = std::min(b.left, c.x), b.top = std::min(b.top, c.y), b.right = std::max(b.right, c.x),
      b.bottom = std::max(b.bottom, c.y);
    return std::binary_search(rests.begin(), rests.end(), b, before);
  });
}

}  // namespace

bool rest_block_size(float width, float height) {
  // 1 space wide (Leipzig) to 1.5 (Emmentaler, MScore), with room for the
  // measuring.
  return width >= 1.0f && width <= 1.55f && height >= 0.4f && height <= 0.75f;
}

void rest_block_shapes(PageContext& ctx) {
  if (ctx.block_rectangles.empty()) return;
  PagePrimitives& page = *ctx.page;
  const float W = ctx.width, H = ctx.height;
  std::vector<Level> levels;
  levels.reserve(page.horizontal_lines.size());
  for (const auto& l : page.horizontal_lines) levels.push_back({l.y * H, l.x_from * W, l.x_to * W});
  std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return base::total_less(a.y, b.y); });
  std::vector<Upright> uprights;
  uprights.reserve(page.vertical_lines.size());
  for (const auto& l : page.vertical_lines) uprights.push_back({l.x * W, l.y_from * H, l.y_to * H});
  for (const Box& s : ctx.thin_segments)
    if (std::fabs(s.x0 - s.x1) < 0.25f && std::fabs(s.y0 - s.y1) > 0.25f)
      uprights.push_back(
          {(s.x0 + s.x1) / 2 - ctx.left, ctx.top - std::max(s.y0, s.y1), ctx.top - std::min(s.y0, s.y1)});
  std::sort(uprights.begin(), uprights.end(),
            [](const Upright& a, const Upright& b) { return base::total_less(a.x, b.x); });

  std::vector<float> ys;
  std::size_t pairs = 0;  // lines and uprights weighed, at most kMaxPassPairs
  std::vector<FracRect> rests;
  for (const Box& r : ctx.block_rectangles) {
    const float x0 = r.x0 - ctx.left, x1 = r.x1 - ctx.left, top = ctx.top - r.y1, bottom = ctx.top - r.y0;
    const float w = x1 - x0, h = bottom - top;
    if (!(h > 0 && w > 0)) continue;
    // The lines running under the whole block, near it.
    ys.clear();
    auto at = [](const Level& l, float y) { return base::total_less(l.y, y); };
    const auto from = std::lower_bound(levels.begin(), levels.end(), top - kReach * h, at);
    const auto to = std::lower_bound(levels.begin(), levels.end(), bottom + kReach * h, at);
    const float slack = 0.05f * w;
    if ((pairs += static_cast<std::size_t>(to - from)) > kMaxPassPairs) break;
    for (auto it = from; it != to; ++it)
      if (it->x0 <= x0 + slack && it->x1 >= x1 - slack && (ys.empty() || it->y - ys.back() > 0.1f * h))
        ys.push_back(it->y);
    const auto grid = staff_grid(ys, (top + bottom) / 2);
    if (!grid) continue;
    const auto [space, line] = *grid;
    if (!rest_block_size(w / space, h / space)) continue;
    if (!on_grid(top, line, space) && !on_grid(bottom, line, space)) continue;
    const float t = kStemTolerance * space;
    const auto first = std::lower_bound(uprights.begin(), uprights.end(), x0 - t,
                                        [](const Upright& u, float x) { return base::total_less(u.x, x); });
    bool stem = false;
    for (auto it = first; it != uprights.end() && it->x <= x1 + t && !stem; ++it)
      stem = ++pairs > kMaxPassPairs || (it->y0 <= bottom + t && it->y1 >= top - t);
    if (stem) continue;
    rests.push_back(ctx.frac(r));
    page.shapes.push_back({rests.back(), {~std::uint64_t{0}, ~std::uint64_t{0}}, 1, 0});
  }
  drop_rest_quads(page.quads, std::move(rests));
}

}  // namespace tolvarine::score_reader
