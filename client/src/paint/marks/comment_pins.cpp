// Comment pins: a speech bubble of fixed screen size on the comment's point,
// coloured and marked by the comment's sign, ringed when open or selected,
// with a lock when private and a red halo while the speed trap pulses it.

#include "tolvarine/client/paint/marks/comment_pins.hpp"
#include "tolvarine/client/app/document.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/client/paint/marks/comment_popup.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::paint {

namespace {

using toolkit::Color;
using toolkit::Shape;

constexpr Color kInk{60, 38, 10, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGold{255, 205, 70, 255};

struct PinColours {
  Color fill, border;
};

// Kinds outside 1 to 5 share the default colours, which also serve a comment without a sign,
// passed in as 0.
PinColours pin_colours(std::uint8_t sign_kind) {
  switch (sign_kind) {
    case 1: return {{210, 160, 92, 255}, {140, 106, 61, 255}};
    case 2: return {{245, 165, 35, 255}, {163, 110, 23, 255}};
    case 3: return {{205, 45, 45, 255}, {136, 30, 30, 255}};
    case 4: return {{48, 44, 40, 255}, {32, 29, 26, 255}};
    case 5: return {{237, 228, 214, 255}, {158, 152, 142, 255}};
    default: return {{248, 192, 40, 255}, {175, 120, 18, 255}};
  }
}

Color lightened(Color c) {
  // Moves a channel a fifth of the way to 255 in integer steps, so it cannot overflow: 205 becomes
  // 205 + 50 / 5 = 215, and 255 stays put.
  auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) / 5); };
  return {up(c.r), up(c.g), up(c.b), 255};
}

toolkit::CornerRadius round(float r) { return {r, r, r, r}; }

