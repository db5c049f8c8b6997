// The bar fixer's bars view on the page in headless frames, over a small
// reading of one staff with three bars (bar 1 read, bar 2 with an unknown
// glyph and three spots, bar 3 partly read and padded): the doubtful bars'
// boxes, spots and captions, the neighbours marked "Read only", the outline
// of the bar being fixed, a fixed bar, and the highlight of a bar brought
// into view.
#include "tolvarine/client/bar_fixer/bar_fixer_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../paint/paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/handover.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using paint::all_of;
using score_reader::Culprit;
using score_reader::Frac;
using score_reader::Measure;

// The tests find shapes by exact colour, so these must stay equal to the colours the painter uses
// for a doubtful bar, a padded bar and a spot.
constexpr toolkit::Color kRedLine{214, 64, 64, 255};
constexpr toolkit::Color kAmberLine{180, 83, 9, 255};
constexpr toolkit::Color kSpotFill{134, 19, 19, 140};

// Positions are fractions of the page. The single staff runs from 0.2 to 0.24 down the page and
// from 0.05 to 0.95 across it.
std::shared_ptr<const score_reader::Carried> three_bars() {
  auto r = std::make_shared<score_reader::Carried>();
  auto& page = r->pages.emplace_back();
  page.staves = {{0.2f, 0.24f, 0.05f, 0.95f, 0, {}}};
  auto measure = [](float x0) {
    Measure m;
    m.staff = 0;
    m.x0 = x0;
    // Each bar is 0.3 wide, so bars starting at 0.05, 0.35 and 0.65 touch and fill the staff
    // exactly.
    m.x1 = x0 + 0.3f;
    return m;
  };
  // One note from 0 to 1/2, which is half of the 1/1 expected below; this is what leaves a bar
  // partly read.
  score_reader::MeasureMusic half;
  half.notes.push_back({60, {0, 1}, {1, 2}, 0});
  score_reader::MeasureMusic whole;
  whole.notes.push_back({60, {0, 1}, {1, 1}, 0});
  Measure read = measure(0.05f);
  read.music = whole;
  Measure glyph = measure(0.35f);
  // The music holds the reason for the failure in place of notes, so what could be read goes into
  // the partial music.
  glyph.music = tl::unexpected(Culprit::UnknownGlyph);
  glyph.partial = half;
  glyph.expected = Frac{1, 1};
  // The second spot is a hair from the first, the third far off.
  glyph.left_out = {{0.4f, 0.21f}, {0.4005f, 0.2102f}, {0.55f, 0.23f}};
  Measure padded = measure(0.65f);
  padded.music = tl::unexpected(Culprit::DoesNotFill);
  padded.partial = half;
  padded.expected = Frac{1, 1};
  // The order here gives the measure index: bar 1 is measure 0, bar 2 is measure 1 and bar 3 is
  // measure 2.
  page.measures = {read, glyph, padded};
  return r;
}

// A page ready to paint with the bar fixer open. The order matters: the reading and the active
// tool are set before the session is opened, and the page is reloaded into the open session last.
struct Rig : paint::PaintRig {
  Rig() {
    ui::install_font_definitions(runner.context());
    state.document.source = app::LocalDocument{};
    state.document.reading = three_bars();
    app::record_of<records::ToolState>(state).active_tool = records::kBarFixerTool;
    bar_fixer::sync_open(state);
    bar_fixer::with_bar_fixer_session(
        state, nullptr, [](core::BarFixerSession& s, core::BarFixerHost& h) { core::bar_fixer_reload_page(s, h); });
  }
  core::BarFixerSession& session() { return app::record_of<bar_fixer::BarFixerRecord>(state).session; }
  // With one staff on one page, bar n is measure n - 1. Bars count from 1; 0 would wrap round to a
  // huge index.
  void select(std::uint64_t bar) { session().selected_bar = core::BarLocation{0, bar - 1, 0, bar}; }
  // Paints anew on each call, so the texts follow whatever the test has just changed in the state.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : all_of<toolkit::TextShape>(paint())) out.push_back(t.text);
    return out;
  }
  bool shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Adds 1 for each rectangle whose stroke matches in both colour and width, so outlines of one
  // colour but different thickness are counted apart.
  std::size_t outlines(toolkit::Color color, float width) {
    std::size_t n = 0;
    for (const auto& r : all_of<toolkit::RectShape>(paint())) n += r.stroke.color == color && r.stroke.width == width;
    return n;
  }
};

