#pragma once
// What covers or frames the page: masking tapes, the shared state of each
// tape, and the document crop.
//
// Each record lists its fields in layout order with TOLVARINE_FIELDS; that
// list is the byte layout, shared with the markup document, the .zelk file,
// live rooms and the iOS app. Member defaults are the record's defaults where
// it has them (opaque black, size 20.0, ...); the binary form always carries
// every field. The codecs of the records and of their keyed collections are
// compiled once, in the source of the family.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct MaskingTapeData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  MaskShape shape = MaskShape::Strip;
  Point start;
  Point end;
  TapeStyle style = TapeStyle::Ivory;
  std::optional<std::uint32_t> flash_ms;
  std::int64_t created_at = 0;
  TOLVARINE_FIELDS(id, author, page_index, shape, start, end, style, flash_ms, created_at)
  friend bool operator==(const MaskingTapeData&, const MaskingTapeData&) = default;
};

// The state of one tape, keyed by the tape's id; 12 bytes.
struct MaskStateData {
  MaskState state = MaskState::Covered;
  std::uint32_t flash_seq = 0;
  std::uint32_t flash_ms = 0;
  TOLVARINE_FIELDS(state, flash_seq, flash_ms)
  friend bool operator==(const MaskStateData&, const MaskStateData&) = default;
};

// The page crop of the document; 18 bytes. rotation_degrees turns the view.
struct DocumentCrop {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  std::uint16_t rotation_degrees = 0;
  TOLVARINE_FIELDS(left, top, right, bottom, rotation_degrees)
  friend bool operator==(const DocumentCrop&, const DocumentCrop&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(MaskingTapeData)
TOLVARINE_DECLARE_RECORD_CODEC(MaskStateData)
TOLVARINE_DECLARE_RECORD_CODEC(DocumentCrop)
TOLVARINE_DECLARE_CODEC(RecordMap<MaskingTapeData>)

}  // namespace tolvarine::core
