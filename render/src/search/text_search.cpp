/*
 * Searches a PDF held in memory page by page and gives one hit for each match that has rectangles,
 * with its page index counted from 0.
 */
#include "tolvarine/render/search/text_search.hpp"

#include "library.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
Result<std::vector<PdfTextHit>, std::string> search_pdf_text(std::span<const std::uint8_t> bytes,
                                                             std::string_view query) {
  std::vector<PdfTextHit> hits;
  // A blank query gives an empty list, not an error.
  if (base::trim(query).empty() || detail::pdf_library_skipped()) return hits;
  const auto library = detail::hold_library();
  auto ctx = Context::create();
  if (!ctx) return unexpected("Failed to bind to pdfium: " + ctx.error().message);
  auto doc = ctx->open_bytes(bytes);
  if (!doc) return unexpected("Failed to load PDF: " + doc.error().message);
  for (int page = 0; page < doc->page_count(); ++page) {
    auto matches = doc->search_page(page, query);
    // A page whose search fails is skipped; the hits of the others are kept.
    if (!matches) continue;
    for (auto& rects : *matches)
      if (!rects.empty()) hits.push_back({std::move(rects), static_cast<std::uint64_t>(page)});
  }
  return hits;
}

}  // namespace tolvarine::render
