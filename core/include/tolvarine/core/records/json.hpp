#pragma once
// The JSON form of the annotation records: how old annotation files stored
// as JSON are read. Each record is one table of its fields (json_tables.hpp):
// keys in layout order, what an absent key or a short array does; the reading
// frame of base/json_reader.hpp turns a table into the object form (keys in
// any order, unknown keys skipped, duplicates and missing keys rejected) and
// the positional array form. There is no writer: nothing writes this form.
//
// Values: a point is [x, y]; a colour [r, g, b, a] with each 0 to 255; a
// fraction [num, den]; an enumeration its variant name, or a one-key object
// {"Name": null}; a variant that carries a value {"Name": value}. A point is
// base's (geometry_json.hpp).
//
// The readers of the records kept by id (and of the crop) are compiled once,
// in the source of each family; reading one of them anywhere calls it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry_json.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/kinds.hpp"

namespace tolvarine::core {

// Each record kind and its collection: an object from record id to record,
// in which a later key replaces an earlier one.
#define TOLVARINE_X(Kind, Record, ...)                                  \
  base::json::Result<void> json_read(base::json::Reader& r, Record& v); \
  base::json::Result<void> json_read(base::json::Reader& r, RecordMap<Record>& v);
TOLVARINE_RECORD_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
base::json::Result<void> json_read(base::json::Reader& r, DocumentCrop& v);

// The reply of the service to the override-sync requests: the overrides as
// any JSON value, and the time of their last change.
struct RemoteOverrides {
  base::json::Value overrides;  // null when none
  std::int64_t changed_at_ms = 0;
  friend bool operator==(const RemoteOverrides&, const RemoteOverrides&) = default;
};

// The reply of the service holding the pinned tools.
struct RemoteFavorites {
  std::vector<std::string> tools;  // tool key names, in order
  std::int64_t changed_at_ms = 0;
  TOLVARINE_FIELDS(tools, changed_at_ms)
  friend bool operator==(const RemoteFavorites&, const RemoteFavorites&) = default;
};

// --- entry points -----------------------------------------------------------

// One record at the cursor, in its object or array form, starting from the
// record's defaults.
template <class R>
base::json::Result<R> read_record_json(base::json::Reader& r) {
  R rec{};
  TOLVARINE_JSON_TRY(base::json::read_value(r, rec));
  return rec;
}

// A whole reply body: the record, then nothing but whitespace.
base::json::Result<RemoteOverrides> read_remote_overrides_json(std::string_view body);
base::json::Result<RemoteFavorites> read_remote_favorites_json(std::string_view body);

}  // namespace tolvarine::core
