#pragma once
// The score library of one owner as plain values, and its JSON text.
//
// One `UserLibraryManifest` holds the owner's libraries, watched folders,
// scores (each with its bookmarks), setlists (each with its items) and
// virtual folders. Records refer to each other by id texts only. Every list
// keeps its order through writing and reading.
//
// The JSON form is fixed: other clients of the service and stored files rely
// on it. Objects are written with every key in declaration order (an empty
// optional as null); the library file is the pretty form, an archive entry
// the compact form. Reading is strict about what a record must hold and
// lenient about what it may hold: unknown keys are skipped, a repeated key,
// a missing required key, a null where none is allowed, a number out of
// range or of the wrong form fails the whole read with the line and column.
// A record may also be given as an array of its values in field order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::core::library {

enum class MetadataConfidence : std::uint8_t { High, Inferred, Uncertain, UserVerified };

struct LibraryDefinition {
  std::string id;
  std::string name;
  bool is_default = false;
  std::uint64_t created_at = 0;
  bool operator==(const LibraryDefinition&) const = default;
};

struct WatchedDirectoryRoot {
  std::string id;
  std::filesystem::path root_path;
  std::string display_name;
  bool is_recursive = false;
  bool auto_tag_from_subfolders = false;
  std::optional<std::uint64_t> last_synced_at;
  std::uint64_t score_count = 0;
  bool operator==(const WatchedDirectoryRoot&) const = default;
};

struct ScoreBookmark {
  std::string id;
  std::string title;
  std::uint64_t start_page = 0;
  std::optional<std::uint64_t> page_count;
  std::uint64_t created_at = 0;
  bool operator==(const ScoreBookmark&) const = default;
};

using Rgb = std::array<std::uint8_t, 3>;

struct ScoreRecord {
  std::string id;
  std::filesystem::path file_path;
  std::optional<std::string> root_id;
  std::optional<std::filesystem::path> relative_path;
  std::optional<std::string> virtual_folder_path;
  std::string sha256_hash;
  std::string title;
  std::vector<std::string> composers;
  std::vector<std::string> arrangers;
  std::vector<std::string> genres;
  std::vector<std::string> tags;
  std::uint8_t rating = 0;
  std::uint8_t difficulty = 0;
  std::optional<std::string> key_signature;
  std::optional<std::uint32_t> duration_seconds;
  std::uint64_t page_count = 0;
  std::vector<std::string> library_ids;
  std::vector<ScoreBookmark> bookmarks;
  std::string notes;
  MetadataConfidence confidence = MetadataConfidence::Uncertain;
  std::uint64_t date_added = 0;
  std::uint64_t last_opened = 0;
  std::optional<Rgb> blank_color;
  std::uint64_t file_size = 0;
  std::uint64_t file_mtime = 0;
  bool missing = false;
  bool annotated = false;
  bool is_sample = false;
  bool operator==(const ScoreRecord&) const = default;
};

struct SetlistItem {
  std::string score_id;
  std::optional<std::string> bookmark_id;
  std::optional<std::string> custom_title;
  std::optional<std::string> notes;
  std::uint64_t sequence = 0;
  bool operator==(const SetlistItem&) const = default;
};

struct SetlistRecord {
  std::string id;
  std::string name;
  std::optional<std::string> library_id;
  std::vector<SetlistItem> items;
  std::uint64_t created_at = 0;
  std::uint64_t updated_at = 0;
  bool operator==(const SetlistRecord&) const = default;
};

struct UserLibraryManifest {
  std::uint32_t version = 1;
  std::string user_key;
  std::vector<LibraryDefinition> libraries;
  std::vector<WatchedDirectoryRoot> watched_roots;
  std::vector<ScoreRecord> scores;
  std::vector<SetlistRecord> setlists;
  std::vector<std::string> virtual_folders;
  bool samples_seeded = false;
  bool operator==(const UserLibraryManifest&) const = default;
};

// The id and name of the library every owner has.
inline constexpr std::string_view kDefaultLibraryId = "default";
inline constexpr std::string_view kDefaultLibraryName = "All Scores";

// Version 1, the owner key, the one default library ("default", "All
// Scores", created at 0), every other list empty, samples not seeded.
UserLibraryManifest new_user_library_manifest(std::string_view user_key);

// The manifest as JSON text: UTF-8 without a byte-order mark or a final line
// break. Paths are written as their text; nothing fails (a path whose bytes
// are not UTF-8 never enters a library: every way in refuses it).
std::string library_manifest_to_json(const UserLibraryManifest& manifest, base::json::Layout layout);

// The whole text of a library file: exactly one manifest, white space around
// it and nothing else. The error's text ends with the line and column.
Result<UserLibraryManifest, std::string> library_manifest_from_json(std::string_view text);

// A manifest from a JSON value already parsed (an archive entry): the same
// rules, applied to the tree; a repeated key cannot arise there (the tree
// keeps the last value) and members are met in ascending key order.
Result<UserLibraryManifest, std::string> library_manifest_from_json_value(const base::json::Value& value);

// True when a path's bytes are valid UTF-8, so that it can enter a library
// and be written back unchanged.
bool path_is_storable(const std::filesystem::path& path);

}  // namespace tolvarine::core::library
