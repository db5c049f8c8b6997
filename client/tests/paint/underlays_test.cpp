// What the painter changes of the printed page, in headless frames: the
// covers over hidden printed fingerings, the transposed drawing in its list
// order, music glyphs by their SMuFL box and texts with flat and sharp signs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/paint/music_text.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::paint::kinds;
using tolvarine::client::paint::PaintRig;
using tolvarine::client::paint::shape_as;

namespace tolvarine::client::paint {

namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

// The page is 400 by 600 at (100, 50).
struct UnderlayRig : PaintRig {
  // The fonts go in before anything is painted, since the tests lay out glyphs of the "smufl"
  // family by name. With the clip equal to the page, no shape inside the page is cut off.
  UnderlayRig() {
    ui::install_font_definitions(runner.context());
    input.page_rect = input.clip_rect = {100, 50, 500, 650};
  }
};

// One fingering of each category, each with its own box, so the number of covers tells how many
// categories a filter selects. There is a single page, which leaves page 1 without a reading.
std::shared_ptr<score_reader::Carried> reading_with_fingerings() {
  auto reading = std::make_shared<score_reader::Carried>();
  reading->pages.resize(1);
  using C = score_reader::FingeringCategory;
  reading->pages[0].fingerings.fingerings = {{C::LeftHand, {0.1f, 0.1f, 0.2f, 0.2f}, "1", 0},
                                             {C::RightHand, {0.3f, 0.3f, 0.4f, 0.35f}, "p", 0},
                                             {C::StringNumber, {0.5f, 0.5f, 0.6f, 0.6f}, "3", 0}};
  return reading;
}

}  // namespace

// Each of the three low bits of the filter hides one category: 2 covers the right hand's fingering
// alone, 5 the other two and 7 all three. Bit 8 belongs to no category and covers nothing, and a
// page beyond the reading gives no covers.
TEST(FingeringCovers, ByFilterBitAndPage) {
  struct Case {
    std::uint8_t filter;
    std::uint16_t page;
    std::size_t covers;
  } cases[] = {{2, 0, 1}, {7, 0, 3}, {5, 0, 2}, {8, 0, 0}, {0, 0, 0}, {7, 1, 0}};
  for (const auto& c : cases) {
    UnderlayRig rig;
    rig.state.document.reading = reading_with_fingerings();
    rig.state.history.config.guitar_fingering_filter = c.filter;
    rig.input.page_index = c.page;
    std::vector<RectShape> covers;
    for (const auto& s : rig.paint())
      if (const auto* r = shape_as<RectShape>(s)) covers.push_back(*r);
    ASSERT_EQ(covers.size(), c.covers) << int(c.filter);
    if (c.filter == 2) {
      // The right hand's box scaled to the page: 100 + 0.3 * 400 = 220 and 50 + 0.3 * 600 = 230,
      // to 260 and 50 + 0.35 * 600 = 260.
      EXPECT_EQ(covers[0].rect, (base::Rect{220, 230, 260, 260}));
      EXPECT_EQ(covers[0].fill, kWhite);
      EXPECT_EQ(covers[0].stroke.width, 0);
    }
  }
  UnderlayRig none;  // no reading loaded
  none.state.history.config.guitar_fingering_filter = 7;
  // A page with nothing on it still yields one "group" shape, so this stands for an empty
  // painting.
  EXPECT_EQ(kinds(none.paint()), "group");
}