base::Rect grown(base::Rect r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

Shape outline(base::Rect r, float radius, float width, Color c) {
  return {toolkit::RectShape{r, round(radius), {}, {width, c}}};
}
Shape filled(base::Rect r, float radius, Color c) { return {toolkit::RectShape{r, round(radius), c, {}}}; }
Shape circle(base::Point at, float radius, Color fill, toolkit::Stroke stroke = {}) {
  return {toolkit::CircleShape{at, radius, fill, stroke}};
}
Shape polyline(std::vector<base::Point> points, float width, Color c) {
  return {toolkit::PathShape{std::move(points), false, {}, {width, c}}};
}
Shape segment(base::Point a, base::Point b, float width, Color c) { return {toolkit::LineShape{a, b, {width, c}}}; }

base::Point operator+(base::Point a, base::Point b) { return {a.x + b.x, a.y + b.y}; }

std::vector<base::Point> octagon(base::Point c, float radius) {
  std::vector<base::Point> out;
  for (int k = 0; k < 8; ++k) {
    // Starting at 22.5 degrees puts flat edges, not corners, at the top, bottom and sides.
    const float a = (22.5f + 45.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180;
    out.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return out;
}

// A missing transaction, map or entry, a value that is not bytes and bytes that do not decode give
// the same answer: no sign. The pin then falls back to its plain look, so bad data does not stop
// the painting. A decoded kind is passed on without a range check, which is why the switches on it
// need a default.
std::optional<std::uint8_t> sign_of(const PaintPass& pass, std::string_view id) {
  if (pass.txn == nullptr) return std::nullopt;
  auto map = pass.txn->find_map(core::markup_maps::comment_signs);
  if (!map) return std::nullopt;
  const crdt::Value* value = map->get(*pass.txn, id);
  const core::Bytes* bytes = value ? value->as_bytes() : nullptr;
  if (!bytes) return std::nullopt;
  if (auto sign = core::decode_comment_sign(*bytes)) return sign->kind;
  return std::nullopt;
}

}  // namespace

// Takes the strongest of the pulses running for this comment, or 0 when none is. Overlapping
// pulses do not add up, so the result stays within 0 to 1.
float comment_pulse_intensity(const std::vector<CommentPulse>& pulses, std::string_view id, double now_secs) {
  float v = 0;
  for (const CommentPulse& p : pulses) {
    if (p.comment_id != id) continue;
    const double age = (now_secs - p.started_secs) * 1000;
    // Written as a negated range so that a NaN age is skipped too, along with pulses that start in
    // the future or have run their 1200 ms.
    if (!(age >= 0 && age < 1200)) continue;
    const double t = age / 1200;
    // The sine makes three flashes over the pulse and (1 - t) fades them. At 200 ms t is 1/6, the
    // sine is 1 and the strength 0.83; at 600 ms t is 0.5 and the second flash peaks at 0.5.
    v = std::max(v, static_cast<float>(std::fabs(std::sin(3 * std::numbers::pi * t)) * (1 - t)));
  }
  return v;
}

std::vector<Shape> comment_pulse_halo(base::Rect pin, float v) {
  if (!(v > 0)) return {};
  // The colour channels are multiplied by the alpha here. For v = 0.5, a is 127 and the first ring
  // becomes (102, 22, 22, 127).
  const auto a = static_cast<std::uint8_t>(std::floor(255 * std::min(v, 1.0f)));
  // The ring sits closer the stronger the pulse: 4 outside the pin at v = 1, 7 at v = 0.5, and
  // nearly 10 as it dies away.
  const float c = 4 + 6 * (1 - v);
  const Color first{static_cast<std::uint8_t>(205 * a / 255), static_cast<std::uint8_t>(45 * a / 255),
                    static_cast<std::uint8_t>(45 * a / 255), a};
  // Halves colour and alpha alike, rounding up, which keeps the second ring the same red at half
  // the strength. The sum is done in int, so 255 + 1 does not wrap.
  auto half = [](std::uint8_t x) { return static_cast<std::uint8_t>((x + 1) / 2); };
  const Color second{half(first.r), half(first.g), half(first.b), half(first.a)};
  return {outline(grown(pin, c), 9, 3, first), outline(grown(pin, c + 3), 11, 1.5f, second)};
}

// Builds the icon from offsets around the pin's centre, in screen pixels with y pointing down.
// Sizes are fixed to suit the 28 by 22 pin and do not follow the rectangle passed in. The shapes
// are in painting order, later ones on top.
std::vector<Shape> comment_sign_icon(base::Rect pin, std::uint8_t kind) {
  const base::Point c{(pin.left + pin.right) / 2, (pin.top + pin.bottom) / 2};
  auto at = [&](float x, float y) { return c + base::Point{x, y}; };
  std::vector<Shape> out;
  switch (kind) {
    case 1: {
      out.push_back(circle(at(-5.2f, 1), 3.9f, {}, {1.6f, kInk}));
      out.push_back(circle(at(5.2f, 1), 3.9f, {}, {1.6f, kInk}));
      std::vector<base::Point> bridge;
      for (int k = 0; k <= 6; ++k) {
        // The angle runs from pi down to 0, so the arc goes from left to right and, by the minus
        // on the sine, over the top. Its ends at x = -1.4 and 1.4 land within the strokes of the
        // two circles, whose inner sides are centred on -1.3 and 1.3.
        const float a = std::numbers::pi_v<float> * static_cast<float>(6 - k) / 6;
        bridge.push_back(at(1.4f * std::cos(a), 1 - 1.4f * std::sin(a)));
      }
      out.push_back(polyline(std::move(bridge), 1.6f, kInk));
      out.push_back(segment(at(-9.1f, 0.4f), at(-11.2f, -1.6f), 1.6f, kInk));
      out.push_back(segment(at(9.1f, 0.4f), at(11.2f, -1.6f), 1.6f, kInk));
      break;
    }
    case 2:
      out.push_back({toolkit::PathShape{{at(0, -7.5f), at(8.5f, 7), at(-8.5f, 7)}, true, {}, {1.6f, kInk}}});
      out.push_back(segment(at(0, -3), at(0, 2.2f), 1.8f, kInk));
      out.push_back(circle(at(0, 4.6f), 1.1f, kInk));
      break;
    case 3:
      out.push_back({toolkit::PathShape{octagon(c, 8), true, kWhite, {}}});
      // The smaller octagon covers the middle of the white one and leaves a white rim. Its red
      // repeats the fill of kind 3 in pin_colours, so a change to one needs the other.
      out.push_back({toolkit::PathShape{octagon(c, 6.4f), true, {205, 45, 45, 255}, {}}});
      out.push_back(filled({c.x - 3.5f, c.y - 1, c.x + 3.5f, c.y + 1}, 0.5f, kWhite));
      break;
    case 4: out.push_back(polyline({at(3, -7.5f), at(-2.5f, -0.5f), at(2.5f, 0.5f), at(-3, 7.5f)}, 2.4f, kGold)); break;
    case 5: {
      const base::Point p = at(0.5f, -2.5f);
      out.push_back(circle(p, 2.6f, kInk));
      std::vector<base::Point> tail;
      for (int k = 0; k <= 6; ++k) {
        const float t = static_cast<float>(k) / 6;
        // The tail curves down and to the left of the dot: its offset from p goes from (1.8, 1.5)
        // at t = 0 to (-2.7, 7.5) at t = 1.
        tail.push_back(p + base::Point{1.8f - 4.5f * t * t, 1.5f + 6 * t});
      }
      out.push_back(polyline(std::move(tail), 1.8f, kInk));
      break;
    }
    // An unknown kind yields an empty list, leaving the pin coloured but without an icon.
    default: break;
  }
  return out;
}

Color comment_sign_border_color(std::uint8_t kind) { return pin_colours(kind).border; }

void paint_private_badge(PaintPass& pass, base::Point corner) {
  // Pulled one pixel in from the corner both ways, so the badge straddles the pin's top right
  // corner.
  const base::Point q = corner + base::Point{-1, 1};
  pass.add(circle(q, 6.5f, {40, 30, 18, 255}));
  pass.add(circle(q, 6.5f, {}, {1.0f, kGold}));
  pass.add(filled({q.x - 3, q.y - 0.8f, q.x + 3, q.y + 3.6f}, 1.0f, kGold));
  std::vector<base::Point> shackle;
  for (int k = 0; k <= 8; ++k) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(k) / 8;
    // A half ellipse from left to right whose ends rest on the top edge of the lock's body, at q.y
    // - 0.8, and whose crown is 2.4 above that.
    shackle.push_back({q.x - 2 * std::cos(a), q.y - 0.8f - 2.4f * std::sin(a)});
  }
  pass.add(polyline(std::move(shackle), 1.2f, kGold));
}

// Shapes are added from back to front: shadow, selection ring, halo, body, tail, borders, icon,
// badge, then the popup. The position follows the page, while the pin's size is in screen pixels
// and ignores the zoom.
void paint_comment_pin(PaintPass& pass, const core::CommentData& comment) {
  const CommentPinState& pins = pass.comment_pins;
  const base::Point c = pass.screen(comment.pos);
  const base::Rect pin{c.x - 14, c.y - 11, c.x + 14, c.y + 11};
  const bool open = pins.open_comment_id == comment.id;
  const bool ringed = open || pass.selected(comment.id, {core::MarkupVariant::Comment});
  const std::optional<std::uint8_t> sign = sign_of(pass, comment.id);
  const PinColours colours = pin_colours(sign.value_or(0));
  // Opening brightens the pin. A signed one has its own fill lightened, an unsigned one gets a
  // fixed brighter yellow.
  const Color fill = !open ? colours.fill : sign ? lightened(colours.fill) : Color{255, 208, 55, 255};

  pass.add(filled({pin.left, pin.top + 1.5f, pin.right, pin.bottom + 1.5f}, 6, {0, 0, 0, 45}));
  if (ringed) pass.add(outline(grown(pin, 2.5f), 8, 2, {70, 160, 245, 255}));
  // Pulse start times must come from the same ImGui clock, as the age is a plain difference of the
  // two.
  for (Shape& s : comment_pulse_halo(pin, comment_pulse_intensity(pins.pulses, comment.id, ImGui::GetTime())))
    pass.add(std::move(s));
  pass.add(filled(pin, 6, fill));
  // The tail is a filled triangle whose base t0 to t1 lies on the pin's bottom edge. Its two free
  // sides are stroked separately, after the pin's own border.
  const base::Point t0{c.x - 9, c.y + 11}, t1{c.x - 3, c.y + 11}, t2{c.x - 11, c.y + 15};
  pass.add({toolkit::PathShape{{t0, t1, t2}, true, fill, {}}});
  pass.add(outline(pin, 6, 1.2f, colours.border));
  pass.add(segment(t1, t2, 1.2f, colours.border));
  pass.add(segment(t2, t0, 1.2f, colours.border));
  if (!sign) {
    constexpr Color kLines{105, 68, 12, 255};
    pass.add(segment({c.x - 8.5f, c.y - 4.5f}, {c.x + 8.5f, c.y - 4.5f}, 1.8f, kLines));
    pass.add(segment({c.x - 8.5f, c.y}, {c.x + 5.5f, c.y}, 1.8f, kLines));
    pass.add(segment({c.x - 8.5f, c.y + 4.5f}, {c.x - 1.5f, c.y + 4.5f}, 1.8f, kLines));
  } else {
    // A sign of an unknown kind also comes this way, so it shows no text lines either.
    for (Shape& s : comment_sign_icon(pin, *sign)) pass.add(std::move(s));
  }
  if (pass.document.markup.private_comments.contains(comment.id)) paint_private_badge(pass, {pin.right, pin.top});
  // A false result from the popup closes it by clearing the open id. The flag was read before the
  // painting began, so this pin keeps its open look for the current pass.
  if (open && !comment_popup(pass, comment, c)) pass.comment_pins.open_comment_id.reset();
}

}  // namespace tolvarine::client::paint
