#pragma once
// The user's bar fixes burnt into the score PDF, as the annotated export
// starts: every fix painted into its page and, when the file carries a
// stored reading, that reading replaced by the corrected one.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

// The PDF with the fixes painted in (the bytes unchanged when no fix paints
// anything), or the text of the page editing or of the reading store.
Result<std::string> burn_corrections_into_pdf(std::string_view pdf_bytes, std::span<const ScorePatch> patches);

// The stored reading with the fixes worked in. A bar the reader left unread
// stays unread, whatever the fixes complete: only what was read is corrected.
std::vector<score_reader::PageNotation> corrected_reading_for_pdf(const std::vector<score_reader::PageNotation>& pages,
                                                                  std::span<const ScorePatch> patches);

}  // namespace tolvarine::core::transpose
