// Reading a page: its drawing through the page driver with every shown
// glyph read as it is shown, read again as abcm2ps's glyphs where its
// unlabelled shapes are theirs, and the reader's test switches.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <string>
#include <utility>
#include <vector>

#include "pdf/page_paths.hpp"
#include "symbols/text_showing.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// A second reading happens only if the first succeeded, the engraver profile allows it, no text
// glyphs were found and the shapes look like abcm2ps output. Otherwise the first result, errors
// included, is returned.
Result<PagePrimitives, PageReadError> read_page_primitives(const PdfScore& score, std::size_t page_index, bool blind) {
  std::string producer = pdf_producer_text(score);
  const EngraverProfile engraver = EngraverProfile::of(producer);
  Result<PagePrimitives, PageReadError> first = collect_page_paths(score, page_index, producer, engraver, blind,
                                                                   show_text_glyphs);
  if (!first || !engraver.may_hold_unlabelled_abcm2ps() || !first->glyphs.empty()) return first;
  if (!looks_like_abcm2ps_page(first->shapes, first->page_size[0], first->page_size[1])) return first;
  std::string relabelled(kUnlabelledAbcm2ps);
  // The bytes are a middle dot in UTF-8. An empty producer leaves the marker without a separator.
  if (!producer.empty()) relabelled += " \xC2\xB7 " + producer;
  return collect_page_paths(score, page_index, relabelled, EngraverProfile::of(relabelled), blind, show_text_glyphs);
}

void apply_blind_reading(PagePrimitives& page) {
  page.blind = 1;
  std::vector<TextGlyph> kept;
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    // glyph_paths runs parallel to glyphs by index but may be shorter. A glyph with an outline
    // becomes a plain shape; the others stay as glyphs stripped of font, name and character.
    if (i < page.glyph_paths.size() && page.glyph_paths[i]) {
      page.shapes.push_back(*page.glyph_paths[i]);
      continue;
    }
    TextGlyph g = std::move(page.glyphs[i]);
    g.font = "(read by shape)";
    g.glyph_name.reset();
    g.unicode = kNoUnicode;
    kept.push_back(std::move(g));
  }
  page.glyphs = std::move(kept);
  // The indices no longer match the reduced glyph list.
  page.glyph_paths.clear();
}

Result<PagePrimitives, PageReadError> read_pdf_page(const PdfScore& score, std::size_t page_index) {
  const int mode = classifier_mode();
  Result<PagePrimitives, PageReadError> read = read_page_primitives(score, page_index, mode == 1);
  if (!read) return read;
  PagePrimitives& page = *read;
  // Has to follow the reading, which supplies the glyphs and outlines it converts.
  if (mode == 1) apply_blind_reading(page);
  if (mode == 2) page.shape_unknown = 1;
  // Replaces the items with the payloads stored for this page, in the score's order.
  page.items.clear();
  for (const auto& [index, payload] : score.page_items)
    if (index == page_index) page.items.push_back(payload);
  return read;
}

}  // namespace tolvarine::score_reader
