// Fretboard diagrams: six strings over a grid of fret rows, a heavy nut or
// the starting fret in Roman numerals, finger dots with their numbers, a
// barre, open and muted marks above and a custom tuning written over them.

#include <algorithm>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/marks/fretboard_shape.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"

namespace tolvarine::client::paint {

namespace {

namespace fb = fretboard;

// Finger numbers are written in white on dots of the diagram's ink, whatever that colour is.
constexpr toolkit::Color kWhite{255, 255, 255, 255};

// A text whose layout box is centred on (x, y), or whose right edge is at x.
void layout_text(PaintPass& pass, std::string_view text, float size, float x, float y, toolkit::Color color,
                 bool right_aligned = false) {
  // Aligns by the layout box and not by the ink, unlike text_ink_anchored, so vertical placement
  // depends on the font's row height and not on the shape of the character.
  const toolkit::TextLayout l = pass.context.lay_out_text(text, size);
  const float w = l.layout.width(), h = l.layout.height();
  const float left = right_aligned ? x - w : x - w / 2;
  pass.add({toolkit::TextShape{{left, y - h / 2}, std::string(text), size, color, {}}});
}

}  // namespace

// Draws the diagram with its top left corner at (x, y) in screen pixels. The grid is s wide, and
// the other measures are multiples of s, apart from the minimum line widths. Later shapes cover
// earlier ones, so dots hide the strings and the barre beneath them.
void paint_fretboard_diagram(PaintPass& pass, float x, float y, const core::FretboardDiagramData& d, float s) {
  const toolkit::Color ink = pass.color(d.color);
  const std::uint8_t rows = core::fretboard_rows(d.num_frets);
  const core::FretboardMargins m = core::fretboard_diagram_margins(s, d.starting_fret, d.tuning);
  // The grid's top left corner. The margins depend on the starting fret and the tuning, which
  // leaves room for the numeral and the text above.
  const base::Point g{x + m.left, y + m.top};
  const float row = fb::kRow * s;
  // Keeps the lines from fading out in small diagrams.
  const float line = std::max(fb::kLine * s, 0.5f);
  auto string_x = [&](std::uint8_t i) { return g.x + core::string_x_offset(i, s); };
  auto segment = [&](base::Point a, base::Point b, float width) { pass.add({toolkit::LineShape{a, b, {width, ink}}}); };
  const float bottom = g.y + static_cast<float>(rows) * row;
  for (std::uint8_t i = 1; i <= 6; ++i) segment({string_x(i), g.y}, {string_x(i), bottom}, line);
  // The top line is a heavy nut when the diagram starts at the first fret or below; from fret 2 on
  // it is an ordinary line. The nut keeps a minimum width of 1.5.
  segment(g, {g.x + s, g.y}, d.starting_fret >= 2 ? line : std::max(fb::kNut * s, 1.5f));
  for (std::uint8_t k = 1; k <= rows; ++k) {
    const float ky = g.y + static_cast<float>(k) * row;
    segment({g.x, ky}, {g.x + s, ky}, line);
  }
  auto row_y = [&](std::uint8_t fret) { return g.y + fb::row_middle(fret, s); };
  // Frets in the barre and the dots count rows of this diagram from 0, so the last valid one is
  // rows - 1. Entries beyond the grid are skipped rather than drawn below it.
  if (d.barre && (*d.barre)[0] < rows) {  // fret, string, string
    const auto [fret, a, b] = *d.barre;
    // Taking the larger and smaller string number makes the stored order of the two irrelevant.
    segment({string_x(std::max(a, b)), row_y(fret)}, {string_x(std::min(a, b)), row_y(fret)}, fb::kBarre * s);
  }
  for (const auto& [string, fret, finger] : d.dots) {
    if (fret >= rows) continue;
    const base::Point c{string_x(string), row_y(fret)};
    pass.add({toolkit::CircleShape{c, fb::kDot * s, ink, {}}});
    // A finger outside 1 to 5 leaves the dot blank.
    if (finger >= 1 && finger <= 5)
      layout_text(pass, std::string(1, static_cast<char>('0' + finger)), fb::kFingerSize * s, c.x, c.y, kWhite);
  }
  for (std::uint8_t i = 1; i <= 6; ++i) {
    // Strings count from 1 but the marks are stored from 0. Values other than 1 and 2 draw
    // nothing.
    const std::uint8_t mark = d.open_mute[i - 1];
    if (mark == 1 || mark == 2)
      layout_text(pass, mark == 1 ? "O" : "X", fb::kMarkSize * s, string_x(i), g.y - fb::kMarkRaise * s, ink);
  }
  // Right-aligned just left of the grid, level with the middle of the first row. At s = 100 the
  // text ends 6 pixels before the grid.
  if (auto label = core::fret_position_label(d.starting_fret))
    layout_text(pass, *label, fb::kNumeralSize * s, g.x - 0.06f * s, g.y + 0.5f * row, ink, true);
  // Height is measured from the diagram's top y and not from the grid, so the text sits in the top
  // margin.
  if (auto tuning = core::custom_tuning_text(d.tuning))
    text_ink_anchored(pass.context, pass.layer, g.x, y + fb::kTuningDrop * s, {Align::Min, Align::Center}, *tuning,
                      {fb::kTuningSize * s, {}}, ink);
}

void fretboard_record(PaintPass& pass, const core::FretboardDiagramData& d) {
  // The editor open on this diagram shows its working copy instead.
  const auto& editor = app::record_of<records::OverlayState>(pass.app).fretboard_editor;
  // Returning here skips the selection outline as well.
  if (editor && editor->opened_id == d.id) return;
  const base::Point at = pass.screen(d.pos);
  const float s = pass.scaled(d.size);
  if (pass.selected(d.id, {core::MarkupVariant::FretboardDiagram})) {
    // The extent must be asked for with the same size, frets and tuning that the painting uses, or
    // the outline would not fit the drawing.
    const core::FretboardSize e = core::fretboard_diagram_extent(s, d.num_frets, d.starting_fret, d.tuning);
    pass.add({toolkit::RectShape{
        {at.x - 2, at.y - 2, at.x + e.width + 2, at.y + e.height + 2}, {2, 2, 2, 2}, {}, {1.5f, kSelectionColor}}});
  }
  paint_fretboard_diagram(pass, at.x, at.y, d, s);
}

}  // namespace tolvarine::client::paint
