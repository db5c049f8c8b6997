/*
 * Lists the binary layouts and brings a record read under an older one up to date. A layout is a
 * prefix of the one field list, ended by `last_field`, with two exceptions kept as flags. The
 * loader tries the table in its order and hands all but the current layout to `migrate_sidecar`.
 */
#include "tolvarine/core/sidecar/layouts.hpp"

#include <utility>

#include "sidecar/fields.hpp"

namespace tolvarine::core {

namespace {
constexpr SidecarLayout layout(std::uint8_t version, std::uint8_t last_field) {
  // Version 0 has no `embedded_pdf`; versions 12 to 25 hold the older fingerboard record, the only
  // difference between 25 and 26.
  return {version, last_field, version != 0, version >= 12 && version <= 25};
}
}  // namespace

// Newest first, one row per version without gaps, because `sidecar_layout` computes the index:
// version 25 is at 28 - 25 = 3.
const std::array<SidecarLayout, 29> kSidecarLayouts = {
    layout(kCurrentSidecarVersion, 37),
    layout(27, 36),
    layout(26, 35),
    layout(25, 35),
    layout(24, 34),
    layout(23, 33),
    layout(22, 31),
    layout(21, 30),
    layout(20, 29),
    layout(19, 28),
    layout(18, 27),
    layout(17, 26),
    layout(16, 25),
    layout(15, 24),
    layout(14, 22),
    layout(13, 21),
    layout(12, 20),
    layout(11, 18),
    layout(10, 17),
    layout(9, 16),
    layout(8, 15),
    layout(7, 14),
    layout(6, 13),
    layout(5, 12),
    layout(4, 11),
    layout(3, 10),
    layout(2, 8),
    layout(1, 7),
    layout(0, 7),
};

const SidecarLayout& sidecar_layout(std::uint8_t version) {
  if (version >= kCurrentSidecarVersion) return kSidecarLayouts.front();
  return kSidecarLayouts[kCurrentSidecarVersion - version];
}

// Version 1 needs 42 bytes, two tags and five times 8; version 0 has one tag less and needs 41.
std::size_t sidecar_layout_min_len(const SidecarLayout& layout) {
  std::size_t n = 0;
  for (std::size_t position = 1; position <= layout.last_field; ++position) {
    if (!layout.has_field(position)) continue;
    // The three optional fields take a tag byte; all others a u64 count or length.
    const bool tagged = position == 1 || position == kEmbeddedPdfField || position == kDocumentCropField;
    n += tagged ? 1 : 8;
  }
  return n;
}

ViolinFingerboardData convert_violin_fingerboard_v1(ViolinFingerboardDataV1&& r) {
  return ViolinFingerboardData{std::move(r.id),
                               std::move(r.author),
                               r.page_index,
                               r.pos,
                               std::move(r.string_dots),
                               std::move(r.half_step_brackets),
                               r.position_window,
                               r.scale,
                               r.color,
                               FingerboardInstrument::Violin};
}

RecordMap<ViolinFingerboardData> convert_violin_fingerboard_v1_map(RecordMap<ViolinFingerboardDataV1>&& records) {
  RecordMap<ViolinFingerboardData> out;
  out.reserve(records.size());
  while (!records.empty()) {
    // Extracting the node allows the key to be moved, which is const while it sits in the map.
    auto node = records.extract(records.begin());
    out.emplace(std::move(node.key()), convert_violin_fingerboard_v1(std::move(node.mapped())));
  }
  return out;
}

SidecarState migrate_sidecar(SidecarLayoutRecord&& record) {
  SidecarState out = std::move(record.fields);
  if (!record.layout) return out;
  const SidecarLayout& layout = *record.layout;
  // `move` swaps, so each field the layout lacks takes the default value held here; version 27
  // resets only field 37.
  SidecarState empty;
  for (std::size_t p = 1; p <= kSidecarFieldCount; ++p)
    if (!layout.has_field(p)) kSidecarFields[p - 1].move(out, empty);
  // Field 19 counts as present in these layouts, so the loop leaves it, and the converted records
  // replace it here.
  if (layout.fingerboards_v1)
    out.violin_fingerboards = convert_violin_fingerboard_v1_map(std::move(record.violin_fingerboards_v1));
  return out;
}

}  // namespace tolvarine::core
