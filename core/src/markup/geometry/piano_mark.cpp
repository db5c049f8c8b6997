/*
 * Draws a touch gesture or a harmony mark as strokes and labels around a point, with the measures
 * taken as multiples of the mark's size. layout_piano_mark settles the size and hands over to
 * touch or harmony, which append to one DiagramShapes. piano_mark_hit runs the same layout at the
 * origin, so its touch area follows from what is drawn.
 */
#include "tolvarine/core/markup/geometry/piano_mark.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Estimates 0.6 of the size per character, counting Unicode scalars rather than bytes: "vii°"
// counts as four although it takes five bytes.
float text_width(std::string_view text, float size) {
  return static_cast<float>(base::count_scalars(text)) * size * 0.6f;
}

void stroke(DiagramShapes& out, std::vector<ShapePoint> points, float width) {
  out.lines.push_back({std::move(points), width, false});
}

void touch(DiagramShapes& out, TouchGesture kind, float x, float y, float s, float g) {
  switch (kind) {
    case TouchGesture::ArmDrop: push_filled_wedge(out, x, y, 0.35f * s, 0.7f * s, g); break;
    case TouchGesture::WristLift: {
      std::vector<ShapePoint> arch = half_ellipse_points(x, y + 0.2f * s, 0.4f * s, 0.5f * s, -1, 0, 12);
      // Taken before the arch is moved into the output. The arrowhead at this right-hand end
      // points down.
      const ShapePoint e = arch.back();
      stroke(out, std::move(arch), g);
      stroke(out, {{e.x - 0.12f * s, e.y - 0.2f * s}, e, {e.x + 0.12f * s, e.y - 0.2f * s}}, g);
      break;
    }
    case TouchGesture::DropRoll:
      push_filled_wedge(out, x - 0.25f * s, y - 0.2f * s, 0.18f * s, 0.36f * s, g);
      stroke(out, half_ellipse_points(x, y + 0.1f * s, 0.42f * s, 0.25f * s, 1, 0, 12), g);
      break;
    default: {
      const float size = 0.55f * s;
      out.labels.push_back({"cant.", x, y, size});
      const float w = 0.12f * s + 5 * size * 0.6f * 0.5f, h = 0.35f * s;
      stroke(out, {{x - w, y - h}, {x + w, y - h}, {x + w, y + h}, {x - w, y + h}, {x - w, y - h}}, g);
    }
  }
}

std::string_view numeral_text(RomanNumeral n) {
  constexpr std::string_view kTexts[] = {"I", "ii", "iii", "IV", "V", "V", "vi", "vii\u00B0"};
  const auto i = static_cast<std::size_t>(n);
  return i < std::size(kTexts) ? kTexts[i] : kTexts[0];
}

// Upper and lower digit of a figure ("" for none).
std::pair<std::string_view, std::string_view> figure_digits(const HarmonyMark& m) {
  // An explicit figure replaces the 7 that V7 has by default.
  if (!m.figure) return {m.numeral == RomanNumeral::V7 ? "7" : "", ""};
  switch (*m.figure) {
    case FiguredBass::Six: return {"6", ""};
    case FiguredBass::Seven: return {"7", ""};
    case FiguredBass::SixFive: return {"6", "5"};
    case FiguredBass::FourThree: return {"4", "3"};
    case FiguredBass::FourTwo: return {"4", "2"};
    default: return {"6", "4"};  // SixFour and the cadential six-four
  }
}

