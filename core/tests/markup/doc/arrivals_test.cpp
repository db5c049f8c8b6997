// Arrival announcements between two documents exchanging updates.

#include <gtest/gtest.h>

#include "tolvarine/core/markup/doc/arrivals.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;

namespace {

// Packs the time as a version 7 UUID does: the upper 32 of its 48 bits in the first group, the
// lower 16 in the second. For 1,700,000,000,000 and n = 1 the result is
// 018bcfe5-6800-7000-8000-000000000001. The number only keeps ids of the same millisecond apart.
std::string uuid7(std::uint64_t millis, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%08llx-%04llx-7000-8000-%012d", static_cast<unsigned long long>(millis >> 16),
                static_cast<unsigned long long>(millis & 0xffff), n);
  return buf;
}

// Texts anchor at their position; a map's label is its name.
const LayerDescriber kLayers{[](std::string_view map) { return std::string(map); },
                             [](std::string_view, std::span<const std::uint8_t> bytes) -> std::optional<ArrivalAnchor> {
                               // A record that does not decode as a text yields no anchor, as
                               // there is no page or position to point at.
                               auto t = decode_lenient<TextData>(bytes);
                               if (!t) return std::nullopt;
                               return ArrivalAnchor{t->page_index, t->pos};
                             }};

// One side of the exchange. Each member needs a client id of its own, because the documents tell
// their changes apart by it.
struct Member {
  crdt::Doc doc;
  MarkupArrivalTracker tracker;
  std::string user;
  explicit Member(crdt::ClientId id, std::string u) : doc(id), user(std::move(u)) {}

  // The author is separate from the member's own name, so a member can write a record in someone
  // else's name. Page 2 and position (0.25, 0.5) are fixed here and come back in the expected
  // flash.
  std::string add_text(std::uint64_t created, int n, const std::string& author,
                       std::string_view map = markup_maps::texts) {
    const std::string id = "text-" + uuid7(created, n);
    TextData t{id, author, 2, {0.25f, 0.5f}, "ff", {}, 1};
    auto m = doc.get_or_create_map(map);
    auto txn = doc.write();
    m.insert(txn, id, crdt::Value::bytes(to_record_bytes(t)));
    txn.commit();
    return id;
  }
  // The display name and the user name differ on purpose: authorship is compared with the plain
  // name, while the flash carries the displayed one.
  std::vector<MarkupArrivalFlash> publish(std::uint64_t now, const std::vector<std::string>& excluded = {}) {
    return markup_arrival_messages(tracker, doc, "ROOM", user + " (display)", user, excluded, now, kLayers);
  }
};

// Sends only what the receiver's state vector lacks. Absorbing has to follow the apply, since it
// marks the received entries as known; otherwise a record under the receiver's own name would look
// like a fresh one of its own.
void sync(Member& from, Member& to) {
  auto update = from.doc.read().encode_state_as_update_v1(
      crdt::StateVector::decode_v1(to.doc.read().encode_state_vector_v1()).value());
  ASSERT_TRUE(to.doc.apply_update_v1(update));
  absorb_remote_entries(to.tracker, to.doc, {});
}

TEST(MarkupDocArrivals, TwoMembers) {
  // A fixed time makes the ages below exact to the millisecond.
  const std::uint64_t now = 1'700'000'000'000ull;
  Member ana(1, "ana"), bo(2, "bo");
  ana.add_text(now - 100, 1, "ana");  // there before joining
  // The first publish only primes the tracker, so even a text 100 ms old by the member itself is
  // not announced.
  EXPECT_TRUE(ana.publish(now).empty());
  sync(ana, bo);
  EXPECT_TRUE(bo.publish(now).empty());

  const std::string fresh = ana.add_text(now - 50, 2, "ana");
  ana.add_text(now - 10'001, 3, "ana");  // too old
  ana.add_text(now, 4, "bo");            // someone else's
  const std::string drawing = ana.add_text(now, 5, "ana");
  // Of the four new texts only the first passes. The others are 10,001 ms old, written under
  // another name, or excluded for now.
  auto flashes = ana.publish(now, {drawing});
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_EQ(flashes[0],
            (MarkupArrivalFlash{"ROOM", "ana (display)", 2, {0.25f, 0.5f}, std::string(markup_maps::texts)}));
  EXPECT_TRUE(ana.publish(now).size() == 1u);  // the drawing ended: announced once
  EXPECT_TRUE(ana.publish(now).empty());       // nothing changed

  ana.add_text(now, 6, "ana", markup_maps::room_metadata);  // outside the layer maps
  ana.add_text(now, 7, "ana", markup_maps::mask_states);
  EXPECT_TRUE(ana.publish(now).empty());

  // A private note points nobody at it; a comment for all is announced.
  const std::string note = ana.add_text(now, 10, "ana", markup_maps::comments);
  {
    // The flag is stored under the comment's own id and in a later transaction. It is there before
    // the next publish, which is when it counts.
    auto privates = ana.doc.get_or_create_map(markup_maps::private_comments);
    auto txn = ana.doc.write();
    privates.insert(txn, note, crdt::Value::boolean(true));
    txn.commit();
  }
  EXPECT_TRUE(ana.publish(now).empty());
  ana.add_text(now, 11, "ana", markup_maps::comments);
  EXPECT_EQ(ana.publish(now).size(), 1u);

  // Bo receives Ana's records, even one under Bo's own name, and announces none.
  sync(ana, bo);
  EXPECT_TRUE(bo.publish(now).empty());
  // Exactly 10,000 ms old is still announced, whereas 10,001 above was not, so the limit itself is
  // included.
  bo.add_text(now - 10'000, 8, "bo");
  EXPECT_EQ(bo.publish(now).size(), 1u);
  sync(bo, ana);
  EXPECT_TRUE(ana.publish(now).empty());

  // Leaving resets; joining again primes without announcing.
  EXPECT_TRUE(markup_arrival_messages(ana.tracker, ana.doc, "", "", "ana", {}, now, kLayers).empty());
  // The call with an empty room has cleared the flag. The next publish primes again and takes the
  // text added below as already known, although it is new and Ana's own.
  EXPECT_FALSE(ana.tracker.primed);
  ana.add_text(now, 9, "ana");
  EXPECT_TRUE(ana.publish(now).empty());
  EXPECT_NE(unix_millis_now(), 0u);
  (void)fresh;
}

}  // namespace
