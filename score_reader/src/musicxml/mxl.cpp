/*
 * Packs a MusicXML document into a compressed archive held in memory and returns its bytes.
 * pack_mxl creates a libzip buffer, opens an archive on it, adds the entries, closes the archive
 * and reads the buffer back. libzip writes the entries out only on closing, so their bytes must
 * outlive zip_close, and the buffer must outlive the archive. A failure at any step comes back as
 * text made from libzip's own error.
 */
#include "tolvarine/score_reader/musicxml/mxl.hpp"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace tolvarine::score_reader::musicxml {
namespace {

constexpr std::string_view MIMETYPE = "application/vnd.recordare.musicxml";

// The container text pointing at the score inside under `name`.
std::string container_text(std::string_view name) {
  // A name such as R&B.xml would break the XML if copied as it is, so it becomes R&amp;B.xml. A
  // single quote can stay, since the attribute is written in double quotes.
  std::string escaped;
  for (char c : name) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<container>\n"
         "  <rootfiles>\n"
         "    <rootfile full-path=\"" +
         escaped +
         "\" media-type=\"application/vnd.recordare.musicxml+xml\"/>\n"
         "  </rootfiles>\n"
         "</container>\n";
}

// Call this while `error` is still alive, that is before zip_error_fini, zip_discard or the
// release of the source that owns it.
std::string zip_failure(std::string_view what, zip_error_t* error) {
  std::string text = "cannot ";
  text += what;
  text += ": ";
  text += zip_error_strerror(error);
  return text;
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// Adds one entry whose bytes stay alive until the archive is closed.
Result<void> add_entry(zip_t* archive, const char* name, std::string_view bytes, bool stored) {
  // The last argument 0 leaves the bytes with the caller: libzip neither copies nor frees them.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (!source) return fail(zip_failure("hold the entry " + std::string(name), zip_get_error(archive)));
  const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive takes over the source only when zip_file_add succeeds, so after a failure it
    // must be freed here.
    zip_source_free(source);
    return fail(zip_failure("add the entry " + std::string(name), zip_get_error(archive)));
  }
  const zip_uint64_t at = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, at, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : 9) != 0)
    return fail(zip_failure("set the compression of " + std::string(name), zip_get_error(archive)));
  return {};
}

// The bytes must stay alive until the archive is closed.
Result<void> add_entries(zip_t* archive, std::string_view document, const std::string& name,
                         const std::string& container) {
  // The media type comes first and uncompressed, so that a reader can tell
  // the kind of file from its first bytes.
  if (auto added = add_entry(archive, "mimetype", MIMETYPE, true); !added) return added;
  if (auto added = add_entry(archive, "META-INF/container.xml", container, false); !added) return added;
  return add_entry(archive, name.c_str(), document, false);
}

// Reads from the start to the end in chunks of 16384 bytes; a read of 0 bytes marks the end and a
// negative count an error.
Result<std::vector<std::uint8_t>> read_all(zip_source_t* source) {
  if (zip_source_open(source) != 0) return fail(zip_failure("read the archive back", zip_source_error(source)));
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 14];
  for (;;) {
    const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
    if (n < 0) {
      // The text is taken before the source is closed, so that closing cannot disturb the error it
      // reports.
      std::string text = zip_failure("read the archive back", zip_source_error(source));
      zip_source_close(source);
      return fail(std::move(text));
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

Result<std::vector<std::uint8_t>> pack_mxl(std::string_view document, std::string_view score_name) {
  // libzip wants a name ending in a null byte, which a string_view does not promise.
  const std::string name(score_name);
  // Held here and not in add_entries, because zip_close still reads these bytes.
  const std::string container = container_text(score_name);
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) {
    std::string text = zip_failure("start the archive", &error);
    zip_error_fini(&error);
    return fail(std::move(text));
  }
  // The archive releases its hold on the buffer when it closes; this one
  // keeps it for reading the bytes back.
  zip_source_keep(buffer.get());
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer.get());  // the hold the archive never took
    std::string text = zip_failure("start the archive", &error);
    zip_error_fini(&error);
    return fail(std::move(text));
  }
  zip_error_fini(&error);
  if (auto added = add_entries(archive, document, name, container); !added) {
    // Throws the archive away unwritten and gives up its hold on the buffer; `buffer` drops the
    // other hold on return.
    zip_discard(archive);
    return tl::unexpected(added.error());
  }
  if (zip_close(archive) != 0) {
    std::string text = zip_failure("write the archive", zip_get_error(archive));
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    return fail(std::move(text));
  }
  return read_all(buffer.get());
}

}  // namespace tolvarine::score_reader::musicxml
