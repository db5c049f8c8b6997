#pragma once
// The layouts of the annotation file. Every layout is a run of the one field
// list of SidecarState: from version 1 on a layout holds the first fields of
// the list up to its last one; version 0 lacks `embedded_pdf`; versions 12 to
// 25 store the nine-field fingerboard record. So one table of layouts drives
// all readers.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

struct SidecarLayout {
  std::uint8_t version;     // 0 to 27 for the older layouts, kCurrentSidecarVersion for the current one
  std::uint8_t last_field;  // the position of its last field in the field list
  bool has_embedded_pdf;    // false only in version 0
  bool fingerboards_v1;     // versions 12 to 25 store ViolinFingerboardDataV1

  // The number of fields the layout stores.
  constexpr std::size_t field_count() const { return last_field - (has_embedded_pdf ? 0 : 1); }
  constexpr bool is_current() const { return last_field == kSidecarFieldCount; }
  constexpr bool has_field(std::size_t position) const {
    return position <= last_field && (has_embedded_pdf || position != kEmbeddedPdfField);
  }
};

inline constexpr std::uint8_t kCurrentSidecarVersion = 28;

// All 29 layouts in the order of trial, the current one first.
extern const std::array<SidecarLayout, 29> kSidecarLayouts;
const SidecarLayout& sidecar_layout(std::uint8_t version);

// The bytes of the layout's shortest record: every optional field absent and
// every collection empty (all bytes zero).
std::size_t sidecar_layout_min_len(const SidecarLayout& layout);

// Reads the bytes as the given layout from their first byte and brings the
// record up to date. Strict: no byte may remain after the layout's last field.
Decoded<SidecarState> decode_sidecar_layout(const SidecarLayout& layout, ByteView bytes, bool strict);

// A record of an older layout as read: the layout's fields in their places of
// the current record, every other field at its default. The layouts with the
// nine-field fingerboard record keep those records apart.
struct SidecarLayoutRecord {
  const SidecarLayout* layout = nullptr;
  SidecarState fields;
  RecordMap<ViolinFingerboardDataV1> violin_fingerboards_v1;
};

// Brings an older record up to date: everything it holds is moved over, the
// fingerboards of versions 12 to 25 become violin fingerboards, and whatever
// the layout lacks keeps its default. Cannot fail.
SidecarState migrate_sidecar(SidecarLayoutRecord&& record);
ViolinFingerboardData convert_violin_fingerboard_v1(ViolinFingerboardDataV1&& record);
RecordMap<ViolinFingerboardData> convert_violin_fingerboard_v1_map(RecordMap<ViolinFingerboardDataV1>&& records);

}  // namespace tolvarine::core
