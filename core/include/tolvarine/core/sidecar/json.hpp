#pragma once
// The JSON form of the annotation file: one SidecarState, as an object whose
// keys are the field names (in any order) or as an array of the 37 values in
// field order. Nothing writes it; old files stored this way still open, as
// the loader's last resort (read_sidecar_json in sidecar/state.hpp).
//
// Collections are objects from record id to record (a later duplicate key
// replaces the earlier record); byte strings are arrays of integers 0 to 255;
// `private_comments` is an array of ids. The first six collections
// (`strokes` to `zelk_stamps`) are required; every other field may be left
// out, and the array form may end after `zelk_stamps`.

#include <string_view>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/json.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

// The document at the cursor, in either form.
base::json::Result<SidecarState> read_sidecar_state_json(base::json::Reader& r);

// The whole text: the document, then nothing but whitespace.
base::json::Result<SidecarState> read_sidecar_json_text(std::string_view text);

}  // namespace tolvarine::core
