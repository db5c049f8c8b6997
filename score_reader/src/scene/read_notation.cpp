#include <exception>
#include <string>
#include <vector>

#include "page/ottavas.hpp"
#include "page/page_pass.hpp"
#include "reading/store.hpp"
#include "scene/driver.hpp"
#include "scene/notation_scene.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {

namespace {

// One page through the page pass and the scene; none, with the reason, when
// it cannot be read. No exception leaves the module: a page whose reading
// throws is a page that could not be read.
std::optional<PageNotation> read_page(const PdfScore& score, std::size_t i, ReadingContext& context,
                                      std::string& reason) {
  Result<PagePrimitives, PageReadError> primitives = read_pdf_page(score, i);
  if (!primitives) {
    reason = primitives.error().message;
    return std::nullopt;
  }
  try {
    PagePass pass = run_page_pass(*primitives);
    continue_ottavas_over_page_turn(pass, context.open_ottavas);
    context.open_ottavas = pass.ottavas_open;
    context.last_page_ottavas = pass.ottavas_last_page;
    std::vector<SystemEdit> edits;
    for (const auto& [page, edit] : score.overrides.systems)
      if (page == i) edits.push_back(edit);
    return build_notation_scene(pass, context, edits);
  } catch (const std::exception& e) {
    reason = std::string("the page's music could not be read: ") + e.what();
  } catch (...) {
    reason = "the page's music could not be read";
  }
  return std::nullopt;
}

}  // namespace

NotationReading read_notation(const PdfScore& score) {
  const std::size_t page_count = score.page_ids.size();
  if (auto stored = load_reading_from_pdf(score)) {
    NotationReading out;
    out.pages = std::move(*stored);
    out.page_count = page_count;
    out.stored = true;
    return out;
  }
  // The templates near the shapes of one page are those near the same
  // shapes on the next (a score draws its symbols alike from page to page):
  // the document keeps them, and a document costs the same whichever were
  // read before it.
  forget_near_templates();
  std::string reason;
  NotationReading out = read_pages(
      page_count, [&](std::size_t i, ReadingContext& context) { return read_page(score, i, context, reason); });
  if (out.unread_page) out.unread_reason = std::move(reason);
  return out;
}

}  // namespace tolvarine::score_reader
