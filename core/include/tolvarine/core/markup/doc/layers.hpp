#pragma once
// The layer maps as a whole: shifting every record's page when pages are put
// in front of the PDF's pages, and the list of every record by creation time.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/doc/arrivals.hpp"

namespace tolvarine::core {

// The record under `key` with its page index raised by `offset` (saturating
// at 65,535), encoded without view rotation; none when the value is not
// bytes, does not decode or the map is not a layer map.
std::optional<std::pair<std::string, Bytes>> shift_record_page(std::string_view map, std::uint16_t offset,
                                                               std::string_view key, const crdt::Value& value);
// Shifts every record of the layer maps in one write; nothing at all for 0.
void shift_markup_pages(crdt::Doc& doc, std::uint16_t offset);

using LayerRecord = LayerEntry;
struct LayerEntries {
  std::vector<LayerRecord> entries;  // by creation time, then id bytes
  std::vector<std::uint64_t> times;  // the distinct creation times, ascending
};
// Every entry of the layer maps; `layers.anchor` places a record.
LayerEntries collect_layer_entries(const crdt::Transaction& txn, const LayerDescriber& layers);

// The cheap test in front of `collect_layer_entries`: the number of live
// entries whose id carries a creation time and an order-sensitive hash of
// those times. It changes when a dated mark comes or goes.
struct LayerFingerprint {
  std::uint64_t entry_count = 0;
  std::uint64_t id_hash = 0;
  friend bool operator==(const LayerFingerprint&, const LayerFingerprint&) = default;
};
LayerFingerprint layer_entries_fingerprint(const crdt::Transaction& txn);

}  // namespace tolvarine::core
