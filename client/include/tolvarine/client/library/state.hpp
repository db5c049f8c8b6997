#pragma once
// The score library's record in the application state: the controller with
// its worker, what the library screen shows, the queue of a setlist being
// played, the re-sync trigger and the library's dialogs.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/app_actions.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::client::library {

enum class LibraryScope : std::uint8_t { Recent = 0, Library = 1, Rooms = 2 };
enum class LibraryView : std::uint8_t { Cards = 0, Table = 1 };

// The "Score Info" window's working copy of one score. `base` is the
// library's record as the working copy last agreed with it: only the fields
// the user changed since then are sent, so a change made meanwhile
// elsewhere (a re-sync, another window) is kept.
struct ScoreInspector {
  std::string inspected_id;
  core::library::ScoreRecord record;
  core::library::ScoreRecord base;
  // The list fields as the user types them, joined with ", ".
  std::string composers_text, tags_text, key_text;
  bool confirm_delete = false;
};

// What the user chose on the library screen; lives while the program runs.
struct LibraryScreenState {
  LibraryScope scope = LibraryScope::Recent;
  LibraryView view = LibraryView::Cards;
  std::string search_text;
  core::library::LibrarySortKey sort = core::library::LibrarySortKey::Title;
  bool descending = false;
  std::optional<std::string> library_id;
  std::optional<std::string> selected_setlist;
  // The score whose removal waits for "Confirm Delete".
  std::optional<std::string> pending_removal;
  std::optional<ScoreInspector> score_inspector;
  // Rows shown before "Show more"; below one page it counts as one page.
  std::uint64_t grid_limit = 0;
  bool confirm_sample_reset = false;
  // The starter scores of every instrument, not only of those the user
  // plays.
  bool every_starter_score = false;
  LibraryChoices choices;
  // "Split by Instrument" is offered for a score once a check of its PDF
  // found systems of several staves: the scores (id, file) waiting for the
  // check, and its answers by score id, kept while the program runs.
  std::vector<std::pair<std::string, std::filesystem::path>> split_probe_queue;
  std::map<std::string, bool> split_probe_results;
};

// The library archive export dialog while it is open.
struct ArchiveExportDialog {
  std::uint64_t score_count = 0;
  std::uint64_t setlist_count = 0;
  bool include_annotations = true;
};

// The library archive import dialog while it is open, through its phases.
struct ArchiveReading {};
struct ArchiveImporting {};
struct ArchiveFailed {
  std::string text;
};
using ArchiveImportPhase = std::variant<ArchiveReading, core::library::ArchivePreview, ArchiveImporting,
                                        core::library::ArchiveImportSummary, ArchiveFailed>;
struct ArchiveImportDialog {
  std::filesystem::path archive_path;
  ArchiveImportPhase phase = ArchiveReading{};
  bool take_archive = false;
};

// The forScore import wizard while it is open: the package read, its
// preview with the options the user picks, the import, and its outcome.
enum class ForscoreImportPhase : std::uint8_t { Reading = 0, Preview = 1, Importing = 2, Done = 3, Failed = 4 };
struct ForscoreImportWizard {
  std::filesystem::path source_path;
  std::string collection_name;
  std::string new_folder_name;
  std::string tags_text;
  // The base of the default storage folder.
  std::filesystem::path imports_folder;
  // Per preview score: its bookmarks are shown.
  std::vector<bool> expanded_rows;
  std::optional<std::string> library_id;
  std::optional<std::string> folder;
  std::optional<std::filesystem::path> storage_folder;
  ForscoreImportPhase phase = ForscoreImportPhase::Reading;
  // The package as read; moved to the import when it starts.
  std::optional<core::library::ForscoreImport> preview;
  std::optional<core::library::ForscoreBridgeResult> report;
  std::string failure;
  bool new_folder_mode = false;
  bool create_setlist = true;
};

struct LibraryState {
  // None until the first frame of a program with a settings folder (the
  // library's data root), and while the library could not start.
  std::optional<core::library::LibraryController> controller;
  bool start_tried = false;
  // The signed-in account's e-mail address, taken from the account each
  // frame; the library follows it to the owner's own library.
  std::optional<std::string> owner_identity;
  std::optional<core::library::PlayQueue> play_queue;
  core::library::ResyncTrigger resync;
  // The window has the keyboard focus (as the last focus event said).
  bool window_focused = true;
  LibraryScreenState screen;
  // The library screen is shown; a score that opens closes it.
  bool screen_open = false;
  // The document the last frame saw open, so that a newly opened one is told.
  std::optional<std::filesystem::path> document_seen;
  // A PDF opened from outside the library, which the worker adds: it counts
  // as opened once its record is in.
  std::optional<std::filesystem::path> opened_being_added;
  // The page to show once the score the library opened has its pages.
  std::optional<std::uint64_t> pending_page;
  std::optional<ArchiveExportDialog> export_dialog;
  std::optional<ArchiveImportDialog> import_dialog;
  std::optional<ForscoreImportWizard> forscore_wizard;
  // The checks of library scores for "Split by Instrument" still running.
  std::vector<base::Receiver<std::pair<std::string, bool>>> split_probes;
  // In a scripted run: where the library archive export writes.
  std::optional<std::filesystem::path> test_export_path;
  // The home screen's one pending gesture, performed once the screen is
  // drawn (perform_app_action).
  std::optional<core::library::AppAction> pending_app_action;
  // The first-run instrument picker brought back, and the instruments it
  // found, kept when it is closed without a choice.
  bool welcome_again = false;
  std::optional<core::InstrumentProfile> profile_before_welcome;
};

}  // namespace tolvarine::client::library
