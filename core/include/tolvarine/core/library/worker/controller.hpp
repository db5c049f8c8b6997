#pragma once
// The current score library on the UI thread: its manifest, the one
// background worker ("library-worker") that does the work touching the disk
// for long (reading and sniffing a PDF, scanning a watched folder), the
// per-frame drain of the worker's results with the save rule, and the
// switch to another owner's library when the signed-in account changes.
//
// The worker gets copies of what it needs and never touches the manifest;
// requests are handled one at a time in the order sent and answered in that
// order. A library switch drops the link to the worker, so results of the
// old library are never applied to the new one. Nothing is lost without a
// word: a request the worker can no longer take, a save that fails, a
// library file that cannot be read are all reported in the next outcome.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/forscore/bridge.hpp"
#include "tolvarine/core/library/forscore/forscore.hpp"
#include "tolvarine/core/library/import.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/score_index.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/sniffer.hpp"
#include "tolvarine/core/library/sync.hpp"
#include "tolvarine/core/library/worker/saver.hpp"
#include "tolvarine/core/library/worker/searcher.hpp"

namespace tolvarine::base {
class WorkerThreads;
}

namespace tolvarine::core::library {

// --- the worker's messages --------------------------------------------------

struct AddScoreFile {
  std::filesystem::path path;
  std::optional<std::string> virtual_folder;
};
struct SyncWatchedRoot {
  WatchedDirectoryRoot root;
  std::vector<WatchedDirectoryRoot> roots;
  std::vector<ScoreRecord> scores;  // the library's scores under the root
};
// The PDFs of a plain ZIP, unpacked through the guard.
struct ImportZipArchive {
  std::filesystem::path zip;
  std::filesystem::path destination;
  std::filesystem::path journal;  // where its placement journal is made (none: no journal)
};
struct OpenForScoreContainer {
  std::filesystem::path container;
  std::filesystem::path staging;
};
struct ImportForScore {
  ForscoreBridgeOptions options;  // with the folder the copies go to
  std::set<std::string> known_hashes;
  std::optional<std::filesystem::path> staging;  // removed once the copies are made
  ForscoreImport import;
  std::filesystem::path journal;
};
struct ExportLibraryArchive {
  std::filesystem::path destination;
  UserLibraryManifest manifest;
  bool has_annotations = false;
};
struct CheckLibraryArchive {
  std::filesystem::path archive;
  UserLibraryManifest manifest;
};
struct ImportLibraryArchive {
  std::filesystem::path archive;
  std::filesystem::path destination;
  std::map<std::string, ExistingScoreFile> existing;
  bool take_archive = false;
  std::filesystem::path journal;
};
// Settles placement journals (base::settle_placement_journal): what their
// imports placed is kept when its path is in `kept`. A journal still open
// (its import at work) is passed over.
struct SettleImportJournals {
  std::vector<std::filesystem::path> journals;
  std::unordered_set<std::string> kept;
};
using LibraryRequest =
    std::variant<AddScoreFile, SyncWatchedRoot, ImportZipArchive, OpenForScoreContainer, ImportForScore,
                 ExportLibraryArchive, CheckLibraryArchive, ImportLibraryArchive, SettleImportJournals>;

struct ScoreFileRead {
  std::filesystem::path path;
  std::optional<std::string> virtual_folder;
  Result<ScoreRecord, std::string> record;
};
struct WatchedRootSynced {
  std::string root_id;
  Result<SyncResult, std::string> result;
};
// An import's journal comes back with its result when it placed files; a
// failed import has settled its own journal, so that nothing it placed is
// left.
struct ZipArchiveImported {
  std::filesystem::path zip;
  Result<std::vector<std::pair<ScoreRecord, std::string>>, std::string> records;
  std::optional<std::filesystem::path> journal;
};
struct ForScoreContainerOpened {
  std::filesystem::path container;
  Result<ForscoreImport, std::string> import;
};
struct ForScoreImported {
  Result<std::vector<ImportedPdfFile>, std::string> files;
  ForscoreBridgeOptions options;
  ForscoreImport import;
  std::optional<std::filesystem::path> journal;
};
struct LibraryArchiveExported {
  std::filesystem::path destination;
  Result<ArchiveExportSummary, std::string> summary;
};
struct LibraryArchiveChecked {
  std::filesystem::path archive;
  Result<ArchivePreview, std::string> preview;
};
struct LibraryArchiveImported {
  std::filesystem::path archive;
  bool take_archive = false;
  Result<ArchiveImportResult, std::string> result;
  std::optional<std::filesystem::path> journal;
};
struct ImportJournalsSettled {
  std::uint64_t removed = 0;
  std::vector<std::string> failures;
};
using LibraryResult =
    std::variant<ScoreFileRead, WatchedRootSynced, ZipArchiveImported, ForScoreContainerOpened, ForScoreImported,
                 LibraryArchiveExported, LibraryArchiveChecked, LibraryArchiveImported, ImportJournalsSettled>;

// What the worker uses beyond the library's own code.
struct LibraryWorkerServices {
  FirstPageText first_page_text;  // the sniffer's last resort; none: left out
};

// One request answered; the failure texts are the path, ": " and the reason.
LibraryResult handle_library_request(LibraryRequest request, const LibraryWorkerServices& services);

// How a worker is asked to end and tells it has ended.
struct LibraryWorkerEnd {
  std::atomic<bool> stop{false};  // no request taken from the queue any more
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
};

struct LibraryWorkerLink {
  base::Sender<LibraryRequest> requests;
  base::Receiver<LibraryResult> results;
  std::uint64_t pending = 0;
  // Per request not yet answered, in the order sent: the name of the file
  // or folder it indexes, empty for a request that indexes nothing.
  std::deque<std::string> waiting;
  std::shared_ptr<LibraryWorkerEnd> end;  // none: no thread of its own behind the link
};
// The threads of every library worker of the process (they end once their
// link is dropped and their queue is done).
base::WorkerThreads& library_worker_threads();
// Starts the worker thread; `repaint` (when set) is called after each result.
Result<LibraryWorkerLink, std::string> spawn_library_worker(LibraryWorkerServices services,
                                                            std::function<void()> repaint);

// --- the controller ----------------------------------------------------------

// A copy of the library made a slice at a time (a copy of 100,000 scores
// holds a frame a tenth of a second or more), for the revision it was begun
// at; begun again when that revision has changed. Once whole it is never
// changed again (another thread may read it).
struct LibraryCopy {
  std::shared_ptr<UserLibraryManifest> copy;
  std::size_t next = 0;          // the next score to copy
  std::size_t next_setlist = 0;  // then the setlist whose items are copied
  std::uint64_t revision = 0;
  bool whole = false;
  int restarts = 0;  // begun again since the last whole copy
};
// Copies on until `deadline` (64 scores or setlist items at least); true
// once the copy is whole for `revision`. After three restarts in a row it is
// made whole at once, so that a library changed all the time is still copied.
bool copy_library_slice(LibraryCopy& copy, const UserLibraryManifest& library, std::uint64_t revision,
                        std::chrono::steady_clock::time_point deadline);

struct LibraryController {
  std::optional<LibraryWorkerLink> worker;
  std::filesystem::path data_root;
  UserLibraryManifest manifest;
  std::optional<std::string> profile;
  // When the last save was handed to the saver (or written here).
  std::optional<std::chrono::steady_clock::time_point> last_saved_at;
  std::function<void()> repaint;  // handed over by the frame; taken by the next worker
  bool dirty = false;
  // Counts every change of the manifest (see mark_library_changed).
  std::uint64_t revision = 0;
  // Counts the changes the library's screens and its search cache follow:
  // every change, but a merge written over several polls counts once, when
  // it is whole. Between, its slices only add scores at the end of the list
  // (within its capacity: the list never moves without a count) and change
  // scores in place, so that what was listed before stays valid, if behind.
  std::uint64_t listing_revision = 0;
  ScoreSearchCache search_cache;
  LibraryWorkerServices services;
  // Set when this library's file on disk must not be replaced (see
  // library_file.hpp); every save then fails with this reason.
  std::optional<std::string> save_blocked;
  // The library replaced a file that could not be read: it is not seeded.
  bool replaced_unreadable = false;
  // Whether the next save keeps the file it replaces as the previous copy
  // (not while that file is a damaged one).
  bool keep_previous = true;
  // Failures and notices waiting for the next outcome.
  std::vector<std::string> reports;
  std::optional<std::string> last_switch_failure;
  bool save_block_reported = false;
  // The worker's results still being written into the library, in the
  // order they came, a slice each poll, so that a large folder or import
  // never holds a frame long; the library is saved once they are all
  // written, so that a kill leaves each of them whole in the file or not at
  // all.
  struct SyncBeingApplied {
    std::string root_id;
    SyncApplication changes;
  };
  struct RecordsBeingAdded {
    // With their virtual folders (empty: none), as the worker answered them.
    std::vector<std::pair<ScoreRecord, std::string>> records;
    std::size_t next = 0;
    std::optional<std::filesystem::path> journal;  // of the files a ZIP import placed
    std::unordered_set<std::string> kept;          // the files of the records added
  };
  struct ForscoreBeingMerged {
    ForscoreMerge merge;
    std::optional<std::filesystem::path> journal;
  };
  struct ArchiveBeingMerged {
    std::filesystem::path archive;
    ArchiveMerge merge;
    std::optional<std::filesystem::path> journal;
  };
  using MergeBeingApplied = std::variant<SyncBeingApplied, RecordsBeingAdded, ForscoreBeingMerged, ArchiveBeingMerged>;
  std::deque<MergeBeingApplied> applying;
  // The end of this frame's time for the library's work done a slice at a
  // time on the frame's thread: the merges, and the copies made for the
  // saver, the searcher and the listing. Set by each poll and shared by
  // every slice until the next one, so that a frame spends kSyncSlice on all
  // of them together rather than on each.
  std::chrono::steady_clock::time_point slices_until{};
  // The index of the library's scores the merges share, and the revision it
  // was last right for.
  ScoreIndex index;
  std::uint64_t index_revision = ~std::uint64_t{0};
  // The placement journals of imports merged and not yet settled, each with
  // the files of its import that records name: once the library holding
  // those records is saved, the worker removes the rest, then the journal.
  // The journals a killed program left are settled when the library is
  // loaded, against every file its records name.
  struct JournalToSettle {
    std::filesystem::path journal;
    std::unordered_set<std::string> kept;
  };
  std::vector<JournalToSettle> journals_to_settle;
  std::uint64_t journal_serial = 0;
  // The saves run on the saver's thread (none: made at the first save).
  // Each save handed over takes the journals waiting for it; they are
  // settled once a save that holds them is written, and wait for the next
  // one when it fails.
  std::unique_ptr<LibrarySaver> saver;
  std::uint64_t save_serial = 0;
  LibraryCopy save_copy;  // the copy being made for the next save
  struct JournalsBeingSaved {
    std::uint64_t serial = 0;
    std::vector<JournalToSettle> journals;
  };
  std::vector<JournalsBeingSaved> journals_being_saved;
  // A search with words over a library of this many scores or more runs
  // beside the frame, over a copy of the library made once per listing
  // revision (none: the searcher is made at the first such search).
  std::size_t search_beside_from = 20'000;
  std::unique_ptr<LibrarySearcher> searcher;
  LibraryCopy listing_copy;  // for the listing revision, made a slice per search asked
};

LibraryController new_library_controller(std::filesystem::path data_root, const std::optional<std::string>& identity,
                                         std::optional<std::string> profile, LibraryWorkerServices services = {});

// Sends a request, starting the worker when there is none. A request the
// worker can no longer take is reported (and the next one starts a new
// worker); false then.
bool library_worker_send(LibraryController& c, LibraryRequest request);
// Adds a PDF through the worker; a path that is not UTF-8 is refused with a
// reason in the next outcome.
bool send_library_request(LibraryController& c, const std::filesystem::path& path,
                          std::optional<std::string> virtual_folder);
// Unpacks the PDFs of a ZIP into the imports folder (its stem, or "Import").
bool send_library_import_request(LibraryController& c, const std::filesystem::path& zip);
// The folder a forScore container is opened into: the imports folder's
// ".staging" holds one per container path ("<8 digits of its hash>-<stem>").
std::filesystem::path forscore_staging_dir(const LibraryController& c, const std::filesystem::path& container);
// Removes a container's staging folder (a leftover goes first) and opens it.
bool open_forscore_container(LibraryController& c, const std::filesystem::path& container);
void discard_forscore_staging(const LibraryController& c, const std::filesystem::path& container);
// Copies the chosen collection's PDFs; the bridge applies them when they
// arrive.
bool import_forscore_selection(LibraryController& c, const std::filesystem::path& container, ForscoreImport import,
                               ForscoreBridgeOptions options);
bool send_archive_export_request(LibraryController& c, const std::filesystem::path& destination, bool has_annotations);
bool send_archive_check_request(LibraryController& c, const std::filesystem::path& archive);
// Imports into the imports folder's "tvlib"; the merge runs when it arrives.
bool send_archive_import_request(LibraryController& c, const std::filesystem::path& archive, bool take_archive);

// Nothing for an id that names no watched folder.
void resync_watched_root(LibraryController& c, std::string_view root_id);
void resync_all_watched_roots(LibraryController& c);
// The folder's watched root (new or existing), synced at once; none (with a
// reason reported) for a path that is not UTF-8.
std::optional<std::string> link_watched_folder(LibraryController& c, const std::filesystem::path& folder);

// Writes the library here and now, once the saver has written what it was
// handed (the outcomes it tells are taken: failures are reported).
Result<void, std::string> save_library(LibraryController& c);
// Until the saver has written what it was handed, its outcomes taken.
void wait_for_library_saves(LibraryController& c);
// Nothing unsaved: no change waits for a save, none is being written, and
// the journals of the saved imports are handed on to be settled.
bool library_saved(const LibraryController& c);

// While the worker indexes (adds a file, syncs a watched folder, unpacks a
// ZIP of scores): the name of the first file or folder waiting, with
// " and N more" when others wait; none when nothing is indexed.
std::optional<std::string> indexing_status(const LibraryController& c);

// Every change of the manifest goes through here: the library is saved by
// the next poll, and what was kept for listing and searching it is made
// again.
void mark_library_changed(LibraryController& c);

// search_scores over the current library through its cache.
std::vector<const ScoreRecord*> search_library_scores(LibraryController& c, const LibraryQuery& query, bool descending,
                                                      LibrarySortKey sort_key);
// Whether a search for `query` in the order of `sort_key` runs beside the
// frame: the library holds search_beside_from scores or more, and the query
// has words or the order is another than the titles' (which the listing
// keeps made).
bool searched_beside_frame(const LibraryController& c, const LibraryQuery& query, LibrarySortKey sort_key);
// The same search beside the frame: the scores once its answer is ready
// (the window is woken then), none before; a question asked again while it
// is searched is not asked twice, and the answer to an older one is dropped.
std::optional<std::vector<const ScoreRecord*>> search_library_scores_beside(LibraryController& c,
                                                                            const LibraryQuery& query, bool descending,
                                                                            LibrarySortKey sort_key);

// For the forScore import dialog: a container opened, or an import done.
struct ForscoreOpenedEvent {
  std::filesystem::path container;
  Result<ForscoreImport, std::string> import;
};
struct ForscoreImportedEvent {
  Result<ForscoreBridgeResult, std::string> result;
};
using ForscoreEvent = std::variant<ForscoreOpenedEvent, ForscoreImportedEvent>;
// For the library screens: an archive written, checked, or imported and merged.
struct ArchiveImportedEvent {
  std::filesystem::path archive;
  Result<ArchiveImportSummary, std::string> summary;
};
using ArchiveEvent = std::variant<LibraryArchiveExported, LibraryArchiveChecked, ArchiveImportedEvent>;

struct LibraryPollOutcome {
  std::vector<std::string> added_score_ids;
  std::vector<std::string> synced_root_ids;
  std::vector<std::string> error_texts;
  std::vector<ForscoreEvent> forscore_events;
  std::vector<ArchiveEvent> archive_events;
  std::uint64_t duplicates_skipped = 0;
  bool empty() const {
    return added_score_ids.empty() && synced_root_ids.empty() && error_texts.empty() && forscore_events.empty() &&
           archive_events.empty() && duplicates_skipped == 0;
  }
};
// Drains every waiting result without blocking, applies it (a sync's
// changes a slice of kSyncSlice at a time, see `applying`), and hands a copy
// of the library to the saver when it is dirty, no merge is being written,
// and the library changed in this poll or a second has passed since the last
// save. The outcomes of the saves written since the last poll are taken: a
// failure is in the outcome, and the library is saved again.
LibraryPollOutcome poll_library_results(LibraryController& c, std::chrono::steady_clock::time_point now);
inline constexpr std::chrono::milliseconds kSyncSlice{25};

// The program's way out: the worker finishes the request at work (the ones
// queued are left) and has ended, what it answered is taken, the saver has
// written what it was handed, and what the library holds unsaved is written. Nothing touches the library's folder
// after it; a failure is in the outcome.
LibraryPollOutcome close_library(LibraryController& c, std::chrono::steady_clock::time_point now);

// Follows the signed-in identity: a new key saves the current library when
// it has changes, drops the worker and loads the other library. When that
// save fails the switch does not happen (the changes stay, the failure is
// reported once, and the next call tries again). True when it switched.
bool switch_library_owner(LibraryController& c, const std::optional<std::string>& identity);

// Notes that the score at `path` was opened (its last_opened, and for a PDF
// whether its annotation file is beside it). False when no score has the path.
bool record_score_opened(LibraryController& c, const std::filesystem::path& path);
// The first record of each id (none where there is none), in the order
// asked: through the merges' index while it is right for the library as it
// is now (as after a poll that merged the ids), else in one pass over the
// library; never once per id over it.
std::vector<const ScoreRecord*> find_score_records(LibraryController& c, std::span<const std::string> ids);
// Takes the scores at `path` off the recently opened ones (their last_opened
// back to 0). False when no score has the path, or none was opened.
bool forget_score_opened(LibraryController& c, const std::filesystem::path& path);
std::optional<LibraryFolderNode> find_library_folder_node(const LibraryController& c,
                                                          const std::filesystem::path& folder);

// The re-sync of the watched folders when the library screen shows again or
// the window gets the focus back (at most every 5 s by focus).
struct ResyncTrigger {
  bool was_visible = false;
  bool was_focused = false;
  bool resync_pending = false;
  std::optional<std::chrono::steady_clock::time_point> last_resync;
};
void resync_watched_roots_on_focus(LibraryController& c, ResyncTrigger& t, bool visible, bool focused,
                                   std::chrono::steady_clock::time_point now);

}  // namespace tolvarine::core::library
