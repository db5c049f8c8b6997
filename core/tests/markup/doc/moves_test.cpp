// Stamp moves with the page carry, in every quarter turn; ruler overrides.

#include <gtest/gtest.h>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

TEST(MarkupDocMoves, PageCarry) {
  struct Case {
    float y;
    std::uint16_t page, count;
    float dy;
    float want_y;
    std::uint16_t want_page;
  } cases[] = {
      {0.5f, 0, 3, 1.2f, 0.65f, 1},  {0.5f, 2, 3, 1.2f, 1.7f, 2},     {0.2f, 2, 3, -0.5f, 0.75f, 1},
      {0.5f, 0, 3, 0.54f, 1.04f, 0}, {0.5f, 1, 3, -0.54f, -0.04f, 1}, {0.5f, 0, 3, 3.15f, 1.55f, 2},
      {0.5f, 0, 0, 1.2f, 1.7f, 0},   {0.5f, 3, 9, -3.15f, 0.5f, 0},
  };
  for (const auto& c : cases) {
    float y = c.y + c.dy;
    std::uint16_t page = c.page;
    carry_across_pages(y, page, c.count);
    EXPECT_NEAR(y, c.want_y, 1e-5f) << c.y << " " << c.dy;
    EXPECT_EQ(page, c.want_page);
  }
}

TEST(MarkupDocMoves, MoveInEveryQuarterTurn) {
  // A drag down the screen by 0.1, in stored terms, per quarter turn.
  struct Case {
    std::uint8_t turns;
    Point stored_after;
  } cases[] = {{0, {0.2f, 0.4f}}, {1, {0.3f, 0.3f}}, {2, {0.2f, 0.2f}}, {3, {0.1f, 0.3f}}};
  for (const auto& c : cases) {
    crdt::Doc doc;
    PianoStampData stamp;
    stamp.id = "piano-1";
    stamp.pos = {0.2f, 0.3f};
    auto map = doc.get_or_create_map(maps::piano_stamps);
    RecordMap<PianoStampData> state{{stamp.id, stamp}};
    {
      auto txn = doc.write();
      map.insert(txn, stamp.id, crdt::Value::bytes(to_record_bytes(stamp)));
      txn.commit();
    }
    // Opened after the stamp is stored and alive until the end of the loop body, so the moves and
    // the read back both run under this turn and the next case starts without it.
    ViewRotationScope scope(c.turns);
    {
      auto txn = doc.write();
      // With one turn the drag (0, 0.1) is stored as (0.1, 0): x goes from 0.2 to 0.3 and y stays
      // at 0.3.
      move_piano_stamp_in_doc(txn, state, "piano-1", 0, 0.1f, 5);
      move_piano_stamp_in_doc(txn, state, "absent", 0, 0.1f, 5);
      txn.commit();
    }
    auto txn = doc.read();
    auto stored = decode_lenient<PianoStampData>(*map.get(txn, "piano-1")->as_bytes());
    EXPECT_NEAR(stored->pos.x, c.stored_after.x, 1e-6f) << int(c.turns);
    EXPECT_NEAR(stored->pos.y, c.stored_after.y, 1e-6f) << int(c.turns);
    // Compared exactly, not nearly: the state and the document must hold the same record after a
    // move.
    EXPECT_EQ(state.at("piano-1"), *stored);
    EXPECT_EQ(state.size(), 1u);
  }
  crdt::Doc doc;
  RecordMap<ViolinStampData> none;
  auto txn = doc.write();
  move_violin_stamp_in_doc(txn, none, "v", 0.1f, 0.1f, 2);
  // find_map looks without creating, so this shows that moving a missing stamp leaves no empty
  // root map behind.
  EXPECT_FALSE(txn.find_map(maps::violin_stamps));
  txn.commit();
}

TEST(MarkupDocMoves, RulerOverridesGoWithTheRuler) {
  crdt::Doc doc;
  SidecarState state;
  MetricRulerData ruler;
  ruler.id = "ruler-1";
  state.metric_rulers[ruler.id] = ruler;
  state.metric_ruler_beams[ruler.id] = BeamOverrides{{{3, true}}, {}};
  write_markup_doc(state, doc);
  EXPECT_EQ(read_beam_overrides(doc.read(), "ruler-1"), state.metric_ruler_beams.at("ruler-1"));
  EXPECT_EQ(read_custom_rhythm(doc.read(), "ruler-1"), std::nullopt);
  auto txn = doc.write();
  // The end handle stands for the whole ruler here, so deleting through it must also take the
  // overrides stored under the ruler's id.
  delete_markup(txn, state, {MarkupVariant::MetricRulerEnd, "ruler-1"});
  txn.commit();
  EXPECT_EQ(read_beam_overrides(doc.read(), "ruler-1"), std::nullopt);
}

}  // namespace
