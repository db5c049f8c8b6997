/*
 * Opens six fixture PDFs, reads each page and prints its element counts, a tally of its glyphs and
 * its texts. The bytes go from read_fixture to open_pdf_document, and the score it gives is read
 * page by page. The only assertion is that a document opens; the printed numbers are for reading,
 * so a changed count fails nothing.
 */
#include <gtest/gtest.h>

#include <map>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf_score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

TEST(PdfFixtures, DumpCounts) {
  for (const char* f : {"ly_piano.pdf", "ly_violin.pdf", "ly_guitar.pdf", "ly_choir.pdf", "abc_tune.pdf", "ms_piece.pdf"}) {
    auto bytes = read_fixture(f);
    auto score = open_pdf_document(bytes);
    // A failed assertion leaves the whole test, so the files after it are not dumped.
    ASSERT_TRUE(score) << f;
    for (std::size_t p = 0; p < score->page_ids.size(); ++p) {
      auto page = read_pdf_page(*score, p);
      std::map<std::string, int> names;
      for (auto& g : page.glyphs) names[g.font + ":" + g.glyph_name.value_or("?") + ":" + std::to_string(g.unicode)]++;
      printf("%s p%zu producer=[%s] size=%gx%g h=%zu v=%zu thick=%zu quads=%zu shapes=%zu arcs=%zu glyphs=%zu texts=%zu hooks=%zu wedges=%zu wl=%zu medium=%zu round=%zu\n", f, p,
             page.producer.c_str(), page.page_size[0], page.page_size[1], page.horizontal_lines.size(), page.vertical_lines.size(),
             page.thick_vertical_lines.size(), page.quads.size(), page.shapes.size(), page.arcs.size(), page.glyphs.size(),
             page.texts.size(), page.bracket_hooks.size(), page.wedges.size(), page.wedge_lines.size(), page.medium_shapes.size(), page.round_shapes.size());
      for (auto& [k, v] : names) printf("   %s x%d\n", k.c_str(), v);
      for (auto& t : page.texts) printf("   text [%s]\n", t.text.c_str());
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
