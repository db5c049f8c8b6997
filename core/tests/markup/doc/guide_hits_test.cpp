// Scans of guides, keyboards, harmonics and fingerboards under the pointer.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
using V = MarkupVariant;

namespace {

// Stores a record under its own id, so the ids named in the expectations are both map keys and
// what the scans report. The write is committed before returning, so a read transaction opened
// afterwards sees the record.
template <class T>
void put(crdt::Doc& doc, std::string_view map_name, const T& record) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write();
  map.insert(txn, record.id, crdt::Value::bytes(to_record_bytes(record)));
  txn.commit();
}

// Value-initialises the record, so fields a test does not set hold the type's defaults rather than
// garbage.
template <class T>
T on_page(std::string id, std::uint16_t page) {
  T r{};
  r.id = std::move(id);
  r.page_index = page;
  return r;
}

// The guides built here share one geometry, a level line from (200, 200) to (600, 200) on a 1000
// unit page, so page index and map order alone decide which one a scan reports.
ViolinGuideData shift(std::string id, std::uint16_t page) {
  auto g = on_page<ViolinGuideData>(std::move(id), page);
  g.kind = ViolinGuideKind::Shift;
  g.start = {0.2f, 0.2f};
  g.end = {0.6f, 0.2f};
  return g;
}

// With an aperture of 32 the wedge opens 16 to either side of its axis at the wide end, which the
// hairpin cases rely on.
HairpinGuideData hairpin(std::string id, std::uint16_t page, HairpinKind kind, Point start, Point end) {
  auto g = on_page<HairpinGuideData>(std::move(id), page);
  g.kind = kind;
  g.start = start;
  g.end = end;
  g.aperture = 32;
  return g;
}

using Scan = std::optional<MarkupKind> (*)(const crdt::Transaction&, float, float, std::uint16_t, float, float, float);

