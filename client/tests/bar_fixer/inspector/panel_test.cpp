// The inspector panel in headless frames: its placement beside the bar and
// on its own, its frame, the title and the document's states, the tab row
// with the Advanced area, the empty Notes tab, the problem navigation and
// the actions its chips write.
#include "tolvarine/client/bar_fixer/inspector/panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "bar_fixer/inspector/panel_rig.hpp"
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"

namespace tolvarine::client::bar_fixer::test {
namespace {

using toolkit::Rect;

TEST(InspectorPanel, Placement) {
  const Rect screen{0, 0, 1000, 800};
  struct Case {
    const char* what;
    std::optional<Rect> previous, anchor;
    PanelPlacement want;
  };
  // The point is where the pivot's corner goes: {1, 1} is the bottom right, so 1000 - 16 and 800 -
  // 56 give (984, 744). The tall panel is 900 high; its top moves to -100 so that its bottom meets
  // 800. Beside a bar ending at 400 the left edge is 412. For the bar from 600 to 900, 912 + 340
  // passes 1000, so the right edge goes to 600 - 12 = 588.
  const Case cases[] = {
      {"first showing: bottom-right corner 16 and 56 in", std::nullopt, std::nullopt, {{984, 744}, {1, 1}, true}},
      {"shown before: keeps its right edge and top", Rect{500, 100, 840, 400}, std::nullopt, {{840, 100}, {1, 0}}},
      {"shown before above the screen: its top on the screen's",
       Rect{500, -50, 840, 400},
       std::nullopt,
       {{840, 0}, {1, 0}}},
      {"taller than the screen: its bottom on the screen's",
       Rect{500, 100, 840, 1000},
       std::nullopt,
       {{840, -100}, {1, 0}}},
      {"room on the right: 12 right of the bar", std::nullopt, Rect{100, 300, 400, 360}, {{412, 300}, {0, 0}}},
      {"first time the width counts as 340", std::nullopt, Rect{100, 300, 661, 360}, {{673, 300}, {0, 0}}},
      {"no room on the right, room on the left: 12 left of the bar",
       std::nullopt,
       Rect{600, 300, 900, 360},
       {{588, 300}, {1, 0}}},
      {"the width shown before plus 12", Rect{0, 0, 290, 100}, Rect{100, 300, 698, 360}, {{710, 300}, {0, 0}}},
      {"no room either side: to the right anyway", std::nullopt, Rect{300, 300, 700, 360}, {{712, 300}, {0, 0}}},
      {"a bar above the screen: 8 below its top", std::nullopt, Rect{100, -40, 400, 20}, {{412, 8}, {0, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(panel_placement(screen, c.previous, c.anchor), c.want) << c.what;
}

TEST(InspectorPanel, FrameColoursByTheme) {
  using toolkit::rgb;
  EXPECT_EQ(panel_frame_colors(core::AppTheme::DarkRosewood), (PanelFrameColors{rgb(26, 22, 19), rgb(90, 74, 56)}));
  EXPECT_EQ(panel_frame_colors(core::AppTheme::Nocturn), (PanelFrameColors{rgb(248, 251, 255), rgb(204, 218, 234)}));
  // No theme falls back to Sonata Gold; the next line fixes the actual colours, so the two cannot
  // drift together unnoticed.
  EXPECT_EQ(panel_frame_colors(std::nullopt), panel_frame_colors(core::AppTheme::SonataGold));
  EXPECT_EQ(panel_frame_colors(std::nullopt), (PanelFrameColors{rgb(250, 245, 237), rgb(216, 200, 176)}));
}

TEST(InspectorPanel, AccentHeadingsAreSpacedCapitals) {
  // A thin space goes between neighbouring characters and not after the last: three letters get
  // two.
  EXPECT_EQ(accent_heading_text("Bar"), "B\u2009A\u2009R");
  // An ordinary space counts as a character too and gets a thin space on either side.
  EXPECT_EQ(accent_heading_text("a b"), "A\u2009 \u2009B");
  // Two bytes in UTF-8 but one character, so nothing may be put inside it, and the capital has to
  // be found beyond ASCII.
  EXPECT_EQ(accent_heading_text("é"), "É");
  EXPECT_EQ(accent_heading_text(""), "");
}

TEST(InspectorPanel, ScansAndPdfsWithoutStavesShowOnlyTheirMessage) {
  struct Case {
    std::uint8_t kind;
    const char* message;
  };
  const Case cases[] = {
      {1,
       "This PDF is a scan, so its bars cannot be read. The Bar Fixer works on scores exported from notation "
       "software."},
      {2, "No staves were found in this PDF, so there are no bars to fix."},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    rig.view.document_kind = c.kind;
    // The rig already drew a frame when it was built, with the default view, so a changed view
    // shows only after another frame.
    rig.frame();
    EXPECT_TRUE(rig.shows("Bar Fixer"));
    // The message wraps: its words are painted line by line.
    std::string painted;
    for (const auto& t : rig.texts()) painted += t + " ";
    // Twenty characters are enough to tell the messages apart: "This PDF is a scan, " and "No
    // staves were found". Joining the painted lines with spaces lets the match run across a wrap.
    EXPECT_NE(painted.find(std::string(c.message).substr(0, 20)), std::string::npos);
    for (const char* absent : {"Repair tools", "Notes", "Next problem", "Previous problem"})
      EXPECT_FALSE(rig.shows(absent)) << absent;
  }
}

TEST(InspectorPanel, NotesTabWithoutABarAsksForOneAndOffersTheProblems) {
  // Both kinds get the ordinary panel, unlike kinds 1 and 2, which show just a message.
  for (const std::uint8_t kind : {0, 255}) {
    PanelRig rig;
    rig.view.document_kind = kind;
    rig.frame();
    EXPECT_TRUE(rig.shows("Repair tools"));
    EXPECT_TRUE(rig.shows(accent_heading_text("Bar Fixer")));
    EXPECT_TRUE(rig.shows("Click a bar to inspect it."));
    EXPECT_TRUE(rig.shows("Notes"));
    EXPECT_TRUE(rig.shows("Advanced \u25B8"));
    EXPECT_FALSE(rig.shows("Signs"));
    // The navigation row comes below the empty state.
    ASSERT_TRUE(rig.text_at("Next problem"));
    // Heights grow downwards, so the larger one is lower; equal heights below mean that both chips
    // share a row.
    EXPECT_GT(rig.text_at("Next problem")->y, rig.text_at("Click a bar to inspect it.")->y);
    EXPECT_EQ(rig.text_at("Next problem")->y, rig.text_at("Previous problem")->y);
  }
}

TEST(InspectorPanel, ChipsWriteTheirActions) {
  PanelRig rig;
  ASSERT_TRUE(rig.click_text("Next problem"));
  EXPECT_TRUE(rig.actions.next_problem);
  // The actions are replaced with each frame, so a request does not linger after the click that
  // made it.
  EXPECT_FALSE(rig.actions.previous_problem);
  ASSERT_TRUE(rig.click_text("Previous problem"));
  EXPECT_TRUE(rig.actions.previous_problem);
  EXPECT_FALSE(rig.actions.next_problem);
  // The chip of the tab shown changes nothing.
  ASSERT_TRUE(rig.click_text("Notes"));
  EXPECT_FALSE(rig.actions.tab);
  ASSERT_TRUE(rig.click_text("Advanced \u25B8"));
  // The action carries the wanted state, not a mere "flip it". The panel does not change the
  // fields itself, which is why the test sets advanced_open by hand below.
  EXPECT_EQ(rig.actions.advanced_open, true);

  // Opened: the three chips, none selected on the Notes tab.
  rig.fields.advanced_open = true;
  rig.frame();
  EXPECT_TRUE(rig.shows("Advanced \u23F7"));
  EXPECT_TRUE(rig.shows(accent_heading_text("Advanced")));
  for (const char* chip : {"Signs", "Fonts", "Lines"}) EXPECT_TRUE(rig.shows(chip)) << chip;
  ASSERT_TRUE(rig.click_text("Fonts"));
  // The click reports tab 2 but inspector_tab stays 0, so the panel is still on Notes for the next
  // click.
  EXPECT_EQ(rig.actions.tab, 2);
  ASSERT_TRUE(rig.click_text("Advanced \u23F7"));
  EXPECT_EQ(rig.actions.advanced_open, false);

  // On another tab the area counts as shown even when closed; no
  // navigation row there, and its chip clicked again changes nothing.
  rig.fields.advanced_open = false;
  rig.fields.inspector_tab = 3;
  // With advanced_open false and tab 3 shown, the open arrow can only come from the tab; otherwise
  // the chip of the current tab would be hidden.
  rig.frame();
  EXPECT_TRUE(rig.shows("Advanced \u23F7"));
  EXPECT_FALSE(rig.shows("Next problem"));
  ASSERT_TRUE(rig.click_text("Lines"));
  EXPECT_FALSE(rig.actions.tab);
  ASSERT_TRUE(rig.click_text("Notes"));
  EXPECT_EQ(rig.actions.tab, 0);
}

TEST(InspectorPanel, TheCloseButtonAsksToClose) {
  PanelRig rig;
  const auto close = chrome::remembered_button_rect(rig.context(), "close_repair_tools");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->width(), 22);
  rig.click(client::ui::middle(*close));
  EXPECT_TRUE(rig.actions.close);
}

TEST(InspectorPanel, TheWindowIsFramedAndPlacedFirstAtTheBottomRight) {
  toolkit::HeadlessRunner runner({0, 0, 1200, 900});
  ui::install_font_definitions(runner.context());
  BarFixerPanelView view;
  view.document_kind = 0;
  core::BarFixerSession session = core::new_bar_fixer_session();
  InspectorRecord fields;
  for (int i = 0; i < 3; ++i)
    runner.frame_of([&](toolkit::Context& c) { (void)draw_panel(c, {view, session, fields}); });
  // ImGui looks windows up in its current context, so the runner's must be made current before the
  // search by name.
  runner.context().make_current();
  const ImGuiWindow* w = ImGui::FindWindowByName(kBarFixerPanelId);
  ASSERT_TRUE(w);
  // The first placement seen on a real window: the corner lands at (1184, 844) in a 1200 by 900
  // screen.
  EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x, 1200 - 16);
  EXPECT_FLOAT_EQ(w->Pos.y + w->Size.y, 900 - 56);
  // At least 300 of content plus the 14 of padding on both sides.
  EXPECT_GE(w->Size.x, 300 + 28);
  EXPECT_EQ(w->WindowPadding.x, 14);
  EXPECT_EQ(w->WindowPadding.y, 12);
  EXPECT_EQ(w->WindowRounding, 10);

  // A bar selected near the right edge: the panel goes to its left.
  const float width = w->Size.x;
  // On the right the panel would start at 1112 and, at 328 or wider, pass 1200. On the left its
  // right edge goes to 800 - 12 = 788, its top level with the bar at 200.
  view.anchor = toolkit::Rect{800, 200, 1100, 260};
  for (int i = 0; i < 2; ++i)
    runner.frame_of([&](toolkit::Context& c) { (void)draw_panel(c, {view, session, fields}); });
  runner.context().make_current();
  EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x, 788);
  EXPECT_FLOAT_EQ(w->Pos.y, 200);
  // Moving beside the bar must not resize the panel, hence the width noted before the anchor was
  // set.
  EXPECT_FLOAT_EQ(w->Size.x, width);
  // The anchor gone, it stays where it was.
  view.anchor.reset();
  runner.frame_of([&](toolkit::Context& c) { (void)draw_panel(c, {view, session, fields}); });
  runner.context().make_current();
  // Without an anchor the placement starts from the rectangle shown before and keeps its right
  // edge and top, so the panel does not jump back to the corner.
  EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x, 788);
  EXPECT_FLOAT_EQ(w->Pos.y, 200);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test
