/*
 * Turns pointer drags into tape rectangles, and stored tapes into drawable shapes, a paint order
 * and hit results. Stored points are fractions of the page from 0 to 1, while minimum sizes and
 * grab distances are in page pixels, so the geometry functions take the page size to convert
 * between the two. The shape builder works on a pixel rectangle that its caller has already
 * placed. Nothing here keeps state: each function returns a new value and leaves its inputs alone.
 */
#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/markup/geometry/sanitized_tape.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tolvarine::core {

namespace {

// Non-finite input becomes 0 because std::clamp would pass a NaN through unchanged.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

struct StyleColours {
  std::array<std::uint8_t, 3> body, cap, outline;
};

StyleColours colours(TapeStyle style) {
  switch (style) {
    case TapeStyle::Graphite: return {{74, 74, 77}, {58, 58, 61}, {46, 46, 48}};
    case TapeStyle::White: return {{255, 255, 255}, {236, 236, 236}, {200, 200, 200}};
    case TapeStyle::Ivory: break;
  }
  return {{245, 238, 220}, {232, 221, 194}, {212, 199, 168}};
}

Color with_alpha(std::array<std::uint8_t, 3> rgb, std::uint8_t a) { return {rgb[0], rgb[1], rgb[2], a}; }

std::uint8_t alpha_of(float v) { return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f)); }

}  // namespace

NormRect masking_tape_rect(MaskShape shape, Point start, Point current, float page_width, float page_height) {
  const float x0 = unit(start.x), y0 = unit(start.y), x1 = unit(current.x), y1 = unit(current.y);
  const float w = std::max(page_width, 1.0f), h = std::max(page_height, 1.0f);
  const float dx = std::fabs(x1 - x0) * w, dy = std::fabs(y1 - y0) * h;
  NormRect r;
  if (shape == MaskShape::Box) {
    // A drag under 10 px on both axes counts as a tap and gets a default box, a fifth of the page
    // wide and 48 px high. Any longer drag keeps its own extent, with each side raised to at least
    // 8 px so that a flat drag still leaves a visible box.
    if (dx < 10 && dy < 10) {
      r = {x0, y0, x0 + 0.2f, y0 + 48 / h};
    } else {
      r.left = std::min(x0, x1);
      r.top = std::min(y0, y1);
      r.right = r.left + std::max(dx, 8.0f) / w;
      r.bottom = r.top + std::max(dy, 8.0f) / h;
    }
  } else {
    // Other shapes ignore the vertical drag: the strip is 14 px high, centred on the start point.
    r.top = y0 - 7 / h;
    r.bottom = y0 + 7 / h;
    if (dx < 10) {
      r.left = x0;
      r.right = x0 + 0.2f;
    } else {
      r.left = std::min(x0, x1);
      r.right = std::max(x0, x1);
    }
  }
  // Shifts the rectangle back onto the page rather than cropping it. A tap at x = 0.95 gives 0.95
  // to 1.15, which becomes 0.8 to 1.0. Limiting the size to 1 first keeps the upper bound of each
  // clamp from falling below 0.
  const float fw = std::min(r.right - r.left, 1.0f), fh = std::min(r.bottom - r.top, 1.0f);
  const float left = std::clamp(r.left, 0.0f, 1.0f - fw), top = std::clamp(r.top, 0.0f, 1.0f - fh);
  return {left, top, left + fw, top + fh};
}