TEST(MarkupDocGuideHits, Scans) {
  // A document in which no map has ever been created: the scans have to report a miss rather than
  // depend on the map being there.
  crdt::Doc empty;
  {
    auto txn = empty.read();
    for (Scan scan : {&hit_piano_guides, &hit_violin_guides, &hit_hairpin_guides, &hit_piano_keyboards,
                      &hit_violin_harmonics, &hit_violin_fingerboards, &hit_staff_bars, &hit_chord_stamps})
      EXPECT_FALSE(scan(txn, 0.5f, 0.5f, 0, 1000, 1000, 1));
    EXPECT_FALSE(find_piano_guide_at(txn, 0.5f, 0.5f, 0, 1000, 1000, 1));
    EXPECT_FALSE(find_staff_bars_at(txn, 0.5f, 0.5f, 0, 1000, 1000, 1, std::nullopt));
    // Scanning for guides must not bring the missing map into being as a side effect.
    EXPECT_FALSE(txn.find_map(markup_maps::piano_guides));
  }

  crdt::Doc doc;
  put(doc, markup_maps::violin_guides, shift("zoomed", 0));
  put(doc, markup_maps::violin_guides, shift("other-page", 9));
  // "a" and "b" lie on top of each other on page 4, so a scan can tell them apart by map order
  // alone.
  put(doc, markup_maps::violin_guides, shift("a", 4));
  put(doc, markup_maps::violin_guides, shift("b", 4));
  // On a page 1024 wide: start at 512, end at 520, wedge from 512 to 576 with a half opening of 16.
  put(doc, markup_maps::hairpin_guides, hairpin("short", 0, HairpinKind::Arrow, {0.5f, 0.5f}, {0.5078125f, 0.5f}));
  // The crescendo and the arrow below have the same end points and aperture and sit on separate
  // pages. The same pointer can therefore show that the kind decides whether there is an opening
  // handle.
  put(doc, markup_maps::hairpin_guides, hairpin("cresc", 1, HairpinKind::Crescendo, {0.5f, 0.5f}, {0.5625f, 0.5f}));
  put(doc, markup_maps::hairpin_guides, hairpin("arrow", 2, HairpinKind::Arrow, {0.5f, 0.5f}, {0.5625f, 0.5f}));
  {
    auto map = doc.get_or_create_map(markup_maps::piano_keyboards);
    auto txn = doc.write();
    // A plain number sits where record bytes are expected. The keyboard scans have to step over it
    // and still find the real records in this map.
    map.insert(txn, "0-number", crdt::Value::number(3));
    txn.commit();
  }
  // The octave count doubles as the page index, so "three" is alone on page 3 and "two" on page 2.
  // The position keeps its default, and the cases expect the right edge at 158 or 109 plus the
  // margin of 2.
  for (auto [id, octaves] : {std::pair{"three", 3}, std::pair{"two", 2}}) {
    auto kb = on_page<PianoKeyboardData>(id, static_cast<std::uint16_t>(octaves));
    kb.octaves = static_cast<std::uint8_t>(octaves);
    kb.scale = 1;
    put(doc, markup_maps::piano_keyboards, kb);
  }
  auto pedal = on_page<PianoGuideData>("pedal", 0);
  pedal.start = {0.2f, 0.2f};
  pedal.end = {0.6f, 0.9f};  // drawn level with the start
  // Notches are fractions along the line. At zoom 2 the line runs from 100 to 300, which puts them
  // at 150 and 200.
  pedal.notches = {0.25f, 0.5f};
  put(doc, markup_maps::piano_guides, pedal);
  put(doc, markup_maps::piano_guides, on_page<PianoGuideData>("elsewhere", 7));
  auto fb = on_page<ViolinFingerboardData>("board", 0);
  // The position is the box's upper left corner. From 500 the box is 51 wide, so with its margin
  // of 2 it ends at 553: the pointer at 552 hits and the one at 554 misses.
  fb.pos = {0.5f, 0.5f};
  fb.scale = 1;
  put(doc, markup_maps::violin_fingerboards, fb);

  auto txn = doc.read();
  // The test does not assume an iteration order for the map. It walks the map once to learn which
  // of "a" and "b" comes first, and expects the scan to report that one.
  std::string first;
  txn.find_map(markup_maps::violin_guides)->for_each(txn, [&](std::string_view key, const crdt::Value&) {
    // The walk goes on after a match, so the empty check is what keeps the first key from being
    // overwritten by the second.
    if (first.empty() && (key == "a" || key == "b")) first = key;
  });

  // A pointer is a fraction of the page, and page units are the fraction times width over zoom.
  // For example 0.6098 * 1000 / 2 is 304.9, which is 4.9 from an end handle at 300, while 0.612
  // gives 306 and misses. An empty want stands for a miss.
  struct Case {
    const char* name;
    Scan scan;
    float x, y;
    std::uint16_t page;
    float width, zoom;
    std::optional<MarkupKind> want;
  } cases[] = {
      // At zoom 2 the page is 500 units wide: the end handle at 300 is reached within 5 units, not at 6.
      // At zoom 2 the page is 500 units wide: the pedal line runs from 100 to 300 at y 100.
      {"piano guide end at zoom 2", &hit_piano_guides, 0.6098f, 0.2f, 0, 1000, 2,
       MarkupKind{V::PianoGuideEnd, "pedal"}},
      {"beyond the piano guide end", &hit_piano_guides, 0.612f, 0.2f, 0, 1000, 2, std::nullopt},
      {"pedal notch", &hit_piano_guides, 0.4f, 0.19f, 0, 1000, 2, MarkupKind{V::PianoGuideNotch, "pedal", 1}},
      {"pedal line", &hit_piano_guides, 0.45f, 0.2f, 0, 1000, 2, MarkupKind{V::PianoGuide, "pedal"}},
      {"piano guide of another page", &hit_piano_guides, 0.45f, 0.2f, 3, 1000, 2, std::nullopt},
      {"end handle at zoom 2", &hit_violin_guides, 0.6098f, 0.2f, 0, 1000, 2, MarkupKind{V::ViolinGuideEnd, "zoomed"}},
      {"beyond the handle at zoom 2", &hit_violin_guides, 0.612f, 0.2f, 0, 1000, 2, std::nullopt},
      {"guide line", &hit_violin_guides, 0.4f, 0.2f, 0, 1000, 1, MarkupKind{V::ViolinGuide, "zoomed"}},
      {"other pages never hit", &hit_violin_guides, 0.4f, 0.2f, 3, 1000, 1, std::nullopt},
      {"first in map order", &hit_violin_guides, 0.4f, 0.2f, 4, 1000, 1, MarkupKind{V::ViolinGuide, first}},
      {"nearer handle: start", &hit_hairpin_guides, 515 / 1024.0f, 0.5f, 0, 1024, 1,
       MarkupKind{V::HairpinGuideStart, "short"}},
      {"nearer handle: end", &hit_hairpin_guides, 517 / 1024.0f, 0.5f, 0, 1024, 1,
       MarkupKind{V::HairpinGuideEnd, "short"}},
      {"equal distance: start", &hit_hairpin_guides, 516 / 1024.0f, 0.5f, 0, 1024, 1,
       MarkupKind{V::HairpinGuideStart, "short"}},
      {"wedge opening", &hit_hairpin_guides, 576 / 1024.0f, 488 / 1024.0f, 1, 1024, 1,
       MarkupKind{V::HairpinGuideOpening, "cresc"}},
      {"wedge lines", &hit_hairpin_guides, 544 / 1024.0f, 504 / 1024.0f, 1, 1024, 1,
       MarkupKind{V::HairpinGuide, "cresc"}},
      {"an arrow has no opening", &hit_hairpin_guides, 576 / 1024.0f, 488 / 1024.0f, 2, 1024, 1, std::nullopt},
      {"3 octaves: 158 wide", &hit_piano_keyboards, 0.159f, 0.02f, 3, 1000, 1, MarkupKind{V::PianoKeyboard, "three"}},
      {"3 octaves: beyond", &hit_piano_keyboards, 0.161f, 0.02f, 3, 1000, 1, std::nullopt},
      {"2 octaves: 109 wide", &hit_piano_keyboards, 0.110f, 0.02f, 2, 1000, 1, MarkupKind{V::PianoKeyboard, "two"}},
      {"2 octaves: beyond", &hit_piano_keyboards, 0.112f, 0.02f, 2, 1000, 1, std::nullopt},
      {"fingerboard margin", &hit_violin_fingerboards, 0.552f, 0.577f, 0, 1000, 1,
       MarkupKind{V::ViolinFingerboard, "board"}},
      {"fingerboard beyond", &hit_violin_fingerboards, 0.554f, 0.5f, 0, 1000, 1, std::nullopt},
  };
  // The width is passed as the height too, so these pages are square. In the hairpin cases 516
  // lies 4 from both handles, and since 516 / 1024 is exact in a float the tie is a true one. The
  // point (576, 488) is 8 above the upper tip at 496 but 24 from the end handle at 512, so it
  // names the opening. The point (544, 504) lies on the upper line, halfway along, where the half
  // opening is 8.
  for (const auto& c : cases) EXPECT_EQ(c.scan(txn, c.x, c.y, c.page, c.width, c.width, c.zoom), c.want) << c.name;

  auto at = find_piano_guide_at(txn, 0.4f, 0.19f, 0, 1000, 1000, 2);
  ASSERT_TRUE(at);
  // The guide comes back as stored, with its end still at height 0.9: levelling the line belongs
  // to the measuring and does not alter the record.
  EXPECT_EQ(at->guide, pedal);
  // The index counts from zero, so 1 is the notch at 0.5. The pointer at (200, 95) is 5 above it.
  EXPECT_EQ(at->hit, (PianoGuideHit{kPianoGuideNotch, 1}));
}

