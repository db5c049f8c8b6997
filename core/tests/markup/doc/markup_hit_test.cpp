// The item under the pointer: layer precedence, handles before bodies, the
// nearest stamp, the author rule and the boxes of texts and fretboards.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "markup/doc/support.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/markup_hit.hpp"
#include "tolvarine/core/records/stored.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;
using V = MarkupVariant;

namespace {

using markup_doc_fixtures::put;
using markup_doc_fixtures::put_record;

void erase(crdt::Doc& doc, std::string_view map_name, std::string_view id) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write();
  map.remove(txn, id);
  txn.commit();
}

// Most records belong to "ana" on page 0, so a test names an author or page just where it matters.
template <class T>
T rec(std::string id, std::string author = "ana", std::uint16_t page = 0) {
  T r{};
  r.id = std::move(id);
  r.author = std::move(author);
  r.page_index = page;
  return r;
}

// The rule is asked with a record's id and author, and answers whether that record may be hit.
const MayHit kAnyone = [](std::string_view, std::string_view) { return true; };

// The page is 1000 by 1000 screen units; scale 1 unless given.
std::optional<MarkupHit> hit_at(crdt::Doc& doc, Point pos, const MayHit& may = kAnyone, float scale = 1,
                                std::uint16_t page = 0) {
  // Each call opens its own read transaction, so it sees whatever the test has committed or erased
  // since the last one.
  auto txn = doc.read();
  return hit_test_markup(pos, page, 1000, 1000, scale, txn, may);
}

constexpr Point kP{0.5f, 0.5f};

// One record of each layer under kP, in the order the layers are asked.
struct Layer {
  // The map name is a view, which holds because the names passed in are the constants of
  // markup_maps. The closure carries its own copy of the record.
  std::string_view map;
  std::string id;
  std::function<void(crdt::Doc&)> put;
};

