// Piano stamp boxes, toggles and violin guide hits.

#include <gtest/gtest.h>

#include <limits>

#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"

using namespace tolvarine::core;
using S = PianoStampSymbol;

namespace {

// The extents are fractions of the stamp's size, measured from its centre. At size 10, 0.1 by
// 0.278 reaches 1 across and 2.78 down.
TEST(MarkupDocHits, PianoBoxes) {
  // Finger3 appears with and without a hand and the editorial flag. Those extras enlarge the box
  // from 0.168 by 0.293 to 0.658 by 0.39.
  struct Case {
    S symbol;
    PianoHand hand;
    bool editorial;
    float hw, hh;
  } cases[] = {
      {S::Finger3, PianoHand::Right, true, 0.658f, 0.39f},
      {S::Finger3, PianoHand::None, false, 0.168f, 0.293f},
      {S::PedalUp, PianoHand::Left, true, 0.29f, 0.283f},
      {S::Sostenuto, PianoHand::None, false, 0.568f, 0.2f},
  };
  for (const auto& c : cases) {
    auto [hw, hh] = piano_stamp_half_extents(c.symbol, c.hand, c.editorial);
    EXPECT_FLOAT_EQ(hw, c.hw);
    EXPECT_FLOAT_EQ(hh, c.hh);
  }
  PianoStampData stamp;
  stamp.symbol = S::Finger1;  // half-extents 0.1 x 0.278
  // The pointer is right on the corner of the box, so the edges count as inside.
  EXPECT_TRUE(piano_stamp_hit(stamp, {100, 100}, 10, {101, 102.78f}));
  EXPECT_FALSE(piano_stamp_hit(stamp, {100, 100}, 10, {101.1f, 100}));
}

TEST(MarkupDocHits, Toggles) {
  PianoStampData p;
  for (auto [from, to] : {std::pair{S::PedalDown, S::PedalUp}, std::pair{S::UnaCorda, S::TreCorde}}) {
    p.symbol = from;
    auto once = toggle_piano_pedal_symbol(p);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->symbol, to);
    // Toggling twice leads back to the symbol it started from, so the partners have to be defined
    // in both directions.
    EXPECT_EQ(toggle_piano_pedal_symbol(*once)->symbol, from);
  }
  // Symbols without a partner give an empty result rather than an unchanged stamp.
  for (auto s : {S::Sostenuto, S::Finger2}) {
    p.symbol = s;
    EXPECT_FALSE(toggle_piano_pedal_symbol(p));
  }
  ViolinStampData v;
  EXPECT_EQ(toggle_violin_bow_symbol(v)->symbol, ViolinSymbol::UpBow);
  // A value forced in by a cast has no partner either and must be refused, not mapped to one of
  // the bows.
  v.symbol = static_cast<ViolinSymbol>(5);
  EXPECT_FALSE(toggle_violin_bow_symbol(v));
}

TEST(MarkupDocHits, ViolinGuideParts) {
  ViolinGuideData shift;
  shift.start = {0.1f, 0.1f};
  shift.end = {0.105f, 0.1f};  // handles 5 px apart on a 1000 px page
  shift.width = 2;
  // The pointer is 2 from the start and 3 from the end, yet the end is reported. For these guides
  // the end handle is asked first and nearness does not matter.
  EXPECT_EQ(violin_guide_hit_part(shift, 1000, 1000, {102, 100}, 1), kGuideEnd);
  ViolinGuideData ruler;
  ruler.kind = ViolinGuideKind::BowRuler;
  ruler.start = {0.1f, 0.5f};
  ruler.end = {0.5f, 0.9f};
  // The ruler's stored end is at height 0.9, but its handle is found at (500, 500): the end is
  // measured level with the start.
  EXPECT_EQ(violin_guide_hit_part(ruler, 1000, 1000, {500, 500}, 1), kGuideEnd);
  // Halfway along, far from both handles, the ruler's body still answers 17 above its line but no
  // longer at 18.5.
  EXPECT_EQ(violin_guide_hit_part(ruler, 1000, 1000, {300, 500 - 17}, 1), kGuideBody);
  EXPECT_EQ(violin_guide_hit_part(ruler, 1000, 1000, {300, 500 - 18.5f}, 1), kGuideMiss);
  ViolinGuideData dot;
  dot.start = dot.end = {0.5f, 0.5f};
  dot.width = 2;  // h = 1, r = 8: hit within 9 beyond the 10 px handles? handles win first
  EXPECT_EQ(violin_guide_hit_part(dot, 1000, 1000, {509, 500}, 1), kGuideEnd);
  // A zoom that is zero, negative or infinite must not turn the body hit into a miss.
  for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::infinity()})
    EXPECT_EQ(violin_guide_hit_part(ruler, 1000, 1000, {300, 500 - 17}, bad), kGuideBody);
  EXPECT_EQ(violin_guide_hit_part(shift, 1000, 1000, {300, 300}, 1), kGuideMiss);
}

}  // namespace

namespace {

TEST(MarkupDocHits, FindPianoStamp) {
  tolvarine::crdt::Doc doc;
  auto map = doc.get_or_create_map(markup_maps::piano_stamps);
  // The stamps all sit on the same point at the same size, so the page and the filter are what
  // tells them apart.
  auto add = [&](std::string id, S symbol, std::uint16_t page) {
    PianoStampData s;
    s.id = id;
    s.symbol = symbol;
    s.page_index = page;
    s.pos = {0.5f, 0.5f};
    s.size = 10;
    auto txn = doc.write();
    map.insert(txn, id, tolvarine::crdt::Value::bytes(to_record_bytes(s)));
    txn.commit();
  };
  add("pedal", S::PedalDown, 0);
  add("finger", S::Finger3, 0);
  add("other-page", S::Finger1, 1);
  auto txn = doc.read();
  // An empty string stands for a miss, which works because no stamp here has an empty id.
  auto at = [&](float x, float y, std::uint16_t page, std::uint8_t filter) {
    auto s = find_piano_stamp_at(txn, x, y, page, 1000, 1000, 1, filter);
    return s ? s->id : std::string();
  };
  EXPECT_EQ(at(0.5f, 0.5f, 0, 0), "finger");
  EXPECT_EQ(at(0.5f, 0.5f, 0, 1), "pedal");
  // Filter 0 finds the fingering and 1 the pedal. With 2 either may answer, so the test does not
  // fix which.
  EXPECT_NE(at(0.5f, 0.5f, 0, 2), "");
  EXPECT_EQ(at(0.5f + 0.00167f, 0.5f, 0, 0), "finger");  // just inside the box edge
  // Finger3 reaches 0.168 * 10 = 1.68 from its centre, so 1.67 hits and 1.8 does not.
  EXPECT_EQ(at(0.5f + 0.0018f, 0.5f, 0, 0), "");
  EXPECT_EQ(at(0.5f, 0.5f, 2, 2), "");
  // A half turn maps the page's centre onto itself, so the stamp is still found there and its
  // position reads the same.
  ViewRotationScope scope(2);
  EXPECT_EQ(find_piano_stamp_at(txn, 0.5f, 0.5f, 0, 1000, 1000, 1, 0)->pos, (Point{0.5f, 0.5f}));
}

}  // namespace
