#pragma once
// Edits of a library in memory, made on the UI thread by the library's
// actions and by the results of its worker: new scores and their ids,
// virtual folders, libraries and setlists, removing scores and watched
// folders, tagging a folder, playing a setlist or a folder, and the sample
// scores' records. The caller marks the library changed and saves it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/score_index.hpp"

namespace tolvarine::core::library {

// "score_" and the first 16 characters of `key` (or the number of scores for
// an empty key), with "_2", "_3"... when taken.
std::string unique_score_id(const UserLibraryManifest& manifest, std::string_view key);
// The same with the ids taken told by `taken` (the scores numbering
// `score_count`).
std::string unique_score_id(const std::function<bool(const std::string&)>& taken, std::size_t score_count,
                            std::string_view key);
// The id before any suffix: "score_" and the first 16 characters of `key`,
// or the number of scores for an empty key.
std::string score_id_base(std::size_t score_count, std::string_view key);

// Adds the folder and its ancestors ("A", "A/B", "A/B/C") to the virtual
// folders; true when anything was added.
bool ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder);
// The same with the folders already there told by `is_new` (true for a path
// it did not know, which it then counts as there).
bool ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder,
                           const std::function<bool(const std::string&)>& is_new);

struct AddedScore {
  std::string id;
  bool already_known = false;  // a score with the same content was there
};
// Takes the record unless a score has its SHA-256; gives it an id, the time
// and the virtual folder.
AddedScore add_score_unless_known(UserLibraryManifest& manifest, ScoreRecord record,
                                  const std::optional<std::string>& virtual_folder, std::uint64_t now);
// The same through an index that is ready (ScoreIndex::build), for many
// records in a row.
AddedScore add_score_unless_known(UserLibraryManifest& manifest, ScoreIndex& index, ScoreRecord record,
                                  const std::optional<std::string>& virtual_folder, std::uint64_t now);

// The new library's id ("lib_" and the name's slug, made unique), or none for
// a blank name.
std::optional<std::string> create_library(UserLibraryManifest& manifest, std::string_view name, std::uint64_t now);
// The new setlist's id ("set_<now>_<n>"); a blank name is "New Setlist".
std::string create_setlist(UserLibraryManifest& manifest, std::string_view name, std::uint64_t now);
// False when no setlist has the id.
bool add_score_to_setlist(UserLibraryManifest& manifest, std::string_view setlist_id, std::string_view score_id,
                          std::uint64_t now);
// Removes the first item naming the score; true (and `updated_at` set) when
// the setlist exists, also when no item named the score.
bool remove_score_from_setlist(UserLibraryManifest& manifest, std::string_view setlist_id, std::string_view score_id,
                               std::uint64_t now);

// Every score with the id and every setlist item naming it; every setlist is
// numbered again. True when a score was removed.
bool remove_library_score(UserLibraryManifest& manifest, std::string_view score_id);
// The watched folder with its scores and their setlist items; the number of
// scores removed. Nothing on disk is touched.
std::size_t remove_root_with_scores(UserLibraryManifest& manifest, std::string_view root_id);

// A setlist that is never stored: "folder:" and the node's key, one item per
// score of the node (and with `include_subfolders` of its sub-tree) that
// exists and is not missing.
SetlistRecord setlist_from_folder(const UserLibraryManifest& manifest, const LibraryFolderNode& node,
                                  bool include_subfolders);
// Adds each tag's slug that a score of the node's sub-tree lacks; the number
// of scores that gained a tag.
std::size_t tag_folder_scores(UserLibraryManifest& manifest, const LibraryFolderNode& node,
                              const std::vector<std::string>& tags);

// What playing one setlist item opens.
struct SetlistEntry {
  std::string title;
  std::filesystem::path file_path;
  std::uint64_t start_page = 0;  // 0: no page jump
  bool operator==(const SetlistEntry&) const = default;
};
// None when the score is gone or marked missing.
std::optional<SetlistEntry> resolve_setlist_item(const UserLibraryManifest& manifest, const SetlistItem& item);

// The setlist being played, score after score.
struct PlayQueue {
  std::string name;
  std::vector<SetlistEntry> entries;
  std::uint64_t index = 0;
  bool operator==(const PlayQueue&) const = default;
};
inline bool has_next_entry(const PlayQueue& queue) { return queue.index + 1 < queue.entries.size(); }
// Items in `sequence` order (stable), unplayable ones skipped; none when
// nothing is left.
std::optional<PlayQueue> build_setlist_play_queue(const SetlistRecord& setlist, const UserLibraryManifest& manifest);

// One built-in sample score as seeding wrote it.
struct SampleDescriptor {
  std::string sha256_hash;
  std::filesystem::path pdf_path;
  std::string title;
  std::string composer;
  std::string key_signature;
  std::uint64_t page_count = 0;
  std::string notes;
  std::string family;  // "Piano", "Guitar", "Strings" or "Voice"
};
// Marks the samples seeded and adds a record for each sample whose id
// ("score_" and 16 digits of its hash) and hash are new; the number added.
std::size_t add_sample_score_records(UserLibraryManifest& manifest, const std::vector<SampleDescriptor>& samples,
                                     std::uint64_t now);

}  // namespace tolvarine::core::library
