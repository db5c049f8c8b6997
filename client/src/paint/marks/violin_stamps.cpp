// Violin stamps: bow marks and the snap pizzicato drawn as lines, bars and
// circles, the other symbols as words centred by their ink; the stamp's box
// is its nominal extent grown to hold the word.

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"

namespace tolvarine::client::paint {

namespace {

// The word's size as a share of the stamp's.
float word_factor(std::size_t symbol) {
  if (symbol == 2 || symbol == 21) return 1.0f;
  if (symbol == 3 || symbol == 4) return 0.6f;
  if (symbol >= 6 && symbol <= 12) return 0.7f;
  if (symbol >= 13 && symbol <= 16) return 0.5f;
  return 0.55f;
}

}  // namespace

base::Rect paint_violin_stamp(PaintPass& pass, base::Point c, core::ViolinSymbol symbol, float s,
                              toolkit::Color color) {
  const auto index = static_cast<std::size_t>(symbol);
  const toolkit::Stroke stroke{0.08f * s, color};
  auto at = [&](float x, float y) { return base::Point{c.x + x * s, c.y + y * s}; };
  auto line = [&](base::Point a, base::Point b) { pass.add({toolkit::LineShape{a, b, stroke}}); };
  if (index == 0) {
    const base::Point a = at(-0.32f, -0.30f), b = at(0.32f, -0.16f);
    pass.add({toolkit::RectShape{{a.x, a.y, b.x, b.y}, {}, color, {}}});
    line(at(-0.28f, -0.20f), at(-0.28f, 0.30f));
    line(at(0.28f, -0.20f), at(0.28f, 0.30f));
  } else if (index == 1) {
    line(at(-0.26f, -0.32f), at(0, 0.32f));
    line(at(0, 0.32f), at(0.26f, -0.32f));
  } else if (index >= 13 && index <= 16) {
    pass.add({toolkit::CircleShape{c, 0.5f * s, {}, stroke}});
  } else if (index == 22) {
    pass.add({toolkit::CircleShape{at(0, 0.1f), 0.26f * s, {}, stroke}});
    line(at(0, -0.4f), at(0, 0.1f));
  }
  const auto [w, h] = core::violin_symbol_half_extent(symbol);
  base::Rect box{c.x - w * s, c.y - h * s, c.x + w * s, c.y + h * s};
  const std::string_view word = core::violin_symbol_label(symbol);
  if (!word.empty()) {
    const base::Rect ink = paint_text_ink_anchored(pass.context, pass.layer, c.x, c.y, kCentred, word,
                                                   {word_factor(index) * s, {}}, color);
    box = box.united(ink);
  }
  return box;
}

void paint_violin_stamp_record(PaintPass& pass, const core::ViolinStampData& stamp) {
  const base::Rect box = paint_violin_stamp(pass, pass.screen(stamp.pos), stamp.symbol, pass.scaled(stamp.size),
                                            pass.color(stamp.color));
  if (pass.selected(stamp.id, {core::MarkupVariant::ViolinStamp})) paint_selection_outline(pass, box, 0.0f);
}

}  // namespace tolvarine::client::paint
