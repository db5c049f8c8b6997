// Right-hand and left-hand fingering, string numbers and accidentals: one
// glyph centred by its ink on the stamp's point (a string number inside a
// thin circle), outlined when selected.

#include <cmath>
#include <string_view>

#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/marks/stamp_labels.hpp"

namespace tolvarine::client::paint {

namespace {

using V = core::MarkupVariant;

// A single centred glyph; outlined when the selection names the stamp.
template <class T>
void paint_glyph_stamp(PaintPass& pass, const T& stamp, std::string_view label, V variant) {
  // Painting comes before the selection test because the outline needs the ink box, which is known
  // once the glyph has been laid out. The stamp type must have id, pos, size and color.
  const base::Point c = pass.screen(stamp.pos);
  const base::Rect ink = text_ink_anchored(pass.context, pass.layer, c.x, c.y, kCentred, label,
                                           {pass.scaled(stamp.size), {}}, pass.color(stamp.color));
  if (pass.selected(stamp.id, {variant})) paint_selection_outline(pass, ink, 0.0f);
}

// The union of two boxes, a bound that is not a number giving way.
base::Rect united(base::Rect a, base::Rect b) {
  // If both values are NaN the result is NaN as well.
  auto lo = [](float x, float y) { return std::isnan(x) ? y : std::isnan(y) ? x : std::fmin(x, y); };
  auto hi = [](float x, float y) { return std::isnan(x) ? y : std::isnan(y) ? x : std::fmax(x, y); };
  return {lo(a.left, b.left), lo(a.top, b.top), hi(a.right, b.right), hi(a.bottom, b.bottom)};
}

}  // namespace

std::string_view right_hand_label(core::RightHandFinger f) {
  // The order must match the numeric values of the enum, since the finger is used directly as an
  // index. A value past the end reads as X instead of running off the table.
  constexpr std::string_view kLabels[] = {"p", "i", "m", "a", "X"};
  const auto i = static_cast<std::size_t>(f);
  return i < std::size(kLabels) ? kLabels[i] : "X";
}

std::string_view left_hand_label(core::LeftHandFinger f) {
  // Value 4 gives the label 0 and not 5, so the position in this table is not the finger number.
  constexpr std::string_view kLabels[] = {"1", "2", "3", "4", "0", "X"};
  const auto i = static_cast<std::size_t>(f);
  return i < std::size(kLabels) ? kLabels[i] : "X";
}

std::string_view accidental_label(core::AccidentalKind a) {
  // Sharp, flat and natural, by enum value. An out of range value falls back to the natural sign.
  constexpr std::string_view kLabels[] = {"\u266F", "\u266D", "\u266E"};
  const auto i = static_cast<std::size_t>(a);
  return i < std::size(kLabels) ? kLabels[i] : kLabels[2];
}

void paint_zelk_stamp(PaintPass& pass, const core::ZelkStampData& stamp) {
  paint_glyph_stamp(pass, stamp, right_hand_label(stamp.finger), V::ZelkStamp);
}

void paint_lh_stamp(PaintPass& pass, const core::LhStampData& stamp) {
  paint_glyph_stamp(pass, stamp, left_hand_label(stamp.finger), V::LhStamp);
}

void paint_accidental_stamp(PaintPass& pass, const core::AccidentalStampData& stamp) {
  paint_glyph_stamp(pass, stamp, accidental_label(stamp.accidental), V::AccidentalStamp);
}

// Values 0 to 5 are drawn as the digits 1 to 6 inside a circle; a larger value becomes a bare X,
// slightly bigger and without the circle. With a scaled size of 20 the circle has radius 14 and a
// stroke of 1.6, and the digit is 19 high in font size, against 24 for the X.
void paint_string_stamp(PaintPass& pass, const core::StringStampData& stamp) {
  const base::Point c = pass.screen(stamp.pos);
  const float s = pass.scaled(stamp.size);
  const toolkit::Color color = pass.color(stamp.color);
  const auto number = static_cast<std::size_t>(stamp.number);
  base::Rect box;
  if (number <= 5) {
    const float r = 0.7f * s;
    pass.add({toolkit::CircleShape{c, r, {}, {0.08f * s, color}}});
    // Adding to '1' turns the zero-based value into its digit, which works for a single character
    // because the branch stops at 5. The closing zero lets the array be read as a C string.
    const char digit[] = {static_cast<char>('1' + number), '\0'};
    const base::Rect ink = text_ink_anchored(pass.context, pass.layer, c.x, c.y, kCentred, digit, {0.95f * s, {}},
                                             color);
    // The digit's ink alone would put the selection outline inside the circle, so the circle's
    // bounds are joined in. They are taken at the radius, the middle of its stroke.
    box = united(ink, {c.x - r, c.y - r, c.x + r, c.y + r});
  } else {
    box = text_ink_anchored(pass.context, pass.layer, c.x, c.y, kCentred, "X", {1.2f * s, {}}, color);
  }
  // Both branches have set the box by now, so the outline follows whichever form was painted.
  if (pass.selected(stamp.id, {V::StringStamp})) paint_selection_outline(pass, box, 0.0f);
}

}  // namespace tolvarine::client::paint
