#pragma once
// Watched-folder sync: what is on disk under one root compared with the
// library's records of that root, every difference one `SyncChange`, and a
// new record (with sniffed metadata) for every new file. A file is known
// across renames by the SHA-256 of its content and is read only when its
// size or modification time differ from what the library recorded; an
// annotation file that belongs to a PDF is never read. The walk never
// follows a link and never enters a folder or file whose name begins with
// ".". Runs on the library worker with its own copies; the library itself
// is changed only by a `SyncApplication`, on the UI thread.
//
// Names that are not UTF-8 cannot be stored in the library (its file holds
// text); such files and folders are left out and named in `skipped`.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::core::library {

struct ScannedFile {
  std::filesystem::path relative_path;
  std::string sha256_hash;  // empty for an annotation file that belongs to a PDF
  std::uint64_t file_size = 0;
  std::uint64_t file_mtime = 0;
  bool annotated = false;
  bool operator==(const ScannedFile&) const = default;
};

struct SyncAdded {
  std::filesystem::path file_path;
  std::string root_id;
  std::filesystem::path relative_path;
  std::string sha256_hash;
  std::uint64_t file_size = 0, file_mtime = 0;
  bool operator==(const SyncAdded&) const = default;
};
struct SyncMoved {
  std::string score_id;
  std::filesystem::path old_path, file_path, relative_path;
  std::uint64_t file_size = 0, file_mtime = 0;
  bool operator==(const SyncMoved&) const = default;
};
struct SyncModified {
  std::string score_id;
  std::filesystem::path file_path;
  std::string sha256_hash;
  std::uint64_t file_size = 0, file_mtime = 0;
  bool operator==(const SyncModified&) const = default;
};
struct SyncMissing {
  std::string score_id;
  std::filesystem::path file_path;
  bool operator==(const SyncMissing&) const = default;
};
struct SyncAnnotationChanged {
  std::string root_id;
  std::filesystem::path relative_path;
  bool annotated = false;
  bool operator==(const SyncAnnotationChanged&) const = default;
};
using SyncChange = std::variant<SyncAdded, SyncMoved, SyncModified, SyncMissing, SyncAnnotationChanged>;

struct ScanResult {
  std::vector<ScannedFile> files;    // sorted by relative path, byte order per component
  std::vector<std::string> skipped;  // "<path>: <reason>" for names left out
};

// True for the extensions "pdf" and "zelk" in any ASCII case.
bool is_library_file(const std::filesystem::path& path);

// Fails only for the root itself: the system's reason, or
// "<root> is not a folder".
Result<ScanResult, std::string> scan_watched_root(const WatchedDirectoryRoot& root,
                                                  const std::vector<ScoreRecord>& scores);
std::vector<SyncChange> reconcile_watched_root(const WatchedDirectoryRoot& root,
                                               const std::vector<ScannedFile>& scanned,
                                               const std::vector<ScoreRecord>& scores);

struct SyncResult {
  std::vector<SyncChange> changes;
  std::vector<ScoreRecord> added;  // one per SyncAdded, in order
  std::vector<std::string> skipped;
};
Result<SyncResult, std::string> sync_watched_root(const WatchedDirectoryRoot& root,
                                                  const std::vector<WatchedDirectoryRoot>& roots,
                                                  const std::vector<ScoreRecord>& scores,
                                                  const FirstPageText& first_page_text = {});

// The new record of an added file (read whole when it can be; from its name
// alone otherwise); none for any other change.
std::optional<ScoreRecord> score_record_for_added_file(const std::vector<WatchedDirectoryRoot>& roots,
                                                       const SyncChange& change,
                                                       const FirstPageText& first_page_text = {});

// Writes a sync's result into the library on the UI thread: new records
// (unless their content is known) get ids and the time, moved and modified
// records their new facts, missing ones the flag; then every root's
// score_count is counted again. In time linear in the changes and the
// library, a slice at a time: the library's index is kept from slice to
// slice, each hit checked against the record, and made afresh when a hit
// does not hold or the library's size is not the one the last slice left,
// so the library may change between slices.
class SyncApplication {
 public:
  SyncApplication(std::vector<SyncChange> changes, std::vector<ScoreRecord> added);
  // Applies the changes in order until all are (true) or `budget` has passed
  // (false). Each slice goes on: the first ones build the library's index
  // (256 records at least), the later ones apply 256 changes at least.
  bool apply_slice(UserLibraryManifest& manifest, std::chrono::steady_clock::duration budget);
  bool done() const { return next_change_ == changes_.size(); }
  // The ids of the records added so far, taken by the caller.
  std::vector<std::string> take_added_ids() { return std::exchange(added_ids_, {}); }

 private:
  std::vector<SyncChange> changes_;
  std::vector<ScoreRecord> added_;
  std::size_t next_change_ = 0, next_added_ = 0;
  std::vector<std::string> added_ids_;
  std::uint64_t now_;
  // The library's index: the first record of each hash, id, and root and
  // path, valid while the library has `indexed_` records; `built_` records
  // are in it while it is being built.
  std::unordered_map<std::string, std::size_t> by_hash_, by_id_, by_root_path_;
  std::size_t indexed_ = 0, built_ = 0;
  bool index_valid_ = false;
};

}  // namespace tolvarine::core::library