TEST(BarFixerMarks, WhatTheBarsViewShowsByTheSelection) {
  // The bar table must hold all three bars, or the selections below would point at nothing.
  ASSERT_EQ(Rig().session().bar_table.bar_count, 3u);
  struct Case {
    const char* what;
    std::uint64_t bar;
    bool previous, next;
    std::vector<std::string> shown, hidden;
    bool outline;
  };
  // The accent outline belongs to a read bar shown alone. Once bar 1 reaches bar 2, the outline
  // goes and bar 2 appears with its caption and the "Read only" mark.
  const Case cases[] = {
      {"a read bar alone", 1, false, false, {}, {"Read only", "Bar 2 \u00B7 unknown glyph"}, true},
      {"a read bar with the doubtful one after it",
       1,
       false,
       true,
       {"Read only", "Bar 2 \u00B7 unknown glyph"},
       {},
       false},
      {"a doubtful bar", 2, false, false, {"Bar 2 \u00B7 unknown glyph"}, {"Read only"}, false},
      {"a padded bar", 3, false, false, {"Bar 3 \u00B7 partly read, padded"}, {}, false},
      {"the last bar reaches no bar after it", 3, false, true, {}, {"Read only"}, false},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so the neighbours reached in one do not carry over to the next.
    Rig rig;
    rig.select(c.bar);
    rig.session().reach_previous_bar = c.previous;
    rig.session().reach_next_bar = c.next;
    for (const auto& t : c.shown) EXPECT_TRUE(rig.shows(t)) << c.what << ": " << t;
    for (const auto& t : c.hidden) EXPECT_FALSE(rig.shows(t)) << c.what << ": " << t;
    // The accent is taken from the theme in force for this context, so the check holds in
    // whichever theme the rig uses.
    const toolkit::Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
    EXPECT_EQ(rig.outlines(accent, 1.5f), c.outline ? 1u : 0u) << c.what;
  }
}

TEST(BarFixerMarks, ADoubtfulBarsBoxSpotsAndColours) {
  Rig rig;
  rig.select(2);
  // Painted once, so the spots and the box are looked for in the same frame.
  const auto shapes = rig.paint();
  std::vector<toolkit::CircleShape> spots;
  for (const auto& s : all_of<toolkit::CircleShape>(shapes))
    if (s.fill == kSpotFill) spots.push_back(s);
  // The first two spots are 0.0005 apart across, which is 0.2 points on a page 400 wide, so they
  // merge; the third lies 60 points away.
  ASSERT_EQ(spots.size(), 2u) << "two spots a hair apart give one circle";
  // The page is 400 by 600 at (100, 50); the staff is 0.04 of it high.
  EXPECT_NEAR(spots[0].center.x, 100 + 0.4f * 400, 0.01f);
  // A quarter of the staff's height is one staff space: 0.04 * 0.25 * 600 = 6 points. The radius
  // is 0.6 of that, 3.6 points.
  EXPECT_NEAR(spots[0].radius, 0.6f * 0.04f * 0.25f * 600, 0.01f);
  bool box = false;
  // The box's top is 50 + 120 - 6 = 164. The fill is compared exactly, the position with a small
  // tolerance for float rounding.
  for (const auto& r : all_of<toolkit::RectShape>(shapes))
    box |= r.fill == toolkit::Color{72, 17, 17, 20} && std::fabs(r.rect.top - (50 + 0.2f * 600 - 6)) < 0.01f;
  EXPECT_TRUE(box) << "the red tint over the bar, 6 above its staff";

  // The padded bar gets its own rig and is told apart by the colour of its line alone.
  Rig padded;
  padded.select(3);
  bool amber = false;
  for (const auto& r : all_of<toolkit::RectShape>(padded.paint())) amber |= r.stroke.color == kAmberLine;
  EXPECT_TRUE(amber);
}

// A patch works in two ways here: its head hides a spot close by whichever bar it names, and a
// patch of the bar itself turns the whole bar to fixed.
TEST(BarFixerMarks, APatchedBarIsFixedAndItsSpotsNearPatchesGo) {
  Rig rig;
  rig.select(2);
  core::ScorePatch near;
  near.patch_id = "patch-near";
  near.page_index = 0;
  near.bar_number = 9;  // another bar: only its head counts
  // The third spot is at (0.55, 0.23), so this head is 0.4 points right of it and 0.3 below: near
  // enough to cover it.
  near.head_center = core::Point{0.551f, 0.2305f};
  // Set as the draft, not stored, so an edit still in progress already hides the spot.
  rig.session().draft_patch = near;
  std::size_t spots = 0;
  for (const auto& s : all_of<toolkit::CircleShape>(rig.paint())) spots += s.fill == kSpotFill;
  // What remains is the single circle of the two merged spots near 0.4.
  EXPECT_EQ(spots, 1u) << "the spot under the patch's head is left out";

  core::ScorePatch fix = near;
  fix.patch_id = "patch-fix";
  // The bar number and the measure index now both name the selected bar, which makes this a fix of
  // that bar.
  fix.bar_number = 2;
  fix.measure_index = 1;
  // This one is stored with the score, while the nearby patch stays on as the draft.
  paint::write_score_patch(rig.state, fix);
  EXPECT_TRUE(rig.shows("Bar 2 \u00B7 fixed"));
  spots = 0;
  for (const auto& s : all_of<toolkit::CircleShape>(rig.paint())) spots += s.fill == kSpotFill;
  EXPECT_EQ(spots, 0u) << "a fixed bar has only its thin outline";
  EXPECT_EQ(rig.outlines(kRedLine, 0.75f), 2u) << "the box and the caption's pill";
}

