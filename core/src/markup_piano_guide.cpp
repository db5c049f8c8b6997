/*
 * Computes the geometry and edits of piano guides: where a dragged end lands, where a pointer
 * falls along a guide, which notches a pedal line holds and which option a radial gesture picks.
 * Edits return a changed copy, or nothing when refused, and leave the guide passed in untouched. A
 * fraction from piano_guide_fraction has the form that add_piano_guide_notch takes.
 */
#include "tolvarine/core/markup_piano_guide.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "tolvarine/core/markup_geometry_detail.hpp"
#include "tolvarine/core/markup_violin_guide.hpp"

namespace tolvarine::core {

std::optional<Point> piano_guide_end(PianoGuideKind kind, Point start, Point pointer, float page_width,
                                     float page_height) {
  // A pedal line stays level: the pointer's height is ignored and the end takes the start's y.
  if (kind == PianoGuideKind::PedalLine) return Point{level_guide_end_x(start.x, pointer.x, page_width), start.y};
  return markup_detail::free_guide_end(start, pointer, page_width, page_height);
}

float piano_guide_fraction(const PianoGuideData& guide, float page_width, float pointer_x) {
  const float a = guide.start.x * page_width;
  float b = guide.end.x * page_width;
  if (std::isnan(b)) b = a;
  const float lo = std::min(a, b), hi = std::max(a, b);
  // Avoids dividing by a near-zero width; a NaN end was set equal to the start above and lands
  // here too. Otherwise a guide from 200 to 600 with the pointer at 300 gives 0.25, whichever end
  // is on the left.
  if (hi - lo < 0.001f) return 0.5f;
  return std::clamp((pointer_x - lo) / (hi - lo), 0.0f, 1.0f);
}

std::optional<PianoGuideData> add_piano_guide_notch(const PianoGuideData& guide, float f) {
  if (!std::isfinite(f) || guide.kind != PianoGuideKind::PedalLine || f < 0.05f || f > 0.95f ||
      guide.notches.size() >= kMaxPedalNotches)
    return std::nullopt;
  // Keeps notches at least 0.05 apart, so a repeated position is refused as well.
  for (float n : guide.notches)
    if (std::fabs(n - f) < 0.05f) return std::nullopt;
  PianoGuideData out = guide;
  out.notches.push_back(f);
  std::sort(out.notches.begin(), out.notches.end(), [](float x, float y) {
    // The total order of floats: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
    auto key = [](float v) {
      const auto bits = std::bit_cast<std::int32_t>(v);
      // Negative floats grow in magnitude as their bits count up, so flipping the lower 31 bits
      // reverses their order and leaves them below the positives.
      return bits < 0 ? bits ^ 0x7FFFFFFF : bits;
    };
    return key(x) < key(y);
  });
  return out;
}

std::optional<PianoGuideData> remove_piano_guide_notch(const PianoGuideData& guide, std::size_t index) {
  if (index >= guide.notches.size()) return std::nullopt;
  PianoGuideData out = guide;
  out.notches.erase(out.notches.begin() + static_cast<std::ptrdiff_t>(index));
  return out;
}

std::optional<std::size_t> radial_option_index(PianoGuideKind kind, float dx, float dy) {
  if (kind == PianoGuideKind::PedalLine) return std::nullopt;
  const std::size_t n = kind == PianoGuideKind::Substitution ? 10 : 5;
  // Written as a negated >= so that a NaN distance is refused along with one under 14.
  if (!(std::sqrt(dx * dx + dy * dy) >= 14)) return std::nullopt;
  const float two_pi = 2 * std::numbers::pi_v<float>;
  // Zero points towards negative dy and the angle grows towards positive dx.
  float angle = std::atan2(dx, -dy);
  if (angle < 0) angle += two_pi;
  const float sector = angle / (two_pi / static_cast<float>(n));
  // Rounding centres each option on its direction. With 5 options, 350 degrees is sector 4.86,
  // which rounds to 5 and wraps to option 0.
  return static_cast<std::size_t>(std::round(sector)) % n;
}

PianoGuideStyle set_piano_guide_option(PianoGuideStyle style, PianoGuideKind kind, std::size_t index) {
  // The bound keeps the cast within the ten options; an index past it, or a pedal line, returns
  // the style unchanged.
  if (kind == PianoGuideKind::Substitution && index <= 9)
    style.substitution = static_cast<SubstitutionMark>(index);
  else if (kind == PianoGuideKind::HandDistribution && index <= 4)
    style.hand = static_cast<HandMark>(index);
  return style;
}

}  // namespace tolvarine::core
