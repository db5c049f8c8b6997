// The rhythm editor in headless frames: its status and palette for what is
// left of the bar, the forms that can be picked, the rails and modes, and the
// one edit it returns.

#include "tolvarine/client/ruler_playback/rhythm_editor.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "../ui/widget_rig.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

using K = core::RhythmEdit::Kind;
using NV = core::NoteValue;
using toolkit::RectShape;
using toolkit::TextShape;

core::MetricRulerConfig meter(std::uint8_t beats, core::Subdivision s = core::Subdivision::Quarter) {
  core::MetricRulerConfig c;
  c.num_beats = beats;
  c.subdivision = s;
  return c;
}

// Holds everything the editor's caller owns and draws the editor from it in each frame. The lambda
// captures `this`, so a test can change a field between frames, and the rig must not be copied or
// moved. An edit is only recorded and never applied to `rhythm`.
struct EditorRig {
  core::MetricRulerConfig config = meter(4);
  core::CustomRhythm rhythm;
  bool bottom = false, rests = false;
  std::optional<core::RhythmEdit> chosen;  // the last edit returned
  ui::WidgetRig rig{[this](toolkit::Context& c) {
    // Frames without an edit leave the last one standing, so a test can look at it after further
    // frames.
    if (auto e = rhythm_editor(c, config, rhythm, bottom, rests)) chosen = e;
  }};

  void show() {
    rig.frame();
    rig.frame();
  }
  void click(base::Point at) {
    rig.click(at);
    // Draws once more after the click, so the shapes searched next show the changed state.
    rig.frame();
  }
  // Returns the first match, so a label should be drawn only once.
  std::optional<TextShape> text(std::string_view label) {
    for (const auto& t : rig.shapes<TextShape>())
      if (t.text == label) return t;
    return std::nullopt;
  }
  void click_text(std::string_view label) {
    const auto t = text(label);
    // A failed ASSERT leaves only this helper; the calling test carries on without the click.
    ASSERT_TRUE(t) << "no text " << label;
    click({t->pos.x + 3, t->pos.y + 5});
  }
  // The palette's cells in palette order.
  std::vector<base::Rect> cells() {
    std::vector<base::Rect> out;
    // Cells are known by their size alone, 30 by 34 within 0.01. Another cell size in the palette
    // would make this list empty.
    for (const auto& r : rig.shapes<RectShape>())
      if (std::abs(r.rect.width() - 30) < 0.01f && std::abs(r.rect.height() - 34) < 0.01f) out.push_back(r.rect);
    return out;
  }
  void click_cell(std::size_t i) {
    const auto all = cells();
    ASSERT_LT(i, all.size());
    click(ui::middle(all[i]));
  }
};

TEST(RhythmEditor, EmptyRailOffersWhatFits) {
  EditorRig rig;
  rig.show();
  EXPECT_TRUE(rig.text("Beat 1 of 4 · 4 beats left"));
  EXPECT_TRUE(rig.text("Click between two notes on the ruler to join or split their beam"));
  for (const char* group : {"Notes", "Dotted", "Triplets", "Quintuplets", "Sextuplets", "Septuplets"})
    EXPECT_TRUE(rig.text(group)) << group;
  EXPECT_FALSE(rig.text("Duplets"));
  EXPECT_FALSE(rig.text("Quadruplets"));
  // 26 cells in all, summed group by group, so a failure in the total points to a form gained or
  // lost.
  EXPECT_EQ(rig.cells().size(), 6u + 5 + 5 + 4 + 2 + 4);
  // Nothing to take back on an empty rail.
  rig.click_text("Remove last");
  rig.click_text("Clear");
  EXPECT_FALSE(rig.chosen);
  // The fourth note form is the eighth.
  rig.click_cell(3);
  ASSERT_TRUE(rig.chosen);
  EXPECT_EQ(*rig.chosen, (core::RhythmEdit{K::Place, {NV::Eighth, false, core::Tuplet::None, false}}));
}

