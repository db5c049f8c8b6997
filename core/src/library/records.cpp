// The JSON tables of the library records: keys in declaration order, what an
// absent key does, and the path fields, which are strings on disk.

#include "tolvarine/core/library/records.hpp"

#include <span>
#include <type_traits>
#include <utility>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {
namespace json = base::json;
using json::Presence;

// The parameter is never read: its type alone selects this overload. The array is static because
// the returned span points into it and must stay valid after the call.
inline std::span<const std::string_view> json_variant_names(MetadataConfidence) {
  static constexpr std::string_view names[] = {"High", "Inferred", "Uncertain", "UserVerified"};
  return names;
}

namespace {
constexpr Presence O = Presence::optional;
constexpr Presence D = Presence::defaulted;

// Looks at the next character before reading, so a number, null or object is reported as a type
// error that names "path string". On any error p keeps the value it had.
json::Result<void> read_path(json::Reader& r, std::filesystem::path& p) {
  if (r.peek() != '"') return tl::unexpected(r.invalid_type("path string"));
  auto s = r.string_view();
  if (!s) return tl::unexpected(std::move(s).error());
  // The view is copied into a string of its own first, and the path then takes those bytes as they
  // stand: nothing is resolved, made absolute or checked against the disk.
  p = std::filesystem::path(std::string(*s));
  return {};
}
void write_path(json::Writer& w, const std::filesystem::path& p) { w.string(p.native()); }

// Null clears the path and a string sets it. The letter n is enough to choose the branch, since
// null is the one JSON value that begins with it, and r.null() then reads the word itself.
json::Result<void> read_optional_path(json::Reader& r, std::optional<std::filesystem::path>& p) {
  if (r.peek() == 'n') {
    TOLVARINE_JSON_TRY(r.null());
    p.reset();
    return {};
  }
  // Read into a local first, so a failed read returns before p is touched.
  std::filesystem::path value;
  TOLVARINE_JSON_TRY(read_path(r, value));
  p = std::move(value);
  return {};
}
// Mirror of read_optional_path: an unset path is written as null, which reads back as unset.
void write_optional_path(json::Writer& w, const std::optional<std::filesystem::path>& p) {
  if (p) write_path(w, *p);
  else w.null();
}
}  // namespace

// The type_identity argument carries only a type, so the table can be looked up without building a
// record. Each key is spelled out beside its member: renaming a member leaves the stored key
// alone, while changing the string changes the stored format.
constexpr auto json_record(std::type_identity<LibraryDefinition>) {
  using R = LibraryDefinition;
  using json::field;
  return json::record<R>("LibraryDefinition", field<&R::id>("id"), field<&R::name>("name"),
                         field<&R::is_default>("is_default"), field<&R::created_at>("created_at"));
}

constexpr auto json_record(std::type_identity<WatchedDirectoryRoot>) {
  using R = WatchedDirectoryRoot;
  using json::field;
  // root_path names its own read and write functions because it is held as a filesystem path but
  // stored as a string.
  return json::record<R>("WatchedDirectoryRoot", field<&R::id>("id"),
                         field<&R::root_path, &read_path, &write_path>("root_path"),
                         field<&R::display_name>("display_name"), field<&R::is_recursive>("is_recursive"),
                         field<&R::auto_tag_from_subfolders>("auto_tag_from_subfolders"),
                         field<&R::last_synced_at>("last_synced_at", O), field<&R::score_count>("score_count"));
}

constexpr auto json_record(std::type_identity<ScoreBookmark>) {
  using R = ScoreBookmark;
  using json::field;
  return json::record<R>("ScoreBookmark", field<&R::id>("id"), field<&R::title>("title"),
                         field<&R::start_page>("start_page"), field<&R::page_count>("page_count", O),
                         field<&R::created_at>("created_at"));
}

