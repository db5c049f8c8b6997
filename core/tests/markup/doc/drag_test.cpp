// Dragging items by kind: clamps, guide parts, the hairpin opening, the page
// carry, missing records, and moves in every quarter turn.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tolvarine/core/markup/doc/drag.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

// Stores `record` (page space) under its id, runs `op` in one write and
// returns what the document then holds; the markup state must hold the same.
template <class T, class Op>
T drag(std::string_view map_name, T record, Op op) {
  crdt::Doc doc;
  // The map has to exist first, since a move does not create a missing one and would change
  // nothing.
  auto map = doc.get_or_create_map(map_name);
  {
    auto txn = doc.write();
    map.insert(txn, record.id, crdt::Value::bytes(to_record_bytes(record)));
    txn.commit();
  }
  // The state starts with the same record as the document, so a move that updates only one of them
  // fails the comparison below.
  RecordMap<T> state{{record.id, record}};
  {
    auto txn = doc.write();
    op(txn, state, record.id);
    txn.commit();
  }
  auto stored = decode_lenient<T>(*map.get(doc.read(), record.id)->as_bytes());
  EXPECT_TRUE(stored);
  EXPECT_EQ(state.at(record.id), *stored);
  return *stored;
}

template <class T>
T with_pos(Point pos, std::uint16_t page = 0) {
  T r;
  r.id = "rec-1";
  r.pos = pos;
  r.page_index = page;
  return r;
}

// Notches are fractions of the way from start to end, not page coordinates, so moving or
// stretching the guide carries them along.
PianoGuideData piano_guide(PianoGuideKind kind, Point start, Point end, std::vector<float> notches = {}) {
  PianoGuideData g;
  g.id = "rec-1";
  g.kind = kind;
  g.start = start;
  g.end = end;
  g.notches = std::move(notches);
  return g;
}

// The default opening of 10 lies inside the allowed 6..32 and equals no limit or fallback, so an
// untouched value can be recognised.
HairpinGuideData hairpin(HairpinKind kind, Point start, Point end, float aperture = 10) {
  HairpinGuideData g;
  g.id = "rec-1";
  g.kind = kind;
  g.start = start;
  g.end = end;
  g.aperture = aperture;
  return g;
}

void near(Point got, Point want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
}