std::vector<TapeShapeItem> masking_tape_shapes(TapeStyle style, PixelRect rect, float coverage, float uncovered,
                                               bool hovered) {
  const StyleColours c = colours(style);
  const float x0 = rect.left, y0 = rect.top;
  const float W = std::max(rect.right - rect.left, 0.0f), H = std::max(rect.bottom - rect.top, 0.0f);
  const float u = std::isfinite(uncovered) ? std::clamp(uncovered, 0.0f, 1.0f) : 0.0f;
  // A fully uncovered tape counts as having no coverage, so only the dashed outline is left.
  // Non-finite coverage falls back to 1, which keeps the tape opaque instead of revealing what is
  // under it.
  const float cov = u == 1.0f ? 0.0f : std::isfinite(coverage) ? std::clamp(coverage, 0.0f, 1.0f) : 1.0f;
  // The tape is uncovered from the left. With a width of 100 and 0.4 uncovered, the remaining
  // piece starts 40 px in and is 60 px wide.
  const float X = x0 + W * u, D = (1 - u) * W;
  const float R = std::min({D / 2, 2.0f, H / 2});
  const std::uint8_t a = alpha_of(255 * cov), shadow_a = alpha_of(56 * cov);

  std::vector<TapeShapeItem> out;
  using K = TapeShapeKind;
  if (cov > 0) {
    // Shapes are listed back to front: shadow, body, caps, hover corner, outline. Painting them in
    // another order would hide the caps under the body.
    out.push_back({X, y0 + 1, D, H, R, 0, Color{43, 34, 28, shadow_a}, K::Fill});
    out.push_back({X, y0, D, H, R, 0, with_alpha(c.body, a), K::Fill});
    const float J = std::min({D, W / 4, 5.0f});
    const float cap_r = std::min(R, J / 2);
    // The left cap belongs to the original left edge, so it goes as soon as part of the tape is
    // uncovered; the right cap stays.
    if (u == 0) out.push_back({X, y0, J, H, cap_r, 0, with_alpha(c.cap, a), K::Fill});
    out.push_back({X + D - J, y0, J, H, cap_r, 0, with_alpha(c.cap, a), K::Fill});
    if (u == 0 && hovered && cov >= 1) {
      const float E = std::min({D / 2, 6.0f, H / 2});
      out.push_back({X + D - E, y0, E, E, 0, 0, with_alpha(c.outline, 255), K::Fill});
    }
    out.push_back({X, y0, D, H, R, 0.75f, with_alpha(c.outline, a), K::Outline});
  }
  // Marks the full original rectangle, not just the remaining piece, whenever something shows
  // through.
  if (u > 0 || cov < 1)
    out.push_back({x0, y0, W, H, std::min({W / 2, 2.0f, H / 2}), 0.75f, with_alpha(c.outline, 255), K::DashedOutline});
  return out;
}

std::vector<TapeShapeItem> masking_tape_print_shapes(TapeStyle style, PixelRect rect, float coverage, bool hovered) {
  return masking_tape_shapes(style, rect, coverage, 0.0f, hovered);
}

// Returns 0 for any unsupported duration, so callers can test the result against 0 to check
// validity.
std::uint32_t valid_mask_flash_ms(std::uint32_t ms) { return ms == 1000 || ms == 2000 || ms == 3000 ? ms : 0; }

MaskingTapeData sanitize_masking_tape(const MaskingTapeData& tape) {
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  MaskingTapeData out = tape;
  out.start = {unit(tape.start.x), unit(tape.start.y)};
  out.end = {unit(tape.end.x), unit(tape.end.y)};
  if (out.flash_ms && valid_mask_flash_ms(*out.flash_ms) == 0) out.flash_ms.reset();
  return out;
}

std::optional<std::uint32_t> tape_tap_flash(std::optional<std::uint32_t> flash_ms, std::uint8_t role) {
  if (!flash_ms || valid_mask_flash_ms(*flash_ms) == 0 || role == 2) return std::nullopt;
  return *flash_ms;
}

bool tape_paints_before(const MaskingTapeData& a, const MaskingTapeData& b) {
  if (a.created_at != b.created_at) return a.created_at < b.created_at;
  return a.id < b.id;
}

std::vector<std::size_t> tape_order(std::span<const MaskingTapeData> tapes) {
  std::vector<std::size_t> order(tapes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Equal tapes keep their list order: the index breaks the tie.
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    if (tape_paints_before(tapes[i], tapes[j])) return true;
    if (tape_paints_before(tapes[j], tapes[i])) return false;
    return i < j;
  });
  return order;
}

// Tests the two stored corner points first, so they win over the body where they overlap, and the
// start wins over the end when both are within the radius. The body is the box spanned by the two
// points in either order, widened by 4 px so that a thin tape can still be grabbed.
std::uint8_t mask_rect_hit(const MaskingTapeData& tape, Point pointer, float page_width, float page_height,
                           float radius) {
  const Point q{pointer.x * page_width, pointer.y * page_height};
  const Point a{tape.start.x * page_width, tape.start.y * page_height};
  const Point b{tape.end.x * page_width, tape.end.y * page_height};
  auto near = [&](Point c) { return std::hypot(q.x - c.x, q.y - c.y) < radius; };
  if (near(a)) return kTapeStart;
  if (near(b)) return kTapeEnd;
  constexpr float kMargin = 4;
  const bool inside = std::min(a.x, b.x) - kMargin <= q.x && q.x <= std::max(a.x, b.x) + kMargin &&
                      std::min(a.y, b.y) - kMargin <= q.y && q.y <= std::max(a.y, b.y) + kMargin;
  return inside ? kTapeBody : kTapeMiss;
}

}  // namespace tolvarine::core