// The order of the add calls is the expected precedence, from the topmost layer down. A new layer
// has to be inserted at its place in that order, and its record has to cover the point (500, 500).
std::vector<Layer> stacked_layers() {
  std::vector<Layer> out;
  // The record is captured by value because the closure runs long after the local it was made from
  // is gone.
  auto add = [&](std::string_view map, auto record) {
    out.push_back({map, record.id, [map, record](crdt::Doc& d) { put_record(d, map, record); }});
  };
  auto tape = rec<MaskingTapeData>("tape");
  tape.start = {0.4f, 0.45f}, tape.end = {0.6f, 0.55f};
  add(markup_maps::masks, tape);
  auto barre = rec<BarreData>("barre");
  barre.start = {0.4f, 0.5f}, barre.end = {0.6f, 0.5f};
  add(markup_maps::barres, barre);
  auto ruler = rec<MetricRulerData>("ruler");
  // The ruler starts exactly at the pointer, so a handle answers here rather than the body. The
  // test compares maps and not variants, so both would do.
  ruler.start = kP, ruler.end = {0.8f, 0.6f}, ruler.size = 12;
  add(markup_maps::metric_rulers, ruler);
  auto violin = rec<ViolinGuideData>("violin-guide");
  violin.start = {0.4f, 0.5f}, violin.end = {0.6f, 0.5f}, violin.width = 1;
  add(markup_maps::violin_guides, violin);
  auto piano = rec<PianoGuideData>("piano-guide");
  piano.kind = PianoGuideKind::Substitution, piano.start = {0.4f, 0.5f}, piano.end = {0.6f, 0.5f}, piano.width = 1;
  add(markup_maps::piano_guides, piano);
  auto hairpin = rec<HairpinGuideData>("hairpin");
  hairpin.start = {0.4f, 0.5f}, hairpin.end = {0.6f, 0.5f}, hairpin.aperture = 12, hairpin.width = 1;
  add(markup_maps::hairpin_guides, hairpin);
  auto ligado = rec<LigadoData>("ligado");
  ligado.start = {0.4f, 0.5f}, ligado.end = {0.6f, 0.5f};
  add(markup_maps::ligados, ligado);
  auto highlight = rec<VoiceHighlightData>("highlight");
  highlight.points = {{0.4f, 0.5f}, {0.6f, 0.5f}}, highlight.size = 4;
  add(markup_maps::voice_highlights, highlight);
  auto zelk = rec<ZelkStampData>("zelk");
  zelk.pos = kP, zelk.size = 20;
  add(markup_maps::zelk_stamps, zelk);
  auto chord = rec<ChordStampData>("chord");
  chord.pos = kP, chord.size = 20;
  add(markup_maps::chord_stamps, chord);
  auto bar = rec<StaffBarData>("bar");
  // The staff lines reach 16 above and below 490, from 474 to 506, so the pointer at 500 lies
  // among them.
  bar.pos = {0.45f, 0.49f}, bar.length = 200, bar.space = 8;
  add(markup_maps::staff_bars, bar);
  auto harmonic = rec<ViolinHarmonicData>("harmonic");
  harmonic.pos = kP;
  add(markup_maps::violin_harmonics, harmonic);
  auto fingerboard = rec<ViolinFingerboardData>("fingerboard");
  fingerboard.pos = {0.49f, 0.49f}, fingerboard.scale = 1;
  add(markup_maps::violin_fingerboards, fingerboard);
  auto keyboard = rec<PianoKeyboardData>("keyboard");
  keyboard.pos = {0.48f, 0.49f}, keyboard.octaves = 2, keyboard.scale = 1;
  add(markup_maps::piano_keyboards, keyboard);
  auto fretboard = rec<FretboardDiagramData>("fretboard");
  fretboard.pos = {0.48f, 0.48f}, fretboard.size = 48, fretboard.num_frets = 4;
  add(markup_maps::fretboard_diagrams, fretboard);
  auto comment = rec<CommentData>("comment");
  comment.pos = kP;
  add(markup_maps::comments, comment);
  auto audio = rec<AudioData>("audio");
  audio.pos = kP;
  add(markup_maps::audios, audio);
  auto text = rec<TextData>("text");
  text.pos = {0.49f, 0.49f}, text.text = "abc", text.size = 16;
  add(markup_maps::texts, text);
  auto stroke = rec<StrokeData>("stroke");
  stroke.points = {{0.4f, 0.5f}, {0.6f, 0.5f}}, stroke.thickness = 2;
  add(markup_maps::strokes, stroke);
  return out;
}

// Peels the stack from the top: the hit has to be the first layer left, and erasing it must
// uncover the next. A wrong place in the precedence shows up as the wrong id at that step.
TEST(MarkupHitTest, EachLayerCoversTheLayersAfterIt) {
  crdt::Doc doc;
  const std::vector<Layer> layers = stacked_layers();
  // Catches a layer that was dropped from or added to the table without a matching change here.
  ASSERT_EQ(layers.size(), 19u);
  for (const Layer& l : layers) l.put(doc);
  // A record on another page under the same point is never found.
  put_record(doc, markup_maps::comments, [] {
    auto c = rec<CommentData>("elsewhere", "ana", 1);
    c.pos = kP;
    return c;
  }());
  for (const Layer& l : layers) {
    std::optional<MarkupHit> hit = hit_at(doc, kP);
    ASSERT_TRUE(hit) << l.id;
    EXPECT_EQ(hit->id, l.id);
    // The variant may name a handle or a body, so it is turned into its map before comparing.
    EXPECT_EQ(markup_kind_map(hit->variant), l.map) << l.id;
    erase(doc, l.map, l.id);
  }
  // With the stack gone nothing is left on page 0. The comment on page 1 was there all along, and
  // is found when its own page is asked.
  EXPECT_FALSE(hit_at(doc, kP));
  EXPECT_EQ(hit_at(doc, kP, kAnyone, 1, 1), (MarkupHit{V::Comment, "elsewhere", 0}));
}

