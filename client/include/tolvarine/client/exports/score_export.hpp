#pragma once
// The MusicXML and MIDI export of the open score's reading: the settings the
// export dialog edits, the summary it shows for them, the file bytes of one
// export and the names exported files are given. The score reader builds the
// export score and writes the files; this layer picks what goes to it and
// keeps the last export scores built, so that a change of format or
// precision builds nothing again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/exports/bar_lists.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::exports {

using core::ExportFormat;
using score_reader::ShortfallPolicy;

enum class ExportSource : std::uint8_t { WithManualEdits = 0, RawEngine = 1 };

// One export's settings as the dialog edits them.
struct ScoreExportSettings {
  std::optional<std::uint64_t> movement;  // set only for one movement of a split export
  std::string pages;                      // the typed selection; empty is every page
  std::optional<std::string> movement_title;
  std::uint16_t tempo_bpm = 80;
  ExportSource source = ExportSource::WithManualEdits;
  bool split_movements = false;
  ExportFormat format = ExportFormat::Mxl;
  ShortfallPolicy policy = ShortfallPolicy::StrictReject;
  std::uint8_t precision = 95;  // clamped to 80..100 where it is used
  friend bool operator==(const ScoreExportSettings&, const ScoreExportSettings&) = default;
};

// What an export reads: the reading of every page, and the export scores
// built from it for the last few choices (oldest first), and the user's
// corrections that the export "With Manual Edits" works in.
struct ScoreExportSource {
  struct Built {
    ExportSource source = ExportSource::WithManualEdits;
    std::optional<std::vector<std::size_t>> selection;
    bool every_bar = false;
    std::shared_ptr<const score_reader::ExportScore> score;
  };
  static constexpr std::size_t kCacheSize = 4;
  std::shared_ptr<const score_reader::Carried> reading;
  std::vector<Built> built;
  std::size_t builds = 0;  // export scores built since the source was made
  score_reader::ManualEdits edits;
};

// The source of an export of these pages with these corrections (the
// patches as the bar fixer stored them, the bars the user confirmed).
ScoreExportSource build_score_export_input(std::shared_ptr<const score_reader::Carried> reading,
                                           std::vector<core::ScorePatch> patches,
                                           std::vector<score_reader::MeasureKey> confirmed_bars);

// The page numbers (from 1) of a set of page indices, in ascending order.
std::vector<std::string> page_number_texts(const std::set<std::uint64_t>& pages);

// What the dialog shows for a set of settings.
struct ScoreExportSummary {
  std::string heading;
  std::string summary;
  std::optional<std::string> message;      // a warning that blocks the export
  std::optional<std::string> pages_error;  // the selection does not parse
  std::string extension;
  std::string mime_type;
  std::vector<std::string> movements;  // one title per movement, empty when untitled
  // The bars left out and the bars written in doubt, as the dialog lists them.
  std::vector<ExportBarRow> left_out;
  std::vector<ExportBarRow> flagged;
  std::uint64_t total_bars = 0;
  std::uint64_t qualifying_bars = 0;  // written, in doubt or not
  std::uint64_t doubtful_bars = 0;    // of those, written in doubt: not whole
  std::uint64_t page_count = 0;
  float qualifying_percent = 0;
  bool scanned = false;
  bool nothing_to_export = false;
  bool ready = false;
  bool precision_applies = true;
  bool can_split = false;
  std::uint8_t precision_percent = 95;
};

// "47 of 48 bars exported whole and 1 in doubt" (with `written` the verb),
// or "48 of 48 bars exported" when no bar is in doubt: a bar written in
// doubt is not counted as written whole.
std::string export_bar_counts(const ScoreExportSummary& summary, std::string_view written);

inline constexpr std::string_view kScannedNotice =
    "Scanned Document Notice: This sheet music is a scanned raster image. Tolvarine's high-precision recognition "
    "engine converts digital vector scores. Scanned bitmap PDFs cannot be converted to MusicXML or MIDI without "
    "errors or hallucinations at this time.";
inline constexpr std::string_view kScannedTip =
    "Tip: For best results, use digital vector sheet music from IMSLP, LilyPond, MuseScore, or music publishers.";

// The texts of a format: its files' extension (without the dot), their media
// type and the name of the save dialog's filter.
struct ExportFormatTexts {
  std::string_view extension, mime_type, filter_name;
};
const ExportFormatTexts& export_format_texts(ExportFormat format);
inline std::string_view export_extension(ExportFormat format) { return export_format_texts(format).extension; }

// The export score of the reading for these choices: from the cache, or
// built (the pages outside the selection emptied, so the page count stays)
// and kept, the oldest of a full cache dropped.
std::shared_ptr<const score_reader::ExportScore> cached_export_score(
    ScoreExportSource& source, ExportSource choice, const std::optional<std::vector<std::size_t>>& pages,
    bool every_bar);

// Whether anything can be exported under the settings, and what the dialog
// says about it. Never fails.
ScoreExportSummary score_availability_text(ScoreExportSource& source, const ScoreExportSettings& settings);

// The bytes of the exported file, or the text of why nothing was written.
// `title` is the score's file name: it names the score inside a compressed
// file.
Result<std::vector<std::uint8_t>> export_score_file(ScoreExportSource& source, const ScoreExportSettings& settings,
                                                    std::string_view title);

// The file stem of exported files: the last path part without a short
// extension, the characters no file name may hold removed; "Score" when
// nothing is left.
std::string export_base_name(std::string_view name);

// A movement title made fit for a file name.
std::string clean_name_part(std::string_view text);

// The name of an exported file: "<stem>.<ext>", or for a movement (index
// from 0, title) "<stem> - <index + 1> <title>.<ext>".
std::string export_file_name(std::string_view score_name, ExportFormat format,
                             const std::optional<std::pair<std::uint64_t, std::string>>& movement);

// The name the export window offers for one file of these settings: with
// the movement only for one movement of a split export that is not MIDI.
std::string export_dialog_file_name(const ScoreExportSettings& settings, std::string_view score_name);

}  // namespace tolvarine::client::exports
