/*
 * Names path-drawn shapes by their size in staff spaces, their contour count, their fill pattern
 * and their place beside the staff. Each rule function is a chain of tests where the first that
 * fits decides, so the order of the tests is part of the rule. Boxes are scaled by `sx` and `sy`
 * and divided by the staff space before a limit is applied, with y growing downward. No state is
 * kept between calls, and the space must not be zero.
 */
#include "scene/outline_rules.hpp"

#include <bit>
#include <cmath>

#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {
namespace {

using S = GlyphSymbol;

struct Fit {
  float w, h;  // staff spaces
};

bool between(float v, float lo, float hi) { return v >= lo && v <= hi; }

// Counts the cells, of 128, in which the shape's fill pattern differs from the given one: 0 for
// equal patterns.
unsigned distance(const ShapeRecord& s, std::uint64_t m0, std::uint64_t m1) {
  return static_cast<unsigned>(std::popcount(s.print[0] ^ m0) + std::popcount(s.print[1] ^ m1));
}

struct Template {
  std::uint64_t m0, m1;
  float width, height;
  GlyphSymbol symbol;
  int order;  // the smaller wins on equal distance
};

// From the first template that fits by size, that one and the later ones
// that fit; the nearest fill pattern within 16 cells.
std::optional<GlyphSymbol> nearest_template(const ShapeRecord& s, Fit z, std::span<const Template> table) {
  std::size_t first = table.size();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (std::fabs(z.w - table[i].width) < 0.2f && std::fabs(z.h - table[i].height) < 0.25f) {
      first = i;
      break;
    }
  // Where sizes overlap the pattern decides: a shape 1.18 by 3.10 fits both the 2.90 and the 3.29
  // high flag. Equal distances go to the smaller `order`, whatever the place in the table.
  const Template* best = nullptr;
  unsigned best_d = 0;
  for (std::size_t i = first; i < table.size(); ++i) {
    const Template& t = table[i];
    if (!(std::fabs(z.w - t.width) < 0.2f && std::fabs(z.h - t.height) < 0.25f)) continue;
    const unsigned d = distance(s, t.m0, t.m1);
    if (!best || d < best_d || (d == best_d && t.order < best->order)) best = &t, best_d = d;
  }
  if (!best || best_d > 16) return std::nullopt;
  return best->symbol;
}

constexpr std::uint64_t kThree0 = 0x3860c0ccccc44c78, kThree1 = 0x1e32616363406060;
constexpr std::uint64_t kAccolade0 = 0x8181919999dbef6d, kAccolade1 = 0x8181818181818181;

}  // namespace

GlyphSymbol outline_rule(const ShapeRecord& shape, float sx, float sy, float sp, float min_width, float min_height) {
  const float w = shape.box.width() * sx / sp, h = shape.box.height() * sy / sp;
  if (!shape.curved) {
    if (w < 0.6f || w > 1.5f) return S::of(SymbolKind::Unknown);
    return between(h, 2, 3.5f) ? S::of(SymbolKind::Ignored) : S::of(SymbolKind::Unknown);
  }
  const bool head_sized = between(w, min_width, 2.2f) && between(h, min_height, 1.6f);
  if (head_sized && shape.parts == 1 && w <= 1.8f) return S::head_of(HeadKind::Black);
  if (head_sized && shape.parts >= 2) return S::head_of(w < 1.75f ? HeadKind::Half : HeadKind::Whole);
  if (between(w, 0.3f, 0.65f) && between(h, 0.3f, 0.65f) && std::fabs(w - h) < 0.15f) return S::of(SymbolKind::Dot);
  // Heads are tested before this, so a shape 2.1 by 1.0 with two contours is a whole head, while
  // the same size with one contour is set aside here.
  const bool flat_bar = h < 0.5f * w && h < 1.2f && w > 2;
  if (flat_bar) return S::of(SymbolKind::Ignored);
  if (shape.parts <= 1) return S::of(SymbolKind::Unknown);
  if (w < 0.7f || w > 1.3f) return S::of(SymbolKind::Unknown);
  return between(h, 1.9f, 2.8f) ? S::of(SymbolKind::Ignored) : S::of(SymbolKind::Unknown);
}

