// The MusicXML export: the quality pass, the movement selection, the document.

#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"
#include "tolvarine/score_reader/musicxml_writer/document_writer.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

// GCC 12 at -O2 with the sanitizers takes the bytes of the variant's other
// alternative for read when the failure is moved into the result (a false
// "may be used uninitialized").
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tolvarine::score_reader::musicxml {

Result<std::string, MusicXmlExportError> export_musicxml(const ExportScore& score, const QualitySettings& options) {
  Result<QualityOutput, QualityError> pass = run_quality_pass(score, options);
  if (!pass) return tl::unexpected(MusicXmlExportError{std::move(pass.error())});
  QualityOutput& parts = *pass;
  bool selected = false;
  if (options.movement) {
    std::vector<MovementEntry> movements;
    for (MovementBreak& entry : movement_list(score.pages, score.bar_index))
      movements.emplace_back(entry.bar, std::move(entry.heading));
    std::optional<std::string> opening;
    if (*options.movement == 0 && !movements.empty() && !parts.parts.empty()) {
      const std::vector<SystemHeadingEntry> headings = collect_part_names(score.pages);
      if (!headings.empty()) opening = headings.front().cues.heading;
    }
    selected = !movements.empty() && !parts.parts.empty() && *options.movement <= movements.size();
    select_movement(parts, *options.movement, movements, opening);
  }
  // A part list without parts, or a part without measures, is not MusicXML.
  if (Result<void, NothingToExport> writable = check_exportable(parts, selected); !writable)
    return tl::unexpected(MusicXmlExportError{writable.error()});
  return write_musicxml_document(parts, options, parts.withheld_numbers);
}

std::string export_error_text(const MusicXmlExportError& error) {
  if (const QualityError* quality = std::get_if<QualityError>(&error)) return quality_error_text(*quality);
  return nothing_to_export_text(std::get<NothingToExport>(error));
}

}  // namespace tolvarine::score_reader::musicxml
