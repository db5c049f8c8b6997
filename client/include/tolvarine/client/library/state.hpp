#pragma once
// The score library's record in the application state: the controller with
// its worker, what the library screen shows, the queue of a setlist being
// played, the re-sync trigger and the library's dialogs.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {

enum class LibraryScope : std::uint8_t { Recent = 0, Library = 1, Rooms = 2 };
enum class LibraryView : std::uint8_t { Cards = 0, Table = 1 };
// What the Library scope lists.
enum class LibraryMode : std::uint8_t {
  AllScores = 0,
  Folders = 1,
  Composers = 2,
  Genres = 3,
  Tags = 4,
  Setlists = 5,
  Bookmarks = 6
};

// The "Score Info" window's working copy of one score. `base` is the
// library's record as the working copy last agreed with it: only the fields
// the user changed since then are sent, so a change made meanwhile
// elsewhere (a re-sync, another window) is kept.
struct ScoreInspector {
  std::string inspected_id;
  core::library::ScoreRecord record;
  core::library::ScoreRecord base;
  // The inputs of the chip editors, the add-bookmark row and the duration.
  std::string new_composer, new_arranger, new_genre, new_tag;
  std::string new_bookmark_title, new_bookmark_page;
  std::string duration_text;
  bool confirm_delete = false;
};

// The folder tree row whose menu is open.
struct FolderMenuTarget {
  std::filesystem::path path;
  std::optional<std::string> root_id;
  std::optional<std::filesystem::path> disk_path;
  bool top_level = false;
};

// What the user chose on the library screen; lives while the program runs.
struct LibraryScreenState {
  LibraryScope scope = LibraryScope::Library;
  LibraryView view = LibraryView::Table;
  std::string search_text;
  core::library::LibrarySortKey sort = core::library::LibrarySortKey::Title;
  bool descending = false;
  std::optional<std::string> library_id;
  std::optional<std::string> selected_setlist;
  LibraryMode mode = LibraryMode::AllScores;
  core::library::LibrarySearchKind search_kind = core::library::LibrarySearchKind::All;
  // The selected folder: the watched root holding it (none for a virtual
  // folder) and its path inside the root, or the virtual path.
  std::optional<std::string> folder_root_id;
  std::optional<std::filesystem::path> folder_path;
  // The path of the selected node of the folder tree.
  std::optional<std::filesystem::path> selected_folder;
  std::set<std::string> expanded_folders;
  bool include_subfolders = false;
  std::optional<std::string> selected_composer, selected_genre, selected_tag;
  std::optional<std::string> key_filter;
  std::optional<std::uint8_t> min_rating;
  std::optional<std::uint8_t> difficulty_filter;
  std::string new_setlist_name;
  std::string new_folder_name;
  // The folder whose scores the batch tag row tags, with the row's text.
  std::optional<std::filesystem::path> batch_tag_folder;
  std::string batch_tag_text;
  std::optional<FolderMenuTarget> folder_menu;
  bool room_copy_available = false;
  // The score whose removal waits for "Confirm Delete".
  std::optional<std::string> pending_removal;
  std::optional<ScoreInspector> score_inspector;
  // Rows shown before "Show more"; below one page it counts as one page.
  std::uint64_t grid_limit = 0;
  bool confirm_sample_reset = false;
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

// What the library screen derives from the library, made again only when
// the library changes or another library is shown: the folder tree, the
// composers, genres and tags with their counts, and the mode counts.
struct LibraryPanelModel {
  std::uint64_t revision = ~std::uint64_t{0};
  const core::library::UserLibraryManifest* manifest = nullptr;
  std::optional<std::string> library_id;
  std::vector<core::library::LibraryFolderNode> folder_tree;
  core::library::LibraryFacets facets;
  std::uint64_t bookmark_count = 0;
  // Each score id to the place of its first record.
  std::unordered_map<std::string, std::size_t> score_index;
};

struct LibraryState {
  // None until the first frame of a program with a settings folder (the
  // library's data root), and while the library could not start.
  std::optional<core::library::LibraryController> controller;
  bool start_tried = false;
  // The signed-in account's identity, set by the account; the library
  // follows it to the owner's own library.
  std::optional<std::string> owner_identity;
  std::optional<core::library::PlayQueue> play_queue;
  core::library::ResyncTrigger resync;
  // The window has the keyboard focus (as the last focus event said).
  bool window_focused = true;
  LibraryScreenState screen;
  LibraryPanelModel panel_model;
  // The library screen is shown; a score that opens closes it.
  bool screen_open = false;
  // The document the last frame saw open, so that a newly opened one is told.
  std::optional<std::filesystem::path> document_seen;
  // The page to show once the score the library opened has its pages.
  std::optional<std::uint64_t> pending_page;
  std::optional<ArchiveExportDialog> export_dialog;
  std::optional<ArchiveImportDialog> import_dialog;
  // In a scripted run: where the library archive export writes.
  std::optional<std::filesystem::path> test_export_path;
};

}  // namespace tolvarine::client::library
