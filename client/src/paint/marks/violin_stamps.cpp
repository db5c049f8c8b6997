// Violin stamps: bow marks and the snap pizzicato drawn as lines, bars and
// circles, the other symbols as words centred by their ink; the stamp's box
// is its nominal extent grown to hold the word.

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/paint/marks/stamp_labels.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"

namespace tolvarine::client::paint {

// Coordinates are in units of the stamp's size round its centre, with y downwards. A symbol
// outside the listed indices gets no shapes, and the painter then draws just its label, if there
// is one.
ViolinShapes violin_symbol_shapes(core::ViolinSymbol symbol) {
  const auto index = static_cast<std::size_t>(symbol);
  ViolinShapes out;
  if (index == 0) {
    out.bar = {-0.32f, -0.30f, 0.32f, -0.16f};
    // The legs start at -0.20, inside the bar that spans -0.30 to -0.16, so no gap shows where
    // they join.
    out.lines = {{-0.28f, -0.20f, -0.28f, 0.30f}, {0.28f, -0.20f, 0.28f, 0.30f}};
  } else if (index == 1) {
    out.lines = {{-0.26f, -0.32f, 0, 0.32f}, {0, 0.32f, 0.26f, -0.32f}};
  } else if (index >= 13 && index <= 16) {
    out.circles = {{0, 0, 0.5f}};
  } else if (index == 22) {
    out.circles = {{0, 0.1f, 0.26f}};
    // The line runs from above the circle down to its centre at y = 0.1.
    out.lines = {{0, -0.4f, 0, 0.1f}};
  }
  return out;
}

// The word's font size as a share of the stamp's size. Indices 13 to 16 must stay the same range
// as in violin_symbol_shapes: their word stands inside a circle of radius 0.5 and is set at half
// size.
float violin_word_factor(core::ViolinSymbol symbol) {
  const auto index = static_cast<std::size_t>(symbol);
  if (index == 2 || index == 21) return 1.0f;
  if (index == 3 || index == 4) return 0.6f;
  if (index >= 6 && index <= 12) return 0.7f;
  if (index >= 13 && index <= 16) return 0.5f;
  return 0.55f;
}

// Everything scales with s, the stroke included: at s = 25 the lines are 2 wide. Returns the box
// for the selection outline.
base::Rect paint_violin_stamp(PaintPass& pass, base::Point c, core::ViolinSymbol symbol, float s,
                              toolkit::Color color) {
  const toolkit::Stroke stroke{0.08f * s, color};
  auto at = [&](float x, float y) { return base::Point{c.x + x * s, c.y + y * s}; };
  const ViolinShapes shapes = violin_symbol_shapes(symbol);
  if (const auto& r = shapes.bar) {
    const base::Point a = at((*r)[0], (*r)[1]), b = at((*r)[2], (*r)[3]);
    pass.add({toolkit::RectShape{{a.x, a.y, b.x, b.y}, {}, color, {}}});
  }
  for (const auto& o : shapes.circles) pass.add({toolkit::CircleShape{at(o[0], o[1]), o[2] * s, {}, stroke}});
  for (const auto& l : shapes.lines) pass.add({toolkit::LineShape{at(l[0], l[1]), at(l[2], l[3]), stroke}});
  const auto [w, h] = core::violin_symbol_half_extent(symbol);
  // Starts from the nominal half extents, so a stamp without a word still has a box.
  base::Rect box{c.x - w * s, c.y - h * s, c.x + w * s, c.y + h * s};
  const std::string_view word = core::violin_symbol_label(symbol);
  if (!word.empty()) {
    const base::Rect ink = text_ink_anchored(pass.context, pass.layer, c.x, c.y, kCentred, word,
                                             {violin_word_factor(symbol) * s, {}}, color);
    // The union can only enlarge the box: a short word leaves the nominal extent as it is, a long
    // one widens it.
    box = box.united(ink);
  }
  return box;
}

void violin_stamp_record(PaintPass& pass, const core::ViolinStampData& stamp) {
  const base::Rect box = paint_violin_stamp(pass, pass.screen(stamp.pos), stamp.symbol, pass.scaled(stamp.size),
                                            pass.color(stamp.color));
  // The outline uses the box returned by the painting call, so it takes in the word as it was
  // actually laid out.
  if (pass.selected(stamp.id, {core::MarkupVariant::ViolinStamp})) paint_selection_outline(pass, box, 0.0f);
}

}  // namespace tolvarine::client::paint
