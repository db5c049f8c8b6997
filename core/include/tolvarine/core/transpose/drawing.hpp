#pragma once
// A transposed page as a drawing over the printed one: covers that hide the
// printed notes and the staves, stems, beams, glyphs and texts in the new
// key. Positions are page-normalised (x by the page width, y by its
// height); sizes are fractions of the page height.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

using Quad = std::array<base::Point, 4>;

struct TransposedLine {
  base::Point a, b;
  float width = 0;  // a fraction of the page height
  friend bool operator==(const TransposedLine&, const TransposedLine&) = default;
};

// A moved beam: its polygon.
struct TransposedBeam {
  Quad quad{};
  friend bool operator==(const TransposedBeam&, const TransposedBeam&) = default;
};

// A SMuFL glyph at its origin; its staff space is the product of the two
// factors times the page height.
struct TransposedGlyph {
  char32_t code_point = 0;
  float x = 0, y = 0;
  float size = 0, scale = 0;
  friend bool operator==(const TransposedGlyph&, const TransposedGlyph&) = default;
};

struct TransposedText {
  std::string text;
  float x = 0, baseline = 0;
  float size = 0;  // a fraction of the page height
  friend bool operator==(const TransposedText&, const TransposedText&) = default;
};

struct TransposedPageDrawing {
  std::vector<base::Rect> tint_rects;
  std::vector<base::Rect> erase_rects;
  std::vector<Quad> erase_quads;
  std::vector<TransposedLine> lines;
  std::vector<Quad> fill_quads;
  std::vector<TransposedBeam> beams;
  std::vector<TransposedGlyph> glyphs;
  std::vector<TransposedText> texts;
};

// The polygons of the drawing's beams, in beam order.
std::vector<Quad> beam_quads(const TransposedPageDrawing& drawing);

}  // namespace tolvarine::core
