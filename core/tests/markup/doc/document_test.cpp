// Root maps, crop, whole reads and writes, undo with the crop guard.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "markup/doc/support.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using markup_doc_fixtures::put;

// A missing root map comes back from find_map as an empty optional and adds 0. Counting with
// get_or_create_map instead would create the very maps the tests expect to be absent.
std::size_t root_map_count(crdt::Doc& doc) {
  auto txn = doc.read();
  std::size_t n = 0;
  for (auto name : kMarkupRootMaps) n += txn.find_map(name).has_value();
  return n;
}

// The argument becomes the record's own id, apart from the map key it is later stored under, so a
// test can make the two differ and see which one is read back.
StrokeData stroke(const std::string& id) { return markup_doc_fixtures::keyed_record<StrokeData>(id, 1); }

TEST(MarkupDoc, RootMapTables) {
  // The set drops repeated names, so 37 is the number of distinct root maps. A new root map needs
  // this number changed, and the 34 below as well if undo is to track it.
  EXPECT_EQ(std::set<std::string_view>(kMarkupRootMaps.begin(), kMarkupRootMaps.end()).size(), 37u);
  std::set<std::string_view> tracked(kUndoTrackedMaps.begin(), kUndoTrackedMaps.end());
  EXPECT_EQ(tracked.size(), 34u);
  // These three stay outside undo, which fits 37 - 34 = 3.
  for (auto name : {maps::score_map, maps::mask_states, maps::room_metadata}) EXPECT_FALSE(tracked.count(name));
  std::set<std::string_view> scope(kUndoScopeOrder.begin(), kUndoScopeOrder.end());
  // Strokes are added by hand, so the equality holds whether or not kUndoScopeOrder lists them.
  // Being a set comparison, it checks which maps are in scope but not their order.
  scope.insert(maps::strokes);
  EXPECT_EQ(scope, tracked);
}

TEST(MarkupDoc, RotationQuarterTurns) {
  // One quarter turn takes (x, y) to (1 - y, x), so (0.2, 0.1) becomes (0.9, 0.2). Two give (1 -
  // x, 1 - y) and three give (y, 1 - x). The asymmetric point makes a swapped axis or a wrong
  // direction visible.
  struct Case {
    std::uint8_t k;
    Point view;
  } cases[] = {{0, {0.2f, 0.1f}}, {1, {0.9f, 0.2f}}, {2, {0.8f, 0.9f}}, {3, {0.1f, 0.8f}}};
  for (const auto& c : cases) {
    Point v = rotate_to_view({0.2f, 0.1f}, c.k);
    EXPECT_FLOAT_EQ(v.x, c.view.x) << int(c.k);
    EXPECT_FLOAT_EQ(v.y, c.view.y) << int(c.k);
    Point back = rotate_to_stored(v, c.k);
    EXPECT_NEAR(back.x, 0.2f, 1e-6f);
    EXPECT_NEAR(back.y, 0.1f, 1e-6f);
  }
  // Degrees that are not an exact quarter turn count as no turn and are not rounded: 91 gives 0,
  // not 1.
  for (std::uint16_t degrees : {0, 45, 360, 91}) EXPECT_EQ(quarter_turns_from_degrees(degrees), 0) << degrees;
  EXPECT_EQ(quarter_turns_from_degrees(270), 3);
}