TEST(MarkupHitTest, HandlesAndBodies) {
  // The scale divides the page: at scale 2 the 1000 screen units are 500 page units, and a
  // position of 0.1 is 50.
  struct Case {
    const char* what;
    std::function<void(crdt::Doc&)> setup;
    Point pointer;
    std::optional<MarkupHit> want;
    float scale = 1;
  };
  // Returns a setup to be run later, so the points are captured by value.
  auto barre = [](Point a, Point b) {
    return [=](crdt::Doc& d) {
      auto r = rec<BarreData>("b");
      r.start = a, r.end = b;
      put_record(d, markup_maps::barres, r);
    };
  };
  // Gives back the record instead of a setup, because some cases need two tapes in one document.
  auto tape = [](std::string id, Point a, Point b, std::int64_t created) {
    auto t = rec<MaskingTapeData>(std::move(id));
    t.start = a, t.end = b, t.created_at = created;
    return t;
  };
  // The distance of 18 would also be near enough for the end handle, so the case shows that the
  // bow is asked before the ends.
  auto ligado = [](crdt::Doc& d) {
    auto r = rec<LigadoData>("l");
    r.start = {0.4f, 0.5f}, r.end = {0.43f, 0.5f}, r.bow = 0.01f;  // the apex (415, 510) lies 18 from the end
    put_record(d, markup_maps::ligados, r);
  };
  auto stroke = [](std::vector<Point> points) {
    return [=](crdt::Doc& d) {
      auto r = rec<StrokeData>("s");
      r.points = points, r.thickness = 4;
      put_record(d, markup_maps::strokes, r);
    };
  };
  // The box takes 0.6 of the size per character of the longest line and 1.2 per line: 10 * 9.6 is
  // 96 and 3 * 19.2 is 57.6. A margin of 5 is added around it.
  auto text = [](crdt::Doc& d) {
    auto r = rec<TextData>("t");
    r.pos = {0.1f, 0.1f}, r.text = "0123456789\nab\nc", r.size = 16;  // 96 by 57.6 from (50, 50) at scale 2
    put_record(d, markup_maps::texts, r);
  };
  // A diagram that starts above the first fret is wider: at size 50 that is 67 instead of 50, each
  // with a margin of 2.
  auto fretboard = [](std::uint8_t starting_fret) {
    return [=](crdt::Doc& d) {
      auto r = rec<FretboardDiagramData>("f");
      r.pos = {0.1f, 0.1f}, r.size = 50, r.num_frets = 4, r.starting_fret = starting_fret;
      put_record(d, markup_maps::fretboard_diagrams, r);
    };
  };
  // Drawn right to left; size 12 lays out 12 above the line, a custom
  // rhythm 57 above it.
  auto ruler = [](bool with_rhythm) {
    // The end is stored at height 0.9 but measured at the start's height. The plain body thus
    // begins at 500 - 12 - 8 = 480 and the one with a rhythm at 500 - 57 - 8 = 435, which is why
    // the point at 440 hits just the second.
    return [=](crdt::Doc& d) {
      auto r = rec<MetricRulerData>("r");
      r.start = {0.6f, 0.5f}, r.end = {0.2f, 0.9f}, r.size = 12, r.config.num_beats = 4;
      put_record(d, markup_maps::metric_rulers, r);
      if (with_rhythm)
        put(d, markup_maps::metric_ruler_rhythms, "r", crdt::Value::bytes(to_record_bytes(CustomRhythm{})));
    };
  };
  // A barre's end handles reach less than 25, so exactly 25 already belongs to the body. Of two
  // tapes the later created_at wins, whatever the ids. The corner radius is in screen units: at
  // scale 4 the pointer is 5 page units from the corner, which is 20 on the screen. The tape's
  // margin is in page units: at scale 2 the pointer is 3.5 below the edge, within 4, though that
  // is 7 on the screen.
  const std::vector<Case> cases = {
      {"a ruler's body is its extent widened by 8", ruler(false), {0.4f, 0.4805f}, MarkupHit{V::MetricRuler, "r", 0}},
      {"and no more", ruler(false), {0.4f, 0.4795f}, std::nullopt},
      {"left of the left end by 8", ruler(true), {0.1921f, 0.45f}, MarkupHit{V::MetricRuler, "r", 0}},
      {"and no further", ruler(true), {0.1919f, 0.45f}, std::nullopt},
      {"a ruler's end handle lies at the start's height",
       ruler(false),
       {0.2f, 0.51f},
       MarkupHit{V::MetricRulerEnd, "r", 0}},
      {"a custom rhythm lays the body out taller", ruler(true), {0.4f, 0.44f}, MarkupHit{V::MetricRuler, "r", 0}},
      {"without one the same point misses", ruler(false), {0.4f, 0.44f}, std::nullopt},
      {"exactly 25 from the start is the body",
       barre({0.1f, 0.5f}, {0.5f, 0.5f}),
       {0.125f, 0.5f},
       MarkupHit{V::Barre, "b", 0}},
      {"near the start", barre({0.1f, 0.5f}, {0.5f, 0.5f}), {0.1245f, 0.5f}, MarkupHit{V::BarreStart, "b", 0}},
      {"near the end", barre({0.1f, 0.5f}, {0.5f, 0.5f}), {0.49f, 0.51f}, MarkupHit{V::BarreEnd, "b", 0}},
      {"15 from the body misses", barre({0.1f, 0.5f}, {0.5f, 0.5f}), {0.3f, 0.5155f}, std::nullopt},
      {"a barre of one point", barre({0.3f, 0.3f}, {0.3f, 0.3f}), {0.31f, 0.31f}, MarkupHit{V::BarreStart, "b", 0}},
      {"the newer tape",
       [&](crdt::Doc& d) {
         put_record(d, markup_maps::masks, tape("z-old", {0.2f, 0.2f}, {0.6f, 0.6f}, 5));
         put_record(d, markup_maps::masks, tape("a-new", {0.3f, 0.3f}, {0.7f, 0.7f}, 9));
       },
       {0.5f, 0.5f},
       MarkupHit{V::MaskingTape, "a-new", 0}},
      {"equal times: the later id",
       [&](crdt::Doc& d) {
         put_record(d, markup_maps::masks, tape("b", {0.2f, 0.2f}, {0.6f, 0.6f}, 5));
         put_record(d, markup_maps::masks, tape("a", {0.3f, 0.3f}, {0.7f, 0.7f}, 5));
       },
       {0.5f, 0.5f},
       MarkupHit{V::MaskingTape, "b", 0}},
      {"a tiny tape gives its first corner",
       [&](crdt::Doc& d) {
         put_record(d, markup_maps::masks, tape("t", {0.5f, 0.5f}, {0.51f, 0.5f}, 0));
       },
       {0.505f, 0.5f},
       MarkupHit{V::MaskingTapeStart, "t", 0}},
      {"the tape's corner radius is 25 screen units at any scale",
       [&](crdt::Doc& d) {
         put_record(d, markup_maps::masks, tape("t", {0.2f, 0.2f}, {0.6f, 0.6f}, 0));
       },
       {0.62f, 0.6f},
       MarkupHit{V::MaskingTapeEnd, "t", 0},
       4},
      {"the tape's margin is 4 page points",
       [&](crdt::Doc& d) {
         put_record(d, markup_maps::masks, tape("t", {0.2f, 0.2f}, {0.6f, 0.6f}, 0));
       },
       {0.4f, 0.607f},
       MarkupHit{V::MaskingTape, "t", 0},
       2},
      {"the bow before the ends", ligado, {0.415f, 0.51f}, MarkupHit{V::LigadoBow, "l", 0}},
      {"the ligado's end", ligado, {0.445f, 0.495f}, MarkupHit{V::LigadoEnd, "l", 0}},
      {"a stroke of one point", stroke({{0.5f, 0.5f}}), {0.5049f, 0.5f}, MarkupHit{V::Stroke, "s", 0}},
      {"its reach is thickness / 2 + 3", stroke({{0.5f, 0.5f}}), {0.5051f, 0.5f}, std::nullopt},
      {"a stroke without points", stroke({}), {0.5f, 0.5f}, std::nullopt},
      {"a text box's last column", text, {(50 + 96 + 5 - 0.1f) / 500, 0.1f}, MarkupHit{V::Text, "t", 0}, 2},
      {"beyond it", text, {(50 + 96 + 5 + 0.1f) / 500, 0.1f}, std::nullopt, 2},
      {"a text box's last row", text, {0.1f, (50 + 57.6f + 5 - 0.1f) / 500}, MarkupHit{V::Text, "t", 0}, 2},
      {"a fretboard from the nut is size wide",
       fretboard(1),
       {(100 + 52 - 0.1f) / 1000, 0.11f},
       MarkupHit{V::FretboardDiagram, "f", 0}},
      {"and no wider", fretboard(1), {(100 + 52 + 0.1f) / 1000, 0.11f}, std::nullopt},
      {"a fretboard up the neck is 1.34 size wide",
       fretboard(3),
       {(100 + 67 + 2 - 0.1f) / 1000, 0.11f},
       MarkupHit{V::FretboardDiagram, "f", 0}},
  };
  for (const Case& c : cases) {
    // A fresh document for each case, so that no record of an earlier one can answer.
    crdt::Doc doc;
    c.setup(doc);
    EXPECT_EQ(hit_at(doc, c.pointer, kAnyone, c.scale), c.want) << c.what;
  }
}

