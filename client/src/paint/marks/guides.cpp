// Violin, piano and hairpin guides: the kind's drawing in the guide's colour
// and, on the selected guide, rings at its ends (and at a piano guide's
// notches or a hairpin's open end).

#include "tolvarine/client/paint/marks/marks.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/core/markup/geometry/hairpin_guide.hpp"
#include "tolvarine/core/markup/geometry/piano_guide.hpp"
#include "tolvarine/core/markup/geometry/violin_guide.hpp"

namespace tolvarine::client::paint {

namespace {

using V = core::MarkupVariant;

// In screen pixels, so the rings stay the same size at every zoom.
constexpr float kSmallRing = 4;

// The page's size in page points.
std::pair<float, float> page_points(const PaintPass& pass) {
  // The page rectangle is in screen pixels; dividing by the zoom undoes the scaling. A page 1200
  // pixels wide at zoom 2 is 600 points wide.
  return {pass.page_rect().width() / pass.zoom(), pass.page_rect().height() / pass.zoom()};
}

base::Point page_origin(const PaintPass& pass) { return {pass.page_rect().left, pass.page_rect().top}; }

}  // namespace

void paint_violin_guide(PaintPass& pass, const core::ViolinGuideData& guide) {
  const auto [W, H] = page_points(pass);
  // The layout works in page points from the page's corner, and passing the zoom as the scale
  // brings it back to screen pixels.
  instrument_diagram(pass, page_origin(pass), core::layout_violin_guide(guide, W, H), guide.color, pass.zoom());
  if (!pass.selected(guide.id, {V::ViolinGuideStart, V::ViolinGuideEnd, V::ViolinGuide})) return;
  // A bow ruler's end handle is placed at the start's height, ignoring the stored end.y.
  const bool level = guide.kind == core::ViolinGuideKind::BowRuler;
  pass.handle(pass.screen(guide.start));
  pass.handle(pass.screen(level ? base::Point{guide.end.x, guide.start.y} : guide.end));
}

void paint_piano_guide(PaintPass& pass, const core::PianoGuideData& guide) {
  const auto [W, H] = page_points(pass);
  instrument_diagram(pass, page_origin(pass), core::layout_piano_guide(guide, W, H), guide.color, pass.zoom());
  if (!pass.selected(guide.id, {V::PianoGuideStart, V::PianoGuideEnd, V::PianoGuide, V::PianoGuideNotch})) return;
  // The pedal line is treated as level in the same way, by replacing the end's y with the start's.
  const bool level = guide.kind == core::PianoGuideKind::PedalLine;
  const base::Point end = level ? base::Point{guide.end.x, guide.start.y} : guide.end;
  pass.handle(pass.screen(guide.start));
  pass.handle(pass.screen(end));
  // With a NaN end the span shrinks to the start's x, and the notch rings stay at finite
  // positions.
  const float end_x = std::isnan(end.x) ? guide.start.x : end.x;
  // Guide positions are fractions of the page, turned into points here. Sorting the ends makes the
  // notches count from the left even when the guide was drawn from right to left.
  const float x_min = std::min(guide.start.x, end_x) * W, x_max = std::max(guide.start.x, end_x) * W;
  // The rings sit 4 page points above the guide's start height.
  const float y = pass.page_rect().top + (guide.start.y * H - 4) * pass.zoom();
  // A notch is a fraction of the span. With W = 600, a start at 0.2 and an end at 0.7, the span is
  // 120 to 420, and a notch of 0.5 lands at 270 points.
  for (float n : guide.notches)
    pass.add(selection_ring({pass.page_rect().left + (x_min + n * (x_max - x_min)) * pass.zoom(), y}, kSmallRing));
}

void paint_hairpin_guide(PaintPass& pass, const core::HairpinGuideData& guide) {
  const auto [W, H] = page_points(pass);
  instrument_diagram(pass, page_origin(pass), core::layout_hairpin_guide(guide, W, H), guide.color, pass.zoom());
  if (!pass.selected(guide.id, {V::HairpinGuideStart, V::HairpinGuideEnd, V::HairpinGuideOpening, V::HairpinGuide}))
    return;
  pass.handle(pass.screen(guide.start));
  pass.handle(pass.screen(guide.end));
  // Rings are drawn when the geometry yields both opening ends. These come in page points, not
  // fractions, so they are scaled by the zoom here instead of going through pass.screen.
  if (auto ends = core::hairpin_opening_ends(guide, W, H)) {
    const base::Point o = page_origin(pass);
    for (core::ShapePoint p : {ends->first, ends->second})
      pass.add(selection_ring({o.x + p.x * pass.zoom(), o.y + p.y * pass.zoom()}, kSmallRing));
  }
}

}  // namespace tolvarine::client::paint
