// Page shift of the layer maps and the layer entries by creation time.

#include <gtest/gtest.h>

#include <bit>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/layers.hpp"
#include "tolvarine/core/markup/kinds.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

using markup_doc_fixtures::put;

TEST(MarkupDocLayers, PageShift) {
  crdt::Doc doc;
  SidecarState state = markup_doc_fixtures::mixed_markup_state(1);
  // The fixture has to fill each of these maps, because its first entry is changed without a
  // check. The pages 0, 65534 and 65535 probe an ordinary shift and the top of the 16 bit range.
  state.strokes.begin()->second.page_index = 0;
  state.score_patches.begin()->second.page_index = 65534;
  state.staff_bars.begin()->second.page_index = 65535;
  write_markup_doc(state, doc);
  put(doc, maps::mask_states, "masks-0", crdt::Value::bytes({1, 2}));
  // A boolean and a single byte, neither of which decodes as a text record, lie among the real
  // texts. The shift has to leave them as they are instead of failing or dropping them.
  put(doc, maps::texts, "flag", crdt::Value::boolean(true));
  put(doc, maps::texts, "short", crdt::Value::bytes({1}));
  // Flattens the maps that the shift must not touch into a list of strings. They all have to exist
  // at this point, since the result of the lookup is used directly.
  const auto untouched = [&] {
    auto txn = doc.read();
    std::vector<std::string> out;
    for (auto name :
         {maps::document_crop, maps::mask_states, maps::score_map, maps::metric_ruler_rhythms, maps::metric_ruler_beams,
          maps::private_comments, maps::comment_signs, maps::audio_takes, maps::audio_take_notes})
      txn.find_map(name)->for_each(txn, [&](std::string_view k, const crdt::Value& v) {
        // Byte values are appended to the key so that a changed content shows. Other values are
        // represented by their key alone.
        out.push_back(std::string(k) + (v.as_bytes() ? std::string(v.as_bytes()->begin(), v.as_bytes()->end()) : ""));
      });
    return out;
  };
  const auto before = untouched();
  // Shifting by 2 takes page 0 to 2, whereas 65534 and 65535 both end at 65535: the sum stops at
  // the maximum instead of wrapping round to the first pages.
  shift_markup_pages(doc, 2);
  SidecarState s = read_markup_doc(doc);
  EXPECT_EQ(s.strokes.begin()->second.page_index, 2);
  EXPECT_EQ(s.score_patches.begin()->second.page_index, 65535);
  EXPECT_EQ(s.staff_bars.begin()->second.page_index, 65535);
  EXPECT_EQ(s.texts.begin()->second.page_index, state.texts.begin()->second.page_index + 2);
  EXPECT_EQ(s.metric_ruler_rhythms, state.metric_ruler_rhythms);
  EXPECT_EQ(untouched(), before);
  auto txn = doc.read();
  EXPECT_EQ(*txn.find_map(maps::texts)->get(txn, "short")->as_bytes(), (Bytes{1}));
  EXPECT_TRUE(txn.find_map(maps::texts)->get(txn, "flag")->as_bool());

  crdt::Doc empty;
  // The state vector records how many operations of each client a document knows. If it is
  // unchanged, the shift wrote nothing at all, not even an empty change.
  const auto vector = empty.read().encode_state_vector_v1();
  shift_markup_pages(empty, 0);
  EXPECT_FALSE(empty.read().find_map(maps::strokes));
  EXPECT_EQ(empty.read().encode_state_vector_v1(), vector);
}

