/*
 * Opens and saves annotation files and words the messages about them. Opening hands the bytes to
 * the versioned loader and returns the state with a trace of how it was read: layout, pass and
 * forgiven flag. The methods of `SidecarFile` answer from that trace alone. Saving encodes the
 * state and passes it to `base::save_file`; it does not look at the trace, so a caller has to ask
 * `keep_before_save` and call `keep_sidecar_aside` first.
 */
#include "tolvarine/core/sidecar/file.hpp"

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::core {
namespace {

// The old JSON form starts with an object or an array.
bool looks_like_json(ByteView bytes) {
  // The first byte that is not JSON whitespace decides, so a newline and a brace count as JSON,
  // while empty or blank input does not.
  for (std::uint8_t b : bytes) {
    if (b == ' ' || b == '\t' || b == '\n' || b == '\r') continue;
    return b == '{' || b == '[';
  }
  return false;
}

std::string file_name_text(const std::filesystem::path& path) { return base::utf8_lossy(path.filename().native()); }

}  // namespace

std::string SidecarFileError::message() const {
  return "Could not read the annotation file " + path.string() + ": " + reason;
}

// False in just one case: a strict read of the current layout with nothing dropped. The null test
// has to come before `is_current`, since a JSON read leaves no layout.
bool SidecarFile::keep_before_save() const {
  return pass != SidecarPass::Strict || layout == nullptr || !layout->is_current() || field_forgiven;
}

bool SidecarFile::damaged() const {
  // JSON and an intact older layout are not damage, although `keep_before_save` is true for both.
  return pass == SidecarPass::Repaired || pass == SidecarPass::Lenient ||
         (pass == SidecarPass::Strict && field_forgiven);
}

std::string SidecarFile::how_read() const {
  if (pass == SidecarPass::Json || layout == nullptr) return "the old JSON form";
  const std::string version = std::to_string(layout->version);
  switch (pass) {
    case SidecarPass::Strict:
      // A newer file cut just where an older layout ends has that layout's
      // bytes: nothing tells the two apart.
      if (!layout->is_current())
        return "an older layout (version " + version + "), or a damaged newer file cut short there";
      return field_forgiven ? "a damaged file (version " + version + ", a mark's last field missing or unreadable)"
                            : "the current layout";
    case SidecarPass::Repaired: return "a damaged file (version " + version + ", a blob list cut out)";
    case SidecarPass::Lenient: return "a damaged file (version " + version + ", trailing bytes ignored)";
    case SidecarPass::Json: break;
  }
  return "the old JSON form";
}

Result<SidecarFile, SidecarFileError> open_sidecar_file(const std::filesystem::path& path) {
  base::remove_stale_part_file(path);
  auto bytes = base::read_regular_file(path, kMaxSidecarFileSize);
  // Only this error can carry `missing`; the later ones follow a successful read and set it to
  // false.
  if (!bytes) return unexpected(SidecarFileError{path, bytes.error().missing, std::move(bytes.error().reason)});
  auto loaded = load_sidecar_traced(*bytes);
  if (!loaded) {
    if (looks_like_json(*bytes)) {
      // The lenient pass has already failed on these bytes as JSON but reported the binary error,
      // so JSON is read again just for its own message.
      auto json = read_sidecar_json(*bytes);
      return unexpected(SidecarFileError{path, false, "not a valid JSON annotation file: " + json.error()});
    }
    return unexpected(SidecarFileError{path, false, loaded.error().description()});
  }
  return SidecarFile{std::move(loaded->state), loaded->layout, loaded->pass, loaded->field_forgiven};
}

// Drops the trace, so a caller that means to save over the file needs `open_sidecar_file` instead.
Result<SidecarState, SidecarFileError> read_sidecar_file(const std::filesystem::path& path) {
  auto file = open_sidecar_file(path);
  if (!file) return unexpected(std::move(file.error()));
  return std::move(file->state);
}

Result<std::filesystem::path, std::string> keep_sidecar_aside(const std::filesystem::path& path, SidecarAside why) {
  auto kept = base::keep_file_aside(path, why == SidecarAside::Original ? "orig" : "rejected", unix_seconds_now());
  if (!kept) return fail("Could not keep the annotation file " + path.string() + ": " + kept.error());
  return std::move(*kept);
}

std::string sidecar_kept_notice(const std::filesystem::path& path, const std::filesystem::path& kept,
                                const std::string& how_read) {
  return "The annotation file " + file_name_text(path) + " was read as " + how_read + "; the original was kept as " +
         file_name_text(kept);
}

std::size_t sidecar_record_count(const SidecarState& state) {
  std::size_t n = 0;
// Expands to one addition for each record kind in the list, so a kind added there is counted here
// too.
#define TOLVARINE_X(collection, Record) n += state.collection.size();
  TOLVARINE_RECORD_KINDS_WITH(TOLVARINE_KIND_COLLECTION, TOLVARINE_X)
#undef TOLVARINE_X
  return n;
}

// The closing promise is added unconditionally, so this text fits only a file for which
// `keep_before_save` is true.
std::string sidecar_load_notice(const std::filesystem::path& path, const SidecarFile& file) {
  const std::size_t n = sidecar_record_count(file.state);
  const std::string records = std::to_string(n) + (n == 1 ? " annotation" : " annotations");
  const std::string head = "The annotation file " + file_name_text(path);
  const std::string kept = "; the original will be kept beside it before the next save";
  if (file.damaged()) return head + " is damaged: " + records + " could be read (as " + file.how_read() + ")" + kept;
  return head + " was read as " + file.how_read() + " (" + records + ")" + kept;
}

std::filesystem::path sidecar_save_part_path(const std::filesystem::path& path) {
  return base::part_path(base::save_target(path));
}

Result<void, std::string> save_sidecar(const std::filesystem::path& path, const SidecarState& state) {
  // Encoding comes first: if it fails, `base::save_file` has not been called yet.
  auto bytes = encode_sidecar(state);
  if (!bytes) return fail("Could not save the annotation file " + path.string() + ": " + bytes.error());
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (auto saved = base::save_file(path, text); !saved)
    return fail("Could not save the annotation file " + path.string() + ": " + saved.error());
  return {};
}

Result<void, std::string> write_annotation_file(SidecarState& state, const std::filesystem::path& pdf) {
  // The caller's state keeps this path even when the save fails.
  state.pdf_path = sidecar_path_text(pdf);
  return save_sidecar(sidecar_path_for(pdf), state);
}

}  // namespace tolvarine::core
