// The page's hit test, the pick and erase rules, and moving picked marks.

#include <gtest/gtest.h>

#include <set>

#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
namespace maps = tolvarine::core::markup_maps;

namespace {

// A page shown 600 by 800 screen units at scale 1.
constexpr float kW = 600, kH = 800;

// A document with the state that mirrors it. The two are not filled alike: put and tape write to
// the document alone, while stroke writes to both, so a test that reads state.strokes can rely on
// it from the start. Each helper commits its own transaction before it returns.
struct Page {
  crdt::Doc doc;
  SidecarState state;

  template <class T>
  void put(std::string_view map_name, const T& record) {
    auto map = doc.get_or_create_map(map_name);
    auto txn = doc.write();
    map.insert(txn, record.id, crdt::Value::bytes(to_record_bytes(record)));
    txn.commit();
  }
  void stroke(std::string id, std::string author, std::vector<Point> points, std::uint16_t page = 0) {
    StrokeData s;
    s.id = std::move(id);
    s.author = std::move(author);
    s.page_index = page;
    s.points = std::move(points);
    s.thickness = 2;
    put(maps::strokes, s);
    state.strokes.insert_or_assign(s.id, s);
  }
  void tape(std::string id, std::int64_t created, Point a, Point b, MaskState lying = MaskState::Covered) {
    MaskingTapeData t;
    t.id = id;
    t.author = "ann";
    t.start = a;
    t.end = b;
    t.created_at = created;
    put(maps::masks, t);
    // A covered tape gets no entry in the state map, since a tape without one counts as covered.
    if (lying != MaskState::Covered) {
      auto map = doc.get_or_create_map(maps::mask_states);
      auto txn = doc.write();
      map.insert(txn, id, crdt::Value::bytes(to_record_bytes(MaskStateData{lying, 0, 0})));
      txn.commit();
    }
  }
  // Takes screen units and divides them by the page size, because the hit test wants page
  // fractions. Unless a test passes a filter, every record may be hit.
  std::optional<MarkupKind> hit(
      Point at, const MayHit& may = [](auto, auto) { return true; }) {
    auto txn = doc.read();
    return hit_test_markup({at.x / kW, at.y / kH}, 0, kW, kH, 1, txn, may);
  }
};

Point px(float x, float y) { return {x / kW, y / kH}; }

TEST(MarkupHit, LayersAndReach) {
  Page p;
  p.stroke("s", "ann", {px(100, 100), px(300, 100)});
  p.stroke("dot", "ann", {px(100, 400)});
  // A stroke without points has no place on the page, so the hit test has to pass over it.
  p.stroke("empty", "ann", {});
  p.stroke("other page", "ann", {px(100, 600), px(300, 600)}, 1);
  BarreData b;
  b.id = "b";
  b.start = px(100, 200);
  b.end = px(300, 200);
  p.put(maps::barres, b);
  TextData t;
  t.id = "t";
  t.pos = px(400, 400);
  // The longest line has 10 characters and there are 3 lines, which at size 16 gives the box of 96
  // by 57.6 used below: 10 * 16 * 0.6 and 3 * 16 * 1.2.
  t.text = "one\nthree\n0123456789";
  t.size = 16;
  p.put(maps::texts, t);
  ZelkStampData z;
  z.id = "z";
  z.pos = px(500, 700);
  z.size = 20;
  p.put(maps::zelk_stamps, z);
  LhStampData lh;
  lh.id = "lh";
  lh.pos = px(505, 700);
  lh.size = 20;
  p.put(maps::lh_stamps, lh);
  StringStampData string_stamp;
  string_stamp.id = "str";
  // The same spot and size as the first stamp, so that a point can be equally far from both.
  string_stamp.pos = px(500, 700);
  string_stamp.size = 20;
  p.put(maps::string_stamps, string_stamp);

  struct Case {
    const char* name;
    Point at;
    std::optional<MarkupVariant> want;
    std::string id;
  };
  using V = MarkupVariant;
  // A stroke of thickness 2 is hit at 3.9 units and missed at 4. A barre handle wins at 24 units
  // from its end, and at 25 the body takes over. The text box reaches 5 units past its edges but
  // not 6. At (506, 700) the stamps are 1 and 6 units away, so the nearer wins; at (500, 695) two
  // of them are both 5 away and the order of kinds decides.
  const Case cases[] = {
      {"on the stroke", {200, 103}, V::Stroke, "s"},
      {"beyond its reach", {200, 104}, std::nullopt, ""},
      {"a one-point stroke", {103.9f, 400}, V::Stroke, "dot"},
      {"other page's stroke", {200, 600}, std::nullopt, ""},
      {"barre start handle", {100, 224}, V::BarreStart, "b"},
      {"exactly 25 away: the body", {125, 200}, V::Barre, "b"},
      {"barre end", {290, 205}, V::BarreEnd, "b"},
      {"text box, its far corner", {400 + 96 + 5, 400 + 57.6f + 5}, V::Text, "t"},
      {"past the text box", {400 + 96 + 6, 420}, std::nullopt, ""},
      {"nearest stamp wins across kinds", {506, 700}, V::LhStamp, "lh"},
      {"the earlier kind wins a tie", {500, 695}, V::ZelkStamp, "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = p.hit(c.at);
    ASSERT_EQ(hit.has_value(), c.want.has_value());
    // A case that expects no hit ends here, as there is nothing to dereference.
    if (!hit) continue;
    EXPECT_EQ(hit->variant, *c.want);
    EXPECT_EQ(hit->id, c.id);
  }
  // A refused record is passed over for the next layer's.
  BarreData over = b;
  over.id = "b2";
  over.start = px(100, 100);
  over.end = px(300, 100);
  over.author = "bob";
  p.put(maps::barres, over);
  // The point is 100 units from both ends of the barre, so its body is hit, and it lies above the
  // stroke on the same line.
  EXPECT_EQ(p.hit({200, 100})->variant, V::Barre);
  EXPECT_EQ(p.hit({200, 100}, [](auto, std::string_view author) { return author != "bob"; })->id, "s");
}

TEST(MarkupHit, TapesNewestFirstAndCovering) {
  Page p;
  p.stroke("s", "ann", {px(100, 100), px(300, 100)});
  // The tapes are nested, the older one 10 units larger on each side, so some points lie on the
  // older tape alone.
  p.tape("older", 5, px(50, 50), px(350, 150), MaskState::Revealed);
  p.tape("newer", 9, px(60, 60), px(340, 140));
  EXPECT_EQ(p.hit({200, 100}), (MarkupKind{MarkupVariant::MaskingTape, "newer"}));
  // The point is also within about 16 units of the older tape's start.
  EXPECT_EQ(p.hit({61, 61})->variant, MarkupVariant::MaskingTapeStart);
  MarkupPickContext c;
  auto txn = p.doc.read();
  // A lifted tape at the same point does not cancel the covered one.
  EXPECT_TRUE(covering_tape_at(txn, c, 0, 200 / kW, 100 / kH, kW, kH, 1));
  EXPECT_FALSE(covering_tape_at(txn, c, 0, 200 / kW, 300 / kH, kW, kH, 1));
  // Only the lifted tape there: nothing covers the point.
  EXPECT_FALSE(covering_tape_at(txn, c, 0, 345 / kW, 55 / kH, kW, kH, 1));
}

TEST(PickRules, WhoMayPickWhat) {
  struct Case {
    const char* name;
    std::string user;
    RoomRole mode;
    std::string author;
    bool private_comment;
    std::vector<std::string> blocked;
    bool picks;
  };
  // Names are trimmed, lose one leading @ and are compared without regard to case, also beyond
  // ASCII, so " @Ann " matches "ann". An empty name matches nobody: a blank user owns no mark even
  // if its author is blank too, and a blank entry in the blocked list blocks no one.
  const Case cases[] = {
      {"own private comment", "ann", RoomRole::NotInRoom, "ann", true, {}, true},
      {"another's private comment", "bob", RoomRole::NotInRoom, "ann", true, {}, false},
      {"blank user, private comment", " ", RoomRole::NotInRoom, "ann", true, {}, false},
      {"another's mark outside a room", "bob", RoomRole::NotInRoom, "ann", false, {}, true},
      {"another's mark as host", "bob", RoomRole::Host, "ann", false, {}, false},
      {"another's mark as guest", "bob", RoomRole::Guest, "ann", false, {}, false},
      {"own mark in a room", "ann", RoomRole::Guest, "ann", false, {}, true},
      {"blank user in a room", "", RoomRole::Host, "", false, {}, false},
      {"blocked author", "bob", RoomRole::NotInRoom, " @Ann ", false, {"ann"}, false},
      {"an author without a name is never blocked", "bob", RoomRole::NotInRoom, " @ ", false, {""}, true},
      {"blocked beyond ASCII", "bob", RoomRole::NotInRoom, "\u00c9lodie", false, {"\u00e9lodie"}, false},
  };
  for (const Case& c : cases) {
    MarkupPickContext context;
    // The user is held in two places, the context and its rules, and both must name the same
    // person for the filter and comment_hidden to agree.
    context.user = context.rules.user = c.user;
    context.edit_mode = c.mode;
    context.rules.blocked_users = c.blocked;
    if (c.private_comment) context.rules.private_comment_ids.insert("comment-1");
    EXPECT_EQ(editable_item_filter(context, "comment-1", c.author), c.picks) << c.name;
    // Outside a room only the hidden ones are out of reach.
    if (c.mode == RoomRole::NotInRoom) {
      // In a room this equality would not hold, since another's mark there can be seen and still
      // not be picked.
      EXPECT_EQ(comment_hidden(context.rules, "comment-1", c.author), !c.picks) << c.name;
    }
  }
  EXPECT_TRUE(is_blocked_author(std::vector<std::string>{"ann"}, "ANN"));
  // Just one @ is taken off, so "@@ann" becomes "@ann", a different name.
  EXPECT_FALSE(is_blocked_author(std::vector<std::string>{"ann"}, "@@ann"));
  Page p;
  auto txn = p.doc.read();
  // A mark that is not in the document cannot be edited.
  EXPECT_FALSE(may_edit_markup(txn, MarkupPickContext{}, MarkupKind{MarkupVariant::Stroke, "gone"}));
}

TEST(Eraser, OverMixedMarks) {
  // Three strokes stacked at one spot, by three authors; the eraser is
  // pressed there once per frame, for four frames.
  struct Case {
    const char* name;
    RoomRole mode;
    bool muted;
    std::set<std::string> erased, queued;
  };
  using K = EraseOutcome::Kind;
  const std::set<std::string> all{"ann's", "bob's", "mine"};
  // In a room a guest's eraser passes over others' marks, while the host's reports them as queued
  // and leaves them in place. Muting the room lifts that and the host erases them directly.
  const Case cases[] = {
      {"outside a room all go", RoomRole::NotInRoom, false, all, {}},
      {"a guest erases only their own", RoomRole::Guest, false, {"mine"}, {}},
      {"the host queues others' marks", RoomRole::Host, false, {"mine"}, {"ann's", "bob's"}},
      {"a muted room's host erases at once", RoomRole::Host, true, all, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page p;
    p.stroke("bob's", "bob", {px(100, 100), px(300, 100)});
    p.stroke("mine", "me", {px(100, 100), px(300, 100)});
    p.stroke("ann's", "ann", {px(100, 100), px(300, 100)});
    EraseContext context;
    context.pick.user = "me";
    context.pick.edit_mode = c.mode;
    context.muted = c.muted;
    std::set<std::string> erased;
    // One call deals with at most one mark, so a stack of three needs three frames; the fourth
    // shows that nothing more happens once the stack is done.
    for (int frame = 0; frame < 4; ++frame) {
      auto txn = p.doc.write();
      const EraseOutcome out = erase_markup_at(txn, p.state, context, 0, px(200, 100), kW, kH, 1);
      txn.commit();
      // The caller must hand queued ids back through the context. Without this the next frame
      // would meet the same stroke again and never reach the ones below it.
      if (out.kind == K::Queued) context.queued_ids.push_back(out.target.id);
      if (out.kind == K::Erased) erased.insert(out.target.id);
    }
    EXPECT_EQ(erased, c.erased);
    EXPECT_EQ(std::set<std::string>(context.queued_ids.begin(), context.queued_ids.end()), c.queued);
    // Queued strokes must still be in the state; only erased ones may be gone from it.
    for (const auto& id : all) EXPECT_EQ(p.state.strokes.contains(id), !erased.contains(id)) << id;
  }
  // Under a lying-down tape nothing is erased, not even the tape.
  Page p;
  p.stroke("s", "me", {px(100, 100), px(300, 100)});
  // No lying state is given, so the tape is covered and shields the stroke beneath it.
  p.tape("tape", 1, px(50, 50), px(350, 150));
  auto txn = p.doc.write();
  EXPECT_EQ(erase_markup_at(txn, p.state, EraseContext{}, 0, px(200, 100), kW, kH, 1).kind, K::Nothing);
}

TEST(MarkupMoves, AcrossPagesAndByHandle) {
  struct Case {
    const char* name;
    std::uint16_t page;
    float dy;
    std::uint16_t want_page;
    float want_first_y;
  };
  // A stroke with points at y 0.5 and 0.7 (mean 0.6) dragged down by 0.6.
  const Case cases[] = {
      {"onto the next page", 3, 0.6f, 4, 0.05f},
      {"the last page keeps it", 9, 0.6f, 9, 1.1f},
      {"up onto the previous page", 3, -0.7f, 2, 0.85f},
      {"a small drag stays", 3, 0.1f, 3, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page p;
    p.stroke("s", "me", {{0.2f, 0.5f}, {0.3f, 0.7f}}, c.page);
    auto txn = p.doc.write();
    move_markup_in_doc(txn, p.state, {MarkupVariant::Stroke, "s"}, 0.1f, c.dy, 10, std::nullopt, {});
    txn.commit();
    const StrokeData& s = p.state.strokes.at("s");
    EXPECT_EQ(s.page_index, c.want_page);
    EXPECT_NEAR(s.points[0].y, c.want_first_y, 1e-5);
    // The points keep their distance of 0.2, so a carry never bends or splits the stroke.
    EXPECT_NEAR(s.points[1].y - s.points[0].y, 0.2f, 1e-5);
    EXPECT_NEAR(s.points[0].x, 0.3f, 1e-6);
    // The document must hold exactly the record that the state has.
    EXPECT_EQ(load_stroke_from_doc(p.doc, maps::strokes, "s"), s);
  }
  Page p;
  p.stroke("empty", "me", {}, 3);
  BarreData b;
  b.id = "b";
  b.start = {0.2f, 0.5f};
  b.end = {0.4f, 0.5f};
  p.put(maps::barres, b);
  MetricRulerData r;
  r.id = "r";
  r.start = {0.1f, 0.3f};
  r.end = {0.6f, 0.3f};
  p.put(maps::metric_rulers, r);
  auto txn = p.doc.write();
  // Without points there is no mean height to carry by, so even a drag of two pages leaves the
  // stroke on page 3.
  move_markup_in_doc(txn, p.state, {MarkupVariant::Stroke, "empty"}, 0, 2.0f, 10, std::nullopt, {});
  move_markup_in_doc(txn, p.state, {MarkupVariant::BarreEnd, "b"}, 0.1f, 0.05f, 10, std::nullopt, {});
  move_markup_in_doc(txn, p.state, {MarkupVariant::MetricRulerStart, "r"}, 0.05f, 0.1f, 10, std::nullopt, {});
  move_markup_in_doc(txn, p.state, {MarkupVariant::Stroke, "absent"}, 0, 0.1f, 10, std::nullopt, {});
  txn.commit();
  EXPECT_EQ(p.state.strokes.at("empty").page_index, 3);
  // Only the document was given this barre, so the move must have read it from there and put the
  // result into the state. The dragged end takes the whole step, 0.4 + 0.1, while the other end
  // keeps its x and follows in y alone, which keeps the barre level at 0.5 + 0.05.
  EXPECT_NEAR(p.state.barres.at("b").end.x, 0.5f, 1e-6);
  EXPECT_NEAR(p.state.barres.at("b").start.x, 0.2f, 1e-6);
  EXPECT_NEAR(p.state.barres.at("b").start.y, 0.55f, 1e-6);
  EXPECT_NEAR(p.state.barres.at("b").end.y, 0.55f, 1e-6);
  EXPECT_NEAR(p.state.metric_rulers.at("r").start.y, 0.4f, 1e-6);
  // The ruler follows the same rule from its start handle: the end rises to 0.4 in y along with
  // the start, and its x stays at 0.6.
  EXPECT_NEAR(p.state.metric_rulers.at("r").end.y, 0.4f, 1e-6);
  EXPECT_NEAR(p.state.metric_rulers.at("r").end.x, 0.6f, 1e-6);
  EXPECT_FALSE(p.state.strokes.contains("absent"));
}

}  // namespace
