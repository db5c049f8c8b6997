/*
 * Keeps the open library, hands slow file work to one worker thread, and merges and saves what
 * comes back. Requests leave through library_worker_send; poll_library_results, called again and
 * again by the controller's own thread, takes the answers in order, queues merges in c.applying,
 * writes them a slice at a time and hands a copy of the manifest to the saver. The worker gets
 * copies and not the controller, so the manifest needs no lock. An import lists what it placed in
 * a journal, which is settled after a save that holds its records, or at the next load if the
 * program stopped before.
 */
#include "tolvarine/core/library/worker/controller.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/containers/extract.hpp"
#include "tolvarine/core/library/forscore/container_import.hpp"
#include "tolvarine/core/library/forscore/destination.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/import.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/worker/beside_frame.hpp"

namespace tolvarine::core::library {
namespace {

constexpr std::uint64_t kMaxScoreFile = 1ull << 30;

std::string shown(const std::filesystem::path& p) { return base::utf8_lossy(p.native()); }

// Texts for error messages, taken before a request is moved away. The last branch takes whatever
// kind is left, now ImportLibraryArchive, so a new kind of request needs a branch of its own above
// it, here and in failed_answer.
std::string describe(const LibraryRequest& r) {
  return std::visit(
      [](const auto& q) -> std::string {
        using T = std::decay_t<decltype(q)>;
        if constexpr (std::is_same_v<T, AddScoreFile>) return "adding " + shown(q.path);
        else if constexpr (std::is_same_v<T, SyncWatchedRoot>) return "syncing the folder " + shown(q.root.root_path);
        else if constexpr (std::is_same_v<T, ImportZipArchive>) return "importing " + shown(q.zip);
        else if constexpr (std::is_same_v<T, OpenForScoreContainer>) return "opening " + shown(q.container);
        else if constexpr (std::is_same_v<T, ImportForScore>) return "importing " + q.import.name;
        else if constexpr (std::is_same_v<T, ExportLibraryArchive>) return "exporting to " + shown(q.destination);
        else if constexpr (std::is_same_v<T, CheckLibraryArchive>) return "checking " + shown(q.archive);
        else if constexpr (std::is_same_v<T, SettleImportJournals>) return "tidying the imports folder";
        else return "importing " + shown(q.archive);
      },
      r);
}

// The name a request shows while it waits, empty for one that indexes
// nothing.
std::string indexed_name(const LibraryRequest& r) {
  const auto name = [](const std::filesystem::path& p) {
    // A path that ends in a slash has no filename, so the folder before it is used: "/music/bach/"
    // shows as "bach". The root "/" has neither and is shown whole.
    const std::filesystem::path last = p.has_filename() ? p.filename() : p.parent_path().filename();
    return shown(last.empty() ? p : last);
  };
  if (const auto* add = std::get_if<AddScoreFile>(&r)) return name(add->path);
  if (const auto* sync = std::get_if<SyncWatchedRoot>(&r)) return name(sync->root.root_path);
  if (const auto* zip = std::get_if<ImportZipArchive>(&r)) return name(zip->zip);
  return {};
}

void report(LibraryController& c, std::string text) {
  std::fprintf(stderr, "[library] %s\n", text.c_str());
  c.reports.push_back(std::move(text));
}

std::filesystem::path journal_dir(const LibraryController& c) {
  return library_imports_dir(c.data_root, c.manifest.user_key) / ".journal";
}

std::filesystem::path new_journal_path(LibraryController& c) {
  // The serial tells apart two imports sent within the same second. Should the name still be
  // taken, by another program using the folder for instance, open_journal goes on to "-2".
  return journal_dir(c) / (std::to_string(unix_now()) + "-" + std::to_string(++c.journal_serial) + ".journal");
}

// The journals a killed program left (an import whose records never reached
// the library file, or whose settling never ran), settled against every file
// the library's records name.
void settle_left_journals(LibraryController& c) {
  SettleImportJournals request;
  std::error_code ec;
  // A folder that does not exist sets ec and ends the loop at once, so a library without leftovers
  // sends nothing and starts no worker.
  for (std::filesystem::directory_iterator it(journal_dir(c), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".journal") request.journals.push_back(it->path());
  if (request.journals.empty()) return;
  request.kept.reserve(c.manifest.scores.size());
  for (const ScoreRecord& s : c.manifest.scores) request.kept.insert(s.file_path.native());
  library_worker_send(c, std::move(request));
}

// Puts a loaded library in place of the open one. What was tied to the old one is dropped: merges
// waiting, journals, half-made copies and the dirty mark, so unsaved changes must be written
// before this is called. The revisions go up instead of starting again from zero, so an index or a
// search made for the old library cannot pass for one of the new. Settling comes last because it
// reads the new manifest.
void adopt(LibraryController& c, LoadedLibrary loaded) {
  c.manifest = std::move(loaded.manifest);
  c.save_blocked = std::move(loaded.save_blocked);
  c.replaced_unreadable = loaded.replaced_unreadable;
  c.keep_previous = loaded.keep_previous;
  c.save_block_reported = false;
  c.dirty = false;
  c.applying.clear();
  c.journals_to_settle.clear();
  c.journals_being_saved.clear();
  c.listing_copy = {};
  c.save_copy = {};
  ++c.revision;
  ++c.listing_revision;
  if (loaded.notice) report(c, std::move(*loaded.notice));
  settle_left_journals(c);
}

bool regular_file_following_links(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The answer to a request that could not be done, `reason` its error.
LibraryResult failed_answer(LibraryRequest& r, const std::string& reason) {
  // The answer must be of the kind that belongs to the request: the poll tells answers apart by
  // type, and strikes one waiting request for each answer it receives.
  return std::visit(
      [&](auto& q) -> LibraryResult {
        using T = std::decay_t<decltype(q)>;
        const tl::unexpected<std::string> no(reason);
        if constexpr (std::is_same_v<T, AddScoreFile>) return ScoreFileRead{q.path, q.virtual_folder, no};
        else if constexpr (std::is_same_v<T, SyncWatchedRoot>) return WatchedRootSynced{q.root.id, no};
        else if constexpr (std::is_same_v<T, ImportZipArchive>) return ZipArchiveImported{q.zip, no, {}};
        else if constexpr (std::is_same_v<T, OpenForScoreContainer>) return ForScoreContainerOpened{q.container, no};
        else if constexpr (std::is_same_v<T, ImportForScore>) return ForScoreImported{no, q.options, {}, {}};
        else if constexpr (std::is_same_v<T, ExportLibraryArchive>) return LibraryArchiveExported{q.destination, no};
        else if constexpr (std::is_same_v<T, CheckLibraryArchive>) return LibraryArchiveChecked{q.archive, no};
        else if constexpr (std::is_same_v<T, SettleImportJournals>) return ImportJournalsSettled{0, {reason}};
        else return LibraryArchiveImported{q.archive, q.take_archive, no, {}};
      },
      r);
}

// A new journal at `path` (or beside it, "-2", "-3"... when one is there);
// none for an empty path.
Result<std::optional<base::PlacementJournal>, std::string> open_journal(const std::filesystem::path& path) {
  // Success without a journal: callers test the inner optional and pass a null pointer to the
  // import.
  if (path.empty()) return std::optional<base::PlacementJournal>();
  std::string last;
  for (int n = 1; n <= 100; ++n) {
    const std::filesystem::path p = n == 1 ? path : with_extension(path, "") += "-" + std::to_string(n) + ".journal";
    auto journal = base::PlacementJournal::create(p);
    if (journal) return std::optional(std::move(*journal));
    last = std::move(journal).error();
  }
  return tl::unexpected("the import's journal could not be made: " + last);
}

// A failed import's journal settled at once: nothing it placed stays.
void undo_placements(std::optional<base::PlacementJournal>& journal) {
  if (!journal) return;
  // The journal object is let go before the file is settled, because settling can refuse a journal
  // that is in use; its path is copied first as it goes with the object.
  const std::filesystem::path path = journal->path();
  journal.reset();
  (void)base::settle_placement_journal(path, [](const std::filesystem::path&) { return false; });
}

// Does one request on the worker's thread, from the data the request carries. A result that can
// fail starts as an empty error and is overwritten by the outcome, so failures travel back as
// values. An import that fails undoes what it placed before answering; one that succeeds sends its
// journal's path along, for the controller to settle once the records are saved.
LibraryResult answer_library_request(LibraryRequest& request, const LibraryWorkerServices& services) {
  if (auto* add = std::get_if<AddScoreFile>(&request)) {
    ScoreFileRead out{add->path, add->virtual_folder, tl::unexpected(std::string())};
    auto bytes = base::read_regular_file(add->path, kMaxScoreFile);
    if (!bytes) out.record = tl::unexpected(shown(add->path) + ": " + bytes.error().reason);
    else out.record = score_record_for_pdf_bytes(add->path, *bytes, services.first_page_text);
    return out;
  }
  if (auto* sync = std::get_if<SyncWatchedRoot>(&request))
    return WatchedRootSynced{sync->root.id,
                             sync_watched_root(sync->root, sync->roots, sync->scores, services.first_page_text)};
  if (auto* zip = std::get_if<ImportZipArchive>(&request)) {
    ZipArchiveImported out{zip->zip, tl::unexpected(std::string()), {}};
    auto journal = open_journal(zip->journal);
    if (!journal) {
      out.records = tl::unexpected(shown(zip->zip) + ": " + journal.error());
      return out;
    }
    std::uint64_t total = 0;
    auto members = containers::extract_pdf_bundle(zip->zip, zip->destination, containers::kForscoreImportLimits, total,
                                                  *journal ? &**journal : nullptr);
    if (!members) {
      undo_placements(*journal);
      out.records = tl::unexpected(shown(zip->zip) + ": " + members.error().text());
      return out;
    }
    // Only the path goes with the answer. The journal object ends with this function, before the
    // answer is sent, so the journal is no longer held here when the controller has it settled.
    if (*journal) out.journal = (*journal)->path();
    const bool single_top = paths_share_top_folder(*members);
    const std::string name = base::utf8_lossy(zip->zip.filename().native());
    std::vector<std::pair<ScoreRecord, std::string>> records;
    // A member that gives no record is passed over. Its file then has no record to keep it, so it
    // is removed when the journal is settled.
    for (const auto& m : *members)
      if (auto r = score_record_for_archive_member(zip->destination, name, single_top, m, services.first_page_text))
        records.push_back(std::move(*r));
    out.records = std::move(records);
    return out;
  }
  if (auto* open = std::get_if<OpenForScoreContainer>(&request)) {
    auto import = start_forscore_import(open->container, open->staging);
    ForScoreContainerOpened out{open->container, tl::unexpected(std::string())};
    if (import) out.import = std::move(*import);
    else out.import = tl::unexpected(shown(open->container) + ": " + import.error().text());
    return out;
  }
  if (auto* fs = std::get_if<ImportForScore>(&request)) {
    ForScoreImported out{tl::unexpected(std::string()), fs->options, {}, {}};
    auto journal = open_journal(fs->journal);
    if (!journal) {
      out.files = tl::unexpected(shown(fs->options.destination_folder) + ": " + journal.error());
    } else {
      auto files = import_pdfs_into_folder(forscore_pdfs_to_import(fs->import), fs->options.destination_folder,
                                           fs->known_hashes, *journal ? &**journal : nullptr);
      if (files) {
        out.files = std::move(*files);
        if (*journal) out.journal = (*journal)->path();
      } else {
        undo_placements(*journal);
        out.files = tl::unexpected(shown(fs->options.destination_folder) + ": " + files.error());
      }
    }
    // Staging is removed after success and failure alike, once the PDFs have been taken from it;
    // an error in removing it does not change the answer.
    if (fs->staging) {
      std::error_code ec;
      std::filesystem::remove_all(*fs->staging, ec);
    }
    out.import = std::move(fs->import);
    return out;
  }
  if (auto* ex = std::get_if<ExportLibraryArchive>(&request)) {
    ArchiveExportOptions options;
    options.created_at = unix_now();
    options.has_annotations = ex->has_annotations;
    auto summary = export_library_archive(ex->manifest, ex->destination, options, archive_annotations_beside);
    LibraryArchiveExported out{ex->destination, tl::unexpected(std::string())};
    if (summary) out.summary = std::move(*summary);
    else out.summary = tl::unexpected(shown(ex->destination) + ": " + summary.error());
    return out;
  }
  if (auto* check = std::get_if<CheckLibraryArchive>(&request)) {
    auto preview = inspect_library_archive(check->archive, check->manifest);
    LibraryArchiveChecked out{check->archive, tl::unexpected(std::string())};
    if (preview) out.preview = std::move(*preview);
    else out.preview = tl::unexpected(preview.error().text());
    return out;
  }
  if (auto* settle = std::get_if<SettleImportJournals>(&request)) {
    ImportJournalsSettled out;
    for (const auto& journal : settle->journals) {
      // The predicate names what stays: a placed file is kept if its path is in kept and removed
      // otherwise. A journal still in use is passed over without a message.
      auto settled = base::settle_placement_journal(
          journal, [&](const std::filesystem::path& p) { return settle->kept.contains(p.native()); });
      if (settled) out.removed += *settled;
      else if (settled.error() != base::kJournalInUse) out.failures.push_back(std::move(settled).error());
    }
    return out;
  }
  auto& im = std::get<ImportLibraryArchive>(request);
  LibraryArchiveImported out{im.archive, im.take_archive, tl::unexpected(std::string()), {}};
  auto journal = open_journal(im.journal);
  if (!journal) {
    out.result = tl::unexpected(shown(im.archive) + ": " + journal.error());
    return out;
  }
  auto result = import_library_archive(im.archive, im.destination, im.existing, im.take_archive, std::nullopt,
                                       check_annotation_bytes, kLibraryArchiveLimits, unix_now(),
                                       *journal ? &**journal : nullptr);
  if (result) {
    out.result = std::move(*result);
    if (*journal) out.journal = (*journal)->path();
  } else {
    undo_placements(*journal);
    out.result = tl::unexpected(result.error().text());
  }
  return out;
}

}  // namespace

LibraryResult handle_library_request(LibraryRequest request, const LibraryWorkerServices& services) {
  const std::string what = describe(request);
  try {
    // The request is passed by reference and stays here, so that failed_answer can still read its
    // ids and paths after the work was cut short. Other exceptions are not caught.
    return answer_library_request(request, services);
  } catch (const std::bad_alloc&) {
    // A file that asks for more memory than there is fails alone: the
    // program and the library stay as they were.
    return failed_answer(request, what + " needed more memory than the computer could give");
  }
}

base::WorkerThreads& library_worker_threads() {
  // Made on the heap and not destroyed, so threads still running while the program exits do not
  // lose the object they belong to.
  static base::WorkerThreads& threads = *new base::WorkerThreads;
  return threads;
}

// Starts the thread that answers requests, one at a time and in the order sent. The channels are
// its link to the controller; end is shared by both sides, so it outlives whichever goes first.
// Answers come back in request order, which the list of waiting names relies on.
Result<LibraryWorkerLink, std::string> spawn_library_worker(LibraryWorkerServices services,
                                                            std::function<void()> repaint) {
  auto [request_sender, request_receiver] = base::make_channel<LibraryRequest>();
  auto [result_sender, result_receiver] = base::make_channel<LibraryResult>();
  auto end = std::make_shared<LibraryWorkerEnd>();
  auto started = library_worker_threads().start(
      "library-worker", [requests = std::move(request_receiver), results = std::move(result_sender),
                         services = std::move(services), repaint = std::move(repaint), end]() mutable {
        // Told on every way out, a failed request's too.
        struct Ended {
          LibraryWorkerEnd& end;
          // Sets ended under the mutex, so that close_library cannot miss it between its test and
          // its wait, and wakes it after the lock is released.
          ~Ended() {
            {
              std::lock_guard lock(end.mutex);
              end.ended = true;
            }
            end.changed.notify_all();
          }
        } ended{*end};
        for (;;) {
          auto request = requests.recv();
          // recv gives nothing once the controller has dropped its sender, which is how a dropped
          // link ends the thread. stop is tested after it, so requests still queued at closing are
          // dropped and not worked off.
          if (!request || end->stop.load()) return;
          if (!results.send(handle_library_request(std::move(*request), services))) return;
          // After the send, so that the frame it wakes finds the answer waiting.
          if (repaint) repaint();
        }
      });
  if (!started) return tl::unexpected("the library worker could not start: " + started.error());
  return LibraryWorkerLink{std::move(request_sender), std::move(result_receiver), 0, {}, std::move(end)};
}

LibraryController new_library_controller(std::filesystem::path data_root, const std::optional<std::string>& identity,
                                         std::optional<std::string> profile, LibraryWorkerServices services) {
  LibraryController c;
  c.data_root = std::move(data_root);
  c.profile = std::move(profile);
  c.services = std::move(services);
  // The data root, profile and services must be set by now: adopt may start the worker at once to
  // settle journals left from an earlier run.
  adopt(c, load_library_file(c.data_root, library_owner_key(identity, c.profile), unix_now()));
  return c;
}

// Starts the worker when there is none, then sends. pending and waiting grow together, one entry a
// request, also for one with an empty name, because the poll takes entries off by counting
// answers. False means the request was not queued, and a report says why.
bool library_worker_send(LibraryController& c, LibraryRequest request) {
  if (!c.worker) {
    auto link = spawn_library_worker(c.services, c.repaint);
    if (!link) {
      report(c, describe(request) + " was not done: " + link.error());
      return false;
    }
    c.worker = std::move(*link);
  }
  const std::string what = describe(request);
  std::string indexed = indexed_name(request);
  if (!c.worker->requests.send(std::move(request))) {
    c.worker.reset();
    report(c, "The library worker had stopped, so " + what + " was not done. Try again.");
    return false;
  }
  ++c.worker->pending;
  c.worker->waiting.push_back(std::move(indexed));
  return true;
}

bool send_library_request(LibraryController& c, const std::filesystem::path& path,
                          std::optional<std::string> virtual_folder) {
  if (!path_is_storable(path)) {
    report(c, shown(path) + ": the name is not valid UTF-8; rename it to add it to the library");
    return false;
  }
  return library_worker_send(c, AddScoreFile{path, std::move(virtual_folder)});
}

bool send_library_import_request(LibraryController& c, const std::filesystem::path& zip) {
  // "Bach.zip" is unpacked into a folder named Bach under the imports folder; a name that leaves
  // no stem uses "Import".
  std::string stem = base::utf8_lossy(zip.stem().native());
  if (stem.empty()) stem = "Import";
  return library_worker_send(
      c, ImportZipArchive{zip, library_imports_dir(c.data_root, c.manifest.user_key) / stem, new_journal_path(c)});
}

std::filesystem::path forscore_staging_dir(const LibraryController& c, const std::filesystem::path& container) {
  // The hash covers the whole path, so /a/Set.4ss and /b/Set.4ss get different folders. It must
  // come out the same in each call, since opening, importing and discarding work out the folder
  // anew and pass nothing between them.
  const std::string hash8 = sha256_bytes_hex(base::byte_span(base::utf8_lossy(container.native()))).substr(0, 8);
  std::string name = pdf_file_name(base::utf8_lossy(container.stem().native()));
  while (name.ends_with(".pdf")) name.resize(name.size() - 4);
  return library_imports_dir(c.data_root, c.manifest.user_key) / ".staging" / (hash8 + "-" + name);
}

void discard_forscore_staging(const LibraryController& c, const std::filesystem::path& container) {
  std::error_code ec;
  std::filesystem::remove_all(forscore_staging_dir(c, container), ec);
}

bool open_forscore_container(LibraryController& c, const std::filesystem::path& container) {
  // Leftovers of an earlier opening are cleared first, so that they are not mixed with the files
  // unpacked now.
  discard_forscore_staging(c, container);
  return library_worker_send(c, OpenForScoreContainer{container, forscore_staging_dir(c, container)});
}

bool import_forscore_selection(LibraryController& c, const std::filesystem::path& container, ForscoreImport import,
                               ForscoreBridgeOptions options) {
  std::set<std::string> known;
  for (const auto& s : c.manifest.scores) known.insert(s.sha256_hash);
  if (options.destination_folder.empty())
    options.destination_folder = forscore_default_destination(std::nullopt, import.name,
                                                              library_imports_dir(c.data_root, c.manifest.user_key));
  return library_worker_send(c, ImportForScore{std::move(options), std::move(known), forscore_staging_dir(c, container),
                                               std::move(import), new_journal_path(c)});
}

bool send_archive_export_request(LibraryController& c, const std::filesystem::path& destination, bool has_annotations) {
  // The manifest is copied into the request, so edits made while the worker writes the archive do
  // not reach it.
  return library_worker_send(c, ExportLibraryArchive{destination, c.manifest, has_annotations});
}

bool send_archive_check_request(LibraryController& c, const std::filesystem::path& archive) {
  return library_worker_send(c, CheckLibraryArchive{archive, c.manifest});
}

bool send_archive_import_request(LibraryController& c, const std::filesystem::path& archive, bool take_archive) {
  return library_worker_send(
      c, ImportLibraryArchive{archive, library_imports_dir(c.data_root, c.manifest.user_key) / "tvlib",
                              existing_score_files(c.manifest), take_archive, new_journal_path(c)});
}

void resync_watched_root(LibraryController& c, std::string_view root_id) {
  const auto& roots = c.manifest.watched_roots;
  const auto root = std::find_if(roots.begin(), roots.end(),
                                 [&](const WatchedDirectoryRoot& r) { return r.id == root_id; });
  if (root == roots.end()) return;
  SyncWatchedRoot request{*root, roots, {}};
  for (const auto& s : c.manifest.scores)
    if (s.root_id && *s.root_id == root_id) request.scores.push_back(s);
  library_worker_send(c, std::move(request));
}

void resync_all_watched_roots(LibraryController& c) {
  std::vector<std::string> ids;
  for (const auto& r : c.manifest.watched_roots) ids.push_back(r.id);
  for (const auto& id : ids) resync_watched_root(c, id);
}

std::optional<std::string> link_watched_folder(LibraryController& c, const std::filesystem::path& folder) {
  if (!path_is_storable(folder)) {
    report(c, shown(folder) + ": the name is not valid UTF-8; rename the folder to link it");
    return std::nullopt;
  }
  std::string id = ensure_watched_root(c.manifest, folder);
  mark_library_changed(c);
  resync_watched_root(c, id);
  return id;
}

std::optional<std::string> indexing_status(const LibraryController& c) {
  if (!c.worker) return std::nullopt;
  const std::string* first = nullptr;
  std::uint64_t more = 0;
  // Requests that index nothing have empty names and are not counted: a.pdf, "", b.pdf, c.pdf
  // reads "a.pdf and 2 more".
  for (const std::string& name : c.worker->waiting) {
    if (name.empty()) continue;
    if (first) ++more;
    else first = &name;
  }
  if (!first) return std::nullopt;
  return more == 0 ? *first : *first + " and " + std::to_string(more) + " more";
}

namespace {

LibrarySaver& saver_of(LibraryController& c) {
  if (!c.saver) c.saver = std::make_unique<LibrarySaver>();
  return *c.saver;
}

// The journals of imports the saved library holds, settled by the worker;
// by this thread when there is no worker.
void settle_saved_imports(LibraryController& c, std::vector<LibraryController::JournalToSettle> saved) {
  // close_library drops the worker before its last settling, which is then done here on the
  // calling thread. Read once, so a send that fails midway does not change the way for the rest.
  const bool by_worker = c.worker.has_value();
  for (auto& j : saved) {
    if (by_worker) {
      library_worker_send(c, SettleImportJournals{{j.journal}, std::move(j.kept)});
      continue;
    }
    auto settled = base::settle_placement_journal(
        j.journal, [&](const std::filesystem::path& p) { return j.kept.contains(p.native()); });
    if (!settled && settled.error() != base::kJournalInUse) report(c, "tidying the imports folder: " + settled.error());
  }
}

// What the saver wrote since the last look: a written save settles the
// journals it held; a failure is reported (into `errors`, or the next
// outcome) and, when no newer save was handed over, leaves the library to
// be saved again.
void take_saves(LibraryController& c, std::vector<std::string>* errors) {
  if (!c.saver) return;
  for (LibrarySaved& saved : c.saver->take_done()) {
    if (saved.result) {
      c.keep_previous = true;
      // Only the journals this save held: those of imports merged since
      // wait for a save of their own.
      auto held = std::stable_partition(c.journals_being_saved.begin(), c.journals_being_saved.end(),
                                        [&](const auto& j) { return j.serial > saved.serial; });
      // Saves hold the whole library, so a written one covers earlier ones: with journals filed
      // under saves 3 and 5, save 4 settles those of 3, even when save 3 itself failed, and leaves
      // those of 5.
      std::vector<LibraryController::JournalToSettle> settled;
      for (auto it = held; it != c.journals_being_saved.end(); ++it)
        for (auto& j : it->journals) settled.push_back(std::move(j));
      c.journals_being_saved.erase(held, c.journals_being_saved.end());
      settle_saved_imports(c, std::move(settled));
      continue;
    }
    std::string text = "saving the library: " + saved.result.error();
    std::fprintf(stderr, "[library] %s\n", text.c_str());
    if (errors) errors->push_back(std::move(text));
    else c.reports.push_back(std::move(text));
    if (!saved.keep_previous) c.keep_previous = false;
    // A newer save already in the saver's hands carries these changes too, so the library is
    // marked dirty again only when the newest one failed. The journals of a failed save stay filed
    // until a later save is written.
    if (saved.serial == c.save_serial) c.dirty = true;
  }
}

}  // namespace

void wait_for_library_saves(LibraryController& c) {
  if (!c.saver) return;
  c.saver->wait_idle();
  take_saves(c, nullptr);
}

bool library_saved(const LibraryController& c) {
  // An idle saver is not enough: journals leave journals_being_saved when the written save is
  // taken in by take_saves, so this also waits for that.
  return !c.dirty && (!c.saver || !c.saver->busy()) && c.journals_being_saved.empty();
}

Result<void, std::string> save_library(LibraryController& c) {
  // Waiting first keeps an older save in the saver's hands from landing on top of this one.
  // Clearing the dirty mark after a successful write is left to the caller.
  wait_for_library_saves(c);
  if (c.save_blocked) return tl::unexpected(*c.save_blocked);
  auto saved = saver_of(c).write()(c.data_root, c.manifest, c.keep_previous);
  if (saved) c.keep_previous = true;
  return saved;
}

// Code that edits the manifest outside apply_merges must call this. Without the new revisions, the
// index, the copies and the search results would still pass for current, and without dirty the
// edit would not be saved.
void mark_library_changed(LibraryController& c) {
  c.dirty = true;
  ++c.revision;
  ++c.listing_revision;
}

std::vector<const ScoreRecord*> search_library_scores(LibraryController& c, const LibraryQuery& query, bool descending,
                                                      LibrarySortKey sort_key) {
  return search_scores(c.manifest.scores, query, descending, sort_key, c.search_cache, c.listing_revision);
}

// Goes on from the last call while the revision is the same, and starts afresh when it has
// changed. True means that the copy is whole and belongs to this revision; after false the caller
// comes back with the same k and must not use the copy yet.
bool copy_library_slice(LibraryCopy& k, const UserLibraryManifest& m, std::uint64_t revision,
                        std::chrono::steady_clock::time_point deadline) {
  const bool begun = k.copy && k.revision == revision;
  if (begun && k.whole) return true;
  if (!begun) {
    if (k.copy && !k.whole) ++k.restarts;
    // Everything but the scores and the setlists' items, which are copied a
    // slice at a time.
    auto copy = std::make_shared<UserLibraryManifest>();
    copy->version = m.version;
    copy->user_key = m.user_key;
    copy->libraries = m.libraries;
    copy->watched_roots = m.watched_roots;
    copy->setlists.reserve(m.setlists.size());
    for (const SetlistRecord& s : m.setlists) {
      copy->setlists.push_back({s.id, s.name, s.library_id, {}, s.created_at, s.updated_at});
      copy->setlists.back().items.reserve(s.items.size());
    }
    copy->virtual_folders = m.virtual_folders;
    copy->samples_seeded = m.samples_seeded;
    copy->scores.reserve(m.scores.size());
    // The copy it replaces is freed beside the frame when it is large
    // (freeing 100,000 scores held the frame tens of milliseconds).
    if (k.copy && k.copy->scores.size() > 4096) release_beside_frame(std::move(k.copy));
    k.copy = std::move(copy);
    k.next = 0;
    k.next_setlist = 0;
    k.revision = revision;
    k.whole = false;
  }
  // Three copies given up in a row mean the library changes faster than the slices can follow, so
  // this one ignores the deadline and is finished in one call.
  const bool at_once = k.restarts >= 3;
  // A list that shrank since (only a change of revision may do that) is
  // copied again from its start.
  if (k.next > m.scores.size()) {
    k.copy->scores.clear();
    k.next = 0;
  }
  while (k.next < m.scores.size()) {
    k.copy->scores.push_back(m.scores[k.next++]);
    // The clock is read after each 64th score, so a call makes headway even when its deadline has
    // passed: with next at 0 it copies 64 scores and returns, and the following call goes on to
    // 128.
    if (!at_once && k.next % 64 == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
  // Then the items of the setlists there were when it was begun (an
  // import's setlist may hold 100,000 of them).
  auto& sets = k.copy->setlists;
  // to.size() is the place within the setlist, so a call resumes in the middle of one. Moving on
  // to the next setlist counts as a step too, which keeps a long run of empty setlists within the
  // deadline.
  for (std::size_t n = 1; k.next_setlist < sets.size() && k.next_setlist < m.setlists.size(); ++n) {
    const auto& from = m.setlists[k.next_setlist].items;
    auto& to = sets[k.next_setlist].items;
    if (to.size() < from.size()) to.push_back(from[to.size()]);
    else ++k.next_setlist;
    if (!at_once && n % 64 == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
  k.restarts = 0;
  k.whole = true;
  return true;
}

bool searched_beside_frame(const LibraryController& c, const LibraryQuery& query, LibrarySortKey sort_key) {
  // A query without text, sorted by title, is left to the frame however large the library; a
  // search text or another sort key goes to the searcher once the library has search_beside_from
  // scores.
  return c.manifest.scores.size() >= c.search_beside_from &&
         (!base::trim(query.text).empty() || sort_key != LibrarySortKey::Title);
}

std::optional<std::vector<const ScoreRecord*>> search_library_scores_beside(LibraryController& c,
                                                                            const LibraryQuery& query, bool descending,
                                                                            LibrarySortKey sort_key) {
  if (!c.searcher) c.searcher = std::make_unique<LibrarySearcher>();
  // The listing revision is part of the question, so an answer worked out for an older list does
  // not match and is not taken.
  const LibrarySearchQuestion question{c.listing_revision, query, descending, sort_key};
  if (auto answer = c.searcher->take(question)) {
    // The places are those of the list as it was copied: since then, at
    // this listing revision, it has only grown at its end.
    std::vector<const ScoreRecord*> rows;
    rows.reserve(answer->places.size());
    for (const std::uint32_t at : answer->places)
      if (at < c.manifest.scores.size()) rows.push_back(&c.manifest.scores[at]);
    return rows;
  }
  // Asked once: while the newest question is this one, the frames that follow just wait for its
  // answer. No answer yet is nullopt, which is not the same as an answer with no rows.
  if (c.searcher->newest() != question) {
    // The copy is made over the frames that ask (each woken again); the
    // scores added since it was begun, at this listing revision, are at the
    // end of the list.
    if (!copy_library_slice(c.listing_copy, c.manifest, c.listing_revision, c.slices_until)) {
      if (c.repaint) c.repaint();
      return std::nullopt;
    }
    c.searcher->ask(question, c.listing_copy.copy, c.repaint);
  }
  return std::nullopt;
}

namespace {

// Without a journal there is nothing to settle. With one, the journal and its kept files wait here
// until hand_library_to_saver files them under a save.
void settle_after_save(LibraryController& c, std::optional<std::filesystem::path>& journal,
                       std::unordered_set<std::string> kept) {
  if (journal) c.journals_to_settle.push_back({std::move(*journal), std::move(kept)});
  journal.reset();
}

// The files an import placed (by hash) that the library's records now name.
std::unordered_set<std::string> files_named(LibraryController& c,
                                            const std::vector<std::pair<std::string, std::filesystem::path>>& placed) {
  std::unordered_set<std::string> kept;
  // A placed file is kept only if the record with its hash names that very path. For a score the
  // library already had elsewhere, the record names the older file, and the placed copy is removed
  // at settling.
  for (const auto& [hash, path] : placed)
    if (const ScoreRecord* s = c.index.by_hash(c.manifest, hash); s && !path.empty() && s->file_path == path)
      kept.insert(path.native());
  return kept;
}

// Frees what a merge held once it is written: on a thread of its own when
// it held many records (freeing 100,000 of them holds a frame a third of a
// second), here when that thread cannot start.
void retire(LibraryController::MergeBeingApplied&& done) {
  const auto* few = std::get_if<LibraryController::RecordsBeingAdded>(&done);
  if (few && few->records.size() <= 256) return;
  release_beside_frame(std::make_shared<LibraryController::MergeBeingApplied>(std::move(done)));
}

// The scores the merges waiting may add to the library.
std::size_t scores_incoming(const LibraryController& c) {
  using C = LibraryController;
  std::size_t n = 0;
  for (const auto& merge : c.applying) {
    if (const auto* add = std::get_if<C::RecordsBeingAdded>(&merge)) n += add->records.size() - add->next;
    else if (const auto* forscore = std::get_if<C::ForscoreBeingMerged>(&merge)) n += forscore->merge.files().size();
    else if (const auto* archive = std::get_if<C::ArchiveBeingMerged>(&merge)) n += archive->merge.extracted().size();
  }
  return n;
}

// Writes the merges waiting, in order, until `deadline` has passed (each one
// goes on for a slice at least); true when the library changed.
bool apply_merges(LibraryController& c, LibraryPollOutcome& out, std::chrono::steady_clock::time_point deadline) {
  using C = LibraryController;
  using Clock = std::chrono::steady_clock;
  bool changed = false;
  // Just the front merge is worked on, so results are written in the order they came. A merge that
  // is not finished stays at the front, remembers how far it got, and is taken up by the next
  // call.
  while (!c.applying.empty()) {
    // The index is made again for the library as it is now (a slice a
    // poll, kept across polls while nothing else changes the library);
    // the index of a large library is freed beside the frame.
    if (c.revision != c.index_revision) {
      if (c.manifest.scores.size() > 4096) {
        release_beside_frame(std::make_shared<ScoreIndex>(std::move(c.index)));
        c.index = ScoreIndex{};
      } else {
        c.index.invalidate();
      }
      c.index_revision = c.revision;
    }
    auto& front = c.applying.front();
    // Compared after the slice: if the list's storage moved, pointers the screens hold into it are
    // dead, and the listing revision must change at once.
    const ScoreRecord* listed = c.manifest.scores.data();
    bool whole = false;
    bool indexed = true;  // the slice kept the shared index right
    if (auto* sync = std::get_if<C::SyncBeingApplied>(&front)) {
      // A sync edits the scores without the index, so index_revision is left behind and the index
      // is made again for the next merge that needs it.
      indexed = false;
      // close_library passes the greatest time point, which becomes a duration without limit here.
      // A deadline 3 ms ago gives zero and not a negative time.
      const auto left = deadline == Clock::time_point::max()
                            ? Clock::duration::max()
                            : std::max(deadline - Clock::now(), Clock::duration::zero());
      whole = sync->changes.apply_slice(c.manifest, left);
      for (auto& id : sync->changes.take_added_ids()) out.added_score_ids.push_back(std::move(id));
      if (whole) {
        for (auto& root : c.manifest.watched_roots)
          if (root.id == sync->root_id) root.last_synced_at = unix_now();
        out.synced_root_ids.push_back(std::move(sync->root_id));
      }
    } else if (!c.index.build(c.manifest, deadline, scores_incoming(c))) {
      break;  // the index is made on in the next poll
    } else if (auto* add = std::get_if<C::RecordsBeingAdded>(&front)) {
      while (add->next < add->records.size()) {
        auto& [record, folder] = add->records[add->next++];
        // The files kept are those of an import's journal.
        std::string file = add->journal ? record.file_path.native() : std::string();
        // file was copied above because the record is moved away here. An already known score is
        // left out of kept, so the file its import placed is removed at settling.
        const AddedScore added = add_score_unless_known(
            c.manifest, c.index, std::move(record), folder.empty() ? std::nullopt : std::optional(folder), unix_now());
        if (added.already_known) {
          ++out.duplicates_skipped;
        } else {
          out.added_score_ids.push_back(added.id);
          if (add->journal) add->kept.insert(std::move(file));
        }
        if (Clock::now() >= deadline) break;
      }
      whole = add->next == add->records.size();
      if (whole) settle_after_save(c, add->journal, std::move(add->kept));
    } else if (auto* forscore = std::get_if<C::ForscoreBeingMerged>(&front)) {
      whole = forscore->merge.apply_slice(c.manifest, c.index, deadline);
      if (whole) {
        if (forscore->journal) {
          std::vector<std::pair<std::string, std::filesystem::path>> placed;
          for (const auto& f : forscore->merge.files()) placed.emplace_back(f.sha256_hash, f.file_path);
          settle_after_save(c, forscore->journal, files_named(c, placed));
        }
        ForscoreBridgeResult bridged = forscore->merge.take_result();
        out.added_score_ids.insert(out.added_score_ids.end(), bridged.new_score_ids.begin(),
                                   bridged.new_score_ids.end());
        out.duplicates_skipped += bridged.duplicate_count;
        out.forscore_events.push_back(ForscoreImportedEvent{std::move(bridged)});
      }
    } else {
      auto& archive = std::get<C::ArchiveBeingMerged>(front);
      whole = archive.merge.apply_slice(c.manifest, c.index, deadline);
      if (whole) {
        if (archive.journal) {
          std::vector<std::pair<std::string, std::filesystem::path>> placed;
          for (const auto& [hash, file] : archive.merge.extracted()) placed.emplace_back(hash, file.first);
          settle_after_save(c, archive.journal, files_named(c, placed));
        }
        ArchiveImportSummary summary = archive.merge.take_summary();
        out.added_score_ids.insert(out.added_score_ids.end(), summary.added.begin(), summary.added.end());
        out.archive_events.push_back(ArchiveImportedEvent{archive.archive, std::move(summary)});
      }
    }
    // Set after a partial slice too, since the manifest has changed. The new revision makes a copy
    // in progress start over, but the poll holds saves back until no merge is waiting.
    changed = true;
    c.dirty = true;
    ++c.revision;
    // The screens follow a merge once it is whole, or when the list moved.
    if (whole || c.manifest.scores.data() != listed) ++c.listing_revision;
    // The merge kept the index in step, so it is marked current and the next slice need not build
    // it again.
    if (indexed) c.index_revision = c.revision;
    if (!whole) break;
    retire(std::move(c.applying.front()));
    c.applying.pop_front();
    if (Clock::now() >= deadline) break;
  }
  return changed;
}

// Hands a copy of the library as it is now to the saver, with the journals
// of the imports it holds.
void hand_library_to_saver(LibraryController& c, std::chrono::steady_clock::time_point now) {
  // save_copy must be whole at the current revision; its manifest is moved out and the copy
  // emptied. The journals waiting are filed under the save's serial, which take_saves uses to find
  // them. dirty is cleared before the outcome is known, and take_saves sets it again if this save
  // fails and none newer was handed over.
  LibrarySave save{c.data_root, std::move(*c.save_copy.copy), c.keep_previous, ++c.save_serial};
  c.save_copy = {};
  if (!c.journals_to_settle.empty())
    c.journals_being_saved.push_back({save.serial, std::exchange(c.journals_to_settle, {})});
  c.dirty = false;
  c.last_saved_at = now;
  saver_of(c).hand_over(std::move(save), c.repaint);
}

}  // namespace

LibraryPollOutcome poll_library_results(LibraryController& c, std::chrono::steady_clock::time_point now) {
  LibraryPollOutcome out;
  // One deadline for the whole frame: the merges, the save copy and the search copy share it, so
  // several big jobs at once do not add their slices up.
  c.slices_until = std::chrono::steady_clock::now() + kSyncSlice;
  out.error_texts = std::move(c.reports);
  c.reports.clear();
  take_saves(c, &out.error_texts);
  std::vector<LibraryResult> results;
  if (c.worker)
    while (auto r = c.worker->results.try_recv()) results.push_back(std::move(*r));
  if (c.worker) {
    c.worker->pending -= std::min<std::uint64_t>(c.worker->pending, results.size());
    // Each result answers the oldest request.
    auto& waiting = c.worker->waiting;
    waiting.erase(waiting.begin(),
                  waiting.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(waiting.size(), results.size())));
  }
  using C = LibraryController;
  for (auto& result : results) {
    if (auto* read = std::get_if<ScoreFileRead>(&result)) {
      if (!read->record) {
        out.error_texts.push_back(std::move(read->record).error());
        continue;
      }
      ScoreRecord record = std::move(*read->record);
      record.file_path = read->path;
      C::RecordsBeingAdded one;
      one.records.emplace_back(std::move(record), read->virtual_folder.value_or(std::string()));
      c.applying.emplace_back(std::move(one));
    } else if (auto* synced = std::get_if<WatchedRootSynced>(&result)) {
      if (!synced->result) {
        out.error_texts.push_back(std::move(synced->result).error());
        continue;
      }
      for (auto& skipped : synced->result->skipped) out.error_texts.push_back(std::move(skipped));
      auto root = std::find_if(c.manifest.watched_roots.begin(), c.manifest.watched_roots.end(),
                               [&](const WatchedDirectoryRoot& r) { return r.id == synced->root_id; });
      // The folder was unlinked while the worker read it; applying the changes would bring back
      // scores that went with it.
      if (root == c.manifest.watched_roots.end()) continue;
      c.applying.emplace_back(C::SyncBeingApplied{
          synced->root_id, SyncApplication(std::move(synced->result->changes), std::move(synced->result->added))});
    } else if (auto* zip = std::get_if<ZipArchiveImported>(&result)) {
      if (!zip->records) {
        std::fprintf(stderr, "importing %s: %s\n", shown(zip->zip).c_str(), zip->records.error().c_str());
        out.error_texts.push_back(std::move(zip->records).error());
        continue;
      }
      // The records are taken whole (moving 100,000 of them one by one
      // held the frame tens of milliseconds).
      C::RecordsBeingAdded added;
      added.journal = std::move(zip->journal);
      added.records = std::move(*zip->records);
      c.applying.emplace_back(std::move(added));
    } else if (auto* opened = std::get_if<ForScoreContainerOpened>(&result)) {
      out.forscore_events.push_back(ForscoreOpenedEvent{std::move(opened->container), std::move(opened->import)});
    } else if (auto* imported = std::get_if<ForScoreImported>(&result)) {
      if (!imported->files) {
        out.forscore_events.push_back(ForscoreImportedEvent{tl::unexpected(std::move(imported->files).error())});
        continue;
      }
      c.applying.emplace_back(
          C::ForscoreBeingMerged{ForscoreMerge(std::move(imported->import), std::move(*imported->files),
                                               std::move(imported->options), unix_now()),
                                 std::move(imported->journal)});
    } else if (auto* exported = std::get_if<LibraryArchiveExported>(&result)) {
      out.archive_events.push_back(std::move(*exported));
    } else if (auto* checked = std::get_if<LibraryArchiveChecked>(&result)) {
      out.archive_events.push_back(std::move(*checked));
    } else if (auto* settled = std::get_if<ImportJournalsSettled>(&result)) {
      for (auto& failure : settled->failures) out.error_texts.push_back("tidying the imports folder: " + failure);
    } else {
      auto& archive = std::get<LibraryArchiveImported>(result);
      if (!archive.result) {
        out.archive_events.push_back(ArchiveImportedEvent{archive.archive, tl::unexpected(archive.result.error())});
        continue;
      }
      c.applying.emplace_back(C::ArchiveBeingMerged{
          archive.archive, ArchiveMerge(std::move(*archive.result), archive.take_archive, unix_now()),
          std::move(archive.journal)});
    }
  }
  const bool changed = apply_merges(c, out, c.slices_until);
  // Plain edits wait until a second has passed since the last save, so one made 0.2 s after it is
  // held back; a first save, or one after a merge, is due at once. A save also waits until no
  // merge is left in c.applying, so the file does not hold half an import.
  const bool due = !c.last_saved_at || now - *c.last_saved_at >= std::chrono::seconds(1) || changed;
  // A copy begun goes on in the next polls until it is whole.
  if (c.dirty && (due || c.save_copy.copy) && c.applying.empty()) {
    if (c.save_blocked) {
      if (!c.save_block_reported) out.error_texts.push_back("saving the library: " + *c.save_blocked);
      c.save_block_reported = true;
    } else if (copy_library_slice(c.save_copy, c.manifest, c.revision, c.slices_until)) {
      hand_library_to_saver(c, now);
    } else if (c.repaint) {
      c.repaint();
    }
  }
  return out;
}

LibraryPollOutcome close_library(LibraryController& c, std::chrono::steady_clock::time_point now) {
  if (c.worker && c.worker->end) {
    LibraryWorkerEnd& end = *c.worker->end;
    // stop comes before the sender is dropped, so the thread that wakes sees it and takes up no
    // further request. Once ended is set, its answers are all in the channel, and the poll below
    // can take them in.
    end.stop.store(true);
    { auto dropped = std::move(c.worker->requests); }  // wakes a worker waiting for work
    std::unique_lock lock(end.mutex);
    end.changed.wait(lock, [&] { return end.ended; });
  }
  LibraryPollOutcome out = poll_library_results(c, now);
  // With no worker, the settling below runs on this thread and is done when this returns.
  c.worker.reset();
  // What a merge still has to write is written before the last save.
  apply_merges(c, out, std::chrono::steady_clock::time_point::max());
  if (c.saver) {
    c.saver->wait_idle();
    take_saves(c, &out.error_texts);
  }
  if (c.dirty && !c.save_blocked) {
    if (auto saved = save_library(c); saved) c.dirty = false;
    else out.error_texts.push_back("saving the library: " + saved.error());
  }
  // After a failed save the journals are left on the disk, where settle_left_journals finds them
  // at the next load and compares them with the records that were saved.
  if (!c.dirty) {
    // Saved whole: every journal waiting is held by the file.
    std::vector<LibraryController::JournalToSettle> saved = std::exchange(c.journals_to_settle, {});
    for (auto& held : c.journals_being_saved)
      for (auto& j : held.journals) saved.push_back(std::move(j));
    c.journals_being_saved.clear();
    settle_saved_imports(c, std::move(saved));
  }
  for (auto& text : c.reports) out.error_texts.push_back(std::move(text));
  c.reports.clear();
  return out;
}

// False both when nothing needs switching and when the old library could not be saved; in the
// second case it stays open and the caller may try again.
bool switch_library_owner(LibraryController& c, const std::optional<std::string>& identity) {
  const std::string key = library_owner_key(identity, c.profile);
  if (key == c.manifest.user_key) return false;
  // What the saver holds of this library is written (or has failed) first.
  wait_for_library_saves(c);
  if (c.dirty) {
    auto saved = save_library(c);
    if (!saved) {
      const std::string text = "The library could not be saved (" + saved.error() +
                               "), so it stays open with its changes; switching libraries is tried again.";
      // A caller that tries again and again gets the same text once.
      if (c.last_switch_failure != text) report(c, text);
      c.last_switch_failure = text;
      return false;
    }
  }
  c.last_switch_failure.reset();
  // Dropped before the new library is taken in, so answers to the old library's requests cannot be
  // merged into it.
  c.worker.reset();
  adopt(c, load_library_file(c.data_root, key, unix_now()));
  return true;
}

bool record_score_opened(LibraryController& c, const std::filesystem::path& path) {
  const std::uint64_t now = unix_now();
  // The first record with this path is the one marked, whereas forget_score_opened clears them
  // all.
  for (auto& s : c.manifest.scores) {
    if (!same_path(s.file_path, path)) continue;
    s.last_opened = now;
    // For a.pdf the mark depends on whether a.zelk lies beside it, links followed; for other files
    // it keeps its value.
    if (equals_ignoring_ascii_case(path.extension().native(), ".pdf"))
      s.annotated = regular_file_following_links(with_extension(path, "zelk"));
    mark_library_changed(c);
    return true;
  }
  return false;
}

// Answers in the order of ids, with null for one that is not found. The pointers hold until the
// score list changes.
std::vector<const ScoreRecord*> find_score_records(LibraryController& c, std::span<const std::string> ids) {
  std::vector<const ScoreRecord*> out(ids.size(), nullptr);
  if (ids.empty()) return out;
  // The index may be behind after an edit, or half made; then one pass over the scores does
  // instead.
  if (c.index_revision == c.revision && c.index.ready(c.manifest)) {
    for (std::size_t i = 0; i < ids.size(); ++i) out[i] = c.index.by_id(c.manifest, ids[i]);
    return out;
  }
  std::unordered_map<std::string_view, const ScoreRecord*> first;
  first.reserve(ids.size());
  for (const auto& id : ids) first.emplace(id, nullptr);
  // Counts distinct ids: for x, y, x it is 2, and the pass stops as soon as both are found. The
  // first record with an id wins.
  std::size_t left = first.size();
  for (const auto& s : c.manifest.scores) {
    const auto it = first.find(s.id);
    if (it == first.end() || it->second) continue;
    it->second = &s;
    if (--left == 0) break;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) out[i] = first.at(ids[i]);
  return out;
}

bool forget_score_opened(LibraryController& c, const std::filesystem::path& path) {
  bool changed = false;
  for (auto& s : c.manifest.scores) {
    if (!same_path(s.file_path, path) || s.last_opened == 0) continue;
    s.last_opened = 0;
    changed = true;
  }
  if (changed) mark_library_changed(c);
  return changed;
}

std::optional<LibraryFolderNode> find_library_folder_node(const LibraryController& c,
                                                          const std::filesystem::path& folder) {
  const auto tree = build_library_folder_tree(c.manifest.scores, c.manifest.watched_roots, c.manifest.virtual_folders);
  if (const LibraryFolderNode* n = match_score_path(tree, folder)) return *n;
  return std::nullopt;
}

void resync_watched_roots_on_focus(LibraryController& c, ResyncTrigger& t, bool visible, bool focused,
                                   std::chrono::steady_clock::time_point now) {
  // Read before the branches overwrite it, since a screen that has just become visible resyncs
  // whatever the time.
  const bool before = t.was_visible;
  bool go = false;
  if (focused && !t.was_focused) {
    t.was_visible = visible;
    t.was_focused = true;
    if (!visible) return;
    // Coming back to the window with the library already shown resyncs if 5 s have passed: 3 s
    // after the last one it does nothing unless a resync is pending, 6 s after it goes ahead.
    go = !t.last_resync || now - *t.last_resync >= std::chrono::seconds(5);
  } else {
    t.was_visible = visible;
    t.was_focused = focused;
    if (!visible) return;
  }
  if (!go && before && !t.resync_pending) return;
  t.resync_pending = false;
  // With the worker busy this occasion goes by; a sync sent now would queue behind the others with
  // copies of scores they may yet change.
  if (c.manifest.watched_roots.empty() || (c.worker && c.worker->pending > 0)) return;
  t.last_resync = now;
  resync_all_watched_roots(c);
}

}  // namespace tolvarine::core::library
