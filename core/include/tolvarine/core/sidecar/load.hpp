#pragma once
// Loading an annotation file: any file the program ever wrote, in any of its
// layouts (layouts.hpp) or the JSON form of old files, as a current state.

#include <cstddef>
#include <optional>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/sidecar/layouts.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

enum class SidecarPass { Strict, Repaired, Lenient, Json };

struct LoadedSidecar {
  SidecarState state;
  // The layout that read the bytes; none for the JSON form.
  const SidecarLayout* layout = nullptr;
  SidecarPass pass = SidecarPass::Strict;
  // A record field that may be missing or unreadable (the stems of a staff
  // bar, the instrument of a fingerboard) was: written by an older version,
  // or cut.
  bool field_forgiven = false;
};

// Any annotation file the program ever wrote, as a current state: a strict
// pass over every layout, a strict pass after cutting the blob list some old
// files carry behind `ligados`, then a lenient pass that ignores trailing
// bytes and ends with the JSON form. When nothing reads, the error of reading
// the bytes as the current layout. The bytes are never changed.
Decoded<SidecarState> load_sidecar(ByteView bytes);
// The same, telling which layout and pass read the bytes.
Decoded<LoadedSidecar> load_sidecar_traced(ByteView bytes);
// One pass over all layouts, newest first, telling which layout read the
// bytes; the lenient pass ends with JSON.
Decoded<LoadedSidecar> load_sidecar_any_version(ByteView bytes, bool strict);

// The encoded length of the first 11 fields as decoded (pdf_path to
// ligados), or none when they do not read.
std::optional<std::size_t> read_through_ligados_prefix(ByteView bytes);
// Bytes 0 to front_len - 1 followed by what follows the blob list at
// front_len (a u64 count, then per blob a u64 length and its bytes); none when
// the list does not fit. A front that ends at the end gives a copy of all.
std::optional<Bytes> strip_blob_list_after_ligados(ByteView bytes, std::size_t front_len);

// An annotation file carried by a library archive, checked before it is
// written beside its PDF: with `repair`, a file whose first eleven fields are
// followed by the list of byte blocks an old layout kept there comes back
// without the list (none when the list does not fit); the bytes must then
// load. The bytes to write (not a re-encoding), or none.
std::optional<Bytes> check_archived_annotations(ByteView bytes, bool repair);

// The JSON form of the annotation file, the loader's last resort.
Result<SidecarState, std::string> read_sidecar_json(ByteView bytes);

}  // namespace tolvarine::core
