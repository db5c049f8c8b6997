#pragma once
// The quality pass: whether an export score may be written at all, the
// parts built again from only the measures that reach the precision bar,
// and the notes, flags and titles that show the user where the export is in
// doubt. The MusicXML and MIDI writers start from its output.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"

namespace tolvarine::score_reader {

struct ExportScore;

// What happens to bars below the precision bar.
enum class ShortfallPolicy : std::uint8_t {
  StrictReject = 0,     // "Strict Reject"
  FlagAndAnnotate = 1,  // "Flag and Annotate"
  IFeelLucky = 2,       // "I Feel Lucky"
};

// The settings of one export: what the quality pass reads, and what only
// the writers read (the movement, the titles, the MIDI tempo and repeats).
// `default_quality_settings` and `clamp_precision_bar` (pdf/reader_helpers)
// give the dialog's defaults and bring a precision bar into 80..100.
struct QualitySettings {
  std::uint8_t precision_bar = 95;  // 80..100
  float precision = 0.95f;          // precision_bar / 100
  ShortfallPolicy shortfall_policy = ShortfallPolicy::StrictReject;
  bool with_fingerings = true;
  std::optional<std::uint64_t> movement;  // 1 the first movement; 0 the bars before it
  std::optional<std::string> title;
  std::optional<std::string> composer;
  std::uint16_t tempo_bpm = 80;
  bool follow_repeats = true;
  friend bool operator==(const QualitySettings&, const QualitySettings&) = default;
};

struct QualityError {
  struct Scan {};
  struct TooFewQualify {
    std::uint64_t total = 0;
    std::uint64_t qualifying = 0;
    float percent = 0;
  };
  struct NoBarQualifies {};
  struct CannotBeWritten {
    std::vector<PartProblem> problems;
  };
  std::variant<Scan, TooFewQualify, NoBarQualifies, CannotBeWritten> error;
};

// The parts to write: the second build's parts with their notes, flags and
// titles, and the numbers of the withheld bars in the build's bar order.
struct QualityOutput {
  std::vector<ExportPart> parts;
  std::vector<std::pair<std::size_t, std::size_t>> part_groups;  // half-open; one MusicXML part each
  std::vector<PartCell> hidden_cells;
  std::optional<std::string> movement_title;
  std::uint32_t divisions = 1;
  bool flagged = false;
  std::vector<std::uint64_t> withheld_numbers;
};

// The error as the user reads it: "18 of 20 bars qualify".
std::string quality_error_text(const QualityError& error);

// Whether the export score may be written under the settings and, when it
// may, its parts built from the measures that reach the precision bar, with
// their notes, flags and titles.
Result<QualityOutput, QualityError> run_quality_pass(const ExportScore& score, const QualitySettings& settings);

// One bar in doubt as the score map lists it: the notes of the bar, its
// position in the export and its printed number.
struct QualityReportEntry {
  std::vector<std::string> notes;
  std::size_t bar = 0;
  std::size_t number = 0;
  friend bool operator==(const QualityReportEntry&, const QualityReportEntry&) = default;
};

// The bars in doubt under the settings; empty under "Strict Reject", when the
// pass fails, and when nothing is in doubt. Withheld bars are not listed.
std::vector<QualityReportEntry> quality_report(const ExportScore& score, const QualitySettings& settings);

}  // namespace tolvarine::score_reader