GlyphSymbol outline_rule_engraver(const ShapeRecord& shape, float sx, float sy, const StaffLines& staff,
                                  const EngraverProfile& profile) {
  const bool lp = profile.outline_accolade_hooks(), lm = profile.outline_marks_set_around_staff();
  const float sp = staff.space;
  const float X1 = shape.box.right * sx, Y0 = shape.box.top * sy, Y1 = shape.box.bottom * sy;
  const float w = shape.box.width() * sx / sp, h = (Y1 - Y0) / sp;
  const float S_ = (Y0 + Y1) / 2;
  const Fit z{w, h};
  static const Template kRests[] = {
      {0x2000404c668f0f06, 0x0408080810101020, 1.07f, 1.82f, S::rest_of(RestKind::Eighth), 3},
      {0x2727004040389c18, 0x060404080800101e, 1.46f, 2.71f, S::rest_of(RestKind::Sixteenth), 4},
      {0x1e1f7c7818080402, 0x080607077f2c100c, 1.05f, 3.11f, S::rest_of(RestKind::Quarter), 2},
  };
  // The pattern tables come before every test of position, so a rest or flag is named even far
  // from the staff. Rests come first: a shape 1.1 by 3.2 fits the quarter rest and a flag by size,
  // and the rest wins if its pattern is within the limit.
  if (auto r = nearest_template(shape, z, kRests)) return *r;
  static const Template kFlags[] = {
      {0x301c0f0703030100, 0x404080808080c060, 1.01f, 2.66f, S::flag(true, 1), 11},
      {0x40c0808080004000, 0x01010303070e1830, 1.18f, 2.90f, S::flag(false, 1), 1},
      {0xcfb0e0c080800040, 0x010103070f1d3347, 1.18f, 3.29f, S::flag(false, 2), 2},
  };
  if (auto f = nearest_template(shape, z, kFlags)) return *f;
  if (lm && between(h, 1.1f, 1.6f) && h > 0 && std::fabs(w / h - 0.71f) < 0.08f &&
      distance(shape, kThree0, kThree1) < 11)
    return S::tuplet_digit(3);
  const S ignored = S::of(SymbolKind::Ignored);
  // With a space of 5 and the bottom line at 120, a shape whose middle lies below 145 is dropped
  // here.
  if (S_ > staff.bottom + 5 * sp || S_ < staff.top - 6 * sp || h >= 6 || X1 < staff.x0 + 0.5f * sp) return ignored;
  const bool filled = shape.curved != 0;
  // This must stay above the next test, which would set aside nearly every shape of this size,
  // such as one 0.5 by 1.4.
  if (shape.parts == 1 && filled && between(w, 0.4f, 0.7f) && between(h, 1.3f, 1.6f)) return S::of(SymbolKind::Paren);
  if (h >= 0.8f && w <= 1.4f && h <= 1.55f) return ignored;
  if (staff.top < S_ && S_ < staff.bottom && between(h, 1.7f, 2.1f) && between(w, 1.2f, 1.8f)) return ignored;
  const int set = std::popcount(shape.print[0]) + std::popcount(shape.print[1]);
  // A wide, low curve counts as thin when under 30% of its cells are filled: 38 of 128 pass, 39 do
  // not.
  if (shape.parts == 1 && filled && w >= 1.5f && h <= 2 && static_cast<float>(set) / 128 < 0.3f) return ignored;
  if (lm && Y1 < staff.top - 1.5f * sp && h >= 2.7f && w <= 1.6f && h <= 3.4f) return ignored;
  if (lm) {
    const float bottom = staff.bottom, top = staff.top;
    if (Y1 < top - 0.4f * sp && between(h, 1.7f, 2.7f) && between(w, 0.6f, 2.6f)) return ignored;
    // The heights allowed below the staff depend on the distance. A shape 2 wide and 1.4 high
    // passes one of these tests when it starts 1.2 spaces below the bottom line, but none when it
    // starts 0.8 below.
    if (h >= 1 && Y0 > bottom + 1.5f * sp && w <= 2.6f && h <= 2.7f) return ignored;
    if (h >= 1.6f && Y0 > bottom + 0.4f * sp && w <= 2.6f && h <= 2.1f) return ignored;
    if (h >= 1 && Y0 > bottom + sp && w <= 2.6f && h <= 1.6f) return ignored;
    if (Y0 > bottom + 0.4f * sp && between(w, 0.15f, 0.3f) && between(h, 0.5f, 0.7f)) return ignored;
  }
  if (lp && Y1 < staff.top - 0.4f * sp && std::fabs(w - 1.81f) < 0.15f && std::fabs(h - 1.41f) < 0.15f &&
      distance(shape, kAccolade0, kAccolade1) < 11)
    return ignored;
  if (w < 2 && h < 1.7f && (S_ > staff.bottom + 1.5f * sp || S_ < staff.top - 1.5f * sp)) return ignored;
  if (h < 1) return w >= 0.9f || h < 0.3f ? ignored : S::of(SymbolKind::Unknown);
  return S::of(SymbolKind::Unknown);
}

std::optional<RestKind> filled_rectangle_rest(int preset, const PointBox& box, const StaffLines& staff,
                                              std::span<const PointStroke> strokes) {
  struct Limits {
    float w0, w1, h0, h1;
  };
  static constexpr Limits kLimits[] = {
      {1.0f, 1.45f, 0.40f, 0.75f}, {1.05f, 1.25f, 0.40f, 0.60f}, {1.1f, 1.25f, 0.45f, 0.55f}};
  // Checked before the preset is used as an index into the limits.
  if (preset < 0 || preset > 2) return std::nullopt;
  const float sp = staff.space;
  const Limits& l = kLimits[preset];
  const float w = (box.x1 - box.x0) / sp, h = (box.y1 - box.y0) / sp;
  if (!between(w, l.w0, l.w1) || !between(h, l.h0, l.h1)) return std::nullopt;
  // A vertical stroke that comes within 0.2 of a space of the box rules out a rest. Its ends may
  // come in either order, hence the min and max.
  bool crossed = false;
  for (const PointStroke& v : strokes) {
    const float lo = std::min(v.y0, v.y1), hi = std::max(v.y0, v.y1);
    if (box.x0 - 0.2f * sp < v.x && v.x < box.x1 + 0.2f * sp && lo < box.y1 + 0.2f * sp && hi > box.y0 - 0.2f * sp) {
      crossed = true;
      break;
    }
  }
  const float r = std::round((box.y0 - staff.top) / sp);
  const float g = std::fabs(box.y0 - (staff.top + r * sp));
  const float t = std::round((box.y1 - staff.top) / sp);
  const float u = std::fabs(box.y1 - (staff.top + t * sp));
  if (r >= 1 && r <= 3 && g < 0.12f * sp) {
    if (crossed) return std::nullopt;
    return u < g ? RestKind::Half : RestKind::Whole;
  }
  if (t >= 1 && t <= 3 && u < 0.12f * sp && !crossed) return u < g ? RestKind::Half : RestKind::Whole;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
