// What changes the printed page itself, under every mark: white covers over
// the printed fingerings the user hides, the bar fixes stored for the score
// with those the bar fixer is drafting, and the transposed drawing.

#include <algorithm>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/layers.hpp"
#include "tolvarine/client/paint/music_text.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/fingering_covers.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::paint {
namespace {

constexpr toolkit::Color kWhite{255, 255, 255, 255};
constexpr toolkit::Color kBlack{0, 0, 0, 255};
// An alpha of 40 out of 255 leaves the print readable through the tint.
constexpr toolkit::Color kTint{48, 24, 0, 40};

// The outline has the fill's colour, so it thickens the quad slightly instead of framing it.
toolkit::Shape quad_shape(const PaintPass& pass, const core::Quad& quad, toolkit::Color color, float outline) {
  std::vector<base::Point> points;
  points.reserve(quad.size());
  for (base::Point p : quad) points.push_back(pass.screen(pass.view(p)));
  return {toolkit::PathShape{std::move(points), true, color, {outline, color}}};
}

// Positions of the printed page turn with the view like the marks'.
base::Point on_screen(const PaintPass& pass, base::Point page) { return pass.screen(pass.view(page)); }

// A turned view can swap the corners: after a half turn the page's top left lies to the right of
// and below its bottom right. Taking the smaller and larger coordinates again keeps left <= right
// and top <= bottom.
base::Rect screen_rect(const PaintPass& pass, const base::Rect& r) {
  const base::Point a = on_screen(pass, {r.left, r.top}), b = on_screen(pass, {r.right, r.bottom});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// Without a reading there are no known fingerings, so nothing is covered. The filter is unpacked
// from the settings on each call, so a changed choice shows at the next paint.
void paint_fingering_covers(PaintPass& pass) {
  const auto& reading = app::record_of<app::DocumentRecord>(pass.app).reading;
  if (!reading) return;
  const core::FingeringFilter filter = core::fingering_filter_from_bits(
      app::record_of<core::LoadedSettings>(pass.app).config.guitar_fingering_filter);
  for (const base::Rect& r : core::fingering_mask_rects(reading->pages, pass.input.page_index, filter))
    pass.add({toolkit::RectShape{screen_rect(pass, r), {}, kWhite, {}}});
}

// The order of the loops is the stacking order: tint at the bottom, white over the old print,
// black drawing on top. Moving an erase loop below the black ones would wipe out what they drew.
void transposed_drawing(PaintPass& pass, const core::TransposedPageDrawing& d) {
  // Line widths and glyph and text sizes are fractions of the page's height, so they grow with the
  // zoom. At a height of 1000 a line width of 0.002 gives 2, while 0.0003 gives 0.3 and is raised
  // to the minimum of 0.5.
  const float H = pass.page_rect().height();
  for (const base::Rect& r : d.tint_rects) pass.add({toolkit::RectShape{screen_rect(pass, r), {}, kTint, {}}});
  for (const base::Rect& r : d.erase_rects) pass.add({toolkit::RectShape{screen_rect(pass, r), {}, kWhite, {}}});
  for (const core::Quad& q : d.erase_quads) pass.add(quad_shape(pass, q, kWhite, 0.5f));
  for (const core::TransposedLine& l : d.lines)
    pass.add({toolkit::LineShape{on_screen(pass, l.a), on_screen(pass, l.b), {std::max(l.width * H, 0.5f), kBlack}}});
  for (const core::Quad& q : d.fill_quads) pass.add(quad_shape(pass, q, kBlack, 0.25f));
  // Beams are worked out from the drawing here, then filled like the quads it lists itself.
  for (const core::Quad& q : core::beam_quads(d)) pass.add(quad_shape(pass, q, kBlack, 0.25f));
  for (const core::TransposedGlyph& g : d.glyphs) {
    const base::Point at = on_screen(pass, {g.x, g.y});
    smufl_glyph(pass.context, pass.layer, g.code_point, at.x, at.y, g.size * g.scale * H, kBlack);
  }
  for (const core::TransposedText& t : d.texts) {
    const base::Point at = on_screen(pass, {t.x, t.baseline});
    text_with_accidentals(pass.context, pass.layer, t.text, at.x, at.y, t.size * H, kBlack);
  }
}

}  // namespace tolvarine::client::paint
