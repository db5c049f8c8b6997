#pragma once
// The body of the score export dialog: the format, the movements, the
// source, the pages, the precision and what happens to bars that fall
// short, the readiness line the summary gives for them, and the export and
// cancel buttons. It edits the settings and reports what was clicked; the
// host that frames it acts on the answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/exports/score_export.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client::exports {

// What the export dialog was told in one frame.
// FixBar: a row of the bar lists was clicked, its bar to be fixed.
enum class ExportDialogAction : std::uint8_t { None, Close, Export, FixBar };

// The export dialog while it is up: the settings as edited, the summary for
// them, what the export reads (with its built scores) and the score's file
// name.
struct ExportDialogState {
  ScoreExportSettings settings;
  ScoreExportSummary summary;
  ScoreExportSource source;
  std::string title;
  std::optional<ExportBarRow> fix_bar;  // the row last clicked in the bar lists
};

inline constexpr std::string_view kExportDialogTitle = "Export Score";
inline constexpr float kExportDialogWidth = 440;

// The labels of the dialog's choices, in the order they are offered.
struct ExportChoiceLabel {
  std::string_view label;
  std::uint8_t value;
};
inline constexpr ExportChoiceLabel kFormatChoices[] = {
    {"Compressed MusicXML (.mxl)", static_cast<std::uint8_t>(ExportFormat::Mxl)},
    {"MusicXML (.musicxml)", static_cast<std::uint8_t>(ExportFormat::MusicXml)},
    {"Standard MIDI (.mid)", static_cast<std::uint8_t>(ExportFormat::Midi)},
};
inline constexpr ExportChoiceLabel kSourceChoices[] = {
    {"With Manual Edits", static_cast<std::uint8_t>(ExportSource::WithManualEdits)},
    {"Raw Engine", static_cast<std::uint8_t>(ExportSource::RawEngine)},
};
inline constexpr ExportChoiceLabel kPolicyChoices[] = {
    {"Strict Reject", static_cast<std::uint8_t>(ShortfallPolicy::StrictReject)},
    {"Flag and Annotate", static_cast<std::uint8_t>(ShortfallPolicy::FlagAndAnnotate)},
    {"I Feel Lucky", static_cast<std::uint8_t>(ShortfallPolicy::IFeelLucky)},
};
inline constexpr std::string_view kSplitMovementsLabel = "Split movements into separate files";

// The collapsible lists of bars, their header ids and the line over their rows.
inline constexpr std::string_view kLeftOutTitle = "Bars left out";
inline constexpr std::string_view kFlaggedTitle = "Bars written in doubt";
inline constexpr const char* kLeftOutSectionId = "musicxml_left_out";
inline constexpr const char* kFlaggedSectionId = "musicxml_flagged";
inline constexpr std::string_view kBarListHint = "Click a bar to fix it in the Bar Fixer.";
inline constexpr float kBarListMaxHeight = 132;
// One row's line: "Bar 12, page 3", two blanks and its sentence ("Page 3"
// for a row without a bar number).
std::string bar_row_text(const ExportBarRow& row);

// The line under a choice that says what it does.
// The export dialogs' two buttons per theme: "Export" (16 points, strong)
// and "Cancel" (15 points).
struct ExportButtonLooks {
  ui::ButtonStyle export_button, cancel;
};
ExportButtonLooks export_button_looks(core::AppTheme theme);

std::string_view source_explanation(ExportSource source);
std::string_view policy_explanation(ShortfallPolicy policy);

// Draws the body in the current window: edits `settings` (setting `changed`
// when a choice really changed) and writes a click of the close, export or
// cancel button into `action`. The export button is enabled only while the
// summary is ready. Under the choices, the bars left out and the bars
// written in doubt; a click on one writes it into `fix_bar` (when given) and
// FixBar into `action`.
void musicxml_export_dialog_body(toolkit::Context& context, ScoreExportSettings& settings,
                                 const ScoreExportSummary& summary, ExportDialogAction& action, bool& changed,
                                 std::optional<ExportBarRow>* fix_bar = nullptr);

}  // namespace tolvarine::client::exports