void harmony(DiagramShapes& out, const HarmonyMark& m, float x, float y, float s, float g) {
  const std::string_view numeral = numeral_text(m.numeral);
  const float v = 0.8f * s, wn = text_width(numeral, v);
  const auto [upper, lower] = figure_digits(m);
  const bool figure = !upper.empty();
  const float fm = 0.5f * s;
  const float o = figure ? std::max(text_width(upper, fm), text_width(lower, fm)) : 0.0f;
  const float figure_span = figure ? g + o : 0.0f;
  const auto voice = static_cast<std::size_t>(m.voice);
  // Voices 1 to 4 pick a letter by voice - 1; any other value draws no circle and takes no room.
  const bool voiced = voice >= 1 && voice <= 4;
  const float wv = voiced ? 2 * 0.3f * s + g : 0.0f;
  // Numeral, figure and voice circle are centred on x as one row. For V7 without a voice at s = 20
  // the widths are 9.6 + 1.6 + 6 = 17.2, so the row starts at x - 8.6. The "cad." label below is
  // not counted.
  const float left = x - (wn + figure_span + wv) / 2;
  out.labels.push_back({std::string(numeral), left + wn / 2, y, v});
  if (figure) {
    const float X = left + wn + g + o / 2;
    out.labels.push_back({std::string(upper), X, y - fm / 2, fm});
    if (!lower.empty()) out.labels.push_back({std::string(lower), X, y + fm / 2, fm});
  }
  if (voiced) {
    const float C = left + wn + figure_span + g + 0.3f * s;
    stroke(out, circle_points(C, y, 0.3f * s, 0, 20), 0.75f * g);
    constexpr std::string_view kLetters[] = {"S", "A", "T", "B"};
    out.labels.push_back({std::string(kLetters[voice - 1]), C, y, 1.3f * 0.3f * s});
  }
  if (m.figure == FiguredBass::Cad64) out.labels.push_back({"cad.", left + wn / 2, y + 0.9f * v, fm});
}

}  // namespace

// A full turn is 20 steps, so first = 0 with last = 20 repeats the first point and closes the
// circle.
std::vector<ShapePoint> circle_points(float cx, float cy, float r, int first, int last) {
  std::vector<ShapePoint> out;
  for (int i = first; i <= last; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 20;
    out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return out;
}

// Runs from the left end at i = 0 to the right end at i = 12; a sign of -1 bulges up the page, 1
// down.
std::vector<ShapePoint> half_ellipse_points(float cx, float cy, float rx, float ry, float sign, int first, int last) {
  std::vector<ShapePoint> out;
  for (int i = first; i <= last; ++i) {
    const float a = (1 - static_cast<float>(i) / 12) * kPi;
    out.push_back({cx + rx * std::cos(a), cy + sign * ry * std::sin(a)});
  }
  return out;
}

void push_filled_wedge(DiagramShapes& shapes, float x, float y, float half_width, float height, float width) {
  const float top = y - height / 2, row = height / 8;
  // The fill is eight level strokes, each as wide as the triangle at the row's middle, from 15/16
  // of the half width down to 1/16. They are 1.15 rows thick so that neighbours overlap without
  // gaps.
  for (int k = 0; k < 8; ++k) {
    const float wk = half_width * static_cast<float>(15 - 2 * k) / 16;
    const float yk = top + (static_cast<float>(k) + 0.5f) * row;
    stroke(shapes, {{x - wk, yk}, {x + wk, yk}}, 1.15f * row);
  }
  stroke(shapes, {{x - half_width, top}, {x + half_width, top}, {x, top + height}, {x - half_width, top}}, width);
}

DiagramShapes layout_piano_mark(const PianoMark& mark, float x, float y, float size) {
  const float s = std::isfinite(size) && size > 0 ? size : 20.0f;
  const float g = 0.08f * s;
  DiagramShapes out;
  if (const auto* t = std::get_if<TouchGesture>(&mark)) touch(out, *t, x, y, s, g);
  else harmony(out, std::get<HarmonyMark>(mark), x, y, s, g);
  return out;
}

bool piano_mark_hit(const PianoMark& mark, Point anchor, float size, Point point) {
  // The box is symmetric about the anchor and takes the farther side, so a mark that reaches
  // further down than up is also hit that far above.
  const ShapeBounds b = piano_layout_bounds(layout_piano_mark(mark, 0, 0, size));
  const float rx = std::max(std::fabs(b.min_x), std::fabs(b.max_x));
  const float ry = std::max(std::fabs(b.min_y), std::fabs(b.max_y));
  return std::fabs(point.x - anchor.x) <= rx && std::fabs(point.y - anchor.y) <= ry;
}

}  // namespace tolvarine::core
