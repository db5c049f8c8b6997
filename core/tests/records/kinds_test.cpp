#include "tolvarine/core/records/kinds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "records/support.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/kinds.hpp"
#include "tolvarine/core/sidecar/json.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace {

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
    EXPECT_LT(sidecar_state_key_index(k.collection), kSidecarFieldCount);
    EXPECT_TRUE(k.id_prefix.empty() || k.id_prefix.ends_with('-'));
    const std::string uuid = base::new_uuid_v7().to_string();
    EXPECT_NE(base::uuid7_millis_from_id(std::string(k.id_prefix) + uuid), 0u);
  }
  EXPECT_EQ(kAnnotationKindCount, 26u);
  EXPECT_EQ(std::count_if(std::begin(kRecordKinds), std::end(kRecordKinds),
                          [](const RecordKindInfo& k) { return k.turns_with_view; }),
            26);

  testing::RandomFiller fill(7);
  SidecarState state;
  for_each_record_kind([&](auto type) {
    using T = typename decltype(type)::type;
    const RecordKindInfo& k = record_kind_info(record_kind_v<T>);
    EXPECT_EQ(turns_with_view_v<T>, k.turns_with_view) << k.type_name;
    T record = fill.make<T>();
    std::string id = std::string(k.id_prefix) + base::new_uuid_v7().to_string();
    if constexpr (requires { record.id; }) record.id = id;
    collection_of<T>(state).emplace(id, std::move(record));
  });

  // NaN fields compare unequal to themselves: compare each record's bytes.
  auto same_records = [](const SidecarState& a, const SidecarState& b) {
    for_each_record_kind([&](auto type) {
      using T = typename decltype(type)::type;
      const auto& want = collection_of<T>(a);
      const auto& got = collection_of<T>(b);
      ASSERT_EQ(got.size(), want.size()) << record_kind_info(record_kind_v<T>).type_name;
      for (const auto& [id, record] : want) {
        ASSERT_TRUE(got.count(id)) << id;
        EXPECT_EQ(to_record_bytes(got.at(id)), to_record_bytes(record)) << id;
      }
    });
  };

  crdt::Doc doc;
  write_markup_doc(state, doc);
  {
    auto txn = doc.read();
    for (const RecordKindInfo& k : kRecordKinds) EXPECT_EQ(txn.find_map(k.map)->length(txn), 1u) << k.map;
  }
  same_records(state, read_markup_doc(doc));

  auto bytes = encode_sidecar(state);
  ASSERT_TRUE(bytes);
  auto loaded = load_sidecar(*bytes);
  ASSERT_TRUE(loaded) << loaded.error().description();
  same_records(state, *loaded);
}

}  // namespace
}  // namespace tolvarine::core
