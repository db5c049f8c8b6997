#pragma once
// The whole MusicXML 4.0 partwise document of one export: declaration,
// document type, header (titles, identification, the withheld bars), the part
// list and one `part` per run of joined staves, measure by measure. And the
// "I Feel Lucky" note that lists the doubtful bars of the first part.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

namespace tolvarine::score_reader::musicxml {

// The document text. It cannot fail; every run of staves must have bars
// (the export checks that before it writes).
std::string write_musicxml_document(const QualityOutput& parts, const QualitySettings& options,
                                    const std::vector<std::uint64_t>& withheld);

// One entry of the doubtful-bar list: "bar 9 (note)" or "bars 3–4 (note; note)".
std::string format_doubt_range(std::uint64_t first, std::uint64_t last, const std::vector<std::string>& notes);

// The note on the doubtful bars of the first part.
std::string doubt_note(const ExportPart& part);

}  // namespace tolvarine::score_reader::musicxml