// Unlike the stacked layers, the stamp kinds compete by distance, and their order matters just for
// a tie.
TEST(MarkupHitTest, TheNearestStampWins) {
  auto zelk = [](std::string id, Point pos) {
    auto s = rec<ZelkStampData>(std::move(id));
    s.pos = pos, s.size = 40;
    return s;
  };
  auto lh = [](std::string id, Point pos) {
    auto s = rec<LhStampData>(std::move(id));
    s.pos = pos, s.size = 40;
    return s;
  };
  {
    crdt::Doc doc;  // equal distance: the earlier kind
    // The stamp that loses the tie is written first, so the order of writing cannot be what
    // decides.
    put_record(doc, markup_maps::lh_stamps, lh("lh", kP));
    put_record(doc, markup_maps::zelk_stamps, zelk("rh", kP));
    EXPECT_EQ(hit_at(doc, kP), (MarkupHit{V::ZelkStamp, "rh", 0}));
  }
  {
    crdt::Doc doc;  // nearer wins across kinds
    // The distances from the pointer are 5 for this stamp, 2 for the next and 3.5 for the
    // accidental, and at size 40 all three are within reach.
    put_record(doc, markup_maps::zelk_stamps, zelk("rh", {0.505f, 0.5f}));
    put_record(doc, markup_maps::lh_stamps, lh("lh", {0.502f, 0.5f}));
    auto sharp = rec<AccidentalStampData>("sharp");
    sharp.pos = {0.5035f, 0.5f}, sharp.size = 40;
    put_record(doc, markup_maps::accidental_stamps, sharp);
    EXPECT_EQ(hit_at(doc, kP), (MarkupHit{V::LhStamp, "lh", 0}));
    // A refused stamp is no candidate: the next nearest wins.
    const MayHit not_lh = [](std::string_view id, std::string_view) { return id != "lh"; };
    EXPECT_EQ(hit_at(doc, kP, not_lh), (MarkupHit{V::AccidentalStamp, "sharp", 0}));
    // A piano mark right on the pointer is nearer than all of them.
    auto mark = rec<PianoMarkData>("mark");
    // At distance 0 the mark beats the stamp at 2, although it is smaller and was added last.
    mark.pos = kP, mark.size = 20, mark.mark = TouchGesture::ArmDrop;
    put_record(doc, markup_maps::piano_marks, mark);
    EXPECT_EQ(hit_at(doc, kP), (MarkupHit{V::PianoMark, "mark", 0}));
  }
}

