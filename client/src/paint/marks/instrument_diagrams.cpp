// Chord stamps, piano keyboards and violin harmonics: a laid-out drawing in
// the record's colour and, when selected, a frame round its box.

#include <algorithm>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/paint/marks/marks.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"

namespace tolvarine::client::paint {

namespace {

using V = core::MarkupVariant;

struct PageFrame {
  base::Point origin;  // the page's top-left corner on the screen
  float W, H;          // the page in page points
};

PageFrame page_frame(const PaintPass& pass) {
  const base::Rect& r = pass.page_rect();
  return {{r.left, r.top}, r.width() / pass.zoom(), r.height() / pass.zoom()};
}

// A box in page points on the screen.
base::Rect on_screen(const PaintPass& pass, const PageFrame& f, float x0, float y0, float x1, float y1) {
  const float z = pass.zoom();
  return {f.origin.x + x0 * z, f.origin.y + y0 * z, f.origin.x + x1 * z, f.origin.y + y1 * z};
}

base::Rect bounds_on_screen(const PaintPass& pass, const PageFrame& f, const core::DiagramShapes& shapes) {
  const core::ShapeBounds b = core::piano_layout_bounds(shapes);
  return on_screen(pass, f, b.min_x, b.min_y, b.max_x, b.max_y);
}

}  // namespace

void paint_chord_stamp(PaintPass& pass, const core::ChordStampData& stamp) {
  const PageFrame f = page_frame(pass);
  const core::DiagramShapes shapes = core::chord_symbol_runs(stamp.chord, stamp.style, stamp.pos.x * f.W,
                                                             stamp.pos.y * f.H, stamp.size);
  instrument_diagram(pass, f.origin, shapes, stamp.color, pass.zoom());
  if (pass.selected(stamp.id, {V::ChordStamp})) selection_frame(pass, bounds_on_screen(pass, f, shapes));
}

void paint_piano_keyboard(PaintPass& pass, const core::PianoKeyboardData& keyboard) {
  const PageFrame f = page_frame(pass);
  instrument_diagram(pass, f.origin, core::diagram_layout_in_page(keyboard, f.W, f.H), keyboard.color, pass.zoom());
  if (!pass.selected(keyboard.id, {V::PianoKeyboard})) return;
  const core::KeyboardSize size = core::keyboard_diagram_size(keyboard.octaves, core::clamp_unit_scale(keyboard.scale));
  const float x = keyboard.pos.x * f.W, y = keyboard.pos.y * f.H;
  selection_frame(pass, on_screen(pass, f, x, y, x + size.width, y + size.height));
}

// The frame takes the scale the drawing is laid out at (0.5 at least), so it
// fits the diagram a small stored scale still draws.
void paint_violin_fingerboard(PaintPass& pass, const core::ViolinFingerboardData& fingerboard) {
  const PageFrame f = page_frame(pass);
  instrument_diagram(pass, f.origin, core::violin_fingerboard_layout_in_page(fingerboard, f.W, f.H), fingerboard.color,
                     pass.zoom());
  if (!pass.selected(fingerboard.id, {V::ViolinFingerboard})) return;
  const float k = core::clamp_unit_scale(fingerboard.scale);
  const float x = fingerboard.pos.x * f.W, y = fingerboard.pos.y * f.H;
  selection_frame(pass, on_screen(pass, f, x, y, x + 51 * k, y + 78 * k));
}

void paint_violin_harmonic(PaintPass& pass, const core::ViolinHarmonicData& harmonic) {
  const PageFrame f = page_frame(pass);
  const core::DiagramShapes shapes = core::harmonic_layout_in_page(harmonic, f.W, f.H);
  instrument_diagram(pass, f.origin, shapes, harmonic.color, pass.zoom());
  if (pass.selected(harmonic.id, {V::ViolinHarmonic})) selection_frame(pass, bounds_on_screen(pass, f, shapes));
}

}  // namespace tolvarine::client::paint
