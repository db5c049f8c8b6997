#pragma once
// The transposed score as a PDF: each chosen page's transposed drawing burnt
// into its content and the transposed reading stored inside, so that the
// file opens already read in its new key. With a page selection the file
// holds the chosen pages only. Nothing is written to disk here: the caller
// gets the new file's bytes or a text to show.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/transpose/overlay.hpp"
#include "tolvarine/score_reader/page_drawing/flatten.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

// What one page's drawing burns into the PDF.
using FlattenPage = score_reader::PageDrawing;

using PageSet = std::optional<std::set<std::uint64_t>>;

struct TransposedPdf {
  std::string bytes;
  std::vector<TransposedOverlay> overlays;  // one per page drawn
  std::size_t file_pages = 0;               // pages of the file, drawn or not
};

// The PDF with the transposed drawing of every page (pages outside
// `page_set` drawn empty, pages past the reading left as printed) and the
// overlays it was made from. Fails at concert pitch ("At concert pitch the
// score is the print itself."), with "Could not read the PDF: ..." and with
// the texts of the page drawing.
Result<TransposedPdf> write_transposed_pdf(std::string_view pdf_bytes,
                                           std::span<const score_reader::PageNotation> pages, bool prefer_flats,
                                           std::int8_t semitones, const PageSet& page_set);

FlattenPage flatten_page_of_overlay(const TransposedOverlay& overlay, std::uint64_t page_index);

// The transposed reading as the exported file stores it: fingerings gone,
// the heads of redrawn bars where the drawing put them, and every bar the
// drawing left as printed kept as an unread bar with its music as partial.
std::vector<score_reader::PageNotation> transposed_reading_for_pdf(std::span<const score_reader::PageNotation> pages,
                                                                   std::span<const TransposedOverlay> overlays,
                                                                   bool prefer_flats, std::int8_t semitones,
                                                                   const PageSet& page_set);

// The whole score transposed, with its reading stored.
Result<std::string> export_transposed_pdf_all(std::string_view pdf_bytes,
                                              std::span<const score_reader::PageNotation> pages, bool prefer_flats,
                                              std::int8_t semitones);

// The score transposed; with `page_set` only those pages (at concert pitch:
// those pages of the print as they are, with no reading stored).
Result<std::string> export_transposed_pdf(std::string_view pdf_bytes, std::span<const score_reader::PageNotation> pages,
                                          bool prefer_flats, std::int8_t semitones, const PageSet& page_set);

}  // namespace tolvarine::core::transpose