TEST(MarkupHitTest, AuthorRule) {
  crdt::Doc doc;
  // Two guides with the same geometry and different authors. Which one the scan meets first
  // depends on the map, so the test asks and then refuses that one's author.
  for (std::string author : {"ana", "bo"}) {
    auto g = rec<ViolinGuideData>("guide-" + author, author);
    g.start = {0.4f, 0.5f}, g.end = {0.6f, 0.5f}, g.width = 1;
    put_record(doc, markup_maps::violin_guides, g);
  }
  auto s = rec<StrokeData>("stroke", "bo");
  s.points = {{0.4f, 0.5f}, {0.6f, 0.5f}};
  put_record(doc, markup_maps::strokes, s);
  const std::optional<MarkupHit> first = hit_at(doc, kP);
  ASSERT_TRUE(first && first->variant == V::ViolinGuide);
  // Refusing the first guide's author hides the second guide too; later
  // layers are still asked.
  const std::string refused = first->id == "guide-ana" ? "ana" : "bo";
  const MayHit may = [&](std::string_view, std::string_view author) { return author != refused; };
  const std::optional<MarkupHit> next = hit_at(doc, kP, may);
  // The stroke belongs to "bo". If "bo" is refused, the stroke is out as well and nothing remains.
  // If "ana" is refused, the search passes over the guides and reaches the stroke.
  if (refused == "bo") EXPECT_EQ(next, std::nullopt);
  else EXPECT_EQ(next, (MarkupHit{V::Stroke, "stroke", 0}));
  // When the rule refuses everybody, the result is a miss and not the topmost record.
  const MayHit nobody = [](std::string_view, std::string_view) { return false; };
  EXPECT_FALSE(hit_at(doc, kP, nobody));
}

