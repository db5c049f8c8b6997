// Collecting a root map's records: entry decoders, point decoders, the stamp
// finds under a point, the audio note authors, and the stamp ink boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"

using namespace tolvarine::core;
using tolvarine::crdt::Doc;
using tolvarine::crdt::Value;
namespace fx = markup_doc_fixtures;

namespace {

// The tail is put after a complete record, to check that decoders stop at the record's end and
// ignore what follows.
template <class T>
Value bytes_of(const T& record, Bytes tail = {}) {
  Bytes b = to_record_bytes(record);
  b.insert(b.end(), tail.begin(), tail.end());
  return Value::bytes(std::move(b));
}

// Sorted, so that comparisons do not depend on the order in which the map hands out its entries.
template <class T>
std::vector<std::string> ids_of(const std::vector<T>& records) {
  std::vector<std::string> ids;
  for (const T& r : records) ids.push_back(r.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Three records (one followed by stray bytes), bytes that do not decode and a
// text value: the decoder keeps the three.
template <class T, class Decoder>
void expect_decodable_kept(const char* kind, Decoder decode) {
  // The same lines run for every decoder, so the trace is what tells which one a failure belongs
  // to.
  SCOPED_TRACE(kind);
  Doc doc;
  fx::put(doc, "m", "a", bytes_of(fx::keyed_record<T>("a", 0)));
  fx::put(doc, "m", "b", bytes_of(fx::keyed_record<T>("b", 1), {9, 9, 9}));
  fx::put(doc, "m", "c", bytes_of(fx::keyed_record<T>("c", 2)));
  fx::put(doc, "m", "short", Value::bytes({1, 2, 3}));
  fx::put(doc, "m", "text", Value::text("a"));
  auto txn = doc.read();
  EXPECT_EQ(ids_of(collect_map_records(txn, "m", decode)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MarkupDocCollect, DecodersKeepWhatDecodes) {
// The list macros call this once per kind and paste the decoder's name together from it. A kind
// added to a list is tested without a change here, but it needs a record type that keyed_record
// can build.
#define TOLVARINE_X(kind, T) expect_decodable_kept<T>(#kind " in view", &kind##_entry_in_view);
  TOLVARINE_ENTRIES_IN_VIEW(TOLVARINE_X)
#undef TOLVARINE_X
#define TOLVARINE_X(kind, T) expect_decodable_kept<T>(#kind " as stored", &kind##_entry_as_stored);
  TOLVARINE_ENTRIES_AS_STORED(TOLVARINE_X)
#undef TOLVARINE_X
}

TEST(MarkupDocCollect, ViewDecodersTurnWithTheView) {
  Doc doc;
  LhStampData stamp = fx::keyed_record<LhStampData>("lh-1", 0);
  stamp.pos = {0.2f, 0.3f};
  fx::put(doc, markup_maps::lh_stamps, "lh-1", bytes_of(stamp));
  // Indexed by the number of turns: where the stored point (0.2, 0.3) appears in each view.
  const Point in_view[] = {{0.2f, 0.3f}, {0.7f, 0.2f}, {0.8f, 0.7f}, {0.3f, 0.8f}};
  for (std::uint8_t turns = 0; turns < 4; ++turns) {
    ViewRotationScope scope(turns);
    auto txn = doc.read();
    auto view = collect_map_records(txn, markup_maps::lh_stamps, &lh_stamp_entry_in_view);
    // The same entry read as stored must give the same point at every turn, while the view
    // decoder's result moves.
    auto stored = collect_map_records(txn, markup_maps::lh_stamps, &lh_stamp_entry_as_stored);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_FLOAT_EQ(view[0].pos.x, in_view[turns].x) << int(turns);
    EXPECT_FLOAT_EQ(view[0].pos.y, in_view[turns].y) << int(turns);
    EXPECT_EQ(stored.at(0).pos, (Point{0.2f, 0.3f}));
  }
}

// Reading from a map that is not there gives an empty result without calling the decoder once.
// Neither the finds nor the author collection may create the map, as they work on a read
// transaction.
TEST(MarkupDocCollect, MissingMapGivesNothingAndStaysMissing) {
  Doc doc;
  auto txn = doc.read();
  int calls = 0;
  auto got = collect_map_records(txn, markup_maps::violin_stamps, [&](const Value& v) {
    ++calls;
    return violin_stamp_entry_at_point(v, {});
  });
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(find_violin_stamp_at(txn, 0.5f, 0.5f, 0, 100, 100, 1, kAnyViolinGroup));
  EXPECT_FALSE(find_piano_stamp_at(txn, 0.5f, 0.5f, 0, 100, 100, 1, kAnyPianoSymbol));
  EXPECT_FALSE(txn.find_map(markup_maps::violin_stamps));
  std::unordered_map<std::string, std::string> authors;
  collect_audio_note_authors(txn, authors);
  EXPECT_TRUE(authors.empty());
}

// The symbol's type depends on T and cannot be deduced from the argument, so callers name the
// record type. Size 10 and the centre (0.5, 0.5) are what the edges in the tests below are worked
// out from.
template <class T>
T stamp_at_centre(decltype(T::symbol) symbol, std::uint16_t page = 0) {
  T s = fx::keyed_record<T>("s", page);
  s.symbol = symbol;
  s.pos = {0.5f, 0.5f};
  s.size = 10;
  return s;
}

// Half extents scale with the stamp's size and not with the page. For Finger1 at size 10 the right
// edge lies at x = 501 and the lower one at y = 1002.78, so 501 and 1002.7 hit while 501.1 and
// 1002.9 miss.
TEST(MarkupDocCollect, PianoPointFilter) {
  using S = PianoStampSymbol;
  // Page drawn 1000 by 2000: the stamps' centre is (500, 1000). Finger1 is
  // 0.1 x 0.278 at unit size, 1 x 2.78 here.
  struct Case {
    S symbol;
    std::uint16_t page;
    // With 0 pedal marks are passed over, with 1 only they are kept, and with 2 the symbol does
    // not matter.
    std::uint8_t filter;
    Point query;
    bool kept;
  } cases[] = {
      {S::PedalDown, 0, 0, {500, 1000}, false},  {S::PedalDown, 0, 1, {500, 1000}, true},
      {S::PedalDown, 0, 2, {500, 1000}, true},   {S::Finger3, 0, 1, {500, 1000}, false},
      {S::Finger3, 0, 0, {500, 1000}, true},     {S::Finger1, 0, 2, {501, 1000}, true},
      {S::Finger1, 0, 2, {501.1f, 1000}, false}, {S::Finger1, 0, 2, {500, 1002.7f}, true},
      {S::Finger1, 0, 2, {500, 1002.9f}, false}, {S::Finger1, 1, 2, {500, 1000}, false},
  };
  for (const Case& c : cases) {
    const Value v = bytes_of(stamp_at_centre<PianoStampData>(c.symbol, c.page));
    // The query is in drawn pixels, while the stamp's position is a fraction of the page, so the
    // page's drawn width and height have to come along.
    const StampPointFilter f{0, 1000, 2000, 1, c.query, c.filter};
    EXPECT_EQ(piano_stamp_entry_at_point(v, f).has_value(), c.kept)
        << int(c.symbol) << " filter " << int(c.filter) << " at " << c.query.x << "," << c.query.y;
  }
}

TEST(MarkupDocCollect, ViolinPointFilter) {
  using V = ViolinSymbol;
  struct Case {
    V symbol;
    // Groups 0 to 3 each hold their own symbols, 255 takes every one, and a number without a
    // group, such as 4, matches nothing.
    std::uint8_t group;
    bool kept;
  } cases[] = {
      {V::DownBow, 0, true}, {V::Tip, 0, true},          {V::HalfPosition, 1, true}, {V::HalfPosition, 0, false},
      {V::Pos3, 1, true},    {V::Pos7, 1, true},         {V::SulA, 1, false},        {V::StringI, 2, true},
      {V::SulE, 2, true},    {V::LeftHandPizz, 3, true}, {V::SenzaSord, 3, true},    {V::SulA, 255, true},
      {V::Pos3, 255, true},  {V::DownBow, 4, false},
  };
  for (const Case& c : cases) {
    const Value v = bytes_of(stamp_at_centre<ViolinStampData>(c.symbol));
    EXPECT_EQ(violin_stamp_entry_at_point(v, {0, 1000, 1000, 1, {500, 500}, c.group}).has_value(), c.kept)
        << int(c.symbol) << " group " << int(c.group);
  }
  // The edge of the widest mark's box, drawn at twice its size.
  const Value wide = bytes_of(stamp_at_centre<ViolinStampData>(V::SenzaSord));
  // 1.33 times size 10 times scale 2 is 26.6, so the edge lies at 526.6. A point on the edge still
  // hits, and one 0.01 further out misses.
  const float edge = 500 + 1.33f * (10.0f * 2.0f);
  EXPECT_TRUE(violin_stamp_entry_at_point(wide, {0, 1000, 1000, 2, {edge, 500}, 255}));
  EXPECT_FALSE(violin_stamp_entry_at_point(wide, {0, 1000, 1000, 2, {edge + 0.01f, 500}, 255}));
  // The point lies in the middle of the stamp, yet the stamp is on page 3 and the filter asks for
  // page 0.
  const Value other_page = bytes_of(stamp_at_centre<ViolinStampData>(V::SenzaSord, 3));
  EXPECT_FALSE(violin_stamp_entry_at_point(other_page, {0, 1000, 1000, 1, {500, 500}, 255}));
}

TEST(MarkupDocCollect, FindsUnderAPoint) {
  Doc doc;
  auto put_stamp = [&](std::string id, ViolinSymbol symbol, Point pos) {
    ViolinStampData s = stamp_at_centre<ViolinStampData>(symbol);
    s.id = id;
    s.pos = pos;
    fx::put(doc, markup_maps::violin_stamps, id, bytes_of(s));
  };
  put_stamp("pos3", ViolinSymbol::Pos3, {0.5f, 0.5f});
  put_stamp("sula", ViolinSymbol::SulA, {0.5f, 0.5f});
  put_stamp("turned", ViolinSymbol::Frog, {0.2f, 0.3f});
  // One byte that decodes to nothing must not end the search before the real stamps are reached.
  fx::put(doc, markup_maps::violin_stamps, "junk", Value::bytes({0}));
  auto txn = doc.read();
  // Gives an empty id when nothing is hit. It reads the view rotation at the time of the call, so
  // the same lambda serves the turned view at the end.
  auto at = [&](float x, float y, std::uint8_t group) {
    auto s = find_violin_stamp_at(txn, x, y, 0, 1000, 1000, 1, group);
    return s ? s->id : std::string();
  };
  EXPECT_EQ(at(0.5f, 0.5f, 1), "pos3");
  EXPECT_EQ(at(0.5f, 0.5f, 2), "sula");
  const std::string either = at(0.5f, 0.5f, 255);
  EXPECT_TRUE(either == "pos3" || either == "sula") << either;
  EXPECT_EQ(at(0.5f, 0.5f, 3), "");
  // Both overlapping stamps are collected; the find takes one of them.
  const StampPointFilter any{0, 1000, 1000, 1, {500, 500}, 255};
  EXPECT_EQ(ids_of(collect_map_records(txn, markup_maps::violin_stamps,
                                       [&](const Value& v) { return violin_stamp_entry_at_point(v, any); })),
            (std::vector<std::string>{"pos3", "sula"}));
  // The stamp stored at (0.2, 0.3) is under (0.7, 0.2) of a view turned once.
  ViewRotationScope scope(1);
  auto turned = find_violin_stamp_at(txn, 0.7f, 0.2f, 0, 1000, 1000, 1, 0);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->id, "turned");
  // The stamp that is found comes back in view space, at the point that was asked for and not at
  // its stored x of 0.2.
  EXPECT_FLOAT_EQ(turned->pos.x, 0.7f);
  // Under the turned view the stored coordinates no longer lead to the stamp.
  EXPECT_EQ(at(0.2f, 0.3f, 0), "");
}

TEST(MarkupDocCollect, AudioNoteAuthors) {
  Doc doc;
  for (const char* id : {"audios-1", "audios-2"}) {
    AudioData a = fx::keyed_record<AudioData>(id, 0);
    a.author = std::string("by ") + id;
    a.wav_bytes = {1, 2, 3};
    fx::put(doc, markup_maps::audios, id, bytes_of(a));
  }
  // Neither the bytes that do not decode nor the text value may leave an entry behind, not even
  // one with an empty author.
  fx::put(doc, markup_maps::audios, "audios-bad", Value::bytes({5, 0, 0}));
  fx::put(doc, markup_maps::audios, "audios-text", Value::text("x"));
  auto txn = doc.read();
  std::unordered_map<std::string, std::string> authors;
  collect_audio_note_authors(txn, authors);
  EXPECT_EQ(authors,
            (std::unordered_map<std::string, std::string>{{"audios-1", "by audios-1"}, {"audios-2", "by audios-2"}}));
}

TEST(StampExtents, TextLikeStamps) {
  // Half width and half height at unit size. Values outside their enum fall back to 0.74 both ways
  // instead of failing.
  struct Case {
    StampGlyphKey key;
    float hw, hh;
  } cases[] = {
      {RightHandFinger::M, 0.35f, 0.265f},
      {RightHandFinger::X, 0.278f, 0.348f},
      {static_cast<RightHandFinger>(9), 0.74f, 0.74f},  // no text to look up
      {LeftHandFinger::F0, 0.225f, 0.363f},
      {StringNumber::X, 0.333f, 0.418f},
      {StringNumber::S1, 0.74f, 0.74f},
      {AccidentalKind::Flat, 0.103f, 0.335f},
      {NotationSymbol::Tenuto, 0.503f, 0.03f},
      {NotationSymbol::PocoAPoco, 1.614f, 0.218f},
      {NotationSymbol::Fermata, 0.333f, 0.178f},
      {static_cast<NotationSymbol>(99), 0.74f, 0.74f},  // no name to look up
  };
  for (const Case& c : cases) {
    const HalfExtent e = stamp_half_extent(c.key);
    // Compared exactly, so the extents have to come back as the very floats written above.
    EXPECT_EQ(e, (HalfExtent{c.hw, c.hh})) << c.key.index() << " " << c.hw;
  }
  // Staccato is 0.058 square: at size 20 the edge is 1.16 from the centre.
  EXPECT_TRUE(stamp_hit(NotationSymbol::Staccato, {10 + 0.058f * 20, 5}, 20, {10, 5}));
  // On the edge, at x = 11.16, the stamp is hit; 0.01 beyond it is not.
  EXPECT_FALSE(stamp_hit(NotationSymbol::Staccato, {10 + 0.058f * 20 + 0.01f, 5}, 20, {10, 5}));
  EXPECT_EQ(stamp_ink_box("piano:", "(R1)"), (HalfExtent{0.658f, 0.39f}));
  EXPECT_EQ(stamp_ink_box("violin:", "sul G"), (HalfExtent{0.558f, 0.22f}));
  // The label has to match in full. The beginning of a known one, such as "sul" for "sul G", finds
  // no box.
  EXPECT_FALSE(stamp_ink_box("violin:", "sul"));
  EXPECT_FALSE(stamp_ink_box("lh:", "F5"));
}

TEST(StampExtents, ViolinSymbols) {
  using V = ViolinSymbol;
  struct Case {
    V symbol;
    float hw, hh;
  } cases[] = {
      {V::DownBow, 0.32f, 0.30f},        {V::UpBow, 0.26f, 0.32f},     {V::SnapPizz, 0.26f, 0.40f},
      {V::StringI, 0.5f, 0.5f},          {V::SenzaSord, 1.33f, 0.22f}, {V::Retake, 0.093f, 0.153f},
      {V::HalfPosition, 0.778f, 0.198f}, {V::Pos7, 0.505f, 0.248f},    {V::LeftHandPizz, 0.228f, 0.248f},
  };
  for (const Case& c : cases) {
    const HalfExtent e = violin_symbol_half_extent(c.symbol);
    EXPECT_FLOAT_EQ(e.first, c.hw) << int(c.symbol);
    EXPECT_FLOAT_EQ(e.second, c.hh) << int(c.symbol);
  }
  // Runs over every value of the enum, so a new symbol without a plain name, or with a label that
  // has no ink box, fails here.
  for (std::uint32_t id = 0; id < variant_count_v<ViolinSymbol>; ++id) {
    const auto symbol = static_cast<V>(id);
    const std::string_view label = violin_symbol_label(symbol);
    // Values 0, 1 and 22 have no label. They still need a plain name, which is checked for every
    // value below.
    EXPECT_EQ(label.empty(), id <= 1 || id == 22) << id;
    if (!label.empty()) {
      EXPECT_TRUE(stamp_ink_box("violin:", label)) << id;
    }
    // The plain name is ASCII for every value, the label itself where that is ASCII already.
    const std::string_view plain = violin_symbol_plain_label(symbol);
    EXPECT_FALSE(plain.empty()) << id;
    EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](char c) { return c > 0x1f && c < 0x7f; })) << id;
    if (std::all_of(label.begin(), label.end(), [](char c) { return c > 0x1f && c < 0x7f; }) && !label.empty()) {
      EXPECT_EQ(plain, label) << id;
    }
  }
  EXPECT_EQ(violin_symbol_plain_label(V::HalfPosition), "1/2 Pos.");
  EXPECT_EQ(violin_symbol_plain_label(V::Pos4), "IV");
  EXPECT_EQ(violin_symbol_plain_label(V::Retake), ",");
  EXPECT_EQ(violin_symbol_plain_label(V::DownBow), "n");
  // A number past the last symbol gives an empty name instead of reading beyond the table.
  EXPECT_EQ(violin_symbol_plain_label(static_cast<V>(27)), "");
  // The half width at size 10 is 13.3, which puts the edge at x = 18.3.
  const float w = 1.33f * 10;
  EXPECT_TRUE(violin_symbol_hit(V::SenzaSord, {5 + w, 5}, 10, {5, 5}));
  EXPECT_FALSE(violin_symbol_hit(V::SenzaSord, {5 + w + 0.01f, 5}, 10, {5, 5}));
  // At size zero the box shrinks to its centre. That one point still hits, and 0.001 beside it
  // does not.
  EXPECT_TRUE(violin_symbol_hit(V::SenzaSord, {5, 5}, 0, {5, 5}));
  EXPECT_FALSE(violin_symbol_hit(V::SenzaSord, {5.001f, 5}, 0, {5, 5}));
}

}  // namespace