// The marks need both the tool and its first tab, so each condition is broken in turn with the
// other one met.
TEST(BarFixerMarks, OnlyTheBarsViewOfTheBarFixerDraws) {
  Rig rig;
  rig.select(2);
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 1;
  EXPECT_FALSE(rig.shows("Bar 2 \u00B7 unknown glyph")) << "the Signs tab draws its own marks";
  // Back to the first tab, so that the next check fails on the tool and not on the tab.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 0;
  app::record_of<records::ToolState>(rig.state).active_tool = records::kPassageAuditionTool;
  EXPECT_FALSE(rig.shows("Bar 2 \u00B7 unknown glyph"));
}

TEST(BarFixerMarks, ABarBroughtIntoViewIsHighlightedWhileItIsSelected) {
  Rig rig;
  rig.select(1);
  // Bringing a bar into view takes its location, so the bar has to be selected first; the
  // highlight then holds for as long as the two agree.
  bar_fixer::reveal_bar(rig.state, rig.session().selected_bar.value());
  // The page is 400 by 600 at (100, 50); the staff 0.2 to 0.24 grown by its
  // height both ways.
  auto highlights = [&rig] {
    std::vector<toolkit::Rect> out;
    // A stroke 2 wide over a fill that is not transparent sets the highlight apart from the
    // outlines 1.5 and 0.75 wide used elsewhere.
    for (const auto& r : all_of<toolkit::RectShape>(rig.paint()))
      if (r.stroke.width == 2 && r.fill.a != 0) out.push_back(r.rect);
    return out;
  };
  const auto shown = highlights();
  ASSERT_EQ(shown.size(), 1u);
  // Across, bar 1 runs from 0.05 to 0.35: 100 + 20 = 120 and 100 + 140 = 240.
  EXPECT_NEAR(shown[0].left, 120, 0.01);
  EXPECT_NEAR(shown[0].right, 240, 0.01);
  // Down, the staff grown by 0.04 runs from 0.16 to 0.28: 50 + 96 = 146 and 50 + 168 = 218.
  EXPECT_NEAR(shown[0].top, 146, 0.01);
  EXPECT_NEAR(shown[0].bottom, 218, 0.01);
  rig.input.page_index = 1;
  EXPECT_TRUE(highlights().empty()) << "another page";
  // The page is put back first, so the highlight can be missing below because of the selection
  // alone.
  rig.input.page_index = 0;
  rig.select(2);
  EXPECT_TRUE(highlights().empty()) << "another bar selected";
}

// The picked note's head (or the printed sign picked) is outlined in the
// accent, 1.5 points outside its box, on its bar's page only.
TEST(BarFixerMarks, TheFocusedElementIsOutlined) {
  Rig rig;
  rig.select(2);
  const toolkit::Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
  // Found by the whole stroke, 1 wide in the accent, and a transparent fill, which leaves the head
  // itself visible.
  auto focused = [&] {
    std::vector<toolkit::Rect> out;
    for (const auto& r : all_of<toolkit::RectShape>(rig.paint()))
      if (r.stroke == toolkit::Stroke{1.0f, accent} && r.fill.a == 0) out.push_back(r.rect);
    return out;
  };
  EXPECT_TRUE(focused().empty()) << "nothing picked";
  core::NoteTarget head;
  head.note.kind = core::NoteRef::Played;
  head.flags = core::kHeadFound;
  // Left, top, right and bottom as page fractions. In points that is 260, 176, 264 and 182, and
  // the outline 1.5 outside it runs from 258.5 to 265.5 across and 174.5 to 183.5 down.
  head.box = {0.4f, 0.21f, 0.41f, 0.22f};
  rig.session().selected_note = head;
  const auto shown = focused();
  ASSERT_EQ(shown.size(), 1u);
  // The page is 400 by 600 at (100, 50).
  EXPECT_NEAR(shown[0].left, 100 + 0.4f * 400 - 1.5f, 0.01);
  EXPECT_NEAR(shown[0].right, 100 + 0.41f * 400 + 1.5f, 0.01);
  EXPECT_NEAR(shown[0].top, 50 + 0.21f * 600 - 1.5f, 0.01);
  EXPECT_NEAR(shown[0].bottom, 50 + 0.22f * 600 + 1.5f, 0.01);
  rig.input.page_index = 1;
  EXPECT_TRUE(focused().empty()) << "another page";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
