#pragma once
// The score library in the program: its start with the sample scores, the
// frame's stage that drives its worker and hands each result to the dialog
// waiting for it or to the status line, the library's gestures performed
// through the window's host, the paths it takes over when the user opens or
// drops them, and its texts.

#include <filesystem>
#include <string>
#include <string_view>

#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/worker/actions.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

// The library's folders lie in the settings folder; a state without a
// settings file (a bare test state) has no library.
std::optional<std::filesystem::path> library_data_root(const app::AppState& state);

// Loads the library of the signed-in owner (or the local one) and gives a
// library that never had a score the three sample scores. Once per state;
// what loading found (a library file kept aside, a failed seeding) goes to
// the status line.
void start_library(app::AppState& state, toolkit::Context& context);

// Once per frame: the start, the owner followed, the re-sync when the
// screen shows again or the window gets the focus back, the worker's results
// to their dialogs or the status line, the page the opened score waits for.
void jobs_stage(app::AppState& state, toolkit::Context& context);

// Performs one library gesture in this frame, through the window's host.
void perform(app::AppState& state, toolkit::Context& context, core::library::LibraryAction action);

// Opens the setlist's previous (`delta` -1) or next (+1) score; nothing
// past either end.
void step_play_queue(app::AppState& state, toolkit::Context& context, int delta);

// A library archive, a forScore collection or a ZIP of scores the user
// opened or dropped, taken over by the library; false for any other path
// (the viewer opens it) and while there is no library.
bool take_opened_path(app::AppState& state, const std::filesystem::path& path);

// The texts of finished transfers.
std::string export_summary_text(const core::library::ArchiveExportSummary& summary);
std::string archive_import_summary_text(const core::library::ArchiveImportSummary& summary);
// "<n> score" or "<n> scores".
std::string count_text(std::uint64_t n, std::string_view one, std::string_view many);

// Shows the library screen in `scope`. A score of this computer that is
// open is closed (its markings saved) so that the library shows; a room's
// score stays open and the status line says where the library is.
inline constexpr std::string_view kLibraryInRoomText =
    "It is in your Score Library, on the dashboard once you leave the room.";
void show_library_scope(app::AppState& state, LibraryScope scope);

// A new room starts from a score of the library: the library screen shows
// all its scores, and the score opened from it is made into a room (as
// "Copy to Room" does). The picking (kept in the toolkit's memory) ends when
// the screen closes.
void pick_score_for_new_room(app::AppState& state, toolkit::Context& context);
bool picking_room_score(toolkit::Context& context);
// A room is made for the score at `path` once it is the open score; a score
// that did not open is forgotten.
void room_from_opened_score(toolkit::Context& context, const std::filesystem::path& path);
// Whether a score of the library can start a room: its file is there and it
// is not one of the built-in samples.
bool can_start_room(const core::library::ScoreRecord& score);

// The archive dialogs' outcomes, carried out by the frame.
enum class ExportChoice : std::uint8_t { Cancel, Export };
void finish_export_dialog(app::AppState& state, toolkit::Context& context, ExportChoice choice);
enum class ImportDialogAction : std::uint8_t { Cancel = 0, Import = 1, ViewInLibrary = 2, Close = 3 };
void finish_import_dialog(app::AppState& state, ImportDialogAction action);

}  // namespace tolvarine::client::library
