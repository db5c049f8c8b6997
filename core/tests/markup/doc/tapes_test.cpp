// Masking-tape states, flashes and countdowns.

#include <gtest/gtest.h>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

using markup_doc_fixtures::put;

TEST(MarkupDocTapes, ReadNormalises) {
  // Overwriting the first encoded byte with 3 gives a record of normal length that must still read
  // as the default state, just like a value of the wrong kind.
  Bytes bad_variant = to_record_bytes(MaskStateData{});
  bad_variant[0] = 3;
  // A flash length that doesn't fit the state reads as 0 while the state and the sequence number 4
  // survive: 1500 is dropped for Covered and 30000 for Faded, but 30000 stays for Revealed.
  struct Case {
    crdt::Value stored;
    MaskStateData read;
  } cases[] = {
      {crdt::Value::bytes(to_record_bytes(MaskStateData{MaskState::Covered, 4, 1500})), {MaskState::Covered, 4, 0}},
      {crdt::Value::bytes(to_record_bytes(MaskStateData{MaskState::Faded, 4, 30000})), {MaskState::Faded, 4, 0}},
      {crdt::Value::bytes(to_record_bytes(MaskStateData{MaskState::Revealed, 4, 30000})),
       {MaskState::Revealed, 4, 30000}},
      {crdt::Value::bytes(to_record_bytes(MaskStateData{MaskState::Faded, 1, 2000})), {MaskState::Faded, 1, 2000}},
      {crdt::Value::text("covered"), {}},
      {crdt::Value::bytes(bad_variant), {}},
  };
  for (const auto& c : cases) {
    crdt::Doc doc;
    put(doc, maps::mask_states, "m", c.stored);
    EXPECT_EQ(read_mask_state(doc.read(), "m"), c.read);
  }
  // A missing key reads as the default state too, so callers need no separate check for it.
  crdt::Doc empty;
  EXPECT_EQ(read_mask_state(empty.read(), "m"), MaskStateData{});
}

TEST(MarkupDocTapes, FlashOpacityOverTime) {
  MaskFlashTracker t;
  // The flash runs from 1000 to 3000 and the tape then returns over 250 ms: at 3125 it is 125 /
  // 250 = 0.5 opaque. A clock reading before the start, 500, counts as still flashing.
  set_mask_flash_state(t, "m", {MaskState::Covered, 1, 2000}, 1000);
  struct Case {
    std::uint64_t at;
    float opacity;
  } cases[] = {{500, 0}, {1000, 0}, {2999, 0}, {3125, 0.5f}, {3250, 1}, {9000, 1}};
  for (const auto& c : cases) {
    auto o = mask_opacity(MaskState::Covered, active_mask_flash(t, "m", c.at), mask_countdown_running(t, "m", c.at));
    EXPECT_FLOAT_EQ(o.first, c.opacity) << c.at;
  }
  // The pair is elapsed time and flash length. 2125 of 2000 is halfway through the return, and
  // half of a faded tape's 0.25 is 0.125.
  EXPECT_FLOAT_EQ(mask_opacity(MaskState::Faded, std::pair<std::uint64_t, std::uint32_t>{2125, 2000}, {}).first,
                  0.125f);

  // With Revealed the same timer is a countdown: the tape stays opaque until it ends, and the
  // second number is the share of time left, 0.5 at 15000 of 30000.
  set_mask_flash_state(t, "m", {MaskState::Revealed, 2, 30000}, 0);
  auto at = [&](std::uint64_t now) {
    return mask_opacity(MaskState::Revealed, active_mask_flash(t, "m", now), mask_countdown_running(t, "m", now));
  };
  EXPECT_EQ(at(15000), (std::pair{1.0f, 0.5f}));
  EXPECT_EQ(at(30000), (std::pair{0.0f, 0.0f}));
}

TEST(MarkupDocTapes, ObserveAndWriters) {
  MaskFlashTracker t;
  // The first state seen for a tape only sets the baseline, so opening a document doesn't replay
  // an old flash. The step from sequence 7 to 8 is what starts one.
  EXPECT_FALSE(observe_mask_state(t, "m", {MaskState::Covered, 7, 2000}, 0));
  EXPECT_FALSE(active_mask_flash(t, "m", 10));
  EXPECT_TRUE(observe_mask_state(t, "m", {MaskState::Covered, 8, 2000}, 100));
  EXPECT_TRUE(active_mask_flash(t, "m", 100));
  forget_mask_flash(t, "m");
  EXPECT_TRUE(t.seen.empty() && t.timers.empty());

  crdt::Doc doc;
  MaskingTapeData tape;
  tape.id = "masks-1";
  tape.flash_ms = 2000;
  // Only this record is stored. The later changes to flash_ms stay in the local tape, which
  // tap_mask is given directly.
  put(doc, maps::masks, tape.id, crdt::Value::bytes(to_record_bytes(tape)));
  tap_mask(doc, t, tape, RoomRole::Guest, 0);  // a guest changes nothing
  EXPECT_EQ(read_mask_state(doc.read(), tape.id), (MaskStateData{MaskState::Covered, 0, 0}));
  tape.flash_ms = std::nullopt;
  tap_mask(doc, t, tape, RoomRole::Guest, 0);
  EXPECT_EQ(read_mask_state(doc.read(), tape.id), (MaskStateData{MaskState::Covered, 0, 0}));
  tap_mask(doc, t, tape, RoomRole::NotInRoom, 0);  // alone, a tape without a flash toggles
  EXPECT_EQ(read_mask_state(doc.read(), tape.id).state, MaskState::Faded);
  tap_mask(doc, t, tape, RoomRole::NotInRoom, 0);
  tape.flash_ms = 2000;
  tap_mask(doc, t, tape, RoomRole::Host, 50);  // the host flashes
  EXPECT_EQ(read_mask_state(doc.read(), tape.id), (MaskStateData{MaskState::Covered, 1, 2000}));
  EXPECT_TRUE(active_mask_flash(t, tape.id, 60));
  // A length of 1500 is refused and writes nothing, so the sequence stays at 1.
  EXPECT_FALSE(request_mask_flash(doc, t, tape.id, 1500, RoomRole::Host, 0));
  EXPECT_EQ(read_mask_state(doc.read(), tape.id).flash_seq, 1u);

  // The return value counts the tapes changed. The countdown raises the sequence from 1 to 2,
  // which lets other observers notice it.
  EXPECT_EQ(set_all_masks(doc, t, AllMasks::RevealAfterCountdown, RoomRole::NotInRoom, 0), 1u);
  EXPECT_EQ(read_mask_state(doc.read(), tape.id), (MaskStateData{MaskState::Revealed, 2, 30000}));
  EXPECT_TRUE(mask_countdown_running(t, tape.id, 10));
  EXPECT_EQ(set_all_masks(doc, t, AllMasks::RevealNow, RoomRole::Host, 0), 1u);
  // Repeating a command that is already in effect changes no tape and returns 0.
  EXPECT_EQ(set_all_masks(doc, t, AllMasks::RevealNow, RoomRole::Host, 0), 0u);
  EXPECT_EQ(set_all_masks(doc, t, AllMasks::Cover, RoomRole::Guest, 0), 0u);
  EXPECT_EQ(set_all_masks(doc, t, AllMasks::Cover, RoomRole::Host, 0), 1u);
  EXPECT_EQ(read_mask_state(doc.read(), tape.id), (MaskStateData{MaskState::Covered, 3, 0}));
  EXPECT_LE(monotonic_millis(), monotonic_millis());
}

}  // namespace