TEST(MarkupDoc, SanitizeCropRect) {
  // Each side is limited to 0..1 and the rect is at least 0.2 wide and high. It grows to the right
  // or down first: 0.5..0.6 becomes 0.5..0.7. Where that would pass 1, the near edge gives way, so
  // 0.9..0.95 becomes 0.8..1.0. A right edge left of the left one is treated as too narrow.
  // Infinities clamp like other large values, but one NaN side discards the whole rect for the
  // full page.
  struct Case {
    CropRect in, out;
  } cases[] = {
      {{0.5f, 0.5f, 0.6f, 0.55f}, {0.5f, 0.5f, 0.7f, 0.7f}},
      {{0.9f, 0, 0.95f, 1}, {0.8f, 0, 1.0f, 1}},
      {{0.7f, 0, 0.3f, 1}, {0.7f, 0, 0.9f, 1}},
      {{-0.5f, 0, 2, 1}, {0, 0, 1, 1}},
      {{-kInf, 0, kInf, 1}, {0, 0, 1, 1}},
      {{0.2f, 0.1f, 0.4f, 0.9f}, {0.2f, 0.1f, 0.4f, 0.9f}},
      {{kNaN, 0.3f, 0.5f, 0.9f}, {0, 0, 1, 1}},
      {{0.1f, 0.1f, 0.2f, kNaN}, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    CropRect r = sanitize_crop_rect(c.in);
    EXPECT_NEAR(r.left, c.out.left, 1e-6f);
    EXPECT_NEAR(r.top, c.out.top, 1e-6f);
    EXPECT_NEAR(r.right, c.out.right, 1e-6f);
    EXPECT_NEAR(r.bottom, c.out.bottom, 1e-6f);
  }
}

TEST(MarkupDoc, CropBytes) {
  auto bytes = [](DocumentCrop c, std::size_t len) {
    Bytes b = document_crop_to_bytes(c);
    // Resizing cuts the tail off when len is short and pads with 0xEE when it is long, so one
    // table covers truncated and overlong values.
    b.resize(len, 0xEE);
    return b;
  };
  // The rect and the rotation are repaired separately: a NaN side resets the rect but keeps the
  // 90, and a rotation of 45 or 360 becomes 0 but keeps the rect. One byte too few loses both,
  // while bytes after the eighteenth are ignored.
  struct Case {
    DocumentCrop stored;
    std::size_t len;
    DocumentCrop read;
  } cases[] = {
      {{kNaN, 0, 1, 1, 90}, 18, {0, 0, 1, 1, 90}},
      {{0.1f, 0.2f, 0.9f, 0.8f, 45}, 18, {0.1f, 0.2f, 0.9f, 0.8f, 0}},
      {{0.1f, 0.2f, 0.9f, 0.8f, 360}, 18, {0.1f, 0.2f, 0.9f, 0.8f, 0}},
      {{0.1f, 0.2f, 0.9f, 0.8f, 270}, 17, kFullPageCrop},
      {{0.1f, 0.2f, 0.9f, 0.8f, 180}, 20, {0.1f, 0.2f, 0.9f, 0.8f, 180}},
  };
  for (const auto& c : cases) EXPECT_EQ(document_crop_from_bytes(bytes(c.stored, c.len)), c.read);
  EXPECT_EQ(document_crop_to_bytes({kNaN, 0, 1, 1, 45}).size(), kDocumentCropLen);

  crdt::Doc doc;
  EXPECT_EQ(read_document_crop(doc.read()), std::nullopt);
  // A value of the wrong type reads as no crop at all. Bytes of the wrong length, further down,
  // read as the full page instead, so callers can tell the two apart.
  for (auto value : {crdt::Value::text("crop"), crdt::Value::integer(3)}) {
    put(doc, maps::document_crop, kCropKey, value);
    EXPECT_EQ(read_document_crop(doc.read()), std::nullopt);
  }
  put(doc, maps::document_crop, kCropKey, crdt::Value::bytes({1, 2}));
  EXPECT_EQ(read_document_crop(doc.read()), kFullPageCrop);
  EXPECT_EQ(current_document_crop(doc), kFullPageCrop);
}

// The host flag decides only in a room. A local document may be cropped without it, and with no
// document open the answer is no. The undo crop guard below is expected in just the cases refused
// here.
TEST(MarkupDoc, MayChangeCrop) {
  EXPECT_FALSE(may_change_crop(DocumentMode::None, false));
  EXPECT_TRUE(may_change_crop(DocumentMode::Local, false));
  EXPECT_TRUE(may_change_crop(DocumentMode::Room, true));
  EXPECT_FALSE(may_change_crop(DocumentMode::Room, false));
}

TEST(MarkupDoc, ReadEmptyCreatesNothing) {
  crdt::Doc doc;
  EXPECT_TRUE(read_markup_doc(doc) == new_markup_state());
  // The read has to look maps up without creating them, or merely opening an empty document would
  // change it.
  EXPECT_EQ(root_map_count(doc), 0u);
}

TEST(MarkupDoc, ReadSkipsWhatDoesNotDecode) {
  crdt::Doc doc;
  for (int i = 0; i < 8; ++i)
    put(doc, maps::strokes, "s-" + std::to_string(i),
        crdt::Value::bytes(to_record_bytes(stroke("s-" + std::to_string(i)))));
  put(doc, maps::strokes, "text", crdt::Value::text("not a record"));
  Bytes truncated = to_record_bytes(stroke("cut"));
  // Three missing bytes make the record end too early, so it is dropped whole and not filled in
  // with defaults.
  truncated.resize(truncated.size() - 3);
  put(doc, maps::strokes, "cut", crdt::Value::bytes(truncated));
  Bytes extra = to_record_bytes(stroke("own-id"));
  // Trailing bytes are tolerated, unlike missing ones: the record still decodes and the extra 9s
  // are ignored.
  extra.insert(extra.end(), {9, 9, 9});
  put(doc, maps::strokes, "other-key", crdt::Value::bytes(extra));
  put(doc, maps::strokes, "gone", crdt::Value::bytes(to_record_bytes(stroke("gone"))));
  {
    auto map = doc.get_or_create_map(maps::strokes);
    auto txn = doc.write();
    map.remove(txn, "gone");
    txn.commit();
  }
  // For private comments the key alone counts. The stored false still marks c-1 as private.
  put(doc, maps::private_comments, "c-1", crdt::Value::boolean(false));
  // The score map is expected as text, so this bytes value leaves it empty. Comment signs are the
  // other way round: the text under c-1 is skipped and the bytes under c-2 are kept as they are.
  put(doc, maps::score_map, kScoreMapKey, crdt::Value::bytes({1}));
  put(doc, maps::comment_signs, "c-1", crdt::Value::text("x"));
  put(doc, maps::comment_signs, "c-2", crdt::Value::bytes({7}));

  SidecarState s = read_markup_doc(doc);
  // Eight from the loop plus other-key make 9; the text value, the cut record and the removed one
  // do not count.
  EXPECT_EQ(s.strokes.size(), 9u);
  EXPECT_FALSE(s.strokes.count("text") || s.strokes.count("cut") || s.strokes.count("gone"));
  // The state is keyed by the map key, and the record keeps the different id it was stored with.
  EXPECT_EQ(s.strokes.at("other-key").id, "own-id");
  EXPECT_TRUE(s.private_comments.count("c-1"));
  EXPECT_TRUE(s.score_map.empty());
  EXPECT_EQ(s.comment_signs, (BytesMap{{"c-2", Bytes{7}}}));
}

// The state holds a crop only when it differs from the unrotated full page. A rotation of 90 on a
// full rect is already enough to make it present.
TEST(MarkupDoc, ReadCropPresence) {
  struct Case {
    DocumentCrop crop;
    bool present;
  } cases[] = {{{0, 0, 1, 1, 0}, false}, {{0, 0, 1, 1, 90}, true}, {{0.1f, 0, 1, 1, 0}, true}};
  for (const auto& c : cases) {
    crdt::Doc doc;
    put(doc, maps::document_crop, kCropKey, crdt::Value::bytes(document_crop_to_bytes(c.crop)));
    EXPECT_EQ(read_markup_doc(doc).document_crop.has_value(), c.present);
  }
}

TEST(MarkupDoc, WriteEmptyCreatesTheWrittenMapsOnly) {
  crdt::Doc doc;
  write_markup_doc(new_markup_state(), doc);
  auto txn = doc.read();
  // These maps are created even when there is nothing to put in them, while the four in the next
  // loop stay absent until they have content.
  for (auto name : kWrittenMaps) EXPECT_TRUE(txn.find_map(name)) << name;
  for (auto name : {maps::document_crop, maps::score_map, maps::mask_states, maps::room_metadata})
    EXPECT_FALSE(txn.find_map(name)) << name;
}

TEST(MarkupDoc, WriteIsAUnionAndRoundTrips) {
  const SidecarState state = markup_doc_fixtures::mixed_markup_state(3);
  crdt::Doc fresh;
  write_markup_doc(state, fresh);
  EXPECT_TRUE(read_markup_doc(fresh) == state);

  crdt::Doc doc;
  put(doc, maps::strokes, "kept", crdt::Value::bytes(to_record_bytes(stroke("kept"))));
  // This key is also in the written state, so the record with id "old" must be replaced, whereas
  // "kept" is only in the document and must survive.
  put(doc, maps::strokes, "strokes-0", crdt::Value::bytes(to_record_bytes(stroke("old"))));
  put(doc, maps::private_comments, "was-private", crdt::Value::boolean(true));
  put(doc, maps::score_map, kScoreMapKey, crdt::Value::text("{}"));
  SidecarState input = state;
  // An empty score map in the state means nothing to write, so the stored "{}" stays and is not
  // blanked.
  input.score_map.clear();
  // An explicit full-page crop is still stored, although reading the whole state reports it as no
  // crop. Only read_document_crop shows that the value is there.
  input.document_crop = kFullPageCrop;
  write_markup_doc(input, doc);
  SidecarState s = read_markup_doc(doc);
  EXPECT_TRUE(s.strokes.count("kept"));
  EXPECT_EQ(s.strokes.at("strokes-0").id, "strokes-0");
  EXPECT_TRUE(s.private_comments.count("was-private"));
  EXPECT_EQ(s.score_map, "{}");
  EXPECT_FALSE(s.document_crop);
  EXPECT_EQ(read_document_crop(doc.read()), kFullPageCrop);
}

// ---------------------------------------------------------------------------
// Undo

struct UndoFixture {
  // The undo manager takes its time from this field, so tests decide by hand which edits fall into
  // one step.
  std::int64_t now = 1'000'000;
  MarkupSession session;
  int publishes = 0;
  int repaints = 0;

  UndoFixture(DocumentMode mode, bool host) {
    session.doc = std::make_shared<crdt::Doc>();
    // The document must exist before the manager that watches it. The clock lambda keeps `this`,
    // so a fixture must stay where it was constructed.
    session.undo_manager = new_markup_undo_manager(session.doc, [this] { return now; });
    session.mode = mode;
    session.is_room_host = host;
  }
  // A jump of 1000 is past the capture timeout, so the next edit starts a new undo step; a jump of
  // 100 is not.
  void later() { now += 1000; }
  bool step(bool undo) {
    return undo_redo_markup(
        session.refs(), undo, [this] { ++publishes; }, [this] { ++repaints; });
  }
  bool undo() { return step(true); }
};

TEST(MarkupDocUndo, WhatIsUndone) {
  // GuardOrigin writes to strokes, a tracked map, so only its origin can keep it out of undo.
  // ScoreMap, TapeState and RoomFact use the ordinary origin but untracked maps.
  enum class Edit { Stroke, ScoreMap, TapeState, RoomFact, Mask, GuardOrigin };
  struct Case {
    Edit edit;
    bool undone;
  } cases[] = {{Edit::Stroke, true},     {Edit::Mask, true},      {Edit::ScoreMap, false},
               {Edit::TapeState, false}, {Edit::RoomFact, false}, {Edit::GuardOrigin, false}};
  for (const auto& c : cases) {
    UndoFixture f(DocumentMode::Local, false);
    crdt::Doc& doc = *f.session.doc;
    auto value = crdt::Value::bytes({1, 2, 3});
    switch (c.edit) {
      case Edit::Stroke: put(doc, maps::strokes, "s-1", crdt::Value::bytes(to_record_bytes(stroke("s-1")))); break;
      case Edit::Mask: put(doc, maps::masks, "m-1", crdt::Value::bytes(to_record_bytes(MaskingTapeData{}))); break;
      case Edit::ScoreMap: put(doc, maps::score_map, kScoreMapKey, crdt::Value::text("{}")); break;
      case Edit::TapeState: put(doc, maps::mask_states, "m-1", value); break;
      case Edit::RoomFact: put(doc, maps::room_metadata, kRoomNameKey, crdt::Value::text("r")); break;
      case Edit::GuardOrigin: put(doc, maps::strokes, "s-1", value, std::string(kCropGuardOrigin)); break;
    }
    // An undo with nothing to do must not write at all. A change that was made and then reverted
    // would restore the contents but still advance the state vector.
    const auto before = f.session.doc->read().encode_state_vector_v1();
    EXPECT_EQ(f.undo(), c.undone) << int(c.edit);
    EXPECT_EQ(f.publishes, c.undone ? 1 : 0);
    EXPECT_EQ(f.repaints, c.undone ? 1 : 0);
    if (c.undone) {
      EXPECT_TRUE(f.session.markup_state == new_markup_state());
    } else {
      EXPECT_EQ(f.session.doc->read().encode_state_vector_v1(), before);
    }
  }
}

TEST(MarkupDocUndo, StepsFollowTheCaptureTimeout) {
  UndoFixture f(DocumentMode::Local, false);
  crdt::Doc& doc = *f.session.doc;
  put(doc, maps::strokes, "a", crdt::Value::bytes(to_record_bytes(stroke("a"))));
  // Only 100 after the first edit, so the text joins the stroke's step although it goes into
  // another map.
  f.now += 100;
  put(doc, maps::texts, "b", crdt::Value::bytes(to_record_bytes(TextData{})));
  f.later();
  put(doc, maps::strokes, "c", crdt::Value::bytes(to_record_bytes(stroke("c"))));
  // The first undo takes back only c, leaving a and b. The second removes a and b together, so a
  // third finds nothing.
  EXPECT_TRUE(f.undo());
  EXPECT_EQ(f.session.markup_state.strokes.size(), 1u);
  EXPECT_EQ(f.session.markup_state.texts.size(), 1u);
  EXPECT_TRUE(f.undo());
  EXPECT_TRUE(f.session.markup_state == new_markup_state());
  EXPECT_FALSE(f.undo());
  // Redo brings back the last undone step, which is a and b, so one stroke returns and c is still
  // missing.
  EXPECT_TRUE(f.step(false));
  EXPECT_EQ(f.session.markup_state.strokes.size(), 1u);
}

TEST(MarkupDocUndo, CropGuard) {
  const DocumentCrop old_crop{0.1f, 0.1f, 0.9f, 0.9f, 0};
  const DocumentCrop new_crop{0.2f, 0.2f, 0.8f, 0.8f, 90};
  struct Case {
    DocumentMode mode;
    bool host;
    // Guarded cases are those where the user may not change the crop: the rest of the step is
    // undone but the crop stays as it was before the undo.
    bool guarded;
  } cases[] = {{DocumentMode::Room, false, true},
               {DocumentMode::None, false, true},
               {DocumentMode::Room, true, false},
               {DocumentMode::Local, false, false}};
  for (const auto& c : cases) {
    UndoFixture f(c.mode, c.host);
    crdt::Doc& doc = *f.session.doc;
    put(doc, maps::document_crop, kCropKey, crdt::Value::bytes(document_crop_to_bytes(old_crop)));
    // Without this pause the old crop and the edit below would merge into one step, and undo would
    // remove the crop instead of restoring the old one.
    f.later();
    {  // One step that changes the crop and adds a stroke.
      auto crop = doc.get_or_create_map(maps::document_crop);
      auto strokes = doc.get_or_create_map(maps::strokes);
      auto txn = doc.write();
      crop.insert(txn, kCropKey, crdt::Value::bytes(document_crop_to_bytes(new_crop)));
      strokes.insert(txn, "s-1", crdt::Value::bytes(to_record_bytes(stroke("s-1"))));
      txn.commit();
    }
    std::vector<std::optional<std::string>> origins;
    // Observing starts after the edits, so the list holds only what undo itself writes.
    doc.observe_updates([&](auto, const std::optional<std::string>& origin) { origins.push_back(origin); });
    ASSERT_TRUE(f.undo());
    EXPECT_TRUE(f.session.markup_state.strokes.empty());
    EXPECT_EQ(current_document_crop(doc), c.guarded ? new_crop : old_crop);
    // The guarded undo takes two updates: the undo reverts crop and stroke together, then a second
    // write puts the new crop back. That write carries the guard's origin, which undo does not
    // track, so it does not become a step of its own.
    EXPECT_EQ(origins.size(), c.guarded ? 2u : 1u);
    if (c.guarded) {
      EXPECT_EQ(origins.back(), std::string(kCropGuardOrigin));
    }
    // The session state must be read after the guard's write, or it would still show the old crop.
    EXPECT_EQ(f.session.markup_state.document_crop, current_document_crop(doc));
  }
}

TEST(MarkupDocUndo, NewManagerCreatesMissingMapsOnly) {
  auto doc = std::make_shared<crdt::Doc>();
  put(*doc, maps::strokes, "s", crdt::Value::bytes(to_record_bytes(stroke("s"))));
  const SidecarState before = read_markup_doc(*doc);
  auto manager = new_markup_undo_manager(doc);
  // Strokes already exist, so 33 maps are added to reach the 34 tracked ones; the untracked three
  // are not created.
  EXPECT_EQ(root_map_count(*doc), 34u);
  EXPECT_TRUE(read_markup_doc(*doc) == before);
  // Neither the stroke stored before the manager existed nor the creation of the maps counts as an
  // undo step.
  EXPECT_FALSE(manager->can_undo());
}

}  // namespace
