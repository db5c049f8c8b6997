// Scans of guides, keyboards, harmonics and fingerboards under the pointer.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tolvarine/core/markup_doc.hpp"
#include "tolvarine/core/markup_doc_guide_hits.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
using V = MarkupVariant;

namespace {

// Stores the record as bytes under its own id, in a transaction that is committed before the next
// call opens one.
template <class T>
void put(crdt::Doc& doc, std::string_view map_name, const T& record) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write();
  map.insert(txn, record.id, crdt::Value::bytes(to_record_bytes(record)));
  txn.commit();
}

template <class T>
T on_page(std::string id, std::uint16_t page) {
  // Value-initialising leaves no field indeterminate, so a test sets just the fields its geometry
  // depends on.
  T r{};
  r.id = std::move(id);
  r.page_index = page;
  return r;
}

// A level line: on a page 1000 wide it runs from x = 200 to 600 at y = 200, and at zoom 2 from 100
// to 300.
ViolinGuideData shift(std::string id, std::uint16_t page) {
  auto g = on_page<ViolinGuideData>(std::move(id), page);
  g.kind = ViolinGuideKind::Shift;
  g.start = {0.2f, 0.2f};
  g.end = {0.6f, 0.2f};
  return g;
}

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
  crdt::Doc empty;
  {
    auto txn = empty.read();
    // None of the maps exists yet, and a read transaction is all the scans get, so a missing map
    // must simply mean no hit.
    for (Scan scan : {&hit_violin_guides, &hit_hairpin_guides, &hit_piano_keyboards, &hit_violin_harmonics,
                      &hit_violin_fingerboards})
      EXPECT_FALSE(scan(txn, 0.5f, 0.5f, 0, 1000, 1000, 1));
  }

  crdt::Doc doc;
  put(doc, markup_maps::violin_guides, shift("zoomed", 0));
  put(doc, markup_maps::violin_guides, shift("other-page", 9));
  // Two identical guides on one page overlap fully, so map order alone decides which is hit.
  put(doc, markup_maps::violin_guides, shift("a", 4));
  put(doc, markup_maps::violin_guides, shift("b", 4));
  // On a page 1024 wide: start at 512, end at 520, wedge from 512 to 576 with a half opening of 16.
  put(doc, markup_maps::hairpin_guides, hairpin("short", 0, HairpinKind::Arrow, {0.5f, 0.5f}, {0.5078125f, 0.5f}));
  put(doc, markup_maps::hairpin_guides, hairpin("cresc", 1, HairpinKind::Crescendo, {0.5f, 0.5f}, {0.5625f, 0.5f}));
  // Same geometry as "cresc" but another kind, which shows that the opening handle belongs to the
  // wedge and not to the position.
  put(doc, markup_maps::hairpin_guides, hairpin("arrow", 2, HairpinKind::Arrow, {0.5f, 0.5f}, {0.5625f, 0.5f}));
  {
    auto map = doc.get_or_create_map(markup_maps::piano_keyboards);
    auto txn = doc.write();
    // A value that is not record bytes sits among the keyboards; the scan has to step over it and
    // still find "three" and "two".
    map.insert(txn, "0-number", crdt::Value::number(3));
    txn.commit();
  }
  for (auto [id, octaves] : {std::pair{"three", 3}, std::pair{"two", 2}}) {
    // The octave count doubles as the page number, so each keyboard is alone on its page and its
    // width can be measured from the left edge.
    auto kb = on_page<PianoKeyboardData>(id, static_cast<std::uint16_t>(octaves));
    kb.octaves = static_cast<std::uint8_t>(octaves);
    kb.scale = 1;
    put(doc, markup_maps::piano_keyboards, kb);
  }
  auto fb = on_page<ViolinFingerboardData>("board", 0);
  // The position falls at 500 on a page 1000 wide: a pointer 52 units to the right still hits, one
  // 54 units away misses.
  fb.pos = {0.5f, 0.5f};
  fb.scale = 1;
  put(doc, markup_maps::violin_fingerboards, fb);

  // Opened after all writes are committed, and used for both the order check and the scans, so
  // they read the same state.
  auto txn = doc.read();
  std::string first;
  txn.find_map(markup_maps::violin_guides)->for_each(txn, [&](std::string_view key, const crdt::Value&) {
    // The map's own iteration order is asked for instead of assumed. The key is copied into a
    // string because the view need not outlive the callback.
    if (first.empty() && (key == "a" || key == "b")) first = key;
  });

  struct Case {
    const char* name;
    Scan scan;
    // The hairpin points are multiples of 1/1024, which a float holds exactly. "short" has its
    // handles only 8 units apart, so 515 is 3 from the start and 5 from the end, while 516 is a
    // true tie at 4, which goes to the start.
    float x, y;
    std::uint16_t page;
    float width, zoom;
    std::optional<MarkupKind> want;
  } cases[] = {
      // At zoom 2 the page is 500 units wide: the end handle at 300 is reached within 5 units, not at 6.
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
      {"wedge lines", &hit_hairpin_guides, 544 / 1024.0f, 504 / 1024.0f, 1, 1024, 1, MarkupKind{V::HairpinGuide, "cresc"}},
      {"an arrow has no opening", &hit_hairpin_guides, 576 / 1024.0f, 488 / 1024.0f, 2, 1024, 1, std::nullopt},
      {"3 octaves: 158 wide", &hit_piano_keyboards, 0.159f, 0.02f, 3, 1000, 1, MarkupKind{V::PianoKeyboard, "three"}},
      {"3 octaves: beyond", &hit_piano_keyboards, 0.161f, 0.02f, 3, 1000, 1, std::nullopt},
      {"2 octaves: 109 wide", &hit_piano_keyboards, 0.110f, 0.02f, 2, 1000, 1, MarkupKind{V::PianoKeyboard, "two"}},
      {"2 octaves: beyond", &hit_piano_keyboards, 0.112f, 0.02f, 2, 1000, 1, std::nullopt},
      {"fingerboard margin", &hit_violin_fingerboards, 0.552f, 0.577f, 0, 1000, 1,
       MarkupKind{V::ViolinFingerboard, "board"}},
      {"fingerboard beyond", &hit_violin_fingerboards, 0.554f, 0.5f, 0, 1000, 1, std::nullopt},
  };
  // The width is passed as the height too, so the page is square and both axes scale alike.
  for (const auto& c : cases) EXPECT_EQ(c.scan(txn, c.x, c.y, c.page, c.width, c.width, c.zoom), c.want) << c.name;
}

}  // namespace
