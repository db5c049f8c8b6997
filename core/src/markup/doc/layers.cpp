/*
 * Works across all markup maps at once: it moves records to later pages, lists entries by creation
 * time, and condenses the entry ids into a fingerprint. Shifting decodes a record by the type its
 * map stands for, raises the page and writes the bytes back under the same key. The listing and
 * the fingerprint read through a caller's transaction and skip maps that do not exist.
 */
#include "tolvarine/core/markup/doc/layers.hpp"

#include <algorithm>
#include <bit>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/kinds.hpp"

namespace tolvarine::core {

namespace {

template <class T>
Bytes shifted(T record, std::uint16_t offset) {
  // The sum is formed in 32 bits so that it cannot wrap to an early page: 65530 + 10 gives 65540,
  // which is then held at 65535.
  const std::uint32_t page = std::uint32_t{record.page_index} + offset;
  record.page_index = static_cast<std::uint16_t>(std::min<std::uint32_t>(page, 65535));
  return to_record_bytes(record);
}

}  // namespace

std::optional<std::pair<std::string, Bytes>> shift_record_page(std::string_view map, std::uint16_t offset,
                                                               std::string_view key, const crdt::Value& value) {
  const auto* bytes = value.as_bytes();
  if (!bytes) return std::nullopt;
  const RecordKindInfo* kind = record_kind_of_map(map);
  if (kind == nullptr || !kind->listed()) return std::nullopt;
  std::optional<Bytes> out = visit_record_kind(kind->kind, [&](auto type) -> std::optional<Bytes> {
    using T = typename decltype(type)::type;
    // Record types without a page number compile to the empty answer below, so their entries are
    // left as they are.
    if constexpr (requires(T r) { r.page_index; }) {
      if (auto r = decode_lenient<T>(*bytes)) return shifted(std::move(*r), offset);
    }
    return std::nullopt;
  });
  if (!out) return std::nullopt;
  return std::pair{std::string(key), std::move(*out)};
}

void shift_markup_pages(crdt::Doc& doc, std::uint16_t offset) {
  if (offset == 0) return;
  std::vector<crdt::MapRef> maps;
  for (auto name : kMarkupMaps) maps.push_back(doc.get_or_create_map(name));
  auto txn = doc.write();
  for (const auto& map : maps) {
    // Changes are gathered first and inserted after the walk, so the map is not modified while
    // for_each runs over it.
    std::vector<std::pair<std::string, Bytes>> changed;
    map.for_each(txn, [&](std::string_view key, const crdt::Value& v) {
      if (auto r = shift_record_page(map.name(), offset, key, v)) changed.push_back(std::move(*r));
    });
    for (auto& [key, bytes] : changed) map.insert(txn, key, crdt::Value::bytes(std::move(bytes)));
  }
  // One transaction covers all maps, so the shift is committed as a whole.
  txn.commit();
}

LayerEntries collect_layer_entries(const crdt::Transaction& txn, const LayerDescriber& layers) {
  LayerEntries out;
  for (auto name : kMarkupMaps) {
    auto map = txn.find_map(name);
    if (!map) continue;
    map->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
      std::optional<ArrivalAnchor> anchor;
      // Both callbacks may be unset, and a value that is not bytes has no anchor; the entry is
      // listed all the same.
      if (const auto* bytes = v.as_bytes(); bytes && layers.anchor) anchor = layers.anchor(name, *bytes);
      LayerRecord e = make_layer_entry(name, key, anchor);
      if (layers.label) e.label = layers.label(name);
      out.entries.push_back(std::move(e));
    });
  }
  // A stable order by (time, id) through the collection position, sorted in
  // place: the temporary buffer of std::stable_sort trips the sanitizers of
  // this toolchain.
  std::vector<std::size_t> order(out.entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    const LayerRecord& a = out.entries[i];
    const LayerRecord& b = out.entries[j];
    if (a.created_ms != b.created_ms) return a.created_ms < b.created_ms;
    if (a.id != b.id) return a.id < b.id;
    return i < j;
  });
  std::vector<LayerRecord> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(out.entries[i]));
  out.entries = std::move(sorted);
  // The entries are in time order by now, so comparing with the last time is enough to keep
  // `times` ascending and free of duplicates.
  for (const auto& e : out.entries)
    if (out.times.empty() || out.times.back() != e.created_ms) out.times.push_back(e.created_ms);
  return out;
}

// Looks at keys and not at values, so changing a record under its existing key leaves the
// fingerprint as it was.
LayerFingerprint layer_entries_fingerprint(const crdt::Transaction& txn) {
  LayerFingerprint out;
  for (auto name : kMarkupMaps) {
    auto map = txn.find_map(name);
    if (!map) continue;
    map->for_each(txn, [&](std::string_view key, const crdt::Value&) {
      const std::uint64_t t = base::uuid7_millis_from_id(key);
      // Keys that yield no time are neither hashed nor counted.
      if (t == 0) return;
      // The rotation makes the hash depend on the order of the visits as well as on the set of
      // times.
      out.id_hash = (t * 0x9E3779B97F4A7C15ull) ^ std::rotl(out.id_hash, 7);
      ++out.entry_count;
    });
  }
  return out;
}

}  // namespace tolvarine::core
