#pragma once
// The score as the transposed view shows it, written as MusicXML or
// compressed MusicXML: the reading with the user's fixes worked in, moved
// to the chosen key, handed to the score export with fixed settings.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/exports/score_export.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::transposition {

struct TransposedExport {
  std::vector<std::uint8_t> bytes;
  std::string file_name;
  std::uint64_t bars_written = 0;  // the bars that qualify at the export's precision
  std::uint64_t bars_total = 0;
};

// The settings of every transposed export: the pages chosen (every page
// when there is no set), the manual edits worked in, bars short of 95%
// flagged in the file, in the format asked for.
exports::ScoreExportSettings transposed_export_settings(const std::optional<std::set<std::uint64_t>>& page_set,
                                                        exports::ExportFormat format);

// The file, or "Nothing exported: " and the export's reason.
Result<TransposedExport> export_transposed_musicxml(const std::shared_ptr<const score_reader::Carried>& reading,
                                                    std::vector<core::ScorePatch> patches,
                                                    std::vector<score_reader::MeasureKey> confirmed_bars,
                                                    bool prefer_flats, std::int8_t semitones,
                                                    const std::optional<std::set<std::uint64_t>>& page_set,
                                                    exports::ExportFormat format, std::string_view score_name);

}  // namespace tolvarine::client::transposition
