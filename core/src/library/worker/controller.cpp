#include "tolvarine/core/library/worker/controller.hpp"

#include <sys/stat.h>

#include <cstdio>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/import.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/manifest.hpp"

namespace tolvarine::core::library {
namespace {

constexpr std::uint64_t kMaxScoreFile = 1ull << 30;

std::string shown(const std::filesystem::path& p) { return base::utf8_lossy(p.native()); }

std::string describe(const LibraryRequest& r) {
  if (const auto* a = std::get_if<AddScoreFile>(&r)) return "adding " + shown(a->path);
  return "syncing the folder " + shown(std::get<SyncWatchedRoot>(r).root.root_path);
}

void report(LibraryController& c, std::string text) {
  std::fprintf(stderr, "[library] %s\n", text.c_str());
  c.reports.push_back(std::move(text));
}

void adopt(LibraryController& c, LoadedLibrary loaded) {
  c.manifest = std::move(loaded.manifest);
  c.save_blocked = std::move(loaded.save_blocked);
  c.replaced_unreadable = loaded.replaced_unreadable;
  c.save_block_reported = false;
  c.dirty = false;
  ++c.revision;
  if (loaded.notice) report(c, std::move(*loaded.notice));
}

bool regular_file_following_links(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

LibraryResult handle_library_request(LibraryRequest request, const LibraryWorkerServices& services) {
  if (auto* add = std::get_if<AddScoreFile>(&request)) {
    ScoreFileRead out{add->path, add->virtual_folder, tl::unexpected(std::string())};
    auto bytes = base::read_regular_file(add->path, kMaxScoreFile);
    if (!bytes) out.record = tl::unexpected(shown(add->path) + ": " + bytes.error().reason);
    else out.record = score_record_for_pdf_bytes(add->path, *bytes, services.first_page_text);
    return out;
  }
  auto& sync = std::get<SyncWatchedRoot>(request);
  return WatchedRootSynced{sync.root.id,
                           sync_watched_root(sync.root, sync.roots, sync.scores, services.first_page_text)};
}

base::WorkerThreads& library_worker_threads() {
  static base::WorkerThreads& threads = *new base::WorkerThreads;
  return threads;
}

Result<LibraryWorkerLink, std::string> spawn_library_worker(LibraryWorkerServices services,
                                                            std::function<void()> repaint) {
  auto [request_sender, request_receiver] = base::make_channel<LibraryRequest>();
  auto [result_sender, result_receiver] = base::make_channel<LibraryResult>();
  auto started = library_worker_threads().start(
      "library-worker", [requests = std::move(request_receiver), results = std::move(result_sender),
                         services = std::move(services), repaint = std::move(repaint)]() mutable {
        for (;;) {
          auto request = requests.recv();
          if (!request) return;
          if (!results.send(handle_library_request(std::move(*request), services))) return;
          if (repaint) repaint();
        }
      });
  if (!started) return tl::unexpected("the library worker could not start: " + started.error());
  return LibraryWorkerLink{std::move(request_sender), std::move(result_receiver), 0};
}

LibraryController new_library_controller(std::filesystem::path data_root, const std::optional<std::string>& identity,
                                         std::optional<std::string> profile, LibraryWorkerServices services) {
  LibraryController c;
  c.data_root = std::move(data_root);
  c.profile = std::move(profile);
  c.services = std::move(services);
  adopt(c, load_library_file(c.data_root, library_owner_key(identity, c.profile), unix_now()));
  return c;
}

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
  if (!c.worker->requests.send(std::move(request))) {
    c.worker.reset();
    report(c, "The library worker had stopped, so " + what + " was not done. Try again.");
    return false;
  }
  ++c.worker->pending;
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

Result<void, std::string> save_library(LibraryController& c) {
  if (c.save_blocked) return tl::unexpected(*c.save_blocked);
  return save_library_manifest(c.data_root, c.manifest);
}

void mark_library_changed(LibraryController& c) {
  c.dirty = true;
  ++c.revision;
}

std::vector<const ScoreRecord*> search_library_scores(LibraryController& c, const LibraryQuery& query, bool descending,
                                                      LibrarySortKey sort_key) {
  return search_scores(c.manifest.scores, query, descending, sort_key, c.search_cache, c.revision);
}

LibraryPollOutcome poll_library_results(LibraryController& c, std::chrono::steady_clock::time_point now) {
  LibraryPollOutcome out;
  out.error_texts = std::move(c.reports);
  c.reports.clear();
  std::vector<LibraryResult> results;
  if (c.worker)
    while (auto r = c.worker->results.try_recv()) results.push_back(std::move(*r));
  if (c.worker) c.worker->pending -= std::min<std::uint64_t>(c.worker->pending, results.size());
  bool changed = false;
  for (auto& result : results) {
    if (auto* read = std::get_if<ScoreFileRead>(&result)) {
      if (!read->record) {
        out.error_texts.push_back(std::move(read->record).error());
        continue;
      }
      ScoreRecord record = std::move(*read->record);
      record.file_path = read->path;
      const AddedScore added = add_score_unless_known(c.manifest, std::move(record), read->virtual_folder, unix_now());
      if (added.already_known) ++out.duplicates_skipped;
      else out.added_score_ids.push_back(added.id);
      changed = true;
    } else {
      auto& synced = std::get<WatchedRootSynced>(result);
      if (!synced.result) {
        out.error_texts.push_back(std::move(synced.result).error());
        continue;
      }
      for (auto& skipped : synced.result->skipped) out.error_texts.push_back(std::move(skipped));
      auto root = std::find_if(c.manifest.watched_roots.begin(), c.manifest.watched_roots.end(),
                               [&](const WatchedDirectoryRoot& r) { return r.id == synced.root_id; });
      if (root == c.manifest.watched_roots.end()) continue;
      const std::size_t before = c.manifest.scores.size();
      apply_sync_changes(c.manifest, std::move(synced.result->changes), std::move(synced.result->added));
      for (std::size_t i = before; i < c.manifest.scores.size(); ++i)
        out.added_score_ids.push_back(c.manifest.scores[i].id);
      root = std::find_if(c.manifest.watched_roots.begin(), c.manifest.watched_roots.end(),
                          [&](const WatchedDirectoryRoot& r) { return r.id == synced.root_id; });
      root->last_synced_at = unix_now();
      out.synced_root_ids.push_back(synced.root_id);
      changed = true;
    }
  }
  if (changed) mark_library_changed(c);
  const bool due = !c.last_saved_at || now - *c.last_saved_at >= std::chrono::seconds(1) || changed;
  if (c.dirty && due) {
    if (c.save_blocked) {
      if (!c.save_block_reported) out.error_texts.push_back("saving the library: " + *c.save_blocked);
      c.save_block_reported = true;
    } else if (auto saved = save_library_manifest(c.data_root, c.manifest); saved) {
      c.dirty = false;
      c.last_saved_at = now;
    } else {
      out.error_texts.push_back("saving the library: " + saved.error());
    }
  }
  return out;
}

bool switch_library_owner(LibraryController& c, const std::optional<std::string>& identity) {
  const std::string key = library_owner_key(identity, c.profile);
  if (key == c.manifest.user_key) return false;
  if (c.dirty) {
    auto saved = save_library(c);
    if (!saved) {
      const std::string text = "The library could not be saved (" + saved.error() +
                               "), so it stays open with its changes; switching libraries is tried again.";
      if (c.last_switch_failure != text) report(c, text);
      c.last_switch_failure = text;
      return false;
    }
  }
  c.last_switch_failure.reset();
  c.worker.reset();
  adopt(c, load_library_file(c.data_root, key, unix_now()));
  return true;
}

bool record_score_opened(LibraryController& c, const std::filesystem::path& path) {
  const std::uint64_t now = unix_now();
  for (auto& s : c.manifest.scores) {
    if (!same_path(s.file_path, path)) continue;
    s.last_opened = now;
    if (equals_ignoring_ascii_case(path.extension().native(), ".pdf"))
      s.annotated = regular_file_following_links(with_extension(path, "zelk"));
    mark_library_changed(c);
    return true;
  }
  return false;
}

std::optional<LibraryFolderNode> find_library_folder_node(const LibraryController& c,
                                                          const std::filesystem::path& folder) {
  const auto tree = build_library_folder_tree(c.manifest.scores, c.manifest.watched_roots, c.manifest.virtual_folders);
  if (const LibraryFolderNode* n = match_score_path(tree, folder)) return *n;
  return std::nullopt;
}

void resync_watched_roots_on_focus(LibraryController& c, ResyncTrigger& t, bool visible, bool focused,
                                   std::chrono::steady_clock::time_point now) {
  const bool before = t.was_visible;
  bool go = false;
  if (focused && !t.was_focused) {
    t.was_visible = visible;
    t.was_focused = true;
    if (!visible) return;
    go = !t.last_resync || now - *t.last_resync >= std::chrono::seconds(5);
  } else {
    t.was_visible = visible;
    t.was_focused = focused;
    if (!visible) return;
  }
  if (!go && before && !t.resync_pending) return;
  t.resync_pending = false;
  if (c.manifest.watched_roots.empty() || (c.worker && c.worker->pending > 0)) return;
  t.last_resync = now;
  resync_all_watched_roots(c);
}

}  // namespace tolvarine::core::library
