// The transposed PDF: the overlays of the renderer flattened into the pages
// and the transposed reading stored beside them.

#include "tolvarine/core/transpose/transposed_pdf.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/transpose/page_geometry.hpp"
#include "tolvarine/core/transpose/reading.hpp"
#include "tolvarine/core/transpose/render_page.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

namespace tolvarine::core::transpose {

namespace sr = score_reader;

namespace {

// Tolerance on each axis when a head is matched to a recorded move, since float positions may
// differ slightly.
constexpr float kSame = 0.0001f;

// No page set means the whole score, while a set that is present but empty chooses no page.
bool chosen(const PageSet& page_set, std::uint64_t page) { return !page_set || page_set->count(page) != 0; }

// Lays the four corners out as x, y pairs in their given order: corner 2 lands in slots 4 and 5.
std::array<float, 8> corners_of(const OverlayQuad& q) {
  std::array<float, 8> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    out[2 * i] = q.corners[i].x;
    out[2 * i + 1] = q.corners[i].y;
  }
  return out;
}

// Moves a head to where the overlay drew it, found by its old position. The first match ends the
// search: going on could match the new position against another move's start and shift the head
// twice. A head with no match stays put.
void move_head(sr::PagePoint& head, std::span<const HeadMove> moves) {
  for (const HeadMove& m : moves)
    if (std::fabs(head.x - m.from_x) < kSame && std::fabs(head.y - m.from_y) < kSame) {
      head = {m.to_x, m.to_y};
      return;
    }
}

// The stored reading of a file must number its pages, else it never loads:
// one that does not is left out and the file is read afresh when opened.
Result<std::string> with_reading(std::string bytes, const std::vector<sr::PageNotation>& reading,
                                 std::size_t file_pages) {
  if (reading.size() != file_pages) return bytes;
  return sr::store_reading_in_pdf(bytes, reading);
}

}  // namespace

// Turns one overlay into the drawing the PDF writer takes, keeping tints, white covers and black
// ink in separate lists. The page index comes from the caller.
FlattenPage flatten_page_of_overlay(const TransposedOverlay& overlay, std::uint64_t page_index) {
  FlattenPage out;
  out.tints = overlay.undrawn_bars;
  out.whiteouts = overlay.whiteouts;
  for (const OverlayQuad& q : overlay.erase_quads) out.white_quads.push_back(corners_of(q));
  for (const OverlayLine& l : overlay.lines) out.lines.push_back({l.x0, l.y0, l.x1, l.y1, l.width});
  for (const OverlayQuad& q : overlay.beam_quads) out.black_quads.push_back(corners_of(q));
  out.shapes = overlay.curves;
  // The writer takes a single size, so the glyph's scale is multiplied in here: size 20 at scale
  // 0.5 becomes 10.
  for (const OverlayGlyph& g : overlay.glyphs)
    out.glyphs.push_back({static_cast<std::uint32_t>(g.code_point), g.x, g.y, g.size * g.scale});
  for (const OverlayText& t : overlay.texts) out.texts.push_back({t.text, t.x, t.baseline, t.size});
  out.page_index = page_index;
  return out;
}

Result<TransposedPdf> write_transposed_pdf(std::string_view pdf_bytes, std::span<const sr::PageNotation> pages,
                                           bool prefer_flats, std::int8_t semitones, const PageSet& page_set) {
  // Refused before the PDF is opened. A caller that wants untransposed pages has to handle zero
  // itself, as export_transposed_pdf does for a chosen set.
  if (semitones == 0) return fail("At concert pitch the score is the print itself.");
  const auto* data = reinterpret_cast<const std::uint8_t*>(pdf_bytes.data());
  auto pdf = sr::open_pdf_document({data, pdf_bytes.size()});
  if (!pdf) return fail("Could not read the PDF: " + sr::write_open_error(pdf.error()));
  // Only pages that have both a reading and a place in the file are rendered: 5 readings against a
  // file of 3 pages give 3.
  const std::size_t count = std::min(pages.size(), pdf->page_ids.size());
  TransposedPdf out;
  // Kept from the file and not from the readings, so the export can tell whether the reading
  // covers every page.
  out.file_pages = pdf->page_ids.size();
  // The pages already carry the user's corrections: no page fixes are drawn.
  out.overlays = render_transposed_pages(
      pages, page_set, [&](std::size_t i) { return read_page_geometry(*pdf, i); }, {prefer_flats, semitones}, {}, 0,
      count);
  std::vector<FlattenPage> drawings;
  drawings.reserve(out.overlays.size());
  // Rendering starts at page 0, so an overlay's position in the list serves as its page index in
  // the file.
  for (std::size_t i = 0; i < out.overlays.size(); ++i) drawings.push_back(flatten_page_of_overlay(out.overlays[i], i));
  auto flattened = sr::flatten_patches_into_pdf(pdf_bytes, drawings);
  if (!flattened) return unexpected(flattened.error());
  out.bytes = std::move(*flattened);
  return out;
}

