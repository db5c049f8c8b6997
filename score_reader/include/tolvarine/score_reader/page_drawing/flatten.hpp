#pragma once
// Page drawings burnt into a PDF as ordinary page content, so that any viewer
// shows them: tinted highlights, white patches over the print, lines, filled
// shapes, music glyphs (text in a Type 3 font whose characters extract as
// their SMuFL code points) and Helvetica texts. The transposed score is
// exported this way.
//
// Coordinates are normalised to the displayed page (x from the left, y from
// the top, 0 to 1); widths, staff spaces and text sizes are fractions of the
// displayed page height.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

struct StrokedLine {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0;
  friend bool operator==(const StrokedLine&, const StrokedLine&) = default;
};

struct PlacedGlyph {
  std::uint32_t code_point = 0;
  float x = 0, y = 0;
  float staff_space = 0;
  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

struct TextItem {
  std::string text;  // UTF-8; flat and sharp signs are drawn as music glyphs
  float x = 0, y = 0;
  float size = 0;
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

// One page's drawing; its lists are drawn in this order.
struct PageDrawing {
  std::vector<std::array<float, 4>> tints;        // left, top, right, bottom
  std::vector<std::array<float, 4>> whiteouts;    // left, top, right, bottom
  std::vector<std::array<float, 8>> white_quads;  // four corners x, y
  std::vector<StrokedLine> lines;
  std::vector<std::array<float, 8>> black_quads;
  std::vector<std::vector<base::Point>> shapes;  // closed smooth curves through the points
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextItem> texts;
  std::uint64_t page_index = 0;
  friend bool operator==(const PageDrawing&, const PageDrawing&) = default;
};

// The PDF with every drawing added to its page, or an error text ("Could not
// read the PDF: ...", "No page 4 in a file of 3", "Could not write the PDF:
// ...", or the library's text for a page that cannot be changed).
Result<std::string> flatten_patches_into_pdf(std::string_view pdf_bytes, std::span<const PageDrawing> drawings);

}  // namespace tolvarine::score_reader
