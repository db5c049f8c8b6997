/*
 * Paints the search, cross, bin and lock icons straight into a Context as lines, paths, circles
 * and rectangles. Sizes are fractions of the given width or rectangle, and the stroke, except for
 * the cross's constant one, starts from a clamped share of the width. Nothing is kept between
 * calls.
 */
#include "tolvarine/client/ui/icons/icons.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvarine::client::ui {
using namespace toolkit;
namespace {

float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float to_srgb(float l) { return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f; }

// The colour's RGB at a new alpha, premultiplied in linear light.
Color with_alpha_linear(Color c, std::uint8_t alpha) {
  auto ch = [alpha](std::uint8_t v) {
    // The scaling happens on linear light and the result is encoded again, so white at alpha 190
    // gives channels of 224, not 190. The alpha already in c is ignored.
    float l = to_linear(v / 255.0f) * (alpha / 255.0f);
    return static_cast<std::uint8_t>(std::clamp(std::lround(to_srgb(l) * 255.0f), 0L, 255L));
  };
  return {ch(c.r), ch(c.g), ch(c.b), alpha};
}

}  // namespace

void paint_search_icon(Context& context, Point centre, float w, Color color) {
  if (color.a == 0) return;
  const float stroke = std::min(std::max(0.08f * w, 1.2f), 1.8f);
  CircleShape circle;
  circle.center = {centre.x - 0.054f * w, centre.y - 0.054f * w};
  circle.radius = 0.3f * w;
  circle.stroke = {stroke, color};
  context.paint({circle});
  // The handle starts at 0.15 w, just inside the ring's centre line at about 0.158 w on the
  // diagonal, so no gap shows between them.
  context.paint({LineShape{
      {centre.x + 0.15f * w, centre.y + 0.15f * w}, {centre.x + 0.375f * w, centre.y + 0.375f * w}, {stroke, color}}});
}

void paint_cross_icon(Context& context, Rect r, Color color) {
  float k = 0.32f * r.width();
  Stroke stroke{1.4f, color};
  context.paint({LineShape{{r.left + k, r.top + k}, {r.right - k, r.bottom - k}, stroke}});
  context.paint({LineShape{{r.right - k, r.top + k}, {r.left + k, r.bottom - k}, stroke}});
}

void paint_bin_icon(Context& context, Rect r, Color color) {
  float w = r.width(), i = 0.2f * w;
  float L = r.left + i, R = r.right - i, T = r.top + i, B = r.bottom - i;
  // h is the lid's height, a fifth of the bin; the body hangs from T + h.
  float d = R - L, h = 0.2f * (B - T);
  float s = std::clamp(0.08f * w, 1.2f, 1.8f);
  Stroke main{s, color};
  context.paint({LineShape{{L, T + h}, {R, T + h}, main}});
  context.paint({PathShape{
      {{L + 0.34f * d, T + h}, {L + 0.36f * d, T}, {L + 0.64f * d, T}, {L + 0.66f * d, T + h}}, false, {}, main}});
  context.paint({PathShape{
      {{L + 0.06f * d, T + h}, {L + 0.168f * d, B}, {R - 0.168f * d, B}, {R - 0.06f * d, T + h}}, false, {}, main}});
  // The alpha is set to 190 outright, not scaled by the colour's own.
  Stroke groove{0.8f * s, with_alpha_linear(color, 190)};
  for (float x : {L + 0.42f * d, L + 0.58f * d})
    context.paint({LineShape{{x, T + 2 * h}, {x, B - 0.1f * (B - T)}, groove}});
}

void paint_lock_icon(Context& context, Rect r, Color color) {
  const float w = r.width(), h = r.height();
  const float stroke = std::clamp(0.08f * w, 1.2f, 1.8f);
  context.paint({RectShape{
      {r.left + 0.22f * w, r.top + 0.46f * h, r.left + 0.78f * w, r.top + 0.88f * h}, {2, 2, 2, 2}, color, {}}});
  // The shackle: the upper half of a circle standing on the body.
  const Point centre{r.left + 0.5f * w, r.top + 0.46f * h};
  const float radius = 0.17f * w;
  constexpr int kSteps = 12;
  PathShape shackle;
  for (int i = 0; i <= kSteps; ++i) {
    // Angles run from pi to 2 pi; with y growing downwards that is the half above the centre.
    // Counting i up to and including kSteps gives 13 points, so both feet reach the body.
    const double a = std::numbers::pi * (1.0 + static_cast<double>(i) / kSteps);
    shackle.points.push_back(
        {centre.x + radius * static_cast<float>(std::cos(a)), centre.y + radius * static_cast<float>(std::sin(a))});
  }
  shackle.stroke = {stroke, color};
  context.paint({std::move(shackle)});
}

}  // namespace tolvarine::client::ui
