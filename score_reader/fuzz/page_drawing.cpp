// PDFs from outside input given corrections and page drawings: loading,
// pages with odd trees, resources and contents, and writing them again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/page_drawing/flatten.hpp"

// Runs the same bytes through two separate writers, one given a correction and the other page
// drawings; both results are dropped, so an input fails only by crashing, hanging or tripping a
// sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sr = tolvarine::score_reader;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sr::CorrectionDrawing correction;
  correction.staff_lines = {0.2f, 0.21f};
  correction.redraw_lines = {{0.1f, 0.2f, 0.3f, 0.2f}};
  // The box spans 0.15 to 0.25 in y, so the staff lines at 0.2 and 0.21, the redrawn line and the
  // glyph's origin all fall within it.
  correction.whiteout = std::array<float, 4>{0.1f, 0.15f, 0.3f, 0.25f};
  correction.glyph = 0xE0A4;
  correction.glyph_origin = {0.2f, 0.2f};
  correction.staff_space = 0.01f;
  (void)sr::edit_page_contents(bytes, std::vector<sr::CorrectionDrawing>{correction});
  // Passed twice in the list below, so the writer gets two entries.
  sr::PageDrawing drawing;
  drawing.tints = {{0.1f, 0.1f, 0.2f, 0.2f}};
  drawing.glyphs = {{0xE262, 0.5f, 0.5f, 0.01f}};
  drawing.texts = {{"B\u266d R\u00e9", 0.1f, 0.9f, 0.02f}};
  (void)sr::flatten_patches_into_pdf(bytes, std::vector<sr::PageDrawing>{drawing, drawing});
  return 0;
}
