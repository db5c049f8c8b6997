#pragma once
// Read-only views of one library for its screens: the quick search over
// scores, bookmarks and setlists, the facet lists (composers, genres, tags
// with their counts), the folder tree of watched and virtual folders with
// its lookups and breadcrumbs; and the small record operations the library
// actions use.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

// --- quick search and facets ----------------------------------------------

enum class LibrarySearchKind : std::uint8_t { All, Scores, Bookmarks, Setlists };

struct ScoreHit {
  std::string score_id;
  std::string title;
  std::string composer_text;  // the composers joined with ", "
  std::optional<std::string> key_signature;
  std::uint64_t page_count = 0;
  bool missing = false;
  std::uint8_t rating = 0;
  bool operator==(const ScoreHit&) const = default;
};
struct BookmarkHit {
  std::optional<std::uint64_t> page_count;
  std::string bookmark_id;
  std::string score_id;
  std::string score_title;
  std::string title;
  std::uint64_t start_page = 0;
  bool operator==(const BookmarkHit&) const = default;
};
struct SetlistHit {
  std::string setlist_id;
  std::string name;
  std::uint64_t item_count = 0;
  std::uint32_t duration_seconds = 0;  // saturating sum over the items' scores
  bool operator==(const SetlistHit&) const = default;
};
using LibrarySearchHit = std::variant<ScoreHit, BookmarkHit, SetlistHit>;

// The text shown when a quick search finds nothing.
inline constexpr std::string_view kNothingMatches =
    "Nothing matches. Try fewer words, or search All instead of one kind.";

// The scores of a library, in list order (all for none or "default").
std::vector<const ScoreRecord*> scores_in_library(const std::vector<ScoreRecord>& scores,
                                                  const std::optional<std::string>& library_id);

// Score hits, then bookmark hits, then setlist hits; names that begin with
// the typed words first. No words, no hits.
std::vector<LibrarySearchHit> search_library(const UserLibraryManifest& manifest, std::string_view text,
                                             LibrarySearchKind kind, const std::optional<std::string>& library_id);

struct LibraryFacetRow {
  std::string name;  // as first met, trimmed
  std::uint64_t count = 0;
  bool operator==(const LibraryFacetRow&) const = default;
};
struct LibraryFacets {
  std::vector<LibraryFacetRow> composers, genres, tags;
};
// Every distinct value (trimmed, "#" and letter case ignored), most frequent
// first, then in natural order, then as first met.
LibraryFacets collect_score_rows(const std::vector<ScoreRecord>& scores, const std::optional<std::string>& library_id);

// --- the folder tree ------------------------------------------------------

struct LibraryFolderNode {
  std::string key;
  std::string name;
  std::filesystem::path path;
  std::vector<LibraryFolderNode> children;
  std::vector<std::string> score_ids;
  std::optional<std::filesystem::path> root_path;
  std::optional<std::string> root_id;
  std::uint64_t score_count = 0;
  bool is_virtual = false;
  bool operator==(const LibraryFolderNode&) const = default;
};

struct FolderCrumb {
  std::string label;
  std::filesystem::path path;
  bool is_root = false;
  bool operator==(const FolderCrumb&) const = default;
};

// One node per watched folder in list order, then one per first component
// of the virtual folders in natural order; top-level names made unique.
std::vector<LibraryFolderNode> build_library_folder_tree(const std::vector<ScoreRecord>& scores,
                                                         const std::vector<WatchedDirectoryRoot>& watched_roots,
                                                         const std::vector<std::string>& virtual_folders);
// The name, or the name with " (n)" for the smallest free n from 2.
std::string unique_folder_name(std::string_view name, const std::vector<std::string>& used);
// The node whose path equals `path` component by component, or none.
const LibraryFolderNode* match_score_path(const std::vector<LibraryFolderNode>& nodes,
                                          const std::filesystem::path& path);
std::vector<FolderCrumb> build_folder_breadcrumbs(const std::filesystem::path& path, std::string_view root_label);
// A virtual folder path split at "/", pieces trimmed, empty pieces dropped.
std::vector<std::string> virtual_folder_components(std::string_view text);

// The ids of a node's scores, and with `recursive` those of each child after
// (depth first).
std::vector<std::string> folder_score_ids(const LibraryFolderNode& node, bool recursive);

// --- record operations ----------------------------------------------------

ScoreRecord* find_score_record(UserLibraryManifest& manifest, std::string_view id);
const ScoreRecord* find_score_record(const UserLibraryManifest& manifest, std::string_view id);
SetlistRecord* find_setlist(UserLibraryManifest& manifest, std::string_view id);
// The last component of the score's path as text, or empty.
std::string score_file_name(const ScoreRecord& score);
// Each leaves the items numbered 0, 1, 2, ... and does nothing to the order
// for an index out of range; neither touches `updated_at`.
void remove_setlist_item(SetlistRecord& setlist, std::size_t index);
void move_setlist_item(SetlistRecord& setlist, std::size_t from, std::size_t to);

}  // namespace tolvarine::core::library