// Fields other than position and size stay at their defaults, and the reach given below depends on
// them. A change of those defaults would move the points the test uses.
ChordStampData c_major(std::string id, std::uint16_t page, Point pos) {
  auto stamp = on_page<ChordStampData>(std::move(id), page);
  stamp.pos = pos;
  stamp.size = 20;  // the C reaches 5.4 either side of the anchor, 9 above and below
  return stamp;
}

TEST(MarkupDocGuideHits, ChordStamps) {
  crdt::Doc doc;
  {
    auto map = doc.get_or_create_map(markup_maps::chord_stamps);
    auto txn = doc.write();
    // In sorted order these keys fall before, between and after the real stamps. They hold numbers
    // and a text, not record bytes, so a scan has to step over them wherever they turn up.
    for (const char* key : {"0", "chord-m", "zz"}) map.insert(txn, key, crdt::Value::number(1));
    map.insert(txn, "chord-n", crdt::Value::text("text"));
    txn.commit();
  }
  put(doc, markup_maps::chord_stamps, c_major("chord-c", 0, {0.5f, 0.5f}));
  put(doc, markup_maps::chord_stamps, c_major("chord-far", 1, {0.5f, 0.5f}));
  auto txn = doc.read();
  // The scan can be asked through a context as well as through the transaction, and both ways must
  // give the same answer for each case.
  const HitTestContext ctx{txn};
  // The pointers are offsets from an anchor at (500, 500). The first is 5.3 right and 8.9 down,
  // inside 5.4 by 9. The next two miss on one axis each, by 5.5 across and 9.1 up. Page 2 holds no
  // stamp.
  struct Case {
    float x, y;
    std::uint16_t page;
    bool hit;
  } cases[] = {
      {0.5053f, 0.5089f, 0, true}, {0.5055f, 0.5f, 0, false}, {0.5f, 0.4909f, 0, false},
      {0.5f, 0.5f, 2, false},      {0.5f, 0.5f, 1, true},
  };
  for (const Case& c : cases) {
    // The page picks the expected stamp: "chord-far" is the one on page 1, "chord-c" the one on
    // page 0.
    const auto want = c.hit ? std::optional(MarkupKind{V::ChordStamp, c.page ? "chord-far" : "chord-c"}) : std::nullopt;
    EXPECT_EQ(hit_chord_stamps(txn, c.x, c.y, c.page, 1000, 1000, 1), want) << c.x << "," << c.y;
    EXPECT_EQ(hit_chord_stamps(ctx, c.x, c.y, c.page, 1000, 1000, 1), want) << c.x << "," << c.y;
  }
  // This document has no harmonics map, so the scan through the context must cope with a missing
  // map too.
  EXPECT_FALSE(hit_violin_harmonics(ctx, 0.5f, 0.5f, 0, 1000, 1000, 1));
}