TEST(RhythmEditor, FullBarPicksNothingButTakesBack) {
  EditorRig rig;
  // A default note lasts one beat, so four of them fill the bar of four.
  rig.rhythm.notes.assign(4, core::RhythmNote{});
  rig.show();
  EXPECT_TRUE(rig.text("Measure full"));
  // The color is taken from the SonataGold palette, so the check holds only while the rig draws in
  // that theme.
  const toolkit::Color weak = ui::palette(ui::PaletteRow::MutedText, core::AppTheme::SonataGold);
  for (const char* group : {"Notes", "Triplets", "Septuplets"}) {
    const auto t = rig.text(group);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->color, weak) << group << " is dimmed";
  }
  // Samples of the palette, the eighth at 3 among them. A dimmed cell stays visible but must
  // return no edit.
  for (std::size_t i : {0u, 3u, 10u}) rig.click_cell(i);
  EXPECT_FALSE(rig.chosen);
  rig.click_text("Remove last");
  ASSERT_TRUE(rig.chosen);
  EXPECT_EQ(rig.chosen->kind, K::RemoveLast);
  // The rig has not applied the removal, so the rail still has notes and Clear has something to
  // act on.
  rig.click_text("Clear");
  EXPECT_EQ(rig.chosen->kind, K::Clear);
}

TEST(RhythmEditor, RailsModesAndDone) {
  EditorRig rig;
  // Compound beats bring in the duplets and quadruplets that the quarter meter above leaves out.
  rig.config = meter(2, core::Subdivision::Compound);
  rig.show();
  EXPECT_TRUE(rig.text("Duplets"));
  EXPECT_TRUE(rig.text("Quadruplets"));
  // The bottom rail is the beat until it is changed: already full.
  rig.click_text("Bottom");
  // The rail is switched through the caller's `bottom`, not by a returned edit.
  EXPECT_TRUE(rig.bottom);
  EXPECT_TRUE(rig.text("Measure full"));
  rig.click_text("Top");
  EXPECT_FALSE(rig.bottom);
  EXPECT_TRUE(rig.text("Beat 1 of 2 · 2 beats left"));
  // Rest mode places rests.
  rig.click_text("Rest");
  EXPECT_TRUE(rig.rests);
  // The same cell as in note mode; only the last flag of the placed note differs.
  rig.click_cell(3);
  ASSERT_TRUE(rig.chosen);
  EXPECT_EQ(*rig.chosen, (core::RhythmEdit{K::Place, {NV::Eighth, false, core::Tuplet::None, true}}));
  rig.click_text("Note");
  EXPECT_FALSE(rig.rests);
  rig.click_text("Done");
  // Closing comes back as an edit too, so the caller handles it like the others.
  EXPECT_EQ(rig.chosen->kind, K::Done);
}

// The popup starts at the ruler's left edge and keeps a gap of 10. Under the ruler ending at 130
// its top is at 140; over the one starting at 400 its bottom is at 390.
TEST(RhythmEditor, PopupBesideTheRuler) {
  struct Case {
    base::Rect ruler;
    bool above;
  } cases[] = {{{40, 100, 300, 130}, false}, {{40, 400, 300, 430}, true}};
  for (const Case& c : cases) {
    toolkit::HeadlessRunner runner{base::Rect{0, 0, 900, 900}};
    ui::install_font_definitions(runner.context());
    bool bottom = false, rests = false;
    // Placing the popup above needs its height, which ImGui knows only after drawing it, so a few
    // frames run before the measurement.
    for (int i = 0; i < 3; ++i)
      runner.frame_of(
          [&](toolkit::Context& ctx) { (void)show_rhythm_ruler_popup(ctx, c.ruler, meter(4), {}, bottom, rests); });
    // FindWindowByName looks in ImGui's current context, so the runner's has to be made current
    // first.
    runner.context().make_current();
    const ImGuiWindow* w = ImGui::FindWindowByName("rhythm_ruler_popup");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->Pos.x, 40);
    if (c.above) EXPECT_NEAR(w->Pos.y + w->Size.y, 390, 0.5f);
    else EXPECT_FLOAT_EQ(w->Pos.y, 140);
  }
}

}  // namespace
}  // namespace tolvarine::client::ruler_playback