constexpr auto json_record(std::type_identity<ScoreRecord>) {
  using R = ScoreRecord;
  using json::field;
  // The two path members differ: file_path must be a string, while relative_path also takes null.
  // The fields marked D close the table, after those that are required or optional.
  return json::record<R>(
      "ScoreRecord", field<&R::id>("id"), field<&R::file_path, &read_path, &write_path>("file_path"),
      field<&R::root_id>("root_id", O),
      field<&R::relative_path, &read_optional_path, &write_optional_path>("relative_path", O),
      field<&R::virtual_folder_path>("virtual_folder_path", O), field<&R::sha256_hash>("sha256_hash"),
      field<&R::title>("title"), field<&R::composers>("composers"), field<&R::arrangers>("arrangers"),
      field<&R::genres>("genres"), field<&R::tags>("tags"), field<&R::rating>("rating"),
      field<&R::difficulty>("difficulty"), field<&R::key_signature>("key_signature", O),
      field<&R::duration_seconds>("duration_seconds", O), field<&R::page_count>("page_count"),
      field<&R::library_ids>("library_ids"), field<&R::bookmarks>("bookmarks"), field<&R::notes>("notes"),
      field<&R::confidence>("confidence"), field<&R::date_added>("date_added"), field<&R::last_opened>("last_opened"),
      field<&R::blank_color>("blank_color", O), field<&R::file_size>("file_size", D),
      field<&R::file_mtime>("file_mtime", D), field<&R::missing>("missing", D), field<&R::annotated>("annotated", D),
      field<&R::is_sample>("is_sample", D));
}

constexpr auto json_record(std::type_identity<SetlistItem>) {
  using R = SetlistItem;
  using json::field;
  return json::record<R>("SetlistItem", field<&R::score_id>("score_id"), field<&R::bookmark_id>("bookmark_id", O),
                         field<&R::custom_title>("custom_title", O), field<&R::notes>("notes", O),
                         field<&R::sequence>("sequence"));
}

constexpr auto json_record(std::type_identity<SetlistRecord>) {
  using R = SetlistRecord;
  using json::field;
  return json::record<R>("SetlistRecord", field<&R::id>("id"), field<&R::name>("name"),
                         field<&R::library_id>("library_id", O), field<&R::items>("items"),
                         field<&R::created_at>("created_at"), field<&R::updated_at>("updated_at"));
}

constexpr auto json_record(std::type_identity<UserLibraryManifest>) {
  using R = UserLibraryManifest;
  using json::field;
  return json::record<R>("UserLibraryManifest", field<&R::version>("version"), field<&R::user_key>("user_key"),
                         field<&R::libraries>("libraries"), field<&R::watched_roots>("watched_roots"),
                         field<&R::scores>("scores"), field<&R::setlists>("setlists"),
                         field<&R::virtual_folders>("virtual_folders", D),
                         field<&R::samples_seeded>("samples_seeded", D));
}

// Builds the starting manifest for a user: version 1, the given key copied in unchecked, and one
// library flagged as the default. Searching by that library's id applies no membership test, so
// scores need not list it.
UserLibraryManifest new_user_library_manifest(std::string_view user_key) {
  UserLibraryManifest m;
  m.version = 1;
  m.user_key = std::string(user_key);
  // The braced values go by position: id, name, is_default, created_at. Reordering those members
  // would change what each value means here.
  m.libraries.push_back({std::string(kDefaultLibraryId), std::string(kDefaultLibraryName), true, 0});
  return m;
}

std::string library_manifest_to_json(const UserLibraryManifest& manifest, json::Layout layout) {
  json::Writer w(layout);
  // An estimate that avoids repeated growth: 100 scores reserve 512 + 90,000 = 90,512 bytes.
  w.reserve(512 + manifest.scores.size() * 900);
  json::write_value(w, manifest);
  return w.take();
}

Result<UserLibraryManifest, std::string> library_manifest_from_json(std::string_view text) {
  // Every field of the manifest is set or defaulted by the read itself.
  UserLibraryManifest initial;
  initial.version = 0;
  // The starting manifest is moved into the read, so it must not be used after this line.
  auto m = json::read_document<UserLibraryManifest>(text, std::move(initial));
  // Callers receive the error as plain text, and no partly read manifest comes back with it.
  if (!m) return tl::unexpected(m.error().text());
  return std::move(*m);
}

// Goes through text so that both entry points share one parser and the same rules for absent keys,
// at the cost of writing the tree out and parsing it again.
Result<UserLibraryManifest, std::string> library_manifest_from_json_value(const json::Value& value) {
  // The tree written out keeps its keys in ascending order and each once.
  return library_manifest_from_json(json::to_text(value));
}

// File names on POSIX systems may hold nearly any bytes, while JSON text must be Unicode. A name
// with a lone 0xFF byte, for example, gives false. write_path does no such check, so ask here
// before storing a path.
bool path_is_storable(const std::filesystem::path& path) { return base::is_valid_utf8(path.native()); }

}  // namespace tolvarine::core::library
