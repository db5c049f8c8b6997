/*
 * Recognises music symbols drawn as paths by measuring their boxes in staff spaces and comparing
 * them with outline templates. The full classifier runs two shape rules first, then the templates,
 * then rules for accidentals that the templates left unanswered; when a music font is given,
 * classify_outline uses the templates alone. The stray-accidental test runs the full classifier
 * over an accidental's neighbours. Boxes are fractions of the page, multiplied by its width and
 * height in points, with y growing downwards.
 */
#include "symbols/outline_glyphs.hpp"

#include <bit>

#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace tolvarine::score_reader {
namespace {

struct Size {
  float w, h;  // staff spaces
  int fill;    // cells of 128
};

// On a page 600 points wide with a staff space of 5, a box 0.01 wide measures 1.2 spaces. The
// space must not be zero.
Size size_of(const ShapeRecord& s, float W, float H, float sp) {
  return {W * s.box.width() / sp, H * s.box.height() / sp, std::popcount(s.print[0]) + std::popcount(s.print[1])};
}

// Both ends count as inside, and a NaN measure fails.
bool between(float v, float lo, float hi) { return v >= lo && v <= hi; }

OutlineMatch rule(GlyphSymbol symbol, float offset, float score) { return {"", offset, score, symbol}; }

}  // namespace

ShapeForm ShapeForm::of(const ShapeRecord& shape, float space) {
  return {std::bit_cast<std::uint32_t>(shape.box.width()),
          std::bit_cast<std::uint32_t>(shape.box.height()),
          std::bit_cast<std::uint32_t>(space),
          shape.parts,
          shape.curved,
          shape.print};
}

std::size_t ShapeFormHash::operator()(const ShapeForm& f) const noexcept {
  // The multiplication binds before the xor, so only the word of space and curved flag is scaled
  // by 31.
  std::uint64_t x = (std::uint64_t{f.width} << 32 | f.height) ^ (std::uint64_t{f.space} << 8 | f.curved) * 31;
  for (const std::uint64_t word : {std::uint64_t{f.parts}, f.print[0], f.print[1]})
    x = (x ^ word) * 0x9e3779b97f4a7c15ull, x ^= x >> 29;
  return static_cast<std::size_t>(x);
}

std::optional<OutlineMatch> match_family_templates(const ShapeRecord& shape, float page_width, float page_height,
                                                   float space, std::string_view family) {
  const auto m = match_outline_templates(shape, page_width, page_height, space, [family](const OutlineTemplate& t) {
    return family.empty() || t.source == family;
  });
  if (!m) return std::nullopt;
  // Template matches carry a fixed score of 1, above the 0.5 of the digit 8 rule.
  return OutlineMatch{std::string(m->source), m->origin_offset, 1, m->symbol};
}

std::optional<OutlineMatch> classify_outline_glyph(const ShapeRecord& shape, float W, float H, float sp,
                                                   float staff_top, std::string_view family,
                                                   FormAnswers<std::optional<OutlineMatch>>* kept) {
  const Size z = size_of(shape, W, H, sp);
  const bool filled = shape.curved != 0;
  // A nearly solid block: at least 112 of the 128 cells must be set.
  if (between(z.w, 1, 1.45f) && between(z.h, 0.4f, 0.75f) && shape.parts == 1 && z.fill > 111)
    return rule(GlyphSymbol::rest_of(RestKind::Whole), 0, 1);
  const float centre = H * (shape.box.top + shape.box.bottom) / 2;
  // Three subpaths are the outline and two holes of an 8. The centre must lie above the staff:
  // with staff_top 100 and a space of 5, between 82.5 and 100.
  if (filled && shape.parts == 3 && between(z.w, 0.75f, 1.25f) && between(z.h, 0.9f, 1.4f) &&
      centre > staff_top - 3.5f * sp && centre < staff_top)
    return rule(GlyphSymbol::digit(8), 0, 0.5f);
  const auto templates = [&] { return match_family_templates(shape, W, H, sp, family); };
  if (kept) {
    // A failed match is kept too, so its form is not searched again. The rule using staff_top
    // stays outside the cache, because a ShapeForm holds no position.
    if (const std::optional<OutlineMatch>& m = kept->of(shape, sp, templates)) return m;
  } else if (auto m = templates()) {
    return m;
  }
  if (filled && shape.parts == 1 && between(z.h, 2, 2.5f) && between(z.w, 0.6f, 0.85f))
    return rule(GlyphSymbol::accidental_of(AccidentalKind::Flat), 0.47f * sp, 1);
  // Height and subpaths are shared by both signs and width decides; a width between 0.8 and 0.85
  // spaces matches neither.
  if (!filled && shape.parts == 2 && between(z.h, 2.4f, 3.1f)) {
    if (between(z.w, 0.85f, 1.2f)) return rule(GlyphSymbol::accidental_of(AccidentalKind::Sharp), 0, 1);
    if (between(z.w, 0.55f, 0.8f)) return rule(GlyphSymbol::accidental_of(AccidentalKind::Natural), 0, 1);
  }
  return std::nullopt;
}

bool stray_outline_accidental(const ShapeRecord& a, std::span<const ShapeRecord> shapes, float W, float H, float sp,
                              float staff_top, std::string_view family) {
  const float ax0 = a.box.left * W, ay0 = a.box.top * H, ax1 = a.box.right * W, ay1 = a.box.bottom * H;
  auto classify = [&](const ShapeRecord& q) { return classify_outline_glyph(q, W, H, sp, staff_top, family); };
  // First pass: a notehead starting within 2.5 spaces to the right, its centre inside the
  // accidental's height, settles that the accidental belongs to a note.
  for (const ShapeRecord& q : shapes) {
    const float qx0 = q.box.left * W, cy = H * (q.box.top + q.box.bottom) / 2;
    if (!(qx0 > ax1 - 0.2f * sp && ay0 < cy && cy < ay1 && qx0 - ax1 < 2.5f * sp)) continue;
    const auto m = classify(q);
    if (m && m->symbol.kind == SymbolKind::Head) return false;
  }
  for (const ShapeRecord& q : shapes) {
    // Skips the accidental by address, so it must be an element of the span itself, not a copy.
    if (&q == &a) continue;
    const float qx0 = q.box.left * W, qx1 = q.box.right * W, qy0 = q.box.top * H, qy1 = q.box.bottom * H;
    const float cy = (qy0 + qy1) / 2;
    if (!(between(qy1 - qy0, 1.5f * sp, 2.7f * sp) && ay0 < cy && cy < ay1 &&
          between(qx1 - qx0, 0.6f * sp, 2.6f * sp) && ax0 - qx1 >= -0.2f * sp && ax0 - qx1 < 0.6f * sp))
      continue;
    // An unrecognised shape of similar size close on the left makes the accidental a stray,
    // probably part of other drawing.
    if (!classify(q)) return true;
  }
  return false;
}

std::optional<GlyphSymbol> classify_outline(const ShapeRecord& shape, float W, float H, float sp, float staff_top,
                                            std::optional<std::string_view> music_font) {
  const auto m = music_font ? match_family_templates(shape, W, H, sp, *music_font)
                            : classify_outline_glyph(shape, W, H, sp, staff_top, "");
  if (!m) return std::nullopt;
  return m->symbol;
}

}  // namespace tolvarine::score_reader
