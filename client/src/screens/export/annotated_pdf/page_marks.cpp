/*
 * Builds the vector shapes and text objects that are put on an exported PDF page. A PathBuilder
 * collects the outline, and stroked or filled then sets the paint and moves the path out, so a
 * builder is spent after either call.
 */
#include "screens/export/annotated_pdf/page_marks.hpp"

#include <cmath>
#include <numbers>

namespace tolvarine::client::screens::annotated_pdf {

render::PathObject PathBuilder::stroked(const core::Color& colour, float width, bool rounded) && {
  path.stroke = true;
  path.stroke_color = colour;
  path.width = width;
  path.rounded = rounded;
  return std::move(path);
}

render::PathObject PathBuilder::filled(const core::Color& colour) && {
  path.fill = render::FillRule::nonzero;
  path.fill_color = colour;
  return std::move(path);
}

PathBuilder circle_path(base::Point c, float r) {
  // The handle length that makes each cubic follow a quarter circle closely; a radius of 10 gives
  // about 5.52.
  const float k = 0.5522848f * r;
  PathBuilder b({c.x + r, c.y});
  b.curve_to({c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r});
  b.curve_to({c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y});
  b.curve_to({c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r});
  b.curve_to({c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y});
  b.close();
  return b;
}

PathBuilder ring_path(base::Point c, float r) {
  PathBuilder b({c.x + r, c.y});
  for (int k = 1; k <= 32; ++k) {
    // Step 8 of 32 is a quarter turn, and step 32 comes back to the start point, so the ring needs
    // no close().
    const double a = k * 2 * std::numbers::pi / 32;
    b.line_to({c.x + r * static_cast<float>(std::cos(a)), c.y + r * static_cast<float>(std::sin(a))});
  }
  return b;
}

void PageMarks::add_text(render::FontId font, std::string text, float size, base::Point origin,
                         const core::Color& colour) {
  objects_.push_back(render::TextObject{font, std::move(text), size, origin.x, origin.y, colour});
}

void PageMarks::add_centred_text(render::FontId font, std::string text, float size, base::Point centre,
                                 const core::Color& colour) {
  base::Point origin = centre;
  // The box is measured from the text's origin: with left 1 and right 21 the origin goes 11 left
  // of the centre. Without a box the text starts at the centre itself.
  if (auto box = editor_.text_bounds(font, text, size))
    origin = {centre.x - (box->left + box->right) / 2, centre.y - (box->bottom + box->top) / 2};
  add_text(font, std::move(text), size, origin, colour);
}

}  // namespace tolvarine::client::screens::annotated_pdf
