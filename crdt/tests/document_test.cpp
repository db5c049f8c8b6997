/*
 * Exercises documents through their public calls: maps, transactions, updates, observers, undo and
 * JSON normalizing. Most tests change a document inside a braced scope, so that the transaction
 * commits at the closing brace, and then read through a new transaction. States are compared as
 * encoded bytes, which catches differences that a look at single keys would miss. Fixed client ids
 * keep those bytes repeatable, and several updates are written out by hand to reach input that the
 * library's own writer would not produce.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "json_text.hpp"
#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"
#include "tolvarine/crdt/updates.hpp"

using namespace tolvarine::crdt;

namespace {

// The read transaction is a temporary that ends with the statement. Call this with no write
// transaction open on the same document, since reads and writes exclude each other.
Bytes whole_state(Doc& doc) { return doc.read().encode_state_as_update_v1(); }

// A document with a few values in two maps.
Bytes sample_update() {
  // The fixed client id makes the bytes the same on each call.
  Doc doc(77);
  auto m = doc.get_or_create_map("strokes_map");
  auto n = doc.get_or_create_map("room_metadata");
  {
    auto t = doc.write();
    m.insert(t, "stroke-1", Value::bytes({1, 2, 3}));
    m.insert(t, "stroke-2", Value::bytes({4}));
    n.insert(t, "room_name", Value::text("Room"));
    n.insert(t, "last_page_shift", Value::number(2.5));
  }
  {
    // The removal gives the update a delete set with something in it, so the round trip and prefix
    // tests cover deletes as well as structs.
    auto t = doc.write();
    m.remove(t, "stroke-2");
  }
  return whole_state(doc);
}

TEST(Document, RootMapsAndEntries) {
  Doc doc(5);
  auto m = doc.get_or_create_map("texts_map");
  EXPECT_EQ(m.name(), "texts_map");
  // The first zero is the number of client blocks, the second the number of clients in the delete
  // set.
  EXPECT_EQ(whole_state(doc), (Bytes{0, 0})) << "getting a map produces no content";
  {
    auto r = doc.read();
    EXPECT_TRUE(r.find_map("texts_map").has_value());
    EXPECT_FALSE(r.find_map("never_made").has_value());
    EXPECT_EQ(m.length(r), 0u);
    EXPECT_EQ(m.get(r, "a"), nullptr);
  }
  {
    auto t = doc.write();
    m.insert(t, "b", Value::boolean(true));
    m.insert(t, "a", Value::text("one"));
    m.insert(t, "a", Value::text("two"));
    m.insert(t, "c", Value::integer(-4));
    EXPECT_EQ(m.remove(t, "c"), true);
    EXPECT_EQ(m.remove(t, "c"), false);
    EXPECT_EQ(m.remove(t, "missing"), false);
  }
  auto r = doc.read();
  EXPECT_EQ(m.length(r), 2u);
  EXPECT_TRUE(m.contains(r, "a"));
  EXPECT_FALSE(m.contains(r, "c"));
  ASSERT_NE(m.get(r, "a"), nullptr);
  EXPECT_EQ(*m.get(r, "a")->as_text(), "two");
  // Keys come in insertion order rather than sorted: b went in before a, and replacing the value
  // of a did not move it ahead.
  EXPECT_EQ(m.keys(r), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(r.find_map("never_made").has_value()) << "looking up creates nothing";
}

TEST(Document, ChangeCountGrowsWithChangingCommitsOnly) {
  Doc doc(5), peer(6);
  auto m = doc.get_or_create_map("texts_map");
  // Each call opens its own read transaction, so it belongs outside the write scopes below.
  auto count = [&] { return doc.read().change_count(); };
  EXPECT_EQ(count(), 0u);
  doc.write().commit();  // changes nothing
  EXPECT_EQ(count(), 0u);
  {
    auto t = doc.write();
    m.insert(t, "a", Value::integer(1));
  }
  EXPECT_EQ(count(), 1u);
  {
    auto t = doc.write();
    m.remove(t, "a");  // a delete moves no clock of the state vector
  }
  EXPECT_EQ(count(), 2u);
  auto p = peer.get_or_create_map("texts_map");
  {
    auto t = peer.write();
    p.insert(t, "b", Value::integer(2));
  }
  // An update from a peer counts as one change, just like a local commit.
  ASSERT_TRUE(doc.apply_update_v1(peer.read().encode_state_as_update_v1()));
  EXPECT_EQ(count(), 3u);
}

TEST(Document, ChangesThroughAnotherDocumentsOrAnEndedTransactionAreRefused) {
  Doc a(1), b(2);
  auto m = a.get_or_create_map("m");
  {
    auto t = a.write();
    ASSERT_TRUE(m.insert(t, "kept", Value::integer(1)));
  }
  // Both states are recorded, because a refused change must leave the map's own document and the
  // transaction's document alone.
  const Bytes a_before = whole_state(a), b_before = whole_state(b);
  {
    // This scope has to close before the state of b is read below. The ended transaction further
    // down needs none, as its lock went with the commit.
    auto other = b.write();
    auto inserted = m.insert(other, "k", Value::integer(2));
    ASSERT_FALSE(inserted);
    EXPECT_EQ(inserted.error(), "map changed through a transaction of another document");
    EXPECT_FALSE(m.remove(other, "kept"));
  }
  auto ended = a.write();
  ended.commit();
  auto inserted = m.insert(ended, "k", Value::integer(3));
  ASSERT_FALSE(inserted);
  EXPECT_EQ(inserted.error(), "map changed through a transaction that has ended");
  EXPECT_FALSE(m.remove(ended, "kept"));
  EXPECT_EQ(whole_state(a), a_before);
  EXPECT_EQ(whole_state(b), b_before);
}

// A transaction of another document holds no lock on this one, and one that
// has ended holds none at all: reading through either reads nothing.
TEST(Document, ReadsThroughAnotherDocumentsOrAnEndedTransactionReadNothing) {
  Doc a(1), b(2);
  auto m = a.get_or_create_map("m");
  {
    auto t = a.write();
    ASSERT_TRUE(m.insert(t, "k", Value::integer(1)));
  }
  auto other = b.read();
  auto released = a.read();
  released.release();
  auto committed = a.write();
  committed.commit();
  auto moved_from = a.read();
  // moved_to now holds the read lock on a, and moved_from is kept to show that it reads nothing.
  auto moved_to = std::move(moved_from);
  const std::vector<std::pair<const char*, const Transaction*>> cases = {
      {"another document's", &other},
      {"released", &released},
      {"committed", &committed},
      {"moved from", &moved_from},
  };
  for (const auto& [name, txn] : cases) {
    EXPECT_EQ(m.get(*txn, "k"), nullptr) << name;
    EXPECT_FALSE(m.contains(*txn, "k")) << name;
    EXPECT_EQ(m.length(*txn), 0u) << name;
    EXPECT_TRUE(m.keys(*txn).empty()) << name;
    int seen = 0;
    m.for_each(*txn, [&](std::string_view, const Value&) { ++seen; });
    EXPECT_EQ(seen, 0) << name;
    // This transaction is still live for b, so questions about b itself get real answers. Reading
    // a map of a through it is what must give nothing.
    if (txn == &other) continue;
    EXPECT_FALSE(txn->find_map("m")) << name;
    EXPECT_TRUE(txn->state_vector().empty()) << name;
    EXPECT_EQ(txn->encode_state_as_update_v1(), (Bytes{0, 0})) << name;
    EXPECT_EQ(txn->change_count(), 0u) << name;
  }
  EXPECT_EQ(m.get(moved_to, "k")->as_integer(), 1) << "the transaction moved to reads";
  moved_to.release();
  // An ended write transaction changes nothing either.
  const Bytes before = whole_state(a);
  Doc peer(3);
  {
    auto t = peer.write();
    ASSERT_TRUE(t.get_or_create_map("m").insert(t, "j", Value::integer(2)));
  }
  auto applied = committed.apply_update_v1(whole_state(peer));
  ASSERT_FALSE(applied);
  EXPECT_EQ(applied.error(), "update applied through a transaction that has ended");
  EXPECT_FALSE(committed.origin());
  // The returned map still carries its name, although the ended transaction adds no content.
  EXPECT_EQ(committed.get_or_create_map("n").name(), "n");
  EXPECT_EQ(whole_state(a), before);
}

TEST(Document, RandomClientIdsAre32Bit) {
  // Repeated because one random id from a wider range could be small by chance.
  for (int i = 0; i < 20; ++i) EXPECT_LE(Doc().client_id(), 0xffffffffu);
}

TEST(Document, UpdatesRoundTripWithValueKinds) {
  Bytes u = sample_update();
  Doc other(9);
  ASSERT_TRUE(other.apply_update_v1(u).has_value());
  auto r = other.read();
  auto m = r.find_map("strokes_map");
  auto n = r.find_map("room_metadata");
  ASSERT_TRUE(m && n);
  EXPECT_EQ(*m->get(r, "stroke-1")->as_bytes(), (Bytes{1, 2, 3}));
  EXPECT_FALSE(m->contains(r, "stroke-2"));
  EXPECT_EQ(*n->get(r, "room_name")->as_text(), "Room");
  EXPECT_EQ(n->get(r, "last_page_shift")->as_number(), 2.5);
  // Encoding again must give the very bytes that came in, so client 77, its clocks and the
  // deletion of stroke-2 all survive in a document with another client id.
  EXPECT_EQ(r.encode_state_as_update_v1(), u);
}

TEST(Document, ForeignValuesRoundTrip) {
  // Written by yjs: a buffer, 1.5, a text, [1, {k: null}], -5n and undefined under "m".
  const std::string hex =
      "010605002301016d0161030102032801016d016e017c3fc000002801016d0174017701782801016d0361727201"
      "75027d017601016b7e2801016d03626967017afffffffffffffffb2801016d0175017f00";
  Bytes u;
  // Two hex digits make one byte.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    u.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  Doc doc(1);
  ASSERT_TRUE(doc.apply_update_v1(u).has_value());
  auto r = doc.read();
  auto m = r.find_map("m");
  ASSERT_TRUE(m.has_value());
  const Value* arr = m->get(r, "arr");
  // The bytes 75 02 7d 01 76 01 01 6b 7e read as an array of two: the integer 1, then an object
  // whose one member k is null.
  ASSERT_TRUE(arr && arr->as_array());
  ASSERT_EQ(arr->as_array()->size(), 2u);
  EXPECT_EQ((*arr->as_array())[0].as_integer(), 1);
  ASSERT_NE((*arr->as_array())[1].as_object(), nullptr);
  EXPECT_EQ((*arr->as_array())[1].as_object()->at(0).second.kind(), Value::Kind::Null);
  EXPECT_EQ(m->get(r, "big")->kind(), Value::Kind::BigInt);
  // The eight bytes after 7a are -5 in two's complement, high byte first. The kind has to stay
  // BigInt, or writing it back would choose another type byte.
  EXPECT_EQ(m->get(r, "big")->as_integer(), -5);
  EXPECT_EQ(m->get(r, "u")->kind(), Value::Kind::Undefined);
  EXPECT_EQ(r.encode_state_as_update_v1(), u);
}

// Legacy JSON content (which old Yjs wrote) under a key is the key's value,
// JSON.parse of its last element, as Yjs shows it; its bytes, which are
// already as Yjs writes them, are written back as they came.
TEST(Document, LegacyJsonUnderAKeyIsItsValue) {
  struct Case {
    std::vector<std::string> texts;  // the content's elements
    Value shown;
  };
  const std::vector<Case> cases = {
      {{R"({"b":1,"a":[true,null]})"},
       Value::object({{"b", Value::integer(1)}, {"a", Value::array({Value::boolean(true), Value::null()})}})},
      {{R"("x")"}, Value::text("x")},
      {{"1.5"}, Value::number(1.5)},
      {{"2", R"("last")"}, Value::text("last")},
      {{"undefined"}, Value::undefined()},
      {{"\"\xf0\x9f\x98\x80\\ud800\""}, Value::text("\xf0\x9f\x98\x80\xef\xbf\xbd")},  // a lone surrogate
  };
  // The length is written as a single byte, which is a valid varint for strings shorter than 128
  // bytes. A longer case would need a real varint here.
  auto text = [](Bytes& out, const std::string& s) {
    out.push_back(static_cast<std::uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  };
  // One client block: six structs of client 5, starting at clock 0. The count also has to stay
  // below 128 to fit its byte.
  Bytes u{1, static_cast<std::uint8_t>(cases.size()), 5, 0};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    u.insert(u.end(), {0x22, 1});  // JSON content with a key; the parent by name
    text(u, "m");
    text(u, "j" + std::to_string(i));
    u.push_back(static_cast<std::uint8_t>(cases[i].texts.size()));
    for (const auto& t : cases[i].texts) text(u, t);
  }
  // An empty delete set closes the update.
  u.push_back(0);
  Doc doc(1);
  ASSERT_TRUE(doc.apply_update_v1(u));
  auto m = doc.get_or_create_map("m");
  {
    auto r = doc.read();
    EXPECT_EQ(m.length(r), cases.size());
    EXPECT_EQ(m.keys(r).size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string key = "j" + std::to_string(i);
      const Value* v = m.get(r, key);
      ASSERT_NE(v, nullptr) << key;
      EXPECT_TRUE(*v == cases[i].shown) << key;
      EXPECT_TRUE(m.contains(r, key)) << key;
    }
    // Reading the values must not turn the stored JSON into another content type, so this comes
    // after the lookups.
    EXPECT_EQ(r.encode_state_as_update_v1(), u);
  }
  // From here on the old content must act like a normal entry: it can be removed or replaced, and
  // the open write transaction sees its own changes.
  auto t = doc.write();
  EXPECT_EQ(m.remove(t, "j0"), true) << "a live value was removed";
  ASSERT_TRUE(m.insert(t, "j1", Value::integer(7)));
  EXPECT_EQ(m.get(t, "j1")->as_integer(), 7);
  EXPECT_FALSE(m.contains(t, "j0"));
}

// Enough items that the store's later chunks are mapped memory of their
// own: items on both sides of each chunk's edge keep their values, and the
// state reads back the same elsewhere.
TEST(Document, LargeDocumentsKeepEveryItem) {
  constexpr int kValues = 70000;
  Doc doc(5);
  auto m = doc.get_or_create_map("m");
  // Seventy transactions of a thousand inserts each. kValues has to stay a multiple of 1000, or
  // the last keys would not be written.
  for (int t = 0; t < kValues / 1000; ++t) {
    auto w = doc.write();
    for (int i = t * 1000; i < (t + 1) * 1000; ++i)
      m.insert(w, "k" + std::to_string(i),
               Value::bytes({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)}));
  }
  {
    auto w = doc.write();
    // Replacing a value adds an item and deletes an old one, so the large state also carries a
    // delete, while the number of keys stays at 70000.
    m.insert(w, "k0", Value::integer(-1));
  }
  Bytes u = whole_state(doc);
  Doc other(6);
  ASSERT_TRUE(other.apply_update_v1(u).has_value());
  auto r = other.read();
  auto om = r.find_map("m");
  ASSERT_TRUE(om);
  EXPECT_EQ(om->length(r), static_cast<std::size_t>(kValues));
  EXPECT_EQ(om->get(r, "k0")->as_integer(), -1);
  // Neighbours on either side of a chunk's edge, then the last key. The stored bytes are the low
  // 16 bits of the index, low byte first: 512 gives 0 and 2, and 69999 gives 0x6f and 0x11.
  for (int i : {511, 512, 32255, 32256, 65023, 65024, kValues - 1}) {
    const Value* v = om->get(r, "k" + std::to_string(i));
    ASSERT_TRUE(v && v->as_bytes()) << i;
    EXPECT_EQ(*v->as_bytes(), (Bytes{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)})) << i;
  }
  EXPECT_EQ(r.encode_state_as_update_v1(), u);
}

TEST(Document, StateVectors) {
  StateVector sv;
  sv.set(1, 5);
  sv.set(300, 2);
  Bytes b = sv.encode_v1();
  // Two entries: client 300 as the varint 0xac 0x02 with clock 2, then client 1 with clock 5.
  EXPECT_EQ(b, (Bytes{2, 0xac, 0x02, 2, 1, 5})) << "highest client first";
  auto back = StateVector::decode_v1(b);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, sv);
  // In turn: no count at all, two entries announced but one given, a count far beyond the bytes
  // that follow, and a client id cut off in the middle of its varint.
  for (const Bytes& bad : {Bytes{}, Bytes{2, 1, 5}, Bytes{0xff, 0xff, 0xff, 0x0f}, Bytes{1, 0x80}})
    EXPECT_FALSE(StateVector::decode_v1(bad).has_value());

  Doc doc(3);
  auto m = doc.get_or_create_map("m");
  {
    auto t = doc.write();
    m.insert(t, "k", Value::integer(1));
    m.insert(t, "k", Value::integer(2));
  }
  // Both inserts use the same key, yet each takes a clock, so the next free clock is 2.
  EXPECT_EQ(doc.read().state_vector().get(3), 2u);
  EXPECT_EQ(doc.read().encode_state_vector_v1(), (Bytes{1, 3, 2}));
}

TEST(Document, MalformedUpdatesAreRefusedAndChangeNothing) {
  const Bytes good = sample_update();
  // error_part is a piece of the expected message. It shows that a case fails for its own reason
  // and not for an earlier one, so rewording an error means changing it here too.
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error_part;
  };
  // The leading bytes are the number of clients, then the structs in the block, the client and its
  // first clock. In the own-future case, client 5 at clock 0 names clock 3 of client 5 as its
  // origin. The truncated delete set announces three ranges for client 5 and ends after one more
  // byte.
  const std::vector<Case> cases = {
      {"empty", {}, "malformed"},
      {"huge client count", {0xff, 0xff, 0xff, 0xff, 0x0f}, "length exceeds"},
      {"huge struct count", {1, 0xff, 0xff, 0xff, 0x7f, 1, 0}, "length exceeds"},
      {"varint beyond 2^53", {1, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}, "out of range"},
      {"unknown content", {1, 1, 5, 0, 0x2b, 1, 1, 'm', 1, 'k', 0}, "unknown content"},
      {"unknown shared type", {1, 1, 5, 0, 0x27, 1, 1, 'm', 1, 'k', 7, 0}, "unknown shared type"},
      {"invalid JSON", {1, 1, 5, 0, 0x05, 1, 1, 't', 2, '{', 'x', 0}, "not valid JSON"},
      {"origin in own future", {1, 1, 5, 0, 0x88, 5, 3, 1, 0x7d, 1, 0}, "later item"},
      {"zero-length gc", {1, 1, 5, 0, 0, 0, 0}, "length 0"},
      {"any array too long", {1, 1, 5, 0, 0x28, 1, 1, 'm', 1, 'k', 0xff, 0x7f, 0x7d}, "length exceeds"},
      {"unknown value type", {1, 1, 5, 0, 0x28, 1, 1, 'm', 1, 'k', 1, 0x10, 0}, "unknown value"},
      // Ill-formed UTF-8: a lone continuation byte, an encoded surrogate, an
      // overlong form, in a map name, a key, a text value, an object key
      // and a peer's text.
      {"map name", {1, 1, 5, 0, 0x28, 1, 1, 0x80, 1, 'k', 1, 0x7e, 0}, "UTF-8"},
      {"key", {1, 1, 5, 0, 0x28, 1, 1, 'm', 3, 0xed, 0xa0, 0x80, 1, 0x7e, 0}, "UTF-8"},
      {"text value", {1, 1, 5, 0, 0x28, 1, 1, 'm', 1, 'k', 1, 0x77, 2, 0xc0, 0xaf, 0}, "UTF-8"},
      {"object key", {1, 1, 5, 0, 0x28, 1, 1, 'm', 1, 'k', 1, 0x76, 1, 1, 0xff, 0x7e, 0}, "UTF-8"},
      {"peer text", {1, 1, 5, 0, 0x04, 1, 1, 't', 1, 0xfe, 0}, "UTF-8"},
      {"delete set truncated", {0, 1, 5, 3, 0}, "malformed"},
      {"deleted range beyond 2^53",
       {0, 1, 5, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x0f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x0f},
       "out of range"},
  };
  Doc doc(1);
  // The document starts with real content, so that a half-applied update would have something to
  // disturb.
  ASSERT_TRUE(doc.apply_update_v1(good).has_value());
  const Bytes before = whole_state(doc);
  for (const auto& c : cases) {
    auto r = doc.apply_update_v1(c.bytes);
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_NE(r.error().find(c.error_part), std::string::npos) << c.name << ": " << r.error();
    // Compared after each case, so that a change is blamed on the update that made it.
    EXPECT_EQ(whole_state(doc), before) << c.name;
  }
  // Every strict prefix of a real update is refused.
  Doc fresh(2);
  // Runs from the empty input to one byte short of the whole. The same document takes all the
  // prefixes, so the check after the loop shows that none left a part behind.
  for (std::size_t n = 0; n < good.size(); ++n) {
    auto r = fresh.apply_update_v1(std::span(good.data(), n));
    EXPECT_FALSE(r.has_value()) << "prefix of " << n << " bytes";
  }
  EXPECT_EQ(whole_state(fresh), (Bytes{0, 0}));
}

// An update that gives client 1 twice, [0, 10) and then [109, 110) whose
// parent is its clock 33: what a diff of it keeps of the client goes in one
// block, the gap a skip, so that the second struct keeps its clock and the
// diff loads.
TEST(Document, DiffOfAnUpdateThatGivesAClientTwiceLoads) {
  // The first block is one struct of length 10 at clock 0; the second is one struct of length 1 at
  // clock 109. The final zero is the empty delete set.
  const Bytes update{2, 1, 1, 0, 0x01, 0, 0, 4, 10, 1, 1, 109, 0x01, 0, 1, 33, 1, 0};
  Doc doc(7);
  ASSERT_TRUE(doc.apply_update_v1(update));
  StateVector since;
  // Knowing clocks 0 to 2 cuts into the first struct.
  since.set(1, 3);
  auto diff = diff_update_v1(update, since);
  ASSERT_TRUE(diff);
  // One block of three structs for client 1 from clock 3. The cut struct keeps 7 of its 10 clocks
  // and gains clock 2 as its origin, the skip covers 109 - 10 = 99 clocks, and the last struct is
  // unchanged.
  EXPECT_EQ(*diff, (Bytes{1, 3, 1, 3, 0x81, 1, 2, 7, 10, 99, 0x01, 0, 1, 33, 1, 0}));
  Doc other(8);
  EXPECT_TRUE(other.apply_update_v1(*diff));
}

TEST(Document, TransactionsExcludeEachOther) {
  Doc doc(4);
  {
    auto r1 = doc.read();
    auto r2 = doc.try_read();
    EXPECT_TRUE(r2.has_value()) << "readers share";
    // Even on the same thread, open readers keep a writer out.
    EXPECT_FALSE(doc.try_write().has_value());
  }
  {
    auto w = doc.write("document_crop_guard");
    EXPECT_EQ(w.origin(), "document_crop_guard");
    EXPECT_FALSE(doc.try_read().has_value());
    EXPECT_FALSE(doc.try_write().has_value());
  }
  // Both scopes have closed, so no lock is left over from the transactions above.
  EXPECT_TRUE(doc.try_write().has_value());
}

TEST(DocumentDeathTest, OverlappingWriteStopsTheProgram) {
  // In this style the child process runs the test program afresh instead of going on from a bare
  // fork, which suits programs that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Doc doc(6);
  EXPECT_DEATH(
      {
        auto r = doc.read();
        auto w = doc.write();
      },
      "transaction of the same document");
}

TEST(Document, ObserversGetEachChangingTransaction) {
  Doc doc(8);
  auto m = doc.get_or_create_map("m");
  std::vector<std::pair<Bytes, std::optional<std::string>>> seen;
  // The bytes are copied into seen because a span does not own what it points to.
  auto id = doc.observe_updates([&](std::span<const std::uint8_t> u, const std::optional<std::string>& origin) {
    seen.emplace_back(Bytes(u.begin(), u.end()), origin);
  });
  { auto t = doc.write(); }
  {
    auto t = doc.write("guard");
    m.insert(t, "k", Value::integer(1));
  }
  {
    auto t = doc.write();
    m.remove(t, "k");
  }
  ASSERT_EQ(seen.size(), 2u) << "a transaction without changes sends nothing";
  EXPECT_EQ(seen[0].second, "guard");
  // No structs, then a delete set of one client, 8, with one range that starts at clock 0 and has
  // length 1.
  EXPECT_EQ(seen[1].first, (Bytes{0, 1, 8, 1, 0, 1})) << "a delete-only update";
  Doc peer(9);
  // Replaying the observed updates in order is enough to rebuild the document, so none of its
  // changes may go unreported.
  for (const auto& [u, origin] : seen) ASSERT_TRUE(peer.apply_update_v1(u).has_value());
  EXPECT_EQ(whole_state(peer), whole_state(doc));
  doc.unobserve_updates(id);
  {
    auto t = doc.write();
    m.insert(t, "j", Value::integer(2));
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Document, PendingStructsWaitForTheirDependencies) {
  Doc a(10), b(11);
  auto m = a.get_or_create_map("m");
  {
    auto t = a.write();
    m.insert(t, "k", Value::integer(1));
  }
  Bytes first = whole_state(a);
  StateVector sv = a.read().state_vector();
  {
    auto t = a.write();
    m.insert(t, "k", Value::integer(2));
  }
  // Encoded against the state after the first insert, so it holds just the second one, which
  // builds on an item that b has not seen.
  Bytes second = a.read().encode_state_as_update_v1(sv);
  // Waiting is not an error: the update is accepted although none of it can be applied yet.
  ASSERT_TRUE(b.apply_update_v1(second).has_value());
  EXPECT_TRUE(b.read().state_vector().empty()) << "nothing integrated yet";
  ASSERT_TRUE(b.apply_update_v1(first).has_value());
  auto r = b.read();
  // The value is 2 without sending the second update again, so b kept it and applied it once the
  // first arrived.
  EXPECT_EQ(r.find_map("m")->get(r, "k")->as_integer(), 2);
}

TEST(Document, UndoManagerRecordsOnlyOriginlessLocalChanges) {
  auto doc = std::make_shared<Doc>(12);
  auto m = doc->get_or_create_map("strokes_map");
  auto other = doc->get_or_create_map("score_map_map");
  std::int64_t now = 5000;
  UndoOptions options;
  // Time moves just when the test changes now, so the outcome does not depend on how fast it runs.
  options.clock = [&] { return now; };
  UndoManager um(doc, m, options);
  EXPECT_FALSE(um.undo()) << "empty history";
  {
    auto t = doc->write();
    m.insert(t, "s", Value::bytes({1}));
    other.insert(t, "map", Value::text("{}"));
  }
  now += 1000;
  {
    // The named origin keeps this insert out of the undo history.
    auto t = doc->write("document_crop_guard");
    m.insert(t, "guard", Value::bytes({2}));
  }
  EXPECT_TRUE(um.can_undo());
  // One undo takes back s alone. The entry guard has an origin, and the other map is outside the
  // manager's scope, although it was changed in the same transaction as s.
  EXPECT_TRUE(um.undo());
  auto r = doc->read();
  EXPECT_FALSE(m.contains(r, "s"));
  EXPECT_TRUE(m.contains(r, "guard"));
  EXPECT_TRUE(other.contains(r, "map")) << "out of scope";
  // Released before the next undo, which may need to write: a write transaction cannot overlap
  // this read.
  r.release();
  EXPECT_TRUE(um.can_redo());
  // The history is used up, which also shows that the guard insert was not recorded.
  EXPECT_FALSE(um.undo());
}

}  // namespace

namespace {

TEST(Document, LocalWritesOfInvalidUtf8AreRefused) {
  const std::string bad = "\xed\xa0\x80";  // an encoded surrogate
  Doc doc(13);
  auto m = doc.get_or_create_map("m");
  // Getting a map under an ill-formed name is allowed; the refusal comes when something is changed
  // through it.
  auto badly_named = doc.get_or_create_map("m" + bad);
  struct Case {
    const char* name;
    MapRef map;
    std::string key;
    Value value;
  };
  const std::vector<Case> cases = {
      {"key", m, "k" + bad, Value::integer(1)},
      {"text", m, "k", Value::text("a\xff")},
      {"text in an array", m, "k", Value::array({Value::integer(1), Value::text(bad)})},
      {"object key", m, "k", Value::object({{bad, Value::null()}})},
      {"map name", badly_named, "k", Value::integer(1)},
  };
  const Bytes before = whole_state(doc);
  for (const auto& c : cases) {
    // The transaction ends with each round, and with nothing changed it has nothing to commit.
    auto t = doc.write();
    auto r = c.map.insert(t, c.key, c.value);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find("UTF-8"), std::string::npos) << c.name << ": " << r.error();
  }
  EXPECT_EQ(whole_state(doc), before);
  auto t = doc.write();
  EXPECT_FALSE(badly_named.remove(t, "k"));
  // Well-formed sequences of two and four bytes pass, so the check does not simply refuse what is
  // not ASCII.
  EXPECT_TRUE(m.insert(t, "k\xc3\xa9", Value::text("\xf0\x9f\x8e\xb5")));
}

TEST(Document, DeepNestingIsAcceptedAndWrittenBack) {
  // One value nested 100,000 arrays deep, as a peer may store it: far more
  // than any recursion would survive.
  constexpr int kDepth = 100000;
  // One struct of client 5 at clock 0, under key k of the map m, holding one value.
  Bytes u{1, 1, 5, 0, 0x28, 1, 1, 'm', 1, 'k', 1};
  // 0x75 opens an array and 1 is its length, so each round adds one level. The null and the empty
  // delete set follow.
  for (int i = 0; i < kDepth; ++i) u.insert(u.end(), {0x75, 1});
  u.insert(u.end(), {0x7e, 0});
  {
    // The scope frees the decoded value before the locally built one is tested.
    Doc doc(1);
    ASSERT_TRUE(doc.apply_update_v1(u).has_value());
    EXPECT_EQ(whole_state(doc), u);
    auto r = doc.read();
    const Value* v = r.find_map("m")->get(r, "k");
    int depth = 0;
    // Follows the single element of each array down to the null, counting levels.
    while (v->as_array() != nullptr) {
      v = &v->as_array()->front();
      ++depth;
    }
    EXPECT_EQ(depth, kDepth);
  }
  // The same value built and stored locally compares, writes and frees
  // without recursion too.
  Value deep = Value::null(), same = Value::null();
  // Built from the inside out. The two values share no container, so the comparison below has to
  // go through all the levels instead of stopping at equal pointers.
  for (int i = 0; i < kDepth; ++i) {
    deep = Value::array({std::move(deep)});
    same = Value::array({std::move(same)});
  }
  EXPECT_TRUE(deep == same);
  // The client id matches the one in u, which lets the stored value be compared with the handmade
  // bytes.
  Doc doc(5);
  auto m = doc.get_or_create_map("m");
  {
    auto t = doc.write();
    ASSERT_TRUE(m.insert(t, "k", std::move(deep)));
  }
  EXPECT_EQ(whole_state(doc), u);
}

TEST(Document, CommitAnswersItsUpdateAndChangedKeys) {
  auto doc = std::make_shared<Doc>(20);
  auto strokes = doc->get_or_create_map("strokes_map");
  auto texts = doc->get_or_create_map("texts_map");
  std::vector<CommittedUpdate> seen;
  doc->observe_commits([&](const CommittedUpdate& c) { seen.push_back(c); });
  UndoManager um(doc, strokes);
  std::optional<CommittedUpdate> first;
  {
    auto t = doc->write("local");
    strokes.insert(t, "s-2", Value::bytes({2}));
    texts.insert(t, "t-1", Value::text("a"));
    strokes.insert(t, "s-1", Value::bytes({1}));
    strokes.insert(t, "s-2", Value::bytes({3}));
    // commit hands back what the observers receive. A second call has nothing to give, and the
    // destructor does not commit again.
    first = t.commit();
    EXPECT_FALSE(t.commit()) << "committed once";
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(first->origin, "local");
  EXPECT_EQ(first->sequence, 1u);
  EXPECT_EQ(first->undo_manager, nullptr);
  ASSERT_EQ(first->changes.size(), 2u);
  EXPECT_EQ(first->changes[0].map, "strokes_map");
  // Keys are listed in the order they were first touched, and s-2 appears once although it was
  // written twice. The maps follow the same order.
  EXPECT_EQ(first->changes[0].keys, (std::vector<std::string>{"s-2", "s-1"}));
  EXPECT_EQ(first->changes[1].map, "texts_map");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].update, first->update);
  {
    auto t = doc->write();
    // An empty commit reaches no observer and uses up no sequence number.
    EXPECT_FALSE(t.commit()) << "nothing changed";
  }
  // A peer's remote change reports the keys it touched.
  Doc peer(21);
  // Applied before the observer is added, so remote holds just the later removal.
  ASSERT_TRUE(peer.apply_update_v1(first->update));
  std::vector<CommittedUpdate> remote;
  peer.observe_commits([&](const CommittedUpdate& c) { remote.push_back(c); });
  {
    auto t = doc->write();
    strokes.remove(t, "s-1");
  }
  ASSERT_TRUE(peer.apply_update_v1(seen.back().update, "room"));
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(remote[0].origin, "room");
  ASSERT_EQ(remote[0].changes.size(), 1u);
  EXPECT_EQ(remote[0].changes[0].keys, (std::vector<std::string>{"s-1"}));
  // The undo manager's transactions say whose they are.
  um.stop_capturing();
  {
    auto t = doc->write();
    // The transaction has no origin, so the undo manager records it. Capturing was stopped just
    // before, which keeps it apart from the earlier removal of s-1, and the undo therefore touches
    // s-3 alone.
    strokes.insert(t, "s-3", Value::bytes({3}));
  }
  ASSERT_TRUE(um.undo());
  EXPECT_EQ(seen.back().origin, "undo_manager");
  EXPECT_EQ(seen.back().undo_manager, &um);
  // The first commit, the removal of s-1, the insert of s-3 and the undo make four.
  EXPECT_EQ(seen.back().sequence, 4u);
  EXPECT_EQ(seen.back().changes.at(0).keys, (std::vector<std::string>{"s-3"}));
}

TEST(Document, PendingStateNamesWhatItWaitsFor) {
  Doc a(30), b(31);
  auto m = a.get_or_create_map("m");
  {
    auto t = a.write();
    // The two inserts take clocks 0 and 1, and the second write to k below takes clock 2.
    m.insert(t, "k", Value::integer(1));
    m.insert(t, "j", Value::integer(1));
  }
  Bytes first = whole_state(a);
  StateVector sv = a.read().state_vector();
  {
    auto t = a.write();
    m.insert(t, "k", Value::integer(2));
  }
  Bytes insert = a.read().encode_state_as_update_v1(sv);
  {
    auto t = a.write();
    m.remove(t, "j");
  }
  // Measured against the current state of a, so no struct is new and just the delete set remains.
  Bytes removal = a.read().encode_state_as_update_v1(a.read().state_vector());  // deletes only
  EXPECT_FALSE(b.read().pending());
  // Both updates come before the items they refer to, so one leaves deletes waiting and the other
  // a struct.
  ASSERT_TRUE(b.apply_update_v1(removal));
  ASSERT_TRUE(b.apply_update_v1(insert));
  auto p = b.read().pending();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->structs);
  EXPECT_TRUE(p->deletes);
  // The number is the last clock still needed, not a count: with clock 1 present, clock 0 is too.
  EXPECT_EQ(p->waits_for.get(30), 1u) << "the struct at clock 2 waits for clocks 0 and 1";
  ASSERT_TRUE(b.apply_update_v1(first));
  EXPECT_FALSE(b.read().pending());
  // The first update brings clocks 0 and 1, which settles the waiting struct and the waiting
  // deletes together.
  EXPECT_EQ(whole_state(b), whole_state(a));
}

TEST(Document, ObserversMayFailAndMayBeChangedFromWithin) {
  Doc doc(40);
  auto m = doc.get_or_create_map("m");
  int later_calls = 0;
  std::uint64_t self = 0;
  // Registered first, so that its exception comes before the other observers have run.
  doc.observe_commits([](const CommittedUpdate&) { throw std::runtime_error("broken observer"); });
  // The id is known just after registering, so the observer reads self by reference when it is
  // called. Removing itself must not upset the round of calls in progress.
  self = doc.observe_commits([&](const CommittedUpdate&) { doc.unobserve(self); });
  {
    auto t = doc.write();
    m.insert(t, "k", Value::integer(1));
    // Registering inside a write transaction on the same thread works.
    doc.observe_commits([&](const CommittedUpdate&) { ++later_calls; });
  }  // the destructor commits: the failure is caught, the others still run
  {
    // Registering has to work while a read transaction is open as well.
    auto r = doc.read();
    doc.observe_updates([&](auto, const auto&) { ++later_calls; });
  }
  {
    auto t = doc.write();
    m.insert(t, "k", Value::integer(2));
  }
  // The commit observer hears both commits, including the one of the transaction it was registered
  // in. The update observer hears the second alone, which makes three.
  EXPECT_EQ(later_calls, 3);
}

TEST(Document, JsonOfPeersIsWrittenAsJavaScriptWritesIt) {
  // In the first case, the keys 0 and 1 move to the front in numeric order, as JavaScript does for
  // array indexes. 4294967295 is one too large for an index and keeps its place. The repeated b
  // keeps its first position with its last value. -0 is written as 0, and 1e400 overflows to
  // infinity, which JSON shows as null.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"( { "b" : 1 , "a" : [ 1.50, 2e3, -0, 1e21, 1e-7, 123456789012345678901234, 0.000001, 5e-324, 1.7976931348623157e308, 1e400 ] , "1": true, "0": null, "4294967295": 2, "b": "x\u0041\ud83d\ude00\ud800\n\u001f\/é" } )",
       "{\"0\":null,\"1\":true,\"b\":\"xA\xf0\x9f\x98\x80\\ud800\\n\\u001f/"
       "é\",\"a\":[1.5,2000,0,1e+21,1e-7,1.2345678901234569e+23,0.000001,5e-324,1.7976931348623157e+308,null],"
       "\"4294967295\":2}"},
      {R"("\u00e9")", "\"é\""},
      {"[[],{\"a\":{}}]", "[[],{\"a\":{}}]"},
      {"-12.5e-3", "-0.0125"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(tolvarine::crdt::detail::normalize_json(in), out) << in;
  // Each breaks one rule of the JSON grammar, such as a leading zero, a comma with nothing after
  // it, text after the value or a raw control character in a string.
  for (const char* bad : {"", "{", "[1,]", "01", "1.", "\"\\x\"", "{\"a\" 1}", "tru", "[1] 2", "\"\x01\""})
    EXPECT_FALSE(tolvarine::crdt::detail::normalize_json(bad)) << bad;
}

}  // namespace
