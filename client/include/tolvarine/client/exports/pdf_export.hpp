#pragma once
// File > "Export to PDF" in the frame: the options dialog when the score has
// masking tapes, the save dialog, the export of the open score with its
// marks, the file written and the outcome in the status line.

#include <filesystem>
#include <functional>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::exports {

// The menu row's action: the options dialog when the markup has masking
// tapes, else the export at once, without them.
void start_pdf_export(app::AppState& state);

// The window row: shows the options dialog while it is open and acts on its
// choice (Escape cancels).
void pdf_export_window(app::AppState& state, toolkit::Context& context);
bool pdf_export_open(const app::AppState& state);

// Asks where to save (the scripted path in a scripted run), exports the open
// score with its marks and writes the file; a cancelled save dialog does
// nothing, every other outcome is in the status line.
void run_pdf_export(app::AppState& state);

// The save dialog's answer: a name beside the score (the scripted path in a
// scripted run); none when cancelled or when no chooser could be shown (said
// in the status line; the path is then typed in the program, and `save`
// runs with it).
std::optional<std::filesystem::path> choose_pdf_destination(
    app::AppState& state, std::function<void(app::AppState&, toolkit::Context&, const std::filesystem::path&)> save);

// The command an export with audio QR codes runs (registered by the audio
// QR feature); without it such an export goes without codes.
inline constexpr const char* kExportWithAudioQrCommand = "export pdf with audio qr codes";

}  // namespace tolvarine::client::exports
