#pragma once
// The bar fixer's corrections drawn into the pages of a PDF: each correction
// paints a rectangle white, restores the staff lines it crossed, redraws
// segments and draws a music glyph, after the page's own content.
//
// Coordinates are normalised to the displayed page: x from 0 at the left
// edge to 1 at the right, y from 0 at the top to 1 at the bottom; staff
// spaces are fractions of the displayed page height.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

struct CorrectionDrawing {
  std::vector<float> staff_lines;                  // y of the corrected staff's lines
  std::vector<std::array<float, 4>> redraw_lines;  // x0, y0, x1, y1, drawn black
  std::uint64_t page_index = 0;
  std::array<float, 2> glyph_origin{};           // where the glyph's origin goes
  std::optional<std::array<float, 4>> whiteout;  // left, top, right, bottom, painted white
  std::optional<std::uint32_t> glyph;            // SMuFL code point
  float staff_space = 0;
  friend bool operator==(const CorrectionDrawing&, const CorrectionDrawing&) = default;
};

// The PDF with every correction drawn on its page, or an error text ("Could
// not read the PDF: ...", "No page 4 in a file of 3", "Could not write the
// PDF: ...", or the library's text for a page that cannot be changed).
Result<std::string> edit_page_contents(std::string_view pdf_bytes, std::span<const CorrectionDrawing> corrections);

// The content text of one correction on a displayed page of w x h units.
std::string draw_correction(const CorrectionDrawing& correction, float w, float h);

}  // namespace tolvarine::score_reader
