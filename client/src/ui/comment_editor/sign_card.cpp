/*
 * Builds the little card that stands for a comment sign, as lists of shapes for the caller to
 * paint. comment_sign_icon stacks a shadow, the filled card and its border, then adds either a
 * sign's glyph or the lines of a plain comment. List order is paint order, so later shapes cover
 * earlier ones. Marks are laid out in fixed distances from the card's centre or edges and do not
 * scale with it.
 */
#include "tolvarine/client/ui/comment_editor/sign_card.hpp"

#include <cmath>
#include <numbers>

namespace tolvarine::client::ui {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Shape;

constexpr Color kInk{60, 38, 10, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGold{255, 205, 70, 255};

toolkit::CornerRadius round(float r) { return {r, r, r, r}; }

Shape circle(Point at, float radius, Color fill, toolkit::Stroke stroke = {}) {
  return {toolkit::CircleShape{at, radius, fill, stroke}};
}
Shape polyline(std::vector<Point> points, float width, Color c) {
  return {toolkit::PathShape{std::move(points), false, {}, {width, c}}};
}
Shape segment(Point a, Point b, float width, Color c) { return {toolkit::LineShape{a, b, {width, c}}}; }

std::vector<Point> octagon(Point c, float radius) {
  std::vector<Point> out;
  for (int k = 0; k < 8; ++k) {
    // Starting at 22.5 degrees puts corners at 67.5 and 112.5, so the octagon has flat sides at
    // top and bottom instead of a point.
    const float a = (22.5f + 45.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180;
    out.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return out;
}

}  // namespace

// Returns fill and border, in that order. Number 0 and unknown numbers share the default gold of a
// plain comment.
SignCardColors sign_card_colors(std::uint8_t kind) {
  switch (kind) {
    case 1: return {{210, 160, 92, 255}, {140, 106, 61, 255}};
    case 2: return {{245, 165, 35, 255}, {163, 110, 23, 255}};
    case 3: return {{205, 45, 45, 255}, {136, 30, 30, 255}};
    case 4: return {{48, 44, 40, 255}, {32, 29, 26, 255}};
    case 5: return {{237, 228, 214, 255}, {158, 152, 142, 255}};
    default: return {{248, 192, 40, 255}, {175, 120, 18, 255}};
  }
}

std::vector<Shape> plain_comment_lines(toolkit::Rect card) {
  constexpr Color kLines{105, 68, 12, 255};
  const float x = card.left + 5.5f;
  // On a card 28 wide the lines are 17, 14 and 7 long, and their middle one lies at half the
  // height of a 22 high card.
  return {segment({x, card.top + 6.5f}, {card.right - 5.5f, card.top + 6.5f}, 1.8f, kLines),
          segment({x, card.top + 11}, {card.right - 8.5f, card.top + 11}, 1.8f, kLines),
          segment({x, card.top + 15.5f}, {card.right - 15.5f, card.top + 15.5f}, 1.8f, kLines)};
}

// Returns an empty list for a number outside 1 to 5; comment_sign_icon draws the plain lines in
// that case.
std::vector<Shape> comment_sign_glyph(toolkit::Rect card, std::uint8_t kind) {
  const Point c{(card.left + card.right) / 2, (card.top + card.bottom) / 2};
  auto at = [&](float x, float y) { return Point{c.x + x, c.y + y}; };
  std::vector<Shape> out;
  switch (kind) {
    case 1: {
      out.push_back(circle(at(-5.2f, 1), 3.9f, {}, {1.6f, kInk}));
      out.push_back(circle(at(5.2f, 1), 3.9f, {}, {1.6f, kInk}));
      std::vector<Point> bridge;
      for (int k = 0; k <= 6; ++k) {
        // The angle falls from pi to 0, tracing an upward arc from (-1.4, 1) over (0, -0.4) to
        // (1.4, 1). Its ends meet the rims of the two circles, which come to 1.3 from the centre.
        const float a = std::numbers::pi_v<float> * static_cast<float>(6 - k) / 6;
        bridge.push_back(at(1.4f * std::cos(a), 1 - 1.4f * std::sin(a)));
      }
      out.push_back(polyline(std::move(bridge), 1.6f, kInk));
      // Starts at the circle's outer rim, 5.2 + 3.9 = 9.1 from the centre.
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
      // Painted over the white octagon in the card's own red, which leaves a white ring showing;
      // the order of the two matters.
      out.push_back({toolkit::PathShape{octagon(c, 6.4f), true, {205, 45, 45, 255}, {}}});
      out.push_back({toolkit::RectShape{{c.x - 3.5f, c.y - 1, c.x + 3.5f, c.y + 1}, round(0.5f), kWhite, {}}});
      break;
    // Gold instead of ink, because this sign's card is itself nearly black.
    case 4: out.push_back(polyline({at(3, -7.5f), at(-2.5f, -0.5f), at(2.5f, 0.5f), at(-3, 7.5f)}, 2.4f, kGold)); break;
    case 5: {
      const Point p = at(0.5f, -2.5f);
      out.push_back(circle(p, 2.6f, kInk));
      std::vector<Point> tail;
      for (int k = 0; k <= 6; ++k) {
        const float t = static_cast<float>(k) / 6;
        // The square of t makes the tail drop almost straight at first and then swing left, from
        // (1.8, 1.5) to (-2.7, 7.5) relative to the dot.
        tail.push_back({p.x + 1.8f - 4.5f * t * t, p.y + 1.5f + 6 * t});
      }
      out.push_back(polyline(std::move(tail), 1.8f, kInk));
      break;
    }
    default: break;
  }
  return out;
}

std::vector<Shape> comment_sign_icon(toolkit::Rect card, std::uint8_t kind) {
  const SignCardColors colors = sign_card_colors(kind);
  // The shadow comes first and sits 1.5 lower, so only its lower edge shows below the card.
  std::vector<Shape> out = {
      {toolkit::RectShape{{card.left, card.top + 1.5f, card.right, card.bottom + 1.5f}, round(6), {0, 0, 0, 45}, {}}},
      {toolkit::RectShape{card, round(6), colors.fill, {}}},
      {toolkit::RectShape{card, round(6), {}, {1.2f, colors.border}}},
  };
  // The range must match the cases of comment_sign_glyph, or a new sign would show the lines of a
  // plain comment.
  std::vector<Shape> marks = kind >= 1 && kind <= 5 ? comment_sign_glyph(card, kind) : plain_comment_lines(card);
  out.insert(out.end(), std::make_move_iterator(marks.begin()), std::make_move_iterator(marks.end()));
  return out;
}

}  // namespace tolvarine::client::ui
