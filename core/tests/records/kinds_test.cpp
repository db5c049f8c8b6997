#include "tolvarine/core/records/kinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "records/support.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/kinds.hpp"
#include "tolvarine/core/sidecar/json.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace {

// Records as (root map, id) -> encoding; NaN fields compare equal this way.
using RecordBytes = std::map<std::pair<std::string_view, std::string>, Bytes>;

RecordBytes record_bytes(const SidecarState& state) {
  RecordBytes out;
  for_each_record_kind([&](auto type) {
    using T = typename decltype(type)::type;
    for (const auto& [id, record] : collection_of<T>(state))
      out.emplace(std::pair{record_kind_info(record_kind_v<T>).map, id}, to_record_bytes(record));
  });
  return out;
}

template <class List>
bool holds(const List& list, std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// Every row of the table of kinds: its names agree with the markup document,
// the annotation file and its JSON form, a new id carries its creation time,
// and a record of the kind goes through the document and the file unchanged.
TEST(RecordKinds, EveryKindIsConsistentAndRoundTrips) {
  std::set<std::string_view> maps, collections;
  for (const RecordKindInfo& k : kRecordKinds) {
    SCOPED_TRACE(k.type_name);
    EXPECT_EQ(&record_kind_info(k.kind), &k);
    EXPECT_EQ(k.map, std::string(k.collection) + "_map");
    EXPECT_EQ(record_kind_of_map(k.map), &k);
    EXPECT_TRUE(maps.insert(k.map).second);
    EXPECT_TRUE(collections.insert(k.collection).second);
    EXPECT_TRUE(holds(kMarkupRootMaps, k.map));
    EXPECT_TRUE(holds(kUndoTrackedMaps, k.map));
    EXPECT_TRUE(holds(kWrittenMaps, k.map));
    EXPECT_EQ(holds(kMarkupMaps, k.map), k.listed());
    EXPECT_EQ(markup_kind_label(k.map), k.listed() ? k.label : "Mark");
    // The annotation file's JSON form has the collection as a key: its value
    // is read (an unknown key would be passed over, the file then missing
    // its first collection).
    const auto as_key = read_sidecar_json_text("{\"" + std::string(k.collection) + "\":true}");
    EXPECT_TRUE(!as_key && as_key.error().message.starts_with("invalid type: boolean `true`")) << k.collection;
    EXPECT_TRUE(k.id_prefix.empty() || k.id_prefix.ends_with('-'));
    const std::string uuid = base::new_uuid_v7().to_string();
    EXPECT_NE(base::uuid7_millis_from_id(std::string(k.id_prefix) + uuid), 0u);
  }
  EXPECT_EQ(kAnnotationKindCount, 26u);
  EXPECT_EQ(std::count_if(std::begin(kRecordKinds), std::end(kRecordKinds),
                          [](const RecordKindInfo& k) { return k.turns_with_view; }),
            26);

  // One record of every kind, stored in a document as a tool stores it.
  testing::RandomFiller fill(7);
  RecordBytes stored;
  crdt::Doc doc;
  for_each_record_kind([&](auto type) {
    using T = typename decltype(type)::type;
    const RecordKindInfo& k = record_kind_info(record_kind_v<T>);
    EXPECT_EQ(turns_with_view_v<T>, k.turns_with_view) << k.type_name;
    T record = fill.make<T>();
    const std::string id = std::string(k.id_prefix) + base::new_uuid_v7().to_string();
    if constexpr (requires { record.id; }) record.id = id;
    stored.emplace(std::pair{k.map, id}, to_record_bytes(record));
  });
  {
    auto txn = doc.write();
    for (const auto& [key, bytes] : stored)
      txn.get_or_create_map(key.first).insert(txn, key.second, crdt::Value::bytes(bytes));
    txn.commit();
  }

  // Document, markup state, annotation file, markup state, document.
  const SidecarState state = read_markup_doc(doc);
  EXPECT_EQ(record_bytes(state), stored);
  auto file = encode_sidecar(state);
  ASSERT_TRUE(file);
  auto loaded = load_sidecar(*file);
  ASSERT_TRUE(loaded) << loaded.error().description();
  EXPECT_EQ(record_bytes(*loaded), stored);
  crdt::Doc again;
  write_markup_doc(*loaded, again);
  RecordBytes written;
  auto txn = again.read();
  for (const RecordKindInfo& k : kRecordKinds)
    if (auto map = txn.find_map(k.map))
      map->for_each(txn, [&](std::string_view id, const crdt::Value& v) {
        if (const Bytes* bytes = v.as_bytes()) written.emplace(std::pair{k.map, std::string(id)}, *bytes);
      });
  EXPECT_EQ(written, stored);
}

}  // namespace
}  // namespace tolvarine::core
