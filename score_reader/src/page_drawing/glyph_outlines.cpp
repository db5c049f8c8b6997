/*
 * Finds a glyph's outline in the static, sorted glyph table and turns it into PDF path text or a
 * bounding box. All lookups go through glyph_outline, so a code point missing from the table gives
 * none from every function here. Outlines are stored in integer units, 250 to the staff space;
 * path text is scaled by the size asked for, while boxes are offered both in raw units and in
 * staff spaces.
 */
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"

#include <algorithm>

#include "page_drawing/content_text.hpp"
#include "page_drawing/glyph_table.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr float kUnitsPerSpace = 250;

}  // namespace

std::optional<std::span<const PathCommand>> glyph_outline(std::uint32_t code_point) {
  const std::span<const GlyphRow> rows(kGlyphRows, kGlyphRowCount);
  // The binary search relies on kGlyphRows being in ascending order. It stops at the first row not
  // below the code point, which may be a different glyph, hence the equality test that follows.
  const auto row = std::lower_bound(rows.begin(), rows.end(), code_point,
                                    [](const GlyphRow& r, std::uint32_t cp) { return r.code_point < cp; });
  if (row == rows.end() || row->code_point != code_point) return std::nullopt;
  return std::span<const PathCommand>(kGlyphCommands + row->first, row->count);
}

std::optional<std::string> glyph_path_text(std::uint32_t code_point, float x, float y, float size) {
  const auto outline = glyph_outline(code_point);
  if (!outline) return std::nullopt;
  // `size` is the length of one staff space: at size 10 the scale is 0.04, so a coordinate of 125
  // units lands 5 from the origin.
  const float scale = size / kUnitsPerSpace;
  std::string out;
  auto point = [&](const PathCommand& c, int i) {
    content_text::put_point(out, x + static_cast<float>(c.points[2 * i]) * scale,
                            y + static_cast<float>(c.points[2 * i + 1]) * scale);
    out += ' ';
  };
  for (const PathCommand& c : *outline) {
    // Commands are separated by newlines with none at the end, so callers add their own before the
    // paint operator.
    if (!out.empty()) out += '\n';
    switch (static_cast<PathKind>(c.kind)) {
      case PathKind::Move:
        point(c, 0);
        out += 'm';
        break;
      case PathKind::Line:
        point(c, 0);
        out += 'l';
        break;
      case PathKind::Curve:
        for (int i = 0; i < 3; ++i) point(c, i);
        out += 'c';
        break;
      case PathKind::Close: out += 'h'; break;
    }
  }
  return out;
}

std::optional<std::array<std::int16_t, 4>> glyph_box_units(std::uint32_t code_point) {
  const auto outline = glyph_outline(code_point);
  if (!outline) return std::nullopt;
  bool first = true;
  std::array<std::int16_t, 4> box{};
  for (const PathCommand& c : *outline) {
    // Only the pairs a command really uses may count: three for a curve, none for a close, one
    // otherwise. Unused pairs would pull the box towards them.
    const int used = c.kind == static_cast<std::uint16_t>(PathKind::Curve)   ? 3
                     : c.kind == static_cast<std::uint16_t>(PathKind::Close) ? 0
                                                                             : 1;
    for (int i = 0; i < used; ++i) {
      const std::int16_t px = c.points[2 * i], py = c.points[2 * i + 1];
      // The first point replaces the zero box; otherwise (0, 0) would be part of every box.
      if (first) {
        box = {px, py, px, py};
        first = false;
      }
      box = {std::min(box[0], px), std::min(box[1], py), std::max(box[2], px), std::max(box[3], py)};
    }
  }
  return box;
}

std::optional<std::array<float, 4>> smufl_glyph_data(std::uint32_t code_point) {
  const auto box = glyph_box_units(code_point);
  if (!box) return std::nullopt;
  // A box of {0, -125, 250, 125} units becomes {0, -0.5, 1, 0.5} staff spaces.
  return std::array<float, 4>{(*box)[0] / kUnitsPerSpace, (*box)[1] / kUnitsPerSpace, (*box)[2] / kUnitsPerSpace,
                              (*box)[3] / kUnitsPerSpace};
}

}  // namespace tolvarine::score_reader
