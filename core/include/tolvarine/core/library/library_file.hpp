#pragma once
// Where a library lives on disk and how its library.json is read and saved.
//
// Every library has a folder of its own under the data root (the settings
// folder): data root/"libraries"/key with library.json, "imports" (copied
// PDFs), "samples" (the sample scores) and "thumbs" (first-page pictures).
// The key follows the signed-in account, else the profile, else
// "local_default".
//
// A library.json that cannot be read is never replaced: a file that is not
// a valid library is kept aside under a name never reused before the library
// is brought back from the copy each save keeps of the file it replaces (a
// new library starts when there is none), and a file that cannot be read at
// all (or kept aside) blocks every save of this library; either way the user
// is told in full.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

// The SHA-256 of the trimmed, lower-cased identity when there is one; else
// "profile_" and the profile's ASCII letters, digits, "-" and "_"; else
// "local_default".
std::string library_owner_key(const std::optional<std::string>& identity, const std::optional<std::string>& profile);

struct LibraryFolders {
  std::filesystem::path folder;  // data root/libraries/key
  std::filesystem::path library_json;
  std::filesystem::path imports;
  std::filesystem::path samples;
  std::filesystem::path thumbs;
};
// Joins only; nothing is created.
LibraryFolders library_folder_paths(const std::filesystem::path& data_root, std::string_view key);
std::filesystem::path library_json_path(const std::filesystem::path& data_root, std::string_view key);
std::filesystem::path library_imports_dir(const std::filesystem::path& data_root, std::string_view key);
std::filesystem::path sample_scores_dir(const std::filesystem::path& data_root, std::string_view key);

struct LoadedLibrary {
  UserLibraryManifest manifest;  // its user_key is the requested key
  // False when there was no library file yet (nothing to lose).
  bool replaced_unreadable = false;
  // Set when library.json must not be written this session (it could not be
  // read, or could not be kept aside): the reason every save gives.
  std::optional<std::string> save_blocked;
  // What the user is told about the file, when anything.
  std::optional<std::string> notice;
  // False when library.json on disk is a damaged file: the next save does not
  // keep it as the previous copy.
  bool keep_previous = true;
};

// Never fails: a missing file gives a new library; see the header comment
// for a file that cannot be read. `now` names the kept-aside copy.
LoadedLibrary load_library_file(const std::filesystem::path& data_root, std::string_view key, std::uint64_t now);

// Writes library.json of the manifest's own key (its folders created first)
// through the safe save; the old file stays whole on any failure.
Result<void, std::string> save_library_manifest(const std::filesystem::path& data_root,
                                                const UserLibraryManifest& manifest, bool keep_previous = true);
// Beside library.json: the file as it was before the last save
// ("library.json.previous"), which a damaged library.json is brought back
// from.
std::filesystem::path previous_library_json_path(const std::filesystem::path& library_json);

}  // namespace tolvarine::core::library