TEST(MarkupDocLayers, EntriesByCreationTime) {
  crdt::Doc doc;
  // The first 12 hexadecimal digits of the identifier hold its creation time in milliseconds, so
  // both entries built from this prefix share one time.
  const std::string t = "0190a1b2-c3d4-7e5f-8a9b-";
  put(doc, maps::strokes, "stroke-" + t + "00000000000b", crdt::Value::bytes({}));
  put(doc, maps::texts, "text-" + t + "00000000000a", crdt::Value::bytes({}));
  // The id carries no time, so the entry counts as time 0 and sorts first. Its value is not bytes,
  // so it gets no anchor although the describer below would give one to anything.
  put(doc, maps::barres, "barre-no-time", crdt::Value::boolean(true));
  // Room metadata is not a layer of marks, so this entry must not add to the three expected ones.
  put(doc, maps::room_metadata, "room_name", crdt::Value::text("x"));
  LayerDescriber layers{{}, [](std::string_view, std::span<const std::uint8_t>) {
                          return std::optional<ArrivalAnchor>(ArrivalAnchor{1, {0.5f, 0.5f}});
                        }};
  auto txn = doc.read();
  LayerEntries e = collect_layer_entries(txn, layers);
  ASSERT_EQ(e.entries.size(), 3u);
  EXPECT_EQ(e.entries[0].id, "barre-no-time");
  EXPECT_FALSE(e.entries[0].anchor);
  EXPECT_EQ(e.entries[0].label, "Barre");
  // The whole id is compared, prefix included: "stroke-" sorts before "text-" even though its last
  // digit is the higher one.
  EXPECT_EQ(e.entries[1].map, maps::strokes);  // same millisecond: by id
  EXPECT_EQ(e.entries[2].label, "Text");
  EXPECT_TRUE(e.entries[2].anchor);
  // The times are distinct and ascending, so the two entries of the same millisecond contribute
  // one value.
  EXPECT_EQ(e.times, (std::vector<std::uint64_t>{0, 0x0190a1b2c3d4ull}));
  // A map without a label of its own falls back to a general word.
  EXPECT_EQ(markup_kind_label("room_metadata"), "Mark");
  EXPECT_EQ(markup_kind_label(maps::score_patches), "Bar fix");
}

}  // namespace

// The pair is the number of dated entries and a running hash. Each time is multiplied by k, modulo
// 2^64, and combined by exclusive or with the previous hash rotated left by 7, so the order of the
// entries matters.
TEST(MarkupDocLayers, FingerprintCountsDatedEntriesInOrder) {
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  const std::string a = "stroke-0190a1b2-c3d4-7e5f-8a9b-00000000000a";
  const std::string b = "text-0190a1b2-c3d5-7e5f-8a9b-00000000000b";
  const std::uint64_t ta = 0x0190a1b2c3d4ull, tb = 0x0190a1b2c3d5ull;
  const auto fingerprint = [](crdt::Doc& doc) { return layer_entries_fingerprint(doc.read()); };

  crdt::Doc doc;
  EXPECT_EQ(fingerprint(doc), (LayerFingerprint{0, 0}));
  // Undated ids, and maps that hold no marks, leave both numbers alone.
  put(doc, maps::barres, "barre-no-time", crdt::Value::bytes({}));
  // The id does carry a time, but the map it is in holds no marks, so it is left out all the same.
  put(doc, maps::room_metadata, "note-0190a1b2-c3d4-7e5f-8a9b-00000000000c", crdt::Value::text("x"));
  EXPECT_EQ(fingerprint(doc), (LayerFingerprint{0, 0}));
  put(doc, maps::strokes, a, crdt::Value::bytes({}));
  EXPECT_EQ(fingerprint(doc), (LayerFingerprint{1, ta * k}));
  put(doc, maps::texts, b, crdt::Value::bytes({}));
  // The earlier time is folded in first and therefore is the one that gets rotated. Swapping the
  // two would give another number.
  const LayerFingerprint both{2, (tb * k) ^ std::rotl(ta * k, 7)};
  EXPECT_EQ(fingerprint(doc), both);
  EXPECT_EQ(fingerprint(doc), both);  // an unchanged document, the same pair
  // A deleted entry counts as if it had never been there.
  {
    auto map = doc.get_or_create_map(maps::strokes);
    auto txn = doc.write();
    ASSERT_TRUE(map.remove(txn, a));
    txn.commit();
  }
  // With the first entry gone the hash is that of the second alone, without a trace of the rotated
  // term.
  EXPECT_EQ(fingerprint(doc), (LayerFingerprint{1, tb * k}));
}
