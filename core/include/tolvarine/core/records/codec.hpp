#pragma once
// Named encoders and decoders of every record kind, over the records' own
// codecs (compiled once per family, see compact_codec.hpp).
//
//   <kind>_to_bytes         exact-size encoding (cannot fail)
//   decode_<kind>           lenient decode of one stored record
//   read_<kind>_fields      read from a cursor shared with an enclosing value

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/heads.hpp"
#include "tolvarine/core/records/kinds.hpp"

namespace tolvarine::core {

// Records placed on a page, whose points turn with the view: the annotation
// kinds of kinds.hpp.
#define TOLVARINE_VIEW_RECORDS(X) TOLVARINE_ANNOTATION_KINDS_WITH(TOLVARINE_KIND_RECORD, X)

// Records stored whatever the view: per-score records without a head.
#define TOLVARINE_PLAIN_RECORDS(X)  \
  X(MaskStateData, mask_state_data) \
  X(DocumentCrop, document_crop)    \
  TOLVARINE_SCORE_KINDS_WITH(TOLVARINE_KIND_RECORD, X)

// Partial layouts: leading fields of a stored record, and the older fingerboard.
#define TOLVARINE_PARTIAL_RECORDS(X) \
  X(PointHead, point_head)           \
  X(SegmentHead, segment_head)       \
  X(PathHead, path_head)             \
  X(ViolinFingerboardDataV1, violin_fingerboard_data_v1)

#define TOLVARINE_ALL_RECORDS(X) TOLVARINE_VIEW_RECORDS(X) TOLVARINE_PLAIN_RECORDS(X) TOLVARINE_PARTIAL_RECORDS(X)

#define TOLVARINE_X(T, name)                \
  Bytes name##_to_bytes(const T& record);   \
  Decoded<T> decode_##name(ByteView bytes); \
  Decoded<T> read_##name##_fields(Reader& reader);
TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

// For every entry of a keyed collection, in the collection's own order, hands
// the record's bytes to put(id, bytes); the markup document's collection
// stores insert them into their root map, replacing a value under that id.
template <class Collection, class Put>
void store_collection(const Collection& records, Put&& put) {
  for (const auto& [id, record] : records) put(id, to_record_bytes(record));
}

// Echo takes: parent_id, author, duration_secs, audio_bytes.
Bytes encode_echo_take(const EchoTake& take);
// A stored take; bytes after its audio are ignored.
Decoded<EchoTake> decode_echo_take(ByteView bytes);
// The parent_id at the start of a stored take; the rest is not read.
Decoded<std::string> echo_take_parent_id(ByteView bytes);

}  // namespace tolvarine::core