// Makes the reading that matches the drawn pages: transposes all the music, then corrects the
// chosen pages by what their overlays really drew. It therefore needs the overlays of a finished
// write_transposed_pdf call with the same key, offset and page set.
std::vector<sr::PageNotation> transposed_reading_for_pdf(std::span<const sr::PageNotation> pages,
                                                         std::span<const TransposedOverlay> overlays, bool prefer_flats,
                                                         std::int8_t semitones, const PageSet& page_set) {
  std::vector<sr::PageNotation> out = transpose_reading(pages, prefer_flats, semitones, page_set);
  // Pages past the last overlay keep the plain result of transpose_reading.
  const std::size_t count = std::min(out.size(), overlays.size());
  for (std::size_t p = 0; p < count; ++p) {
    if (!chosen(page_set, p)) continue;
    sr::PageNotation& page = out[p];
    const TransposedOverlay& overlay = overlays[p];
    page.fingerings.fingerings.clear();
    for (std::size_t m = 0; m < page.measures.size(); ++m) {
      sr::Measure& measure = page.measures[m];
      if (!measure.music) continue;
      // drawn_measures holds indexes into this page's measures, not bar numbers of the whole
      // score.
      const bool drawn = std::find(overlay.drawn_measures.begin(), overlay.drawn_measures.end(), m) !=
                         overlay.drawn_measures.end();
      if (drawn) {
        // Heads, held heads and graces are all matched against the same moves, so the stored
        // positions agree with the ink on the page.
        for (sr::PagePoint& h : measure.music->heads) move_head(h, overlay.head_moves);
        for (sr::PagePoint& h : measure.music->held_heads) move_head(h, overlay.head_moves);
        for (sr::Grace& g : measure.music->graces) move_head(g.head, overlay.head_moves);
      } else {
        // Left as printed: the file shows the old key there, so its music is
        // no reading of what is drawn.
        measure.partial = std::move(*measure.music);
        measure.music = tl::unexpected(sr::Culprit::UnreadNote);
      }
    }
  }
  return out;
}

// Exports the whole score. The PDF is written first because the reading depends on its overlays,
// and the bytes are moved out only after that reading is made.
Result<std::string> export_transposed_pdf_all(std::string_view pdf_bytes, std::span<const sr::PageNotation> pages,
                                              bool prefer_flats, std::int8_t semitones) {
  auto written = write_transposed_pdf(pdf_bytes, pages, prefer_flats, semitones, std::nullopt);
  if (!written) return unexpected(written.error());
  auto reading = transposed_reading_for_pdf(pages, written->overlays, prefer_flats, semitones, std::nullopt);
  return with_reading(std::move(written->bytes), reading, written->file_pages);
}

// Without a page set this is the full export, where a zero offset fails. With one, a zero offset
// just saves the chosen pages, and no reading is added here.
Result<std::string> export_transposed_pdf(std::string_view pdf_bytes, std::span<const sr::PageNotation> pages,
                                          bool prefer_flats, std::int8_t semitones, const PageSet& page_set) {
  if (!page_set) return export_transposed_pdf_all(pdf_bytes, pages, prefer_flats, semitones);
  const std::vector<std::size_t> kept(page_set->begin(), page_set->end());
  if (semitones == 0) return sr::resave_pdf(pdf_bytes, kept);
  auto written = write_transposed_pdf(pdf_bytes, pages, prefer_flats, semitones, page_set);
  if (!written) return unexpected(written.error());
  const auto reading = transposed_reading_for_pdf(pages, written->overlays, prefer_flats, semitones, page_set);
  std::vector<sr::PageNotation> chosen_pages;
  // Filled in the order of kept, so entry i describes page i of the smaller file. An index past
  // the reading is skipped, which leaves the list short: kept pages 0 and 5 of a 3-page reading
  // give 1 entry against 2 pages, and with_reading then stores none.
  for (std::size_t p : kept)
    if (p < reading.size()) chosen_pages.push_back(reading[p]);
  // Pages are dropped only after the overlays are flattened in, because the overlays' page indexes
  // count in the full file.
  auto resaved = sr::resave_pdf(written->bytes, kept);
  if (!resaved) return unexpected(resaved.error());
  return with_reading(std::move(*resaved), chosen_pages, kept.size());
}

}  // namespace tolvarine::core::transpose
