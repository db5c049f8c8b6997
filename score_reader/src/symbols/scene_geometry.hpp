#pragma once
// Small geometry tests over page items shared by the scene and the staff
// reader: recognisable shapes beside a box, merged vertical runs, and the
// right edge extended over a closing parenthesis.

#include <functional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace tolvarine::score_reader {

// Whether a shape is recognised as a glyph (the scene's outline classifier
// with its further arguments bound).
using ShapeRecognised = std::function<bool(const ShapeRecord&)>;

// The shapes standing side by side with the reference shape (the element at
// reference_index), in the same height band, must all be recognised.
bool shapes_beside_recognised(std::size_t reference_index, std::span<const ShapeRecord> shapes, float sx, float sy,
                              float unit, const ShapeRecognised& recognised);

struct VerticalPiece {
  float x = 0, top = 0, bottom = 0;
  friend bool operator==(const VerticalPiece&, const VerticalPiece&) = default;
};

std::vector<VerticalPiece> merge_vertical_runs(std::vector<VerticalPiece> pieces, bool allow_overlap, bool strict);

struct PlacedSymbol {
  float x = 0, width = 0, y = 0;
  GlyphSymbol symbol;
};

float paren_right_edge(std::span<const PlacedSymbol> placed, float ref_x, float ref_width, float ref_y, float edge,
                       float unit);

}  // namespace tolvarine::score_reader
