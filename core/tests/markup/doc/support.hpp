#pragma once
// Markup states for the markup document tests and benchmark; the states of
// every kind are built once, in support.cpp.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core::markup_doc_fixtures {

template <class T>
T keyed_record(const std::string& key, std::uint16_t page) {
  T r{};
  if constexpr (requires { r.id; }) {
    r.id = key;
    r.author = "ana";
  } else if constexpr (requires { r.patch_id; }) {
    r.patch_id = key;
  }
  if constexpr (requires { r.page_index; }) r.page_index = page;
  if constexpr (requires { r.pos; }) r.pos = Point{0.25f, 0.125f};
  if constexpr (requires { r.start; }) r.start = Point{0.1f, 0.2f};
  if constexpr (requires { r.points; }) r.points = {Point{0.1f, 0.2f}, Point{0.3f, 0.4f}};
  return r;
}

// `per_map` records in each of the 29 record maps (ids "<kind>-<n>"), one
// private comment, the three byte maps, a crop and a score map.
SidecarState mixed_markup_state(std::size_t per_map);

// Records spread over the 26 annotation maps only, `total` in all.
SidecarState annotation_state(std::size_t total);

// A version-7 take key made at `millis`, told apart by its last character.
inline std::string take_id(std::uint64_t millis, char tail) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%08llx-%04llx-7000-8000-00000000000%c", static_cast<unsigned long long>(millis >> 16),
                static_cast<unsigned long long>(millis & 0xffff), tail);
  return buf;
}

// Inserts one value into a root map in a transaction of its own.
inline void put(crdt::Doc& doc, std::string_view map_name, std::string_view key, crdt::Value value,
                std::optional<std::string> origin = std::nullopt) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write(std::move(origin));
  map.insert(txn, key, std::move(value));
  txn.commit();
}

// Stores a record under its id, as stored (no view rotation).
template <class T>
void put_record(crdt::Doc& doc, std::string_view map_name, const T& record) {
  put(doc, map_name, record.id, crdt::Value::bytes(to_record_bytes(record)));
}

}  // namespace tolvarine::core::markup_doc_fixtures
