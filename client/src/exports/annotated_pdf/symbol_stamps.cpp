// Accidental, notation, violin and piano stamps: a music sign or a short word
// centred on the stamp's point in the stamp's colour, a violin stamp's bow
// marks and string circles drawn as paths. Where a stamp's font is missing,
// Helvetica writes a plain stand-in.
#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/paint/marks/stamp_labels.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

// The text in `font` when it is loaded and has every character; else the
// stand-in in Helvetica.
void sign_or_stand_in(PageMarks& marks, std::optional<render::FontId> font, std::string_view text,
                      std::string_view stand_in, float size, base::Point centre, const core::Color& colour) {
  if (font)
    if (auto runs = marks.font_runs(text, {*font})) return marks.add_centred_runs(*runs, size, centre, colour);
  marks.add_centred_text(marks.fonts().helvetica, std::string(stand_in), size, centre, colour);
}

void draw_accidental(PageMarks& marks, const core::AccidentalStampData& stamp) {
  constexpr std::string_view kPlain[] = {"#", "b", "n"};
  // The enum's value picks the plain letter, so kPlain must keep the enum's order. Values past its
  // end take "n".
  const auto index = static_cast<std::size_t>(stamp.accidental);
  sign_or_stand_in(marks, marks.fonts().noto_music, paint::accidental_label(stamp.accidental),
                   index < std::size(kPlain) ? kPlain[index] : kPlain[2], stamp.size / marks.zoom(),
                   marks.page_point(stamp.pos), stamp.color);
}

void draw_notation(PageMarks& marks, const core::NotationStampData& stamp) {
  const core::NotationSymbolInfo& info = core::notation_symbol_info(stamp.symbol);
  const FontSet& fonts = marks.fonts();
  // Each symbol brings its own scale on top of the stamp's size: size 24 with scale 1.5 at zoom 2
  // gives 18 points.
  const float size = stamp.size * info.scale / marks.zoom();
  const base::Point centre = marks.page_point(stamp.pos);
  // Music and Italic signs depend on one particular font and return from here. Text symbols leave
  // the switch and may mix several faces.
  switch (info.font) {
    case core::NotationFont::Music:
      return sign_or_stand_in(marks, fonts.bravura, info.glyph, info.short_text, size, centre, stamp.color);
    case core::NotationFont::Italic:
      return sign_or_stand_in(marks, fonts.times_italic, info.glyph, info.short_text, size, centre, stamp.color);
    case core::NotationFont::Text: break;
  }
  // The proportional face, its fallbacks covering the music signs.
  std::vector<render::FontId> order;
  for (const auto& font : {fonts.label, fonts.noto_music})
    if (font) order.push_back(*font);
  // The fallbacks come last, so they serve only characters that neither the label face nor the
  // music font has. If one character is in none of them, short_text replaces the whole symbol.
  order.insert(order.end(), fonts.fallbacks.begin(), fonts.fallbacks.end());
  if (auto runs = marks.font_runs(info.glyph, order)) return marks.add_centred_runs(*runs, size, centre, stamp.color);
  marks.add_centred_text(fonts.helvetica, std::string(info.short_text), size, centre, stamp.color);
}

void draw_violin(PageMarks& marks, const core::ViolinStampData& stamp) {
  // Points per stamp unit. At size 30 and zoom 1.5 it is 20, so an offset of (0.5, -0.5) lands 10
  // points right of the stamp's point and 10 above it.
  const float s = stamp.size / marks.zoom();
  const base::Point p = marks.page_point(stamp.pos);
  // Offsets in stamp units, y down on the page.
  auto at = [&](float dx, float dy) { return base::Point{p.x + dx * s, p.y - dy * s}; };
  const paint::ViolinShapes shapes = paint::violin_symbol_shapes(stamp.symbol);
  // The bar is held as two opposite corners, x and y of one and then of the other, and is filled;
  // circles and lines are only stroked.
  if (const auto& r = shapes.bar) {
    PathBuilder bar(at((*r)[0], (*r)[1]));
    bar.line_to(at((*r)[2], (*r)[1])).line_to(at((*r)[2], (*r)[3])).line_to(at((*r)[0], (*r)[3]));
    bar.line_to(at((*r)[0], (*r)[1])).close();
    marks.add(std::move(bar).filled(stamp.color));
  }
  // A circle is its centre and radius in stamp units. The radius is scaled by s here, since `at`
  // converts only positions.
  for (const auto& o : shapes.circles) marks.add(ring_path(at(o[0], o[1]), o[2] * s).stroked(stamp.color, 0.08f * s));
  for (const auto& l : shapes.lines) {
    PathBuilder line(at(l[0], l[1]));
    line.line_to(at(l[2], l[3]));
    marks.add(std::move(line).stroked(stamp.color, 0.08f * s));
  }
  // A symbol with no label is complete with its shapes. Otherwise the word is centred on the
  // stamp's point, after any shapes.
  const std::string_view word = core::violin_symbol_label(stamp.symbol);
  if (word.empty()) return;
  // Retake is written in the music font, the other words in the label face; either way the plain
  // label steps in when the font cannot write it.
  const bool retake = stamp.symbol == core::ViolinSymbol::Retake;
  sign_or_stand_in(marks, retake ? marks.fonts().noto_music : marks.fonts().label, word,
                   core::violin_symbol_plain_label(stamp.symbol), paint::violin_word_factor(stamp.symbol) * s, p,
                   stamp.color);
}

void draw_piano(PageMarks& marks, const core::PianoStampData& stamp) {
  using S = core::PianoStampSymbol;
  const bool pedal = stamp.symbol == S::PedalDown || stamp.symbol == S::PedalUp;
  // Must outlive the call below, because stand_in starts as a view of this string.
  const std::string text = core::fingering_stamp_text(stamp.symbol, stamp.hand, stamp.editorial);
  // Fingerings fall back on their own text in Helvetica; only the two pedal signs need a different
  // plain form.
  std::string_view stand_in = text;
  if (stamp.symbol == S::PedalDown) stand_in = "Ped.";
  if (stamp.symbol == S::PedalUp) stand_in = "*";
  sign_or_stand_in(marks, pedal ? marks.fonts().noto_music : marks.fonts().label, text, stand_in,
                   stamp.size / marks.zoom() * paint::piano_stamp_font_factor(stamp.symbol),
                   marks.page_point(stamp.pos), stamp.color);
}

}  // namespace

// Draws kind by kind, and by id within a kind, so a piano stamp is added after every violin stamp
// of the page whatever their positions.
void draw_symbol_stamps(PageMarks& marks, const core::SidecarState& annotations) {
  for (const auto* stamp : records_on_page(annotations.accidental_stamps, marks.page())) draw_accidental(marks, *stamp);
  for (const auto* stamp : records_on_page(annotations.notation_stamps, marks.page())) draw_notation(marks, *stamp);
  for (const auto* stamp : records_on_page(annotations.violin_stamps, marks.page())) draw_violin(marks, *stamp);
  for (const auto* stamp : records_on_page(annotations.piano_stamps, marks.page())) draw_piano(marks, *stamp);
}

}  // namespace tolvarine::client::exports::annotated_pdf
