#pragma once
// Tests for marks that a later opaque white fill covers. Everything is in
// page fractions; the tests scale by the page size and measure in points.

#include <array>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// The page's width and height in points.
using SizeInPoints = std::array<float, 2>;

bool point_is_covered(FracPoint p, const FracQuad& region, SizeInPoints size);
std::vector<bool> covered_glyph_flags(const PagePrimitives& page, const std::vector<FracQuad>& white,
                                      SizeInPoints size);
std::vector<bool> covered_text_flags(const std::vector<PageText>& texts, const std::vector<FracQuad>& white,
                                     SizeInPoints size);
void remove_covered_text_boxes(std::vector<TextBox>& boxes, const std::vector<FracQuad>& white, SizeInPoints size);
void remove_covered_horizontals(std::vector<HorizontalLine>& lines, const std::vector<FracQuad>& white,
                                SizeInPoints size);
void remove_covered_boxes(std::vector<FracRect>& boxes, const std::vector<FracQuad>& white, SizeInPoints size);
void remove_covered_shapes(std::vector<ShapeRecord>& shapes, const std::vector<FracQuad>& white, SizeInPoints size);
bool quad_survives_white(const std::array<FracPoint, 4>& q, const std::vector<FracQuad>& white, SizeInPoints size);
void remove_covered_triples(std::vector<BracketHook>& hooks, const std::vector<FracQuad>& white, SizeInPoints size);
void remove_covered_point_triples(std::vector<WedgeFigure>& wedges, const std::vector<FracQuad>& white,
                                  SizeInPoints size);
// One flag per arc; `book` keeps the marks of each arc's key points across fills.
std::vector<bool> covered_region_flags(const std::vector<Arc>& arcs,
                                       const std::vector<std::vector<ProfileSample>>& profiles,
                                       std::vector<std::vector<std::size_t>>& book, const std::vector<FracQuad>& white,
                                       SizeInPoints size);

// The pieces of a vertical line that white quadrilaterals leave uncovered.
std::vector<std::pair<float, float>> cut_vertical_line(float x, float y_from, float y_to, const FracQuad& q, float W,
                                                       float H);
std::vector<std::pair<float, float>> cut_vertical_lines(float x, float y_from, float y_to,
                                                        const std::vector<FracQuad>& white, float W, float H);

}  // namespace tolvarine::score_reader
