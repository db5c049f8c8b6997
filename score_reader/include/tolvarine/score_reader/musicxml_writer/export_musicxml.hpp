#pragma once
// The MusicXML export of a score reading: the quality pass, the optional
// selection of one movement, then the document. Holds no state between calls.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"

namespace tolvarine::score_reader::musicxml {

// A movement start: its first bar index and its title, if it has one.
using MovementEntry = std::pair<std::uint64_t, std::optional<std::string>>;

// Cuts the parts down to movement `movement` of `movements` (sorted by first
// bar, one entry per first bar): 1 is the first movement, 0 the bars before
// it, titled `opening_title`. Renumbers the kept bars from 1, ends them with
// the final barline, drops the print breaks and heading of the first kept bar
// and maps the withheld numbers into the movement. An empty list, a part list
// without parts or a movement beyond the list leaves everything as it is.
void select_movement(QualityOutput& parts, std::uint64_t movement, const std::vector<MovementEntry>& movements,
                     const std::optional<std::string>& opening_title);

// Why nothing was written: the quality pass's own failure, or an export with
// no part or no bar (a MusicXML part list needs a part, and a part a measure).
struct NothingToExport {
  bool no_parts = false;  // else the parts have no bars
  bool movement = false;  // the bars were cut to a selected movement
  friend bool operator==(const NothingToExport&, const NothingToExport&) = default;
};
using MusicXmlExportError = std::variant<QualityError, NothingToExport>;

// The text shown to the user for an export that has nothing to write.
std::string nothing_to_export_text(const NothingToExport& reason);

// The text shown to the user for any failure of the export.
std::string export_error_text(const MusicXmlExportError& error);

// Whether the parts can be written as a valid document.
Result<void, NothingToExport> check_exportable(const QualityOutput& parts, bool movement_selected);

// The document text of the score, or why it cannot be written.
Result<std::string, MusicXmlExportError> export_musicxml(const ExportScore& score, const QualitySettings& options);

}  // namespace tolvarine::score_reader::musicxml
