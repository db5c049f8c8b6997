#pragma once
// The annotated PDF export: a copy of the score's PDF with the marks of the
// annotation file drawn into its pages as ordinary page content (paths and
// texts), so that any viewer or printer shows the marked-up score.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::client::exports {

// The font files the export embeds; an empty one counts as missing, and each
// pass falls back as it says. `label` is the program's proportional face;
// `fallbacks` cover the characters of typed texts that neither Helvetica nor
// the label face has (Arabic, Hebrew...), tried in order.
struct ExportFonts {
  std::span<const std::uint8_t> noto_music;
  std::span<const std::uint8_t> bravura;
  std::span<const std::uint8_t> label;
  std::vector<std::span<const std::uint8_t>> fallbacks;
};

// The fonts built into the program.
ExportFonts program_export_fonts();

// The new PDF's bytes, or the text of the failure. The user's bar fixes
// (`patches`, in the order the document lists them) are burnt into the pages
// first, with the PDF's stored reading corrected; then the marks of each
// page are drawn over it in a fixed order of kinds. `zoom` divides every
// size chosen on screen (0.1 or less counts as 1). Every page is kept.
Result<std::vector<std::uint8_t>, std::string> export_annotated_pdf(std::span<const std::uint8_t> pdf_bytes,
                                                                    const core::SidecarState& annotations,
                                                                    std::span<const core::ScorePatch> patches,
                                                                    float zoom, const ExportFonts& fonts);

}  // namespace tolvarine::client::exports
