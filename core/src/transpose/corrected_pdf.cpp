// The bar fixes painted into the pages of the exported PDF, with the stored
// reading corrected to match.

#include "tolvarine/core/transpose/corrected_pdf.hpp"

#include <algorithm>

#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

namespace tolvarine::core::transpose {

namespace sr = score_reader;

std::vector<sr::PageNotation> corrected_reading_for_pdf(const std::vector<sr::PageNotation>& pages,
                                                        std::span<const ScorePatch> patches) {
  FixedScore fixed = build_fixed_score(pages, patches, {});
  const std::size_t count = std::min(fixed.pages.size(), pages.size());
  for (std::size_t p = 0; p < count; ++p) {
    auto& out = fixed.pages[p].measures;
    const auto& read = pages[p].measures;
    const std::size_t measures = std::min(out.size(), read.size());
    for (std::size_t m = 0; m < measures; ++m)
      if (!read[m].music) out[m] = read[m];
  }
  return std::move(fixed.pages);
}

Result<std::string> burn_corrections_into_pdf(std::string_view pdf_bytes, std::span<const ScorePatch> patches) {
  const std::vector<PatchMark> marks = collect_patch_marks(patches);
  if (marks.empty()) return std::string(pdf_bytes);
  auto edited = sr::edit_page_contents(pdf_bytes, marks);
  if (!edited) return unexpected(edited.error());
  // A file that opens for painting but not for reading still gets the fixes.
  const auto* data = reinterpret_cast<const std::uint8_t*>(pdf_bytes.data());
  auto pdf = sr::open_pdf_document({data, pdf_bytes.size()});
  if (!pdf) return edited;
  auto stored = sr::load_reading_from_pdf(*pdf);
  if (!stored) return edited;
  return sr::store_reading_in_pdf(*edited, corrected_reading_for_pdf(*stored, patches));
}

}  // namespace tolvarine::core::transpose