TEST(TransposedDrawing, ListsInOrderAndTheBarFixerHidesThem) {
  // One entry per list, and two lines, so the kinds of the painted shapes show the order in which
  // the lists are drawn.
  auto drawing = std::make_shared<core::TransposedPageDrawing>();
  drawing->tint_rects = {{0.1f, 0.1f, 0.2f, 0.2f}};
  drawing->erase_rects = {{0.3f, 0.1f, 0.4f, 0.2f}};
  drawing->erase_quads = {{{{0.1f, 0.5f}, {0.2f, 0.5f}, {0.2f, 0.6f}, {0.1f, 0.6f}}}};
  // Line widths are stored as fractions of the page's height, so dividing by 600 gives widths of
  // 0.2 and 2 points on this page.
  drawing->lines = {{{0.1f, 0.7f}, {0.9f, 0.7f}, 0.2f / 600}, {{0.1f, 0.8f}, {0.9f, 0.8f}, 2.0f / 600}};
  drawing->fill_quads = {{{{0.5f, 0.5f}, {0.6f, 0.5f}, {0.6f, 0.52f}, {0.5f, 0.52f}}}};
  drawing->beams = {{{{{0.5f, 0.6f}, {0.6f, 0.6f}, {0.6f, 0.62f}, {0.5f, 0.62f}}}}};
  drawing->texts = {{"Am", 0.5f, 0.9f, 0.02f}};
  UnderlayRig rig;
  app::record_of<records::PaintState>(rig.state).transposed_drawings[0] = drawing;
  core::BarreData barre;
  // A mark of the user's own, to show that marks come after the whole drawing.
  barre.id = "b", barre.author = "ann", barre.start = {0.1f, 0.1f}, barre.end = {0.2f, 0.1f};
  rig.put(barre);
  const FrameShapes& shapes = rig.paint();
  // rfind from position 0 is a test for a prefix: the drawing's shapes must come first, while the
  // shapes of the barre after "group" are left open.
  ASSERT_EQ(kinds(shapes).rfind("rect rect path line line path path text group ", 0), 0u) << kinds(shapes);
  EXPECT_EQ(shape_as<RectShape>(shapes[0])->fill, (Color{48, 24, 0, 40}));
  EXPECT_EQ(shape_as<RectShape>(shapes[1])->fill, kWhite);
  const auto& erase = *shape_as<PathShape>(shapes[2]);
  EXPECT_TRUE(erase.closed);
  EXPECT_EQ(erase.fill, kWhite);
  EXPECT_EQ(erase.stroke, (Stroke{0.5f, kWhite}));
  // The corner (0.2, 0.6) lands at 100 + 0.2 * 400 = 180 and 50 + 0.6 * 600 = 410.
  EXPECT_EQ(erase.points[2], (base::Point{180, 410}));
  // 0.2 points wide on the screen is drawn 0.5 wide; 2 stays 2.
  EXPECT_FLOAT_EQ(shape_as<LineShape>(shapes[3])->stroke.width, 0.5f);
  EXPECT_NEAR(shape_as<LineShape>(shapes[4])->stroke.width, 2, 1e-4);
  EXPECT_EQ(shape_as<PathShape>(shapes[5])->stroke, (Stroke{0.25f, kBlack}));
  EXPECT_EQ(shape_as<PathShape>(shapes[6])->points[0], (base::Point{300, 410}));
  // Text sizes too are fractions of the page's height: 0.02 * 600 = 12.
  EXPECT_FLOAT_EQ(shape_as<TextShape>(shapes[7])->size, 12);

  UnderlayRig fixing;
  app::record_of<records::PaintState>(fixing.state).transposed_drawings[0] = drawing;
  fixing.put(barre);
  app::record_of<records::ToolState>(fixing.state).active_tool = records::kBarFixerTool;
  const std::string fixed = kinds(fixing.paint());
  EXPECT_EQ(fixed.rfind("group ", 0), 0u) << "the marks stay, the drawing goes";
  // A bare "group" would mean an empty page; anything after it comes from the barre, which the bar
  // fixer leaves visible.
  EXPECT_NE(fixed, "group");
}

