// The bar menu over a LilyPond score: a context click on a bar opens it
// (not with a fingering stamp tool, not in a read-only room, not off the
// bars), its four entries in a headless frame, what each entry does to the
// tool and the tab, and a press outside closing it.
#include "tolvarine/client/bar_fixer/inspector/bar_menu.hpp"

#include "bar_fixer/rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using client::bar_fixer::BarMenuEntry;

// A point on the first staff's first bar of page 0, found from the reading.
base::Point first_bar_point() {
  // The measure gives the horizontal middle and the staff it points to the vertical one: a bar
  // from 0.2 to 0.4 on a staff from 0.1 to 0.2 gives (0.3, 0.15). The at() calls throw on an empty
  // reading instead of reading past the end, so a test should first know that the score has pages.
  const auto& page = score_reading()->pages.at(0);
  const auto& m = page.measures.at(0);
  const auto& staff = page.staves.at(m.staff);
  return {(m.x0 + m.x1) / 2, (staff.top + staff.bottom) / 2};
}

// Starts with tool 0, so that no stamp tool keeps the menu shut, and opens on page 0 at the fixed
// screen point (300, 200). Tests therefore vary just the point on the page.
struct MenuRig : Rig {
  MenuRig() { app::record_of<records::ToolState>(state).active_tool = 0; }
  bool open_at(base::Point p) { return client::bar_fixer::open_bar_menu(state, 0, p, {300, 200}); }
};

TEST(BarMenu, AContextClickOnABarOpensIt) {
  MenuRig rig;
  // Has to come before first_bar_point, which takes page 0 of the reading.
  ASSERT_FALSE(score_reading()->pages.empty());
  const base::Point bar = first_bar_point();
  EXPECT_TRUE(rig.open_at(bar));
  // The menu is optional, and the lines below dereference it, so an empty one must end the test
  // here.
  ASSERT_TRUE(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu);
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu->page, 0u);
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu->screen, (base::Point{300, 200}));
  // The bar is looked up by the point on the page, not by the screen point the menu keeps. Bars
  // count from 1 and pages from 0, so the first bar of the first page is bar 1 on page 0.
  EXPECT_EQ(client::bar_fixer::bar_at(rig.state, 0, bar.x, bar.y)->bar, 1u);

  struct Case {
    const char* what;
    std::uint8_t tool;
    bool read_only;
    base::Point at;
    bool opens;
  };
  // Each refusing row has one reason to refuse: the stamps are tried on a good bar in a writable
  // room, and the last two rows use tool 0. The pen row shows that having a tool in hand is not a
  // reason by itself.
  const Case cases[] = {
      {"the pen", core::tool_byte(core::Tool::Pen), false, bar, true},
      {"the fingering stamp", core::tool_byte(core::Tool::ZelkStamp), false, bar, false},
      {"the left-hand stamp", core::tool_byte(core::Tool::LhStamp), false, bar, false},
      {"the string stamp", core::tool_byte(core::Tool::StringStamp), false, bar, false},
      {"a read-only room", 0, true, bar, false},
      {"the paper's corner", 0, false, {0.01f, 0.01f}, false},
  };
  for (const Case& c : cases) {
    // A new rig for each row, because a menu left open by the row before would spoil the check
    // that a refused click leaves none.
    MenuRig r;
    app::record_of<records::ToolState>(r.state).active_tool = c.tool;
    r.state.document.room_read_only = c.read_only;
    EXPECT_EQ(r.open_at(c.at), c.opens) << c.what;
    EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(r.state).bar_menu.has_value(), c.opens) << c.what;
  }
}

