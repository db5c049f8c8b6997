/*
 * Maps an owner to a folder under the data root and loads and saves the library JSON there.
 * Loading always yields a usable manifest and reports trouble through save_blocked, keep_previous
 * and notice. Saving does not look at save_blocked itself, so the caller has to honour it and pass
 * keep_previous on to save_library_manifest. Before each replacement the old file can be kept
 * under a second name, which loading falls back on when the main file does not parse.
 */
#include "tolvarine/core/library/library_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {
namespace {

// A library file larger than this is not a library file.
constexpr std::uint64_t kMaxLibraryFile = 1ull << 30;

}  // namespace

// The identity comes first, then the profile, then a fixed key; a blank value counts as absent.
// Trimming and lowercasing before the hash make " Reader " and "reader" one owner. A profile keeps
// only ASCII letters, digits, "-" and "_", so "My Profile!" becomes "profile_MyProfile", a single
// folder name.
std::string library_owner_key(const std::optional<std::string>& identity, const std::optional<std::string>& profile) {
  if (identity) {
    const std::string_view trimmed = base::trim(*identity);
    if (!trimmed.empty()) return base::sha256_bytes_hex(base::to_lower(trimmed));
  }
  if (profile) {
    std::string kept;
    for (const char c : base::trim(*profile))
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
        kept.push_back(c);
    if (!kept.empty()) return "profile_" + kept;
  }
  return "local_default";
}

// Only builds paths and creates nothing on disk. The key must be a plain folder name: joining an
// absolute path would discard data_root.
LibraryFolders library_folder_paths(const std::filesystem::path& data_root, std::string_view key) {
  LibraryFolders f;
  f.folder = data_root / "libraries" / std::string(key);
  f.library_json = f.folder / "library.json";
  f.imports = f.folder / "imports";
  f.samples = f.folder / "samples";
  f.thumbs = f.folder / "thumbs";
  return f;
}

std::filesystem::path library_json_path(const std::filesystem::path& data_root, std::string_view key) {
  return library_folder_paths(data_root, key).library_json;
}
std::filesystem::path library_imports_dir(const std::filesystem::path& data_root, std::string_view key) {
  return library_folder_paths(data_root, key).imports;
}
std::filesystem::path sample_scores_dir(const std::filesystem::path& data_root, std::string_view key) {
  return library_folder_paths(data_root, key).samples;
}

LoadedLibrary load_library_file(const std::filesystem::path& data_root, std::string_view key, std::uint64_t now) {
  LoadedLibrary out;
  out.manifest = new_user_library_manifest(key);
  const std::filesystem::path path = library_json_path(data_root, key);
  const std::string shown = base::utf8_lossy(path.native());
  auto bytes = base::read_regular_file(path, kMaxLibraryFile);
  if (!bytes) {
    // No file yet is the normal first start: an empty manifest, no notice, and saving stays
    // allowed. Any other read error blocks saving, since the file may still hold a good library.
    if (bytes.error().missing) return out;
    out.replaced_unreadable = true;
    out.save_blocked = "the library file " + shown + " could not be read (" + bytes.error().reason +
                       "), so it is not replaced";
    out.notice = "Your library file " + shown + " could not be read (" + bytes.error().reason +
                 "). It is left as it is; changes to the library are not saved until it can be read.";
    return out;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto parsed = library_manifest_from_json(text);
  if (parsed) {
    out.manifest = std::move(*parsed);
    // The key asked for wins over the one stored in the file, because save_library_manifest
    // derives its target path from user_key.
    out.manifest.user_key = std::string(key);
    return out;
  }
  out.replaced_unreadable = true;
  // The damaged file must be kept before anything may be saved over it; if that fails, saving is
  // blocked.
  auto aside = base::keep_file_aside(path, "unreadable", now);
  if (!aside) {
    out.save_blocked = "the library file " + shown + " is not readable as a library and could not be kept aside (" +
                       aside.error() + "), so it is not replaced";
    out.notice = "Your library file " + shown + " is damaged (" + parsed.error() + ") and could not be kept aside (" +
                 aside.error() + "). It is left as it is; changes to the library are not saved over it.";
    return out;
  }
  // The file on disk is the damaged one: the first save must not keep it as
  // the good copy.
  out.keep_previous = false;
  const std::string kept = "It is kept as " + base::utf8_lossy(aside->native()) +
                           ", with the tags, ratings and setlists it still holds.";
  const std::filesystem::path previous = previous_library_json_path(path);
  // If the previous copy is missing, unreadable or damaged too, control falls through and the
  // empty manifest made at the top is returned.
  if (auto good = base::read_regular_file(previous, kMaxLibraryFile)) {
    const std::string_view good_text(reinterpret_cast<const char*>(good->data()), good->size());
    if (auto restored = library_manifest_from_json(good_text)) {
      out.manifest = std::move(*restored);
      out.manifest.user_key = std::string(key);
      out.notice = "Your library file " + shown + " is damaged (" + parsed.error() + "). " + kept +
                   " Your library was brought back from " + base::utf8_lossy(previous.native()) +
                   ", the copy kept before its last save, with its tags, ratings and setlists; only the last "
                   "change before the damage may be missing.";
      return out;
    }
  }
  out.notice = "Your library file " + shown + " is damaged (" + parsed.error() + "). " + kept +
               " A new, empty library was started in its place.";
  return out;
}

std::filesystem::path previous_library_json_path(const std::filesystem::path& library_json) {
  std::filesystem::path out = library_json;
  // Appends to the file name, where "/" would add a path level: "library.json" becomes
  // "library.json.previous".
  out += ".previous";
  return out;
}

Result<void, std::string> save_library_manifest(const std::filesystem::path& data_root,
                                                const UserLibraryManifest& manifest, bool keep_previous) {
  const std::filesystem::path target = library_json_path(data_root, manifest.user_key);
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return tl::unexpected(base::utf8_lossy(target.parent_path().native()) + ": " + ec.message());
  // The file the last save wrote keeps a second name before it is replaced
  // (nothing is copied); a failure there costs only that copy.
  struct stat st {};
  // lstat does not follow symbolic links, so only a regular file gets the second name. On a first
  // save there is no file and the step is skipped.
  if (keep_previous && ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const std::filesystem::path previous = previous_library_json_path(target);
    std::filesystem::path linking = previous;
    linking += ".part";
    ::unlink(linking.c_str());
    // link fails if its new name exists, so the link is made as ".part" and rename then replaces
    // the old copy in one step. Until the save below, both names share one file, so
    // base::save_file has to put a new file in place; writing into the old one would change the
    // kept copy as well.
    if (::link(target.c_str(), linking.c_str()) != 0 || ::rename(linking.c_str(), previous.c_str()) != 0) {
      std::fprintf(stderr, "[library] could not keep %s: %s\n", base::utf8_lossy(previous.native()).c_str(),
                   std::strerror(errno));
      ::unlink(linking.c_str());
    }
  }
  auto saved = base::save_file(target, library_manifest_to_json(manifest, base::json::Layout::pretty));
  if (!saved) return tl::unexpected(saved.error());
  return {};
}

}  // namespace tolvarine::core::library