// Each row runs one or more drags on its own document. In the guide moves the first number after
// the id picks the part: 0 is the start, 1 the end and 2 a notch, or 3 the whole hairpin. Piano
// guides take a notch index next, then dx and dy follow.
TEST(MarkupDocDrag, EdgeCases) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void()> check;
  } cases[] = {
      {"keyboard clamps at the right edge",
       [] {
         auto r = drag(maps::piano_keyboards, with_pos<PianoKeyboardData>({0.98f, 0.5f}),
                       [](auto& t, auto& s, auto id) { move_piano_keyboard_in_doc(t, s, id, 0.05f, 0); });
         // 0.98 + 0.05 would be 1.03, so x stops at 1.
         near(r.pos, {1, 0.5f});
       }},
      {"harmonic and fingerboard clamp at the top",
       [] {
         auto h = drag(maps::violin_harmonics, with_pos<ViolinHarmonicData>({0.5f, 0.02f}, 2),
                       [](auto& t, auto& s, auto id) { move_violin_harmonic_in_doc(t, s, id, 0, -0.1f); });
         // 0.02 - 0.1 is below the top, so y stops at 0 and the page stays 2: this kind is clamped
         // and not carried to the page before.
         near(h.pos, {0.5f, 0});
         EXPECT_EQ(h.page_index, 2);
         auto f = drag(maps::violin_fingerboards, with_pos<ViolinFingerboardData>({0.1f, 0.5f}),
                       [](auto& t, auto& s, auto id) { move_violin_fingerboard_in_doc(t, s, id, -0.3f, 0.2f); });
         // Each axis is clamped by itself: x stops at 0 while y takes its full 0.2.
         near(f.pos, {0, 0.7f});
       }},
      {"piano mark x is free",
       [] {
         auto r = drag(maps::piano_marks, with_pos<PianoMarkData>({0.98f, 0.5f}),
                       [](auto& t, auto& s, auto id) { move_piano_mark_in_doc(t, s, id, 0.05f, 0, 3); });
         // Unlike the keyboard above, the mark may leave the page sideways, so 1.03 is kept.
         near(r.pos, {1.03f, 0.5f});
       }},
      {"chord stamp carried to the next page",
       [] {
         auto r = drag(maps::chord_stamps, with_pos<ChordStampData>({0.5f, 1.02f}, 3),
                       [](auto& t, auto& s, auto id) { move_chord_stamp_in_doc(t, s, id, 0.7f, 0.1f, 10); });
         // x is 0.5 + 0.7, clamped to 1. y reaches 1.12, which belongs to the next page; the carry
         // takes off 1.05, leaving 0.07 on page 4.
         near(r.pos, {1, 0.07f});
         EXPECT_EQ(r.page_index, 4);
       }},
      {"chord stamp stays below the last page",
       [] {
         auto r = drag(maps::chord_stamps, with_pos<ChordStampData>({0.5f, 1.02f}, 9),
                       [](auto& t, auto& s, auto id) { move_chord_stamp_in_doc(t, s, id, 0, 0.1f, 10); });
         // Page 9 is the last of 10, so there is nowhere to carry to and y keeps its 1.12
         // unclamped.
         near(r.pos, {0.5f, 1.12f});
         EXPECT_EQ(r.page_index, 9);
       }},
      {"staff bar stays above the first page",
       [] {
         auto r = drag(maps::staff_bars, with_pos<StaffBarData>({0.5f, 0.01f}),
                       [](auto& t, auto& s, auto id) { move_staff_bar_in_doc(t, s, id, 0, -0.2f, 4); });
         // The same holds upward: page 0 has no page before it, so y stays at 0.01 - 0.2 = -0.19.
         near(r.pos, {0.5f, -0.19f});
         EXPECT_EQ(r.page_index, 0);
       }},
      {"no pages, no carry forward",
       [] {
         auto r = drag(maps::piano_marks, with_pos<PianoMarkData>({0.5f, 1.0f}),
                       [](auto& t, auto& s, auto id) { move_piano_mark_in_doc(t, s, id, 0, 0.5f, 0); });
         // With a page count of 0 no next page exists, so 1.5 stays on page 0.
         near(r.pos, {0.5f, 1.5f});
         EXPECT_EQ(r.page_index, 0);
       }},
      {"notch between close neighbours cannot move",
       [] {
         auto g = drag(maps::piano_guides,
                       piano_guide(PianoGuideKind::Substitution, {0, 0.5f}, {1, 0.5f}, {0.3f, 0.34f, 0.38f}),
                       [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 1, 0.2f, 0); });
         // The neighbours are only 0.08 apart, which leaves no room for the spacing between
         // notches, so the notch keeps 0.34 and is not pushed onto or past a neighbour.
         EXPECT_EQ(g.notches, (std::vector<float>{0.3f, 0.34f, 0.38f}));
       }},
      {"lone notch within 0.05..0.95, scaled by the guide width",
       [] {
         auto g = drag(maps::piano_guides,
                       piano_guide(PianoGuideKind::Substitution, {0.2f, 0.5f}, {0.7f, 0.5f}, {0.5f}),
                       [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 0, 0.1f, 0); });
         // The guide is 0.5 wide, so a drag of 0.1 on the page is 0.1 / 0.5 = 0.2 along it, and
         // 0.5 + 0.2 = 0.7.
         EXPECT_NEAR(g.notches[0], 0.7f, 1e-5f);
         g = drag(maps::piano_guides, g,
                  [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 0, 0.9f, 0); });
         EXPECT_NEAR(g.notches[0], 0.95f, 1e-5f);
         g = drag(maps::piano_guides, g,
                  [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 0, -0.9f, 0.3f); });
         // -0.9 / 0.5 is far below the range, so the notch stops at 0.05. The vertical 0.3 is
         // ignored, as the unmoved start shows.
         EXPECT_NEAR(g.notches[0], 0.05f, 1e-5f);
         near(g.start, {0.2f, 0.5f});
       }},
      {"upright guide keeps its notches; a bad notch index changes nothing",
       [] {
         auto g0 = piano_guide(PianoGuideKind::HandDistribution, {0.4f, 0.2f}, {0.4f, 0.6f}, {0.5f});
         auto g = drag(maps::piano_guides, g0,
                       [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 0, 0.5f, 0); });
         // Start and end share the same x, so the width to divide by is 0 and the move is dropped.
         EXPECT_EQ(g, g0);
         // The guide is now 0.4 wide, so only the index, 1 with a single notch, can be the reason
         // that nothing changes.
         g0.end.x = 0.8f;
         g = drag(maps::piano_guides, g0,
                  [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 2, 1, 0.5f, 0); });
         EXPECT_EQ(g, g0);
       }},
      {"pedal line end dragged down stays level",
       [] {
         auto g = drag(maps::piano_guides, piano_guide(PianoGuideKind::PedalLine, {0.2f, 0.5f}, {0.6f, 0.5f}),
                       [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 1, 0, 0.1f, 0.3f); });
         // The end takes the 0.1 sideways but not the 0.3 down: the level of a pedal line comes
         // from its start.
         near(g.end, {0.7f, 0.5f});
         g = drag(maps::piano_guides, g,
                  [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 0, 0, 0, 0.7f); });
         // 0.5 + 0.7 is clamped to 1 for the start, and the end follows to the same height.
         near(g.start, {0.2f, 1});
         near(g.end, {0.7f, 1});
       }},
      {"bow ruler levels, shift does not; any other code moves the whole guide",
       [] {
         ViolinGuideData v;
         v.id = "rec-1";
         v.kind = ViolinGuideKind::BowRuler;
         v.start = {0.2f, 0.5f};
         v.end = {0.6f, 0.5f};
         auto g = drag(maps::violin_guides, v,
                       [](auto& t, auto& s, auto id) { move_violin_guide_part_in_doc(t, s, id, 1, 0, 0.2f); });
         // A bow ruler's end stays at the start's height, so a purely vertical drag of it has no
         // effect. The shift guide below takes the 0.2.
         near(g.end, {0.6f, 0.5f});
         v.kind = ViolinGuideKind::Shift;
         g = drag(maps::violin_guides, v,
                  [](auto& t, auto& s, auto id) { move_violin_guide_part_in_doc(t, s, id, 1, 0, 0.2f); });
         near(g.end, {0.6f, 0.7f});
         g = drag(maps::violin_guides, v,
                  [](auto& t, auto& s, auto id) { move_violin_guide_part_in_doc(t, s, id, 7, -0.5f, 0.1f); });
         // The start can go left by only 0.2 before it reaches 0, so the end also moves by 0.2 and
         // not 0.5. Clamping the ends separately would shorten the guide.
         near(g.start, {0, 0.6f});
         near(g.end, {0.4f, 0.6f});
       }},
      {"whole hairpin stops at the edge; code 2 changes nothing",
       [] {
         auto h0 = hairpin(HairpinKind::Crescendo, {0.9f, 0.5f}, {0.95f, 0.5f});
         auto h = drag(maps::hairpin_guides, h0,
                       [](auto& t, auto& s, auto id) { move_hairpin_guide_part_in_doc(t, s, id, 3, 0.2f, 0); });
         // The end has 0.05 left before the right edge, so both points move by that much and the
         // length stays 0.05.
         near(h.start, {0.95f, 0.5f});
         near(h.end, {1, 0.5f});
         h = drag(maps::hairpin_guides, h0,
                  [](auto& t, auto& s, auto id) { move_hairpin_guide_part_in_doc(t, s, id, 2, 0.2f, 0.1f); });
         EXPECT_EQ(h, h0);
         h = drag(maps::hairpin_guides, h0,
                  [](auto& t, auto& s, auto id) { move_hairpin_guide_part_in_doc(t, s, id, 0, -0.1f, 0.2f); });
         near(h.start, {0.8f, 0.7f});
         near(h.end, {0.95f, 0.5f});
       }},
      {"opening of a zero-length hairpin, limited to 6..32; arrows keep theirs",
       [nan] {
         // The opening is twice the distance in view pixels from the pointer to the hairpin's
         // line. At height 800, 0.01 gives 8 and so 16; 0 is raised to 6, and 0.2 gives 320,
         // limited to 32. A NaN pointer falls back to 12. With zero length the line is taken as
         // level, so the pointer's x of 0.9 adds nothing.
         struct Opening {
           HairpinKind kind;
           float py;
           float want;
         } openings[] = {{HairpinKind::Crescendo, 0.51f, 16},
                         {HairpinKind::Decrescendo, 0.5f, 6},
                         {HairpinKind::Crescendo, 0.3f, 32},
                         {HairpinKind::Crescendo, nan, 12},
                         {HairpinKind::Arrow, 0.51f, 10}};
         for (const auto& o : openings) {
           auto h = drag(
               maps::hairpin_guides, hairpin(o.kind, {0.5f, 0.5f}, {0.5f, 0.5f}),
               [&](auto& t, auto& s, auto id) { set_hairpin_opening_in_doc(t, s, id, 0.9f, o.py, 600, 800); });
           EXPECT_NEAR(h.aperture, o.want, 1e-3f) << o.py;
         }
         // Away from the line through a slanted hairpin, not from its start.
         auto h = drag(maps::hairpin_guides, hairpin(HairpinKind::Crescendo, {0.1f, 0.1f}, {0.2f, 0.2f}),
                       [](auto& t, auto& s, auto id) { set_hairpin_opening_in_doc(t, s, id, 0.5f, 0.5f, 100, 100); });
         // The pointer is on the extended diagonal, so its distance is 0 and the opening is the
         // minimum of 6. Measured from the start it would be about 57 pixels and give 32.
         EXPECT_NEAR(h.aperture, 6, 1e-3f);
       }},
  };
  for (const auto& c : cases) {
    // Names the row in failure messages, since the checks run inside lambdas and helpers shared by
    // many rows.
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(MarkupDocDrag, MissingOrUnreadableChangesNothing) {
  crdt::Doc doc;
  RecordMap<PianoKeyboardData> state{{"other", with_pos<PianoKeyboardData>({0.5f, 0.5f})}};
  const auto before = state;
  {
    auto txn = doc.write();
    move_piano_keyboard_in_doc(txn, state, "rec-1", 0.1f, 0);  // no map
    // The failed move must not leave an empty map behind in the document.
    EXPECT_FALSE(txn.find_map(maps::piano_keyboards));
    txn.commit();
  }
  auto map = doc.get_or_create_map(maps::piano_keyboards);
  {
    auto txn = doc.write();
    map.insert(txn, "text", crdt::Value::text("x"));
    map.insert(txn, "junk", crdt::Value::bytes(Bytes{0xff}));
    txn.commit();
  }
  // These are the three ways to have no record: no such key, a value that is not bytes, and bytes
  // that do not decode.
  for (const char* id : {"rec-1", "text", "junk"}) {
    auto txn = doc.write();
    move_piano_keyboard_in_doc(txn, state, id, 0.1f, 0);
    txn.commit();
  }
  EXPECT_EQ(state, before);
  // as_bytes gives null for a text value, so this shows that the entry was not overwritten with a
  // record.
  EXPECT_EQ(map.get(doc.read(), "text")->as_bytes(), nullptr);
  EXPECT_EQ(*map.get(doc.read(), "junk")->as_bytes(), Bytes{0xff});
  EXPECT_FALSE(record_from_value<PianoKeyboardData>(crdt::Value::text("x")));
  EXPECT_FALSE(record_from_value<ChordStampData>(crdt::Value::bytes(Bytes{0xff})));
}

TEST(MarkupDocDrag, EveryQuarterTurn) {
  // A drag of 0.1 to the right across the screen, in stored terms.
  struct Case {
    // With one turn the screen's x is 1 - y of the stored point, so moving right by 0.1 lowers
    // stored y from 0.3 to 0.2. Two turns lower x, and three raise y.
    std::uint8_t turns;
    Point stored_after;
  } cases[] = {{0, {0.3f, 0.3f}}, {1, {0.2f, 0.2f}}, {2, {0.1f, 0.3f}}, {3, {0.2f, 0.4f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.turns));
    // The turn is not an argument of the moves; they pick it up from this scope, which therefore
    // has to be alive before the drag begins.
    ViewRotationScope scope(c.turns);
    auto k = drag(maps::piano_keyboards, with_pos<PianoKeyboardData>({0.2f, 0.3f}),
                  [](auto& t, auto& s, auto id) { move_piano_keyboard_in_doc(t, s, id, 0.1f, 0); });
    near(k.pos, c.stored_after);
    // Reading a value yields view coordinates and to_stored_bytes turns them back, so the pair
    // must return the stored position. Missing either half would turn the record on each save.
    auto v = record_from_value<PianoKeyboardData>(crdt::Value::bytes(to_record_bytes(k)));
    ASSERT_TRUE(v);
    near(decode_lenient<PianoKeyboardData>(to_stored_bytes(*v))->pos, k.pos);

    // A pedal line laid out level on screen stays level there.
    auto view = piano_guide(PianoGuideKind::PedalLine, {0.2f, 0.3f}, {0.6f, 0.3f});
    // The guide is laid out in view space but drag stores page space, hence the turn back first.
    // On odd turns the stored line is upright, so levelling it in stored coordinates would be
    // wrong.
    auto g = drag(maps::piano_guides, unrotated_record(view),
                  [](auto& t, auto& s, auto id) { move_piano_guide_part_in_doc(t, s, id, 1, 0, 0.1f, 0.2f); });
    auto seen = rotated_record_copy(g);
    near(seen.start, {0.2f, 0.3f});
    near(seen.end, {0.7f, 0.3f});
  }
  ViewRotationScope scope(1);
  auto k = drag(maps::piano_keyboards, with_pos<PianoKeyboardData>({0.5f, 0.5f}),
                [](auto& t, auto& s, auto id) { move_piano_keyboard_in_doc(t, s, id, 0.1f, 0); });
  // On screen (0.5, 0.5) moves to (0.6, 0.5); turned back, stored y is 1 - 0.6 = 0.4 and x is
  // unchanged.
  near(k.pos, {0.5f, 0.4f});
}

}  // namespace