TEST(MusicText, GlyphsByTheirBoxAndTextsWithAccidentals) {
  UnderlayRig rig;
  const auto box = score_reader::smufl_glyph_data(0xE084);  // time signature 4
  ASSERT_TRUE(box);
  const auto flat = score_reader::smufl_glyph_data(0xE260);
  ASSERT_TRUE(flat);
  // The drawing has to run inside a frame and between Begin and End, because GetWindowDrawList
  // returns the list of the current window.
  rig.runner.frame_of([&](Context& context) {
    ImGui::Begin("w");
    paint::smufl_glyph(context, ImGui::GetWindowDrawList(), 0xE084, 200, 300, 10, kBlack);
    // A staff space of 0 draws nothing, which is why only five texts are counted below: one digit,
    // three runs and one plain text.
    paint::smufl_glyph(context, ImGui::GetWindowDrawList(), 0xE084, 200, 300, 0, kBlack);
    paint::text_with_accidentals(context, ImGui::GetWindowDrawList(), "B\u266D major", 100, 400, 20, kBlack);
    paint::text_with_accidentals(context, ImGui::GetWindowDrawList(), "Am", 100, 500, 20, kBlack);
    ImGui::End();
  });
  const Context& context = rig.runner.context();
  const FrameShapes& shapes = context.shapes();
  ASSERT_EQ(kinds(shapes), "text text text text text");
  // The digit's ink begins min x staff spaces right of its origin and reaches
  // max y staff spaces above it.
  const auto& digit = *shape_as<TextShape>(shapes[0]);
  EXPECT_EQ(digit.family, "smufl");
  EXPECT_FLOAT_EQ(digit.size, 40);
  const auto ink = context.lay_out_text(digit.text, 40, "smufl").ink;
  EXPECT_NEAR(digit.pos.x + ink.left, 200 + (*box)[0] * 10, 1e-3);
  // The glyph's box measures upwards from the baseline and the screen downwards, so the box's top
  // is subtracted.
  EXPECT_NEAR(digit.pos.y + ink.top, 300 - (*box)[3] * 10, 1e-3);
  // "B", the flat, " major": the flat's origin 0.6 x 0.32 x 20 above the baseline.
  const auto& b = *shape_as<TextShape>(shapes[1]);
  const auto& sign = *shape_as<TextShape>(shapes[2]);
  const auto& word = *shape_as<TextShape>(shapes[3]);
  EXPECT_EQ(b.text, "B");
  EXPECT_EQ(sign.text, "\uE260");
  EXPECT_EQ(word.text, " major");
  // The flat is set with a staff space of 0.32 of the text size, here 6.4, and so with a font size
  // of 25.6.
  const float e = 0.32f * 20;
  const auto b_layout = context.lay_out_text("B", 20).layout;
  const float flat_x = 100 + b_layout.width();
  const auto flat_ink = context.lay_out_text(sign.text, 4 * e, "smufl").ink;
  // The two terms in the box's left edge cancel: the origin is moved back by that edge, so the
  // flat's ink begins exactly where "B" ends.
  EXPECT_NEAR(sign.pos.x + flat_ink.left, flat_x - e * (*flat)[0] + (*flat)[0] * e, 1e-3);
  EXPECT_NEAR(sign.pos.y + flat_ink.top, 400 - 0.6f * e - (*flat)[3] * e, 1e-3);
  // The next run starts after the flat's ink width and a gap of 0.05 of the text size, here 1
  // point.
  EXPECT_NEAR(word.pos.x, flat_x + 0.05f * 20 + e * ((*flat)[2] - (*flat)[0]), 1e-3);
  // A text without signs is one run whose ascent sits on the baseline.
  const auto& am = *shape_as<TextShape>(shapes[4]);
  // The ascent is taken as 0.78 of the layout's height, so the run's top lies that far above the
  // baseline at 500.
  EXPECT_NEAR(am.pos.y + 0.78f * context.lay_out_text("Am", 20).layout.height(), 500, 1e-3);
}

TEST(StoredScorePatches, ThePagesPatchesInBlackUnderTheMarks) {
  // A white-out over a head with its glyph erased, stored for pages 0 and 1:
  // the painter of page 0 draws one white-out, before any mark.
  UnderlayRig rig;
  auto patch = [](const char* id, std::uint16_t page) {
    core::ScorePatch p;
    p.patch_id = id;
    p.page_index = page;
    p.operation = core::patch_operation::WhiteoutErase{};
    p.glyph_type = core::glyph_type::NoteHeadBlack{};
    p.staff_space = 0.01f;
    p.staff_top = 0.3f;
    p.glyph_origin = {0.5f, 0.32f};
    p.mask = core::RectF32{0.49f, 0.305f, 0.02f, 0.02f};
    return p;
  };
  {
    // The patches go into the document's map as record bytes under their ids, as stored data for
    // the painter to read. The transaction is committed and its block left before anything is
    // painted.
    crdt::Doc& doc = *rig.state.document.markup_doc;
    auto map = doc.get_or_create_map(core::record_kind_info(core::RecordKind::Patch).map);
    auto txn = doc.write();
    for (const auto& p : {patch("patch-a", 0), patch("patch-b", 1)})
      map.insert(txn, p.patch_id, crdt::Value::bytes(core::to_record_bytes(p)));
    txn.commit();
  }
  core::StrokeData stroke;
  stroke.id = "s1";
  stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
  stroke.thickness = 2;
  rig.put(stroke);
  const auto& shapes = rig.paint();
  std::vector<RectShape> white;
  // An index equal to the size means not found, so a missing white-out cannot pass for one drawn
  // first.
  std::size_t first_rect = shapes.size(), first_line = shapes.size();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (const auto* r = shape_as<RectShape>(shapes[i]); r && r->fill == kWhite) {
      white.push_back(*r);
      first_rect = std::min(first_rect, i);
    }
    if (shape_as<PathShape>(shapes[i]) || shape_as<LineShape>(shapes[i])) first_line = std::min(first_line, i);
  }
  // Exactly one white rectangle shows that the patch of page 1 was left out.
  ASSERT_EQ(white.size(), 1u);
  EXPECT_NEAR(white[0].rect.left, 100 + 0.49f * 400, 4.0f);
  EXPECT_LT(first_rect, first_line);
}