StaffBarData staff(std::string id, Point pos) {
  auto bar = on_page<StaffBarData>(std::move(id), 0);
  bar.pos = pos;
  bar.length = 180;
  bar.space = 6;
  bar.clef = StaffClef::None;
  return bar;
}

TEST(MarkupDocGuideHits, StaffBars) {
  crdt::Doc doc;
  // On a page 1000 wide at zoom 1 the bars start at (100, 500).
  put(doc, markup_maps::staff_bars, staff("staff-a", {0.1f, 0.5f}));
  // Both bars have the same geometry, so an answer between them shows whether map order or the
  // selection decided it.
  put(doc, markup_maps::staff_bars, staff("staff-b", {0.1f, 0.5f}));
  auto txn = doc.read();
  std::vector<std::string> order;
  txn.find_map(markup_maps::staff_bars)->for_each(txn, [&](std::string_view key, const crdt::Value&) {
    order.emplace_back(key);
  });
  // Asserted rather than expected, because both elements are indexed below.
  ASSERT_EQ(order.size(), 2u);

  // The bounds reach from 0 to 180 across, -12 to 12 down (edges included).
  EXPECT_EQ(hit_staff_bars(txn, 0.2799f, 0.5119f, 0, 1000, 1000, 1), (MarkupKind{V::StaffBar, order[0]}));
  // This point is 180.2 from the bar's left end and the next one 12.1 below its middle: this scan
  // adds no margin to the bounds.
  EXPECT_FALSE(hit_staff_bars(txn, 0.2802f, 0.5f, 0, 1000, 1000, 1));
  EXPECT_FALSE(hit_staff_bars(txn, 0.2f, 0.5121f, 0, 1000, 1000, 1));

  // With nothing selected the first bar in map order wins.
  auto first = find_staff_bars_at(txn, 0.2f, 0.5f, 0, 1000, 1000, 1, std::nullopt);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, order[0]);
  EXPECT_EQ(first->hit.kind, StaffHitKind::Staff);
  // The selected bar is preferred although another bar that comes earlier in the map covers the
  // same point.
  auto selected = find_staff_bars_at(txn, 0.2f, 0.5f, 0, 1000, 1000, 1, order[1]);
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->id, order[1]);
  // Only the selected bar's handles are live: the corner handle at (6.6, -36.6), reached
  // within 6.6 + 4, lies above the staff's reach of 5.5 spaces + 4.
  auto handle = find_staff_bars_at(txn, 0.1066f, 0.458f, 0, 1000, 1000, 1, order[1]);
  ASSERT_TRUE(handle);
  // The pointer is at (6.6, -42) from the bar's start. That is 5.4 from the handle and so within
  // its reach of 10.6, but beyond the 5.5 * 6 + 4 = 37 the staff itself reaches.
  EXPECT_EQ(handle->hit.kind, StaffHitKind::Handle);
  EXPECT_EQ(handle->id, order[1]);
  EXPECT_FALSE(find_staff_bars_at(txn, 0.1066f, 0.458f, 0, 1000, 1000, 1, std::nullopt));
  EXPECT_FALSE(find_staff_bars_at(txn, 0.2f, 0.5f, 1, 1000, 1000, 1, std::nullopt));

  // Zoom 0 measures as 0.01: a page drawn 10 wide is 1000 page units.
  for (float zoom : {0.0f, -1.0f}) {
    // A negative zoom is held to the same floor as zero: 10 / 0.01 is 1000, so the pointer at 0.2
    // is 100 along the bar. At 0.29 it is 190 along, past the length of 180.
    EXPECT_EQ(find_staff_bars_at(txn, 0.2f, 0.5f, 0, 10, 10, zoom, std::nullopt)->id, order[0]) << zoom;
    EXPECT_EQ(hit_staff_bars(txn, 0.2f, 0.5f, 0, 10, 10, zoom), (MarkupKind{V::StaffBar, order[0]})) << zoom;
    EXPECT_FALSE(hit_staff_bars(txn, 0.29f, 0.5f, 0, 10, 10, zoom)) << zoom;
  }
}

}  // namespace

