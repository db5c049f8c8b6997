#pragma once
// Engraved fixture pages and small drawn pages for the page-pass tests: 600 by 800 points, staves of
// five lines, ledger lines, stems and Bravura glyphs placed in points.

#include <string>

#include "page/page_pass.hpp"
#include "page/staff_systems.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline constexpr float kPageW = 600, kPageH = 800;

// The first page of an engraved fixture; an empty page when it does not open.
inline PagePrimitives fixture_page(const std::string& name) {
  auto score = open_pdf_document(read_fixture(name));
  if (!score) return {};
  return read_pdf_page(*score, 0).value();
}

inline StaffLines staff_at(float top, float space = 10, float x0 = 50, float x1 = 550) {
  return {top, top + 4 * space, x0, x1, space, 5};
}

inline void draw_staff(PagePrimitives& p, const StaffLines& s) {
  for (int i = 0; i < 5; ++i)
    p.horizontal_lines.push_back({(s.top + s.space * static_cast<float>(i)) / kPageH, s.x0 / kPageW, s.x1 / kPageW});
}

// A short line at height y from x0 to x1 (a ledger line), points.
inline void draw_line(PagePrimitives& p, float y, float x0, float x1) {
  p.horizontal_lines.push_back({y / kPageH, x0 / kPageW, x1 / kPageW});
}
inline void draw_stem(PagePrimitives& p, float x, float y0, float y1) {
  p.vertical_lines.push_back({x / kPageW, y0 / kPageH, y1 / kPageH});
}

inline std::size_t add_glyph(PagePrimitives& p, std::uint32_t unicode, float x, float y, float extent = 10) {
  TextGlyph g;
  g.font = "Bravura";
  g.unicode = unicode;
  g.x = x / kPageW;
  g.y = y / kPageH;
  g.size = 40 / kPageH;
  g.extent = extent / kPageW;
  p.glyphs.push_back(g);
  return p.glyphs.size() - 1;
}

inline constexpr std::uint32_t kBlackHead = 0xE0A4, kGClef = 0xE050, kSharp = 0xE262, kDot = 0xE1E7, kFlagUp = 0xE240,
                               kFlagDown = 0xE241;

// A pass over `page` with the given staves and nothing else filled.
inline PagePass bare_pass(const PagePrimitives& page, std::vector<StaffLines> staves) {
  PagePass pass;
  pass.primitives = &page;
  pass.page_size = {kPageW, kPageH};
  pass.staves = std::move(staves);
  return pass;
}

// The staves of a pass as the reading keeps them: page fractions, with the
// system numbers their bar lines give.
inline std::vector<Staff> staff_records(const PagePass& pass) {
  const auto numbers = staff_system_numbers(pass.staves, page_strokes(pass));
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<Staff> staves;
  for (std::size_t i = 0; i < pass.staves.size(); ++i) {
    const StaffLines& s = pass.staves[i];
    staves.push_back({s.top / h, s.bottom / h, s.x0 / w, s.x1 / w, numbers[i], std::nullopt});
  }
  return staves;
}

}  // namespace tolvarine::score_reader::testing
