/*
 * Reduces an outline to a 64-bit hash of its commands in order, each a tag followed by its points,
 * taken through the font matrix and rounded to thousandths. The rounding absorbs most small float
 * differences, but a change to the order, tags or arithmetic gives other fingerprints, and prints
 * stored under the old ones no longer match.
 */
#include "tolvarine/score_reader/fonts/outline.hpp"

#include <cmath>
#include <limits>

namespace tolvarine::score_reader {
namespace {

// FNV-1a over the eight bytes of each value, lowest first whatever the byte order of the machine.
struct Fnv {
  std::uint64_t h = kEmptyOutlineFingerprint;
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 0x100000001b3ull;
    }
  }
};

// Rounds half away from zero; NaN gives 0 and out-of-range values saturate.
std::int64_t round_saturating(float v) {
  if (std::isnan(v)) return 0;
  float r = std::round(v);
  // The float 2^63 is one past the largest int64, so casting it would be undefined; hence `>=`.
  if (r >= 9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2233720368547758e18f) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::uint64_t glyph_fingerprint(const GlyphOutline& outline) {
  const auto& m = outline.font_matrix;
  Fnv fnv;
  auto point = [&](OutlinePoint p) {
    // Each step rounded to single precision: the stores keep the compiler
    // from fusing the products into the sum.
    volatile float ax = m[0] * p.x;
    volatile float cy = m[2] * p.y;
    volatile float x = ax + cy;
    volatile float bx = m[1] * p.x;
    volatile float dy = m[3] * p.y;
    volatile float y = bx + dy;
    // With m[0] = 0.001 and m[2] = 0, an x of 500 becomes 0.5 and is hashed as 500.
    float sx = x * 1000.0f;
    float sy = y * 1000.0f;
    fnv.u64(static_cast<std::uint64_t>(round_saturating(sx)));
    fnv.u64(static_cast<std::uint64_t>(round_saturating(sy)));
  };
  for (const auto& c : outline.commands) {
    switch (c.kind) {
      case OutlineKind::MoveTo:
        fnv.u64(1);
        point(c.p[0]);
        break;
      case OutlineKind::LineTo:
        fnv.u64(2);
        point(c.p[0]);
        break;
      case OutlineKind::CurveTo:
        fnv.u64(3);
        point(c.p[0]);
        point(c.p[1]);
        point(c.p[2]);
        break;
      case OutlineKind::Close: fnv.u64(4); break;
    }
  }
  return fnv.h;
}

}  // namespace tolvarine::score_reader
