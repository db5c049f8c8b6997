#pragma once
// The forScore import window, "Import forScore Collection": a collection
// made by forScore read on the library's worker, its scores and bookmarks
// shown with the destination and setlist options, the import, and the
// banner that leads on to the new setlist or the library. The window never
// changes the library itself: each frame gives at most one action, which
// finish_forscore_wizard carries out.

#include <filesystem>
#include <optional>
#include <string>

#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/forscore/bridge.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

inline constexpr std::string_view kForscoreWizardId = "Import forScore Collection";

enum class ForscoreWizardStep : std::uint8_t {
  CancelImport = 0,
  StartImport = 1,
  ChooseStorageFolder = 2,
  PlaySetlist = 3,
  ViewSetlist = 4,
  ViewLibrary = 5,
  CloseWizard = 6,
};
struct ForscoreWizardAction {
  ForscoreWizardStep step = ForscoreWizardStep::CancelImport;
  std::string setlist_id;  // for PlaySetlist and ViewSetlist
};

// Opens the window for a chosen file and has the worker read it; an open
// window is dropped first, with its staged copy unless it was importing.
void start_forscore_import(app::AppState& state, const std::filesystem::path& path);
// The worker's reading of the open window's file: the preview, or the
// failure.
void apply_forscore_preview(ForscoreImportWizard& wizard, Result<core::library::ForscoreImport, std::string> read);
// The chosen storage folder, or the imports folder's one named after the
// collection.
std::filesystem::path forscore_storage_folder(const ForscoreImportWizard& wizard);
core::library::ForscoreBridgeOptions build_forscore_import_options(const ForscoreImportWizard& wizard);

// Draws the window; the action of this frame.
std::optional<ForscoreWizardAction> show_forscore_import_wizard(toolkit::Context& context, ForscoreImportWizard& wizard,
                                                                const core::library::UserLibraryManifest& library);
void finish_forscore_wizard(app::AppState& state, toolkit::Context& context, ForscoreWizardAction action);
// The window of the frame, while one is open.
void forscore_wizard_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
