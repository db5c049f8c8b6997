/*
 * Builds a notation file from a score reading in memory: the fixes are applied to the pages, the
 * result is transposed, and the general score export turns it into bytes. The bar counts returned
 * with the bytes come from the same input and settings as the file. Nothing is saved here; the
 * caller receives the bytes or an error.
 */
#include "tolvarine/client/transposition/musicxml_export.hpp"

#include <utility>

#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/core/transpose/reading.hpp"

namespace tolvarine::client::transposition {

// Without a page set the page text stays empty; with one, the page texts are joined by commas, so
// "2" and "5" become "2,5". The remaining settings are fixed, apart from the format.
exports::ScoreExportSettings transposed_export_settings(const std::optional<std::set<std::uint64_t>>& page_set,
                                                        exports::ExportFormat format) {
  exports::ScoreExportSettings settings;
  if (page_set) {
    for (const std::string& number : exports::page_number_texts(*page_set)) {
      if (!settings.pages.empty()) settings.pages += ',';
      settings.pages += number;
    }
  }
  settings.tempo_bpm = 80;
  settings.source = exports::ExportSource::WithManualEdits;
  settings.split_movements = false;
  settings.format = format;
  settings.policy = exports::ShortfallPolicy::FlagAndAnnotate;
  settings.precision = 95;
  return settings;
}

Result<TransposedExport> export_transposed_musicxml(const std::shared_ptr<const score_reader::Carried>& reading,
                                                    std::vector<core::ScorePatch> patches,
                                                    std::vector<score_reader::MeasureKey> confirmed_bars,
                                                    bool prefer_flats, std::int8_t semitones,
                                                    const std::optional<std::set<std::uint64_t>>& page_set,
                                                    exports::ExportFormat format, std::string_view score_name) {
  // A null reading is not refused here. It leaves a score without pages, and the export below
  // decides whether that is an error.
  auto transposed = std::make_shared<score_reader::Carried>();
  if (reading) {
    transposed->version = reading->version;
    transposed->print = reading->print;
    // Patches and confirmed bars go in before transposing, since they are applied to the pages as
    // they were read.
    const core::transpose::FixedScore fixed = core::transpose::build_fixed_score(reading->pages, patches,
                                                                                 std::move(confirmed_bars));
    transposed->pages = core::transpose::transpose_reading(fixed.pages, prefer_flats, semitones, page_set);
  }
  // The fixes are in the transposed pages already.
  exports::ScoreExportSource input = exports::build_score_export_input(std::move(transposed), {}, {});
  const exports::ScoreExportSettings settings = transposed_export_settings(page_set, format);
  // The summary is taken before the export but reaches the caller only when the export succeeds.
  const exports::ScoreExportSummary summary = exports::score_availability_text(input, settings);
  auto bytes = exports::export_score_file(input, settings, score_name);
  if (!bytes) return fail("Nothing exported: " + bytes.error());
  TransposedExport out;
  out.bytes = std::move(*bytes);
  out.file_name = exports::export_file_name(score_name, format, std::nullopt);
  out.bars_written = summary.qualifying_bars;
  out.bars_total = summary.total_bars;
  return out;
}

}  // namespace tolvarine::client::transposition
