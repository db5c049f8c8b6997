#pragma once
// The score export dialog of the frame: opening it from the open score's
// reading, its host (shield, modal frame, Escape) and what the frame does
// with its answer (the files made, the save dialog, the writes, the status
// line).

#include <filesystem>
#include <string_view>

#include "tolvarine/client/exports/score_export_dialog.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::exports {

inline constexpr const char* kScoreExportDialogId = "musicxml_export_dialog";
inline constexpr std::string_view kStillBeingRead = "The score is still being read.";

// "Export Score...": the dialog for the open score's reading, with the
// format of the settings and the summary worked out once; while the reading
// is not there yet, only the status text. Replaces a dialog already open.
void open_score_export(app::AppState& state);

// One frame of the dialog: the shield, then (unless Escape was pressed,
// which closes it) the modal with the body; the summary is worked out again
// when the body changed a setting.
exports::ExportDialogAction show_musicxml_export_dialog(toolkit::Context& context, exports::ExportDialogState& dialog);

// The window row: shows the dialog while it is open and acts on its answer.
void score_export_window(app::AppState& state, toolkit::Context& context);
bool score_export_open(const app::AppState& state);

// Makes the files of the dialog's settings, asks where to save them (the
// scripted path in a scripted run) and writes them. The dialog stays open
// when no place was chosen; otherwise the outcome is in the status line.
void run_score_export(app::AppState& state);

}  // namespace tolvarine::client::exports