namespace {

// A slur patch of bar `bar` whose one stroke runs at height `y`.
core::ScorePatch slur_at(std::string id, std::uint64_t bar, float y) {
  // Without a mask or a glyph the patch paints a single line, so its height on the page tells
  // which patch was drawn. The page is left at its default.
  core::ScorePatch p;
  p.patch_id = std::move(id);
  p.bar_number = bar;
  p.operation = core::patch_operation::InsertSlur{};
  p.glyph_type = core::glyph_type::Slur{};
  p.staff_space = 0.01f;
  p.redraw = {{0.2f, y, 0.3f, y}};
  return p;
}

}  // namespace

TEST(ScorePatchUnderlay, TheBarFixersDraftsAreDrawnInTheAccentInPlaceOfTheirStoredVersions) {
  UnderlayRig rig;
  for (const auto& p : {slur_at("patch-a", 1, 0.1f), slur_at("patch-b", 2, 0.2f), slur_at("patch-c", 1, 0.3f),
                        slur_at("patch-c+sign", 1, 0.4f), slur_at("patch-d", 3, 0.5f)})
    paint::write_score_patch(rig.state, p);
  auto& session = app::record_of<bar_fixer::BarFixerRecord>(rig.state).session;
  // The draft bears the id of a stored patch and takes its place: the line at 0.3 gives way to the
  // one at 0.6. The companion "patch-c+sign" at 0.4 goes with it.
  session.draft_patch = slur_at("patch-c", 1, 0.6f);
  core::BarEdit taken;
  // An edit that names a stored patch hides that patch, so the line at 0.5 is gone; the edit has
  // no patch of its own to draw here.
  taken.stored_id = "patch-d";
  session.edits.push_back(taken);
  core::ScorePatch elsewhere = slur_at("patch-e", 1, 0.7f);
  elsewhere.page_index = 1;
  session.staged_fixes.push_back({elsewhere, {}, false});

  struct Line {
    float y;
    Color color;
  };
  // Each call paints anew, so it sees the session as it stands at that moment. Heights are turned
  // back into fractions of the page to compare with those given to slur_at.
  auto lines = [&] {
    std::vector<Line> out;
    for (const auto& l : paint::all_of<LineShape>(rig.paint())) out.push_back({(l.a.y - 50) / 600, l.stroke.color});
    return out;
  };
  // The order counts as well: stored patches come first and drafts after them. Colours must match
  // exactly.
  auto near = [](std::vector<Line> got, std::vector<Line> want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
      if (std::fabs(got[i].y - want[i].y) > 1e-4f || got[i].color != want[i].color) return false;
    return true;
  };
  // The accent is read from the theme in effect, so the test holds whichever theme that is.
  const Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
  EXPECT_TRUE(near(lines(), {{0.1f, kBlack}, {0.2f, kBlack}, {0.6f, accent}}))
      << "the stored versions of the draft and of the note taken up are left out; another page's fix too";

  // With bar 1 selected and shown as printed, both its stored patch and its draft disappear. Bar 2
  // keeps its patch, and "patch-d" of bar 3 stays hidden because the edit is still in the session.
  session.selected_bar = core::BarLocation{0, 0, 0, 1};
  session.comparing_printed = true;
  EXPECT_TRUE(near(lines(), {{0.2f, kBlack}})) << "the bar shown as printed has no patches";
}

}  // namespace tolvarine::client::paint