TEST(MarkupHitTest, RecordsAreSeenInTheView) {
  crdt::Doc doc;
  auto c = rec<CommentData>("c");
  c.pos = {0.2f, 0.3f};
  put_record(doc, markup_maps::comments, c);
  auto t = rec<MaskingTapeData>("t", "ana", 0);
  t.start = {0.8f, 0.1f}, t.end = {0.9f, 0.15f};
  put_record(doc, markup_maps::masks, t);
  // A quarter turn takes (x, y) to (1 - y, x), so the comment stored at (0.2, 0.3) is seen at
  // (0.7, 0.2). The scope stays in force to the end of the test, while the records were written
  // before it.
  ViewRotationScope quarter(1);
  EXPECT_EQ(hit_at(doc, {0.7f, 0.2f}), (MarkupHit{V::Comment, "c", 0}));
  // The stored position is no longer where the comment appears, so the same numbers miss.
  EXPECT_FALSE(hit_at(doc, {0.2f, 0.3f}));
  auto txn = doc.read();
  // Collected tapes are turned as well: the corner (0.8, 0.1) becomes (0.9, 0.8). The comparison
  // allows for rounding in 1 - y.
  const std::vector<MaskingTapeData> tapes = collect_masking_tapes(txn, 0);
  ASSERT_EQ(tapes.size(), 1u);
  EXPECT_NEAR(tapes[0].start.x, 0.9f, 1e-6f);
  EXPECT_NEAR(tapes[0].start.y, 0.8f, 1e-6f);
  EXPECT_TRUE(collect_masking_tapes(txn, 1).empty());
}

}  // namespace
