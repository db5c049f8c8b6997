// Comment pins: a speech bubble of fixed screen size on the comment's point,
// coloured and marked by the comment's sign, ringed when open or selected,
// with a lock when private and a red halo while the speed trap pulses it.

#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/ui/comment_editor/sign_card.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::comments {

namespace {

using toolkit::Color;
using toolkit::Shape;

constexpr Color kGold{255, 205, 70, 255};

Color lightened(Color c) {
  // Moves each channel a fifth of the way to 255: 100 becomes 131, and 255 stays as it is.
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

// Gives no value when there is no transaction, no sign map, no entry, or an entry that is not
// bytes or does not decode. The pin is then drawn as one without a sign.
std::optional<std::uint8_t> sign_of(const paint::PaintPass& pass, std::string_view id) {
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

// Strength from 0 to 1 of the comment's pulse. Each pulse lasts 1200 ms and beats three times
// while fading: at 200 ms, t is 1/6, the sine is 1 and the result is about 0.83. Overlapping
// pulses give the strongest, not their sum.
float comment_pulse_intensity(const std::vector<CommentPulse>& pulses, std::string_view id, double now_secs) {
  float v = 0;
  for (const CommentPulse& p : pulses) {
    if (p.comment_id != id) continue;
    const double age = (now_secs - p.started_secs) * 1000;
    // The negated form also skips a NaN age, for which both comparisons are false.
    if (!(age >= 0 && age < 1200)) continue;
    const double t = age / 1200;
    v = std::max(v, static_cast<float>(std::fabs(std::sin(3 * std::numbers::pi * t)) * (1 - t)));
  }
  return v;
}

std::vector<Shape> comment_pulse_halo(base::Rect pin, float v) {
  if (!(v > 0)) return {};
  const auto a = static_cast<std::uint8_t>(std::floor(255 * std::min(v, 1.0f)));
  // The ring sits 4 pixels out at full strength and drifts to 10 as the pulse fades.
  const float c = 4 + 6 * (1 - v);
  // The colour channels are scaled by the alpha, giving a premultiplied colour: an alpha of 128
  // turns 205 into 102. The outer ring halves all four channels and so keeps that proportion.
  const Color first{static_cast<std::uint8_t>(205 * a / 255), static_cast<std::uint8_t>(45 * a / 255),
                    static_cast<std::uint8_t>(45 * a / 255), a};
  auto half = [](std::uint8_t x) { return static_cast<std::uint8_t>((x + 1) / 2); };
  const Color second{half(first.r), half(first.g), half(first.b), half(first.a)};
  return {outline(grown(pin, c), 9, 3, first), outline(grown(pin, c + 3), 11, 1.5f, second)};
}

Color comment_sign_border_color(std::uint8_t kind) { return ui::sign_card_colors(kind).border; }

void paint_private_badge(paint::PaintPass& pass, base::Point corner) {
  const base::Point q = corner + base::Point{-1, 1};
  pass.add(circle(q, 6.5f, {40, 30, 18, 255}));
  pass.add(circle(q, 6.5f, {}, {1.0f, kGold}));
  // The lock's body; its top edge at q.y - 0.8 is where the shackle's two ends meet it.
  pass.add(filled({q.x - 3, q.y - 0.8f, q.x + 3, q.y + 3.6f}, 1.0f, kGold));
  std::vector<base::Point> shackle;
  // Nine points trace a half ellipse from 2 left of the centre to 2 right, its top 2.4 above the
  // body. The sine is subtracted because y grows downwards.
  for (int k = 0; k <= 8; ++k) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(k) / 8;
    shackle.push_back({q.x - 2 * std::cos(a), q.y - 0.8f - 2.4f * std::sin(a)});
  }
  pass.add(polyline(std::move(shackle), 1.2f, kGold));
}

// Painted back to front: shadow, selection ring, pulse halo, body, tail, borders, glyph, badge.
// Moving a step changes what covers what.
void paint_comment_pin(paint::PaintPass& pass, const core::CommentData& comment) {
  const CommentPinState& pins = app::record_of<CommentPinState>(pass.app);
  const base::Point c = pass.screen(comment.pos);
  // The point is converted to screen space before the 28 by 22 box is built around it, so zooming
  // moves the pin without resizing it.
  const base::Rect pin{c.x - 14, c.y - 11, c.x + 14, c.y + 11};
  const bool open = pins.open_comment_id == comment.id;
  const bool ringed = open || pass.selected(comment.id, {core::MarkupVariant::Comment});
  const std::optional<std::uint8_t> sign = sign_of(pass, comment.id);
  const ui::SignCardColors colours = ui::sign_card_colors(sign.value_or(0));
  // A closed pin uses its sign's fill. An open one uses that fill lightened if it has a sign,
  // otherwise a fixed yellow.
  const Color fill = !open ? colours.fill : sign ? lightened(colours.fill) : Color{255, 208, 55, 255};

  pass.add(filled({pin.left, pin.top + 1.5f, pin.right, pin.bottom + 1.5f}, 6, {0, 0, 0, 45}));
  if (ringed) pass.add(outline(grown(pin, 2.5f), 8, 2, {70, 160, 245, 255}));
  for (Shape& s : comment_pulse_halo(pin, comment_pulse_intensity(pins.pulses, comment.id, pass.context.input().time)))
    pass.add(std::move(s));
  pass.add(filled(pin, 6, fill));
  // The tail hangs from the bottom edge, between 9 and 3 left of the centre, to a tip 4 pixels
  // lower. Its two free sides are stroked below, and its top follows the pin's own outline.
  const base::Point t0{c.x - 9, c.y + 11}, t1{c.x - 3, c.y + 11}, t2{c.x - 11, c.y + 15};
  pass.add({toolkit::PathShape{{t0, t1, t2}, true, fill, {}}});
  pass.add(outline(pin, 6, 1.2f, colours.border));
  pass.add(segment(t1, t2, 1.2f, colours.border));
  pass.add(segment(t2, t0, 1.2f, colours.border));
  for (Shape& s : sign ? ui::comment_sign_glyph(pin, *sign) : ui::plain_comment_lines(pin)) pass.add(std::move(s));
  if (pass.document.markup.private_comments.contains(comment.id)) paint_private_badge(pass, {pin.right, pin.top});
  // The popup is drawn just for the open comment, and a false result closes it. The record is
  // fetched again because pins is a const reference.
  if (open && !comment_popup(pass, comment, c)) app::record_of<CommentPinState>(pass.app).open_comment_id.reset();
}

}  // namespace tolvarine::client::comments
