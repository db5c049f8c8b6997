#include "page/page_pass.hpp"
#include "reading/store.hpp"
#include "scene/driver.hpp"
#include "scene/notation_scene.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {

NotationReading read_notation(const PdfScore& score) {
  const std::size_t page_count = score.page_ids.size();
  if (auto stored = load_reading_from_pdf(score)) {
    NotationReading out;
    out.pages = std::move(*stored);
    out.page_count = page_count;
    out.stored = true;
    return out;
  }
  std::string reason;
  NotationReading out =
      read_pages(page_count, [&](std::size_t i, ReadingContext& context) -> std::optional<PageNotation> {
        Result<PagePrimitives, PageReadError> primitives = read_pdf_page(score, i);
        if (!primitives) {
          reason = primitives.error().message;
          return std::nullopt;
        }
        const PagePass pass = run_page_pass(*primitives);
        return build_notation_scene(pass, context);
      });
  if (out.unread_page) out.unread_reason = std::move(reason);
  return out;
}

}  // namespace tolvarine::score_reader