// The diagram boxes: 51 by 78 for a fingerboard, 109 or 158 by 46 for a
// keyboard (two octaves or three), times the scale held to 0.5..1.5 (a NaN
// scale counts as 1), with a margin of two screen pixels; a zoom that gives
// no usable pixel size leaves a margin of 2 units.
TEST(MarkupDocGuideHits, DiagramBoxes) {
  // Both values are fed in as a pixel size, and NaN as a scale as well, because ordinary
  // comparisons with NaN are false and a plain clamp could let it through.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // A 1000 by 1000 page; the corner at (100, 200).
  PianoKeyboardData kb;
  kb.pos = {0.1f, 0.2f};
  ViolinFingerboardData fb;
  fb.pos = {0.1f, 0.2f};
  // The last float, px, is the size of a screen pixel in page units, so 0.5 gives a margin of 1.
  // Octaves mean nothing for a fingerboard and are left at 0 there.
  struct Case {
    const char* name;
    bool keyboard;
    std::uint8_t octaves;
    float scale, x, y, px;
    bool hit;
  };
  // A scale of 9 counts as 1.5, which makes the two octave box 163.5 by 69 and puts its right edge
  // with margin at 264.5. A scale of 0.1 counts as 0.5, which makes the fingerboard 25.5 by 39 and
  // its lowest hit 240. The margin applies above the corner as well, so 198.9 misses where 199 is
  // the limit.
  const Case cases[] = {
      {"two octaves, at the margin", true, 2, 1, 100 + 109 + 2 * 0.5f, 220, 0.5f, true},
      {"two octaves, beyond it", true, 2, 1, 100 + 109 + 2 * 0.5f + 0.1f, 220, 0.5f, false},
      {"three octaves reach 158", true, 3, 1, 100 + 158 + 1, 220, 0.5f, true},
      {"three octaves, beyond", true, 3, 1, 100 + 158 + 1.2f, 220, 0.5f, false},
      {"a large scale is held to 1.5", true, 2, 9, 100 + 163.5f + 1, 200 + 69, 0.5f, true},
      {"held, beyond", true, 2, 9, 100 + 163.5f + 1.2f, 220, 0.5f, false},
      {"above the corner", true, 2, 1, 150, 200 - 1.1f, 0.5f, false},
      {"no usable pixel: margin 2", true, 2, 1, 100 + 109 + 2, 220, kInf, true},
      {"no usable pixel, beyond", true, 2, 1, 100 + 109 + 2.1f, 220, kNaN, false},
      {"fingerboard, a NaN scale is 1", false, 0, kNaN, 100 + 51 + 1, 200 + 78 + 1, 0.5f, true},
      {"fingerboard, beyond", false, 0, kNaN, 100 + 51 + 1.1f, 220, 0.5f, false},
      {"fingerboard, a small scale is held to 0.5", false, 0, 0.1f, 100 + 25.5f + 1, 200 + 39, 0.5f, true},
      {"fingerboard, below", false, 0, 0.1f, 120, 200 + 39 + 1.1f, 0.5f, false},
  };
  for (const Case& c : cases) {
    bool hit = false;
    if (c.keyboard) {
      // The two records are reused between cases. Whatever a case varies has to be set again on
      // each pass, while the position stays fixed.
      kb.octaves = c.octaves;
      kb.scale = c.scale;
      hit = keyboard_diagram_hit(kb, 1000, 1000, {c.x, c.y}, c.px);
    } else {
      fb.scale = c.scale;
      hit = fingerboard_diagram_hit(fb, 1000, 1000, {c.x, c.y}, c.px);
    }
    EXPECT_EQ(hit, c.hit) << c.name;
  }
}
