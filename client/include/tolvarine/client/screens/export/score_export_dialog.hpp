#pragma once
// The body of the score export dialog: the format, the movements, the
// source, the pages, the precision and what happens to bars that fall
// short, the readiness line the summary gives for them, and the export and
// cancel buttons. It edits the settings and reports what was clicked; the
// host that frames it acts on the answer.

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/client/screens/export/score_export.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"

namespace tolvarine::client::screens {

// What the export dialog was told in one frame.
enum class ExportDialogAction : std::uint8_t { None, Close, Export };

// The export dialog while it is up: the settings as edited, the summary for
// them, what the export reads (with its built scores) and the score's file
// name.
struct ExportDialogState {
  ScoreExportSettings settings;
  ScoreExportSummary summary;
  ScoreExportSource source;
  std::string title;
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
// summary is ready.
void musicxml_export_dialog_body(toolkit::Context& context, ScoreExportSettings& settings,
                                 const ScoreExportSummary& summary, ExportDialogAction& action, bool& changed);

}  // namespace tolvarine::client::screens