TEST(BarMenu, EntriesLeadIntoTheBarFixer) {
  struct Case {
    BarMenuEntry entry;
    std::uint8_t tab;
  };
  const Case cases[] = {{BarMenuEntry::FixThisBar, 0}, {BarMenuEntry::WhatIsThis, 1}, {BarMenuEntry::Lines, 3}};
  for (const Case& c : cases) {
    MenuRig rig;
    // The starting values differ from what is expected afterwards: tab 2 is no entry's target, a
    // font is selected and a reach flag is set. An entry that left one of them alone would be
    // caught.
    app::record_of<records::ToolState>(rig.state).active_tool = client::records::kPassageAuditionTool;
    app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 2;
    app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_font = "Maestro";
    rig.session().reach_next_bar = true;
    ASSERT_TRUE(rig.open_at(first_bar_point()));
    client::bar_fixer::choose_bar_menu_entry(rig.state, c.entry);
    EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, client::records::kBarFixerTool);
    // Set because the audition tool was active when the entry was chosen, so the bar fixer knows
    // where to go back to.
    EXPECT_TRUE(app::record_of<bar_fixer::InspectorRecord>(rig.state).return_to_audition);
    EXPECT_TRUE(rig.session().open);
    // Entering the bar fixer from another tool clears the reach. The second half of this test
    // shows the flag surviving when the tool was already active.
    EXPECT_FALSE(rig.session().reach_next_bar);
    EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab, c.tab);
    EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_font);
  }
  // Already the tool: "Lines" changes only the tab, the remembered
  // audition stays as it was.
  MenuRig rig;
  app::record_of<records::ToolState>(rig.state).active_tool = client::records::kBarFixerTool;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).return_to_audition = true;
  rig.session().reach_previous_bar = true;
  ASSERT_TRUE(rig.open_at(first_bar_point()));
  client::bar_fixer::choose_bar_menu_entry(rig.state, BarMenuEntry::Lines);
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab, 3);
  EXPECT_TRUE(app::record_of<bar_fixer::InspectorRecord>(rig.state).return_to_audition);
  // A surviving reach flag shows that the session was not started afresh.
  EXPECT_TRUE(rig.session().reach_previous_bar);
}

TEST(BarMenu, PlayBarKeepsTheToolAndNeedsAReadScore) {
  MenuRig rig;
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Pen);
  rig.state.audio_output_mode = 2;  // no device
  // The menu must open while the reading is still there, since opening looks for a bar under the
  // point. The reading is dropped afterwards, so it is the entry that meets a score without one.
  ASSERT_TRUE(rig.open_at(first_bar_point()));
  rig.state.document.reading.reset();
  client::bar_fixer::choose_bar_menu_entry(rig.state, BarMenuEntry::PlayBar);
  // The menu closes even though nothing could be played.
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(core::Tool::Pen));
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).slot.player);
}

TEST(BarMenu, TheMenuInAFrame) {
  MenuRig rig;
  ASSERT_TRUE(rig.open_at(first_bar_point()));
  client::toolkit::HeadlessRunner runner({0, 0, 1000, 800});
  client::ui::install_font_definitions(runner.context());
  // Draws the menu for one frame with the given events, so a caller decides which events share a
  // frame.
  const auto frame = [&](std::vector<client::toolkit::RawEvent> e) {
    runner.frame_of([&](client::toolkit::Context& c) { client::bar_fixer::bar_menu_window(rig.state, c); },
                    std::move(e));
  };
  frame({});
  frame({});
  // The height is kept beside each text, both to check the order from top to bottom and to aim the
  // click further down.
  std::vector<std::pair<std::string, float>> entries;
  for (const auto& s : runner.context().shapes())
    if (const auto* t = std::get_if<client::toolkit::TextShape>(&s.shape.kind)) entries.emplace_back(t->text, t->pos.y);
  // Exactly four texts, so a heading or an extra entry would fail here. It also guards the
  // indexing below, up to entries[3].
  ASSERT_EQ(entries.size(), 4u);
  const char* order[] = {"Fix This Bar", "Play Bar", "What is this?", "Lines"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].first, order[i]);
    if (i > 0) {
      EXPECT_GT(entries[i].second, entries[i - 1].second);
    }
  }
  // A click on "Lines" takes the bar fixer to the Lines tab.
  const client::toolkit::Point lines{320, entries[3].second + 6};
  // Move, press and release go in separate frames, as a real click would arrive. The point lies 20
  // right of where the menu opened and 6 below the top of the text, which puts it on the entry.
  frame({client::toolkit::PointerMoved{lines}});
  frame({client::toolkit::PointerButtonEvent{lines, client::toolkit::PointerButton::Primary, true, {}}});
  frame({client::toolkit::PointerButtonEvent{lines, client::toolkit::PointerButton::Primary, false, {}}});
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, client::records::kBarFixerTool);
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab, 3);

  // Opened again, a press elsewhere closes it and changes nothing else.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 0;
  ASSERT_TRUE(rig.open_at(first_bar_point()));
  // The reopened menu is drawn once before the press, so the press meets a menu already on screen.
  frame({});
  const client::toolkit::Point away{900, 700};
  frame({client::toolkit::PointerMoved{away}});
  // The press alone closes the menu; no release is sent. The point (900, 700) is inside the 1000
  // by 800 window but well away from the menu at (300, 200).
  frame({client::toolkit::PointerButtonEvent{away, client::toolkit::PointerButton::Primary, true, {}}});
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).bar_menu);
  EXPECT_EQ(app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab, 0);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
