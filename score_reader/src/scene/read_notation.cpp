#include <cstddef>
#include <exception>
#include <string>
#include <utility>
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

// The drawings of a few pages are read before their music: page after page
// of drawing, then page after page of music, each finds its code and tables
// as the page before left them, where turns between the two would find both
// cold. A batch ends at kPagesReadAhead pages, once the pages held come to
// kRecordsReadAhead records, or at a page that cannot be read (none after it
// is read).
constexpr std::size_t kPagesReadAhead = 8;
constexpr std::size_t kRecordsReadAhead = 250'000;

std::size_t record_count(const PagePrimitives& p) {
  return p.horizontal_lines.size() + p.vertical_lines.size() + p.thick_vertical_lines.size() +
         p.horizontal_line_widths.size() + p.vertical_line_widths.size() + p.round_shapes.size() +
         p.tall_curved_shapes.size() + p.arcs.size() + p.medium_shapes.size() + p.texts.size() + p.text_boxes.size() +
         p.quads.size() + p.white_regions.size() + p.glyphs.size() + p.shapes.size() + p.bracket_hooks.size() +
         p.wedges.size() + p.wedge_lines.size();
}

class PagesAhead {
 public:
  explicit PagesAhead(const PdfScore& score) : score_(score) {}

  // Page i's drawing, read with those after it where it is not held.
  Result<PagePrimitives, PageReadError> take(std::size_t i) {
    if (i < first_ || i - first_ >= held_.size()) read_from(i);
    return std::move(held_[i - first_]);
  }

 private:
  void read_from(std::size_t i) {
    held_.clear();
    first_ = i;
    std::size_t records = 0;
    for (std::size_t k = i;; ++k) {
      held_.push_back(read_pdf_page(score_, k));
      if (!held_.back()) break;
      records += record_count(*held_.back());
      if (k + 1 >= score_.page_ids.size() || held_.size() >= kPagesReadAhead || records >= kRecordsReadAhead) break;
    }
  }

  const PdfScore& score_;
  std::vector<Result<PagePrimitives, PageReadError>> held_;
  std::size_t first_ = 0;
};

// One page through the page pass and the scene; none, with the reason, when
// it cannot be read. No exception leaves the module: a page whose reading
// throws is a page that could not be read.
std::optional<PageNotation> read_page(const PdfScore& score, std::size_t i, ReadingContext& context,
                                      std::string& reason, PagesAhead& ahead) {
  Result<PagePrimitives, PageReadError> primitives = ahead.take(i);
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
  PagesAhead ahead(score);
  NotationReading out = read_pages(
      page_count, [&](std::size_t i, ReadingContext& context) { return read_page(score, i, context, reason, ahead); });
  if (out.unread_page) out.unread_reason = std::move(reason);
  return out;
}

}  // namespace tolvarine::score_reader
