// The metronome bar, its key, its View menu row and Space in headless
// frames, with the metronome on the simulated clock.

#include "tolvarine/client/metronome/bar.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "metronome_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/metronome/pattern.hpp"

namespace tolvarine::client::metronome {
namespace {

using core::GapPattern;
using core::MetronomeMode;
using toolkit::TextShape;

// Drives the real key and bar code through frames without a window. Each test writes the state
// directly, draws, then finds chips by the text they show and clicks there, so a changed label
// breaks tests here even when the behaviour is the same.
struct BarRig : metronome::MetronomeRig {
  // The top is 26, not 0, so a placement that ignores the screen's own origin shows up in the
  // checks. The horizontal middle is 640.
  base::Rect screen{0, 26, 1280, 720};
  std::optional<base::Rect> tip_pill, rail;

  BarRig() {
    app::record_of<metronome::MetronomeRuntime>(state).bar_visible = true;
    // The lambda keeps `this`, so a rig must stay where it was built: a copy or move would leave
    // the body drawing the old object's state.
    ui.body = [this](toolkit::Context& c) {
      // Cleared at the start of each frame so that a rect found afterwards was registered by that
      // frame. Without this the tests that expect no "metronome_bar" could find one left from an
      // earlier frame.
      chrome::clear_registry(c);
      if (tip_pill) chrome::register_rect(c, "tip_pill", *tip_pill);
      if (rail) chrome::register_rect(c, "tool_rail", *rail);
      show_key_stage(state, c, screen);
      show_bar_stage(state, c, screen);
    };
  }
  void frame(std::vector<toolkit::RawEvent> events = {}) { ui.frame(std::move(events)); }
  // Draws twice without input, so what a test reads next comes from a frame that already had one
  // before it in the same state.
  void show() {
    frame();
    frame();
  }
  // Presses and releases at `at`; the frame of the release is the last one.
  void click(base::Point at) { ui.click(at); }
  std::vector<TextShape> texts() { return ui.shapes<TextShape>(); }
  std::optional<TextShape> text(std::string_view label) {
    // Takes the first text that equals the whole label, so a label drawn twice resolves to the one
    // drawn earlier.
    for (const auto& t : texts())
      if (t.text == label) return t;
    return std::nullopt;
  }
  bool has_text(std::string_view label) { return text(label).has_value(); }
  // The first `label` right of `after` on its line (any when `after` is
  // empty).
  base::Point at(std::string_view label, std::string_view after = {}) {
    // Several chips share a label, such as the "+" of Beats, Step and BPM. The anchor is the row's
    // caption that tells them apart.
    std::optional<TextShape> anchor;
    if (!after.empty()) anchor = text(after);
    if (!after.empty() && !anchor) ADD_FAILURE() << "no text " << after;
    for (const auto& t : texts()) {
      if (t.text != label) continue;
      // Skips texts that start at or left of the anchor, or whose top is more than 20 away from
      // its top. The first match in drawing order wins, not the nearest, so the chip meant must be
      // drawn before others further right on the same line.
      if (anchor && (t.pos.x <= anchor->pos.x || std::abs(t.pos.y - anchor->pos.y) > 20)) continue;
      // A little inside the text's corner, so that the click lands on the chip and not on its
      // edge.
      return {t.pos.x + 2, t.pos.y + 4};
    }
    // A missing label does not end the test: the failure is recorded and a default point returned,
    // so the checks that follow may fail as well.
    ADD_FAILURE() << "no text " << label << " after " << after;
    return {};
  }
  // Draws first because at() reads drawn texts, and the state may have changed since the last
  // frame. The click's release frame is the last one, so a caller can look at its texts at once.
  void click_text(std::string_view label, std::string_view after = {}) {
    show();
    click(at(label, after));
  }
  // A chip shows its selected look.
  bool selected(std::string_view label) {
    // Judged by text colour alone: the label must have the colour a selected chip of size 11 has
    // in the theme in force. A missing chip records a failure besides returning false, so
    // expecting false cannot pass by the chip not being there.
    const auto t = text(label);
    if (!t) {
      ADD_FAILURE() << "no chip " << label;
      return false;
    }
    const core::AppTheme theme = ui::effective_app_theme(runner.context());
    return t->color == ui::choice_chip_style(theme, true, 11).text_color;
  }
};

// Guards the helper the other tests lean on: if selected and unselected chips had the same text
// colour, selected() would be true for both.
TEST(MetronomeBar, ChipLooksTellSelectedFromNot) {
  BarRig rig;
  const core::AppTheme theme = core::AppTheme::SonataGold;
  // Compared in one named theme, while selected() asks for the theme in force.
  EXPECT_NE(ui::choice_chip_style(theme, true, 11).text_color, ui::choice_chip_style(theme, false, 11).text_color);
  rig.show();
  EXPECT_TRUE(rig.selected("Woodblock"));
  EXPECT_FALSE(rig.selected("High/Low"));
  EXPECT_TRUE(rig.selected("Accent"));
  EXPECT_FALSE(rig.selected("Close"));
}

TEST(MetronomeBar, PlayStartsAndStops) {
  BarRig rig;
  // The same chip starts and stops, and its label changes with the mode: after the start "▶" must
  // be looked up as "■".
  rig.click_text("▶");
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, MetronomeMode::Local);
  rig.show();
  EXPECT_TRUE(rig.has_text("■"));
  EXPECT_TRUE(rig.selected("■"));
  rig.click(rig.at("■"));
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, MetronomeMode::Stopped);
}

// Beats stay within 1 to 12, the step within 1 to 20 and the tempo within 40 to 240. The BPM chips
// move by the configured step, the other two by one.
TEST(MetronomeBar, SteppersStayInRange) {
  struct Case {
    const char* label;
    const char* chip;
    std::function<void(core::MetronomeConfig&)> before;
    std::function<int(const core::MetronomeConfig&)> value;
    int expected;
  };
  auto beats = [](const core::MetronomeConfig& c) { return int{c.beats}; };
  auto step = [](const core::MetronomeConfig& c) { return int{c.step}; };
  auto bpm = [](const core::MetronomeConfig& c) { return int{c.bpm}; };
  // The tempo cases clamp instead of refusing: with the step at 5, 236 + 5 = 241 becomes 240 and
  // 42 − 5 = 37 becomes 40. The last one sets only the step, so 80 + 3 gives 83. The minus label
  // is the sign "−", not the ASCII hyphen, and must match exactly.
  const std::vector<Case> cases = {
      {"Beats", "+", [](core::MetronomeConfig& c) { c.beats = 12; }, beats, 12},
      {"Beats", "−", [](core::MetronomeConfig& c) { c.beats = 1; }, beats, 1},
      {"Beats", "+", [](core::MetronomeConfig&) {}, beats, 5},
      {"Step", "+", [](core::MetronomeConfig& c) { c.step = 20; }, step, 20},
      {"Step", "−", [](core::MetronomeConfig& c) { c.step = 1; }, step, 1},
      {"BPM", "+", [](core::MetronomeConfig& c) { c.bpm = 236; }, bpm, 240},
      {"BPM", "−", [](core::MetronomeConfig& c) { c.bpm = 42; }, bpm, 40},
      {"BPM", "+", [](core::MetronomeConfig& c) { c.step = 3; }, bpm, 83},
  };
  for (const Case& c : cases) {
    BarRig rig;
    // Changes the settings in memory only, past the code that stores them. So the file can be
    // compared only when the click itself changed something.
    c.before(rig.saved());
    const int before = c.value(rig.saved());
    rig.click_text(c.chip, c.label);
    EXPECT_EQ(c.value(rig.saved()), c.expected) << c.label << " " << c.chip;
    // A value held at its limit is no change: nothing is written.
    if (before != c.expected) {
      EXPECT_EQ(c.value(rig.on_disk()), c.expected) << c.label << " " << c.chip;
    }
  }
}

// The timer's chips exist only while the ramp is enabled, so the steps below must come after the
// first click on "Timer".
TEST(MetronomeBar, TimerRowComesWithTheRamp) {
  BarRig rig;
  rig.click_text("Timer");
  EXPECT_TRUE(rig.saved().ramp.enabled);
  EXPECT_TRUE(rig.has_text("Faster"));  // in the frame of the click
  rig.click_text("+", "every");
  EXPECT_EQ(rig.saved().ramp.every.count, 5);
  // Changes the unit alone: the count of 5 set just before carries over from bars to seconds.
  rig.click_text("seconds");
  EXPECT_EQ(rig.saved().ramp.every, (core::RampEvery{core::RampEvery::Unit::Seconds, 5}));
  rig.click_text("+", "until");  // by the step, 5
  EXPECT_EQ(rig.saved().ramp.stop_bpm, 125);
  rig.click_text("Slower");
  EXPECT_EQ(rig.saved().ramp.direction, core::RampDirection::Down);
  // Turning the ramp off clears only its enabled flag; the count and stop tempo survive.
  rig.click_text("Timer");
  rig.show();
  EXPECT_FALSE(rig.has_text("Faster"));
  EXPECT_EQ(rig.saved().ramp.every.count, 5);  // kept for the next time
  EXPECT_EQ(rig.saved().ramp.stop_bpm, 125);
}

TEST(MetronomeBar, TimerCountsAndStopTempoStayInRange) {
  BarRig rig;
  // Starts at the upper limit of the count and just below that of the stop tempo: 600 stays 600,
  // and 238 + 5 = 243 is cut to 240.
  rig.saved().ramp = {true, core::RampDirection::Up, {core::RampEvery::Unit::Bars, 600}, 238};
  rig.click_text("+", "every");
  EXPECT_EQ(rig.saved().ramp.every.count, 600);
  rig.click_text("+", "until");
  EXPECT_EQ(rig.saved().ramp.stop_bpm, 240);
  // Written straight into the settings; click_text draws again before it clicks, so the "−" works
  // from 1 and must not reach 0.
  rig.saved().ramp.every.count = 1;
  rig.click_text("−", "every");
  EXPECT_EQ(rig.saved().ramp.every.count, 1);
}

// The Pulse chip acts on two separate things, whether the row is open and whether the trainer does
// anything. The test takes it through off and closed, open, and on but closed.
TEST(MetronomeBar, PulseChip) {
  BarRig rig;
  auto& m = app::record_of<metronome::MetronomeRuntime>(rig.state);
  // Off and closed: the row opens, nothing is chosen yet.
  rig.click_text("Pulse");
  EXPECT_TRUE(m.pulse_row_open);
  EXPECT_TRUE(core::pulse_trainer_off(rig.saved().pulse));
  rig.show();
  // With the trainer off, the two chips that stand for "nothing special" are the selected ones,
  // one for the gaps and one for the anchor.
  EXPECT_TRUE(rig.selected("No gaps"));
  EXPECT_TRUE(rig.selected("All beats"));
  rig.click_text("2 on/2 off");
  EXPECT_EQ(rig.saved().pulse.gap_pattern, (GapPattern{GapPattern::Kind::Periodic, 2, 2, 0}));
  rig.click_text("1 in 2 bars");
  EXPECT_EQ(rig.saved().pulse.sparse_anchor,
            (core::SparseAnchorMode{core::SparseAnchorMode::Kind::DownbeatEveryNBars, 2}));
  rig.click_text("Dark gaps");
  EXPECT_TRUE(rig.saved().pulse.mute_glow_in_silence);
  // Open: closing it turns the trainer off.
  rig.click_text("Pulse");
  EXPECT_FALSE(m.pulse_row_open);
  // Closing resets the whole pulse configuration, so gaps, anchor and dark gaps go together. The
  // timer row differs: it keeps its values when turned off.
  EXPECT_EQ(rig.saved().pulse, core::PulseStrengtheningConfig{});
  rig.show();
  EXPECT_FALSE(rig.has_text("Gaps"));

  // On and closed: shown selected, one click turns it off without opening.
  rig.saved().pulse.gap_pattern = {GapPattern::Kind::RandomDrop, 0, 0, 25};
  rig.show();
  EXPECT_TRUE(rig.selected("Pulse"));
  // The row's chips are drawn here although pulse_row_open is false: a trainer that is on is
  // enough to show them.
  EXPECT_TRUE(rig.selected("Random"));
  rig.click(rig.at("Pulse"));
  EXPECT_FALSE(m.pulse_row_open);
  EXPECT_TRUE(core::pulse_trainer_off(rig.saved().pulse));
}

// A stored setting need not match a chip. Four bars on and four off is periodic but neither 2/2
// nor 3/1, and an anchor every 3 bars is not the one every 2. "No gaps" and "All beats" must stay
// unselected too, as they would claim the trainer is off.
TEST(MetronomeBar, GapChipsSelectOnlyAnExactMatch) {
  BarRig rig;
  rig.saved().pulse.gap_pattern = {GapPattern::Kind::Periodic, 4, 4, 0};
  rig.saved().pulse.sparse_anchor = {core::SparseAnchorMode::Kind::DownbeatEveryNBars, 3};
  rig.show();
  for (const char* chip : {"No gaps", "2 on/2 off", "3 on/1 off", "Random", "All beats", "1 in 2 bars"})
    EXPECT_FALSE(rig.selected(chip)) << chip;
}

TEST(MetronomeBar, StatusFollowsTheSilentBars) {
  BarRig rig;
  rig.saved().bpm = 120;
  // One bar sounds, one is silent. At 120 in 4/4 a bar lasts 2 s, so the silent one runs from 2 s
  // to 4 s.
  rig.saved().pulse.gap_pattern = {GapPattern::Kind::Periodic, 1, 1, 0};
  rig.show();
  EXPECT_FALSE(rig.has_text("Clicking"));  // not while stopped
  metronome::toggle_metronome(rig.state);
  rig.advance(1);
  rig.show();
  EXPECT_TRUE(rig.has_text("Clicking"));
  // Brings the clock to 3 s, the middle of the silent bar and well away from both bar lines.
  rig.advance(2);
  rig.show();
  EXPECT_TRUE(rig.has_text("Silent · keep the pulse"));
  EXPECT_FALSE(rig.has_text("Clicking"));
}

// Visibility and playing are independent: closing the bar must neither stop the click track nor
// change the mode.
TEST(MetronomeBar, CloseHidesTheBarAndKeepsThePlaying) {
  BarRig rig;
  metronome::toggle_metronome(rig.state);
  rig.click_text("Close");
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible);
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, MetronomeMode::Local);
  rig.show();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_bar"));
}

TEST(MetronomeBar, PlacedBelowThePillsAndOnlyWhenShown) {
  BarRig rig;
  rig.show();
  auto bar = chrome::find_rect(rig.runner.context(), "metronome_bar");
  ASSERT_TRUE(bar);
  // With no pill the bar keeps 12 from the screen's top, so it stands at 26 + 12 = 38.
  EXPECT_FLOAT_EQ(bar->top, rig.screen.top + 12);
  EXPECT_NEAR((bar->left + bar->right) / 2, 640, 1);
  rig.tip_pill = base::Rect{400, 30, 700, 100};
  rig.show();
  bar = chrome::find_rect(rig.runner.context(), "metronome_bar");
  ASSERT_TRUE(bar);
  // Under a pill the gap is 6: its bottom of 100 gives 106.
  EXPECT_FLOAT_EQ(bar->top, 106);
  rig.state.history.config.show_metronome = false;
  rig.show();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_bar"));
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_key"));
  // Restored before full screen is tried, so that full screen alone has to hide both the bar and
  // the key.
  rig.state.history.config.show_metronome = true;
  rig.state.shell.fullscreen = true;
  rig.show();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_bar"));
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_key"));
}

TEST(MetronomeKey, BesideTheRailAndOpensTheBar) {
  BarRig rig;
  app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible = false;
  rig.rail = base::Rect{12, 200, 56, 500};
  rig.show();
  auto key = chrome::find_rect(rig.runner.context(), "metronome_key");
  ASSERT_TRUE(key);
  EXPECT_FLOAT_EQ(key->left, 12);
  // 6 below the rail's bottom of 500, with the left edges in line.
  EXPECT_FLOAT_EQ(key->top, 506);
  // The key is clicked through its registered rect. The same point serves for both clicks, so
  // opening the bar must not move the key.
  const base::Point middle{(key->left + key->right) / 2, (key->top + key->bottom) / 2};
  rig.click(middle);
  EXPECT_TRUE(app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible);
  rig.frame();
  rig.click(middle);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible);
  // No room below the rail: to its right.
  rig.rail = base::Rect{12, 200, 56, 680};
  rig.show();
  key = chrome::find_rect(rig.runner.context(), "metronome_key");
  ASSERT_TRUE(key);
  EXPECT_FLOAT_EQ(key->left, 62);
  EXPECT_FLOAT_EQ(key->top, 200);
  // Without a rail it stands at the left edge, centred.
  rig.rail.reset();
  rig.show();
  key = chrome::find_rect(rig.runner.context(), "metronome_key");
  ASSERT_TRUE(key);
  EXPECT_FLOAT_EQ(key->left, 12);
  EXPECT_NEAR((key->top + key->bottom) / 2, (26 + 720) / 2.0f, 1);
}

// In a box of 100 by 100 the coordinates read as percentages of the icon's size. The weight must
// be the only circle, while the number of lines is only bounded from below, so strokes can be
// added without breaking the test.
TEST(MetronomeKey, IconIsAPyramidWithAPendulum) {
  const auto shapes = ui::icon_shapes(ui::IconKind::Metronome, {0, 0, 100, 100}, toolkit::rgb(10, 20, 30));
  int lines = 0, dots = 0;
  for (const auto& s : shapes) {
    if (std::holds_alternative<toolkit::LineShape>(s.kind)) ++lines;
    if (const auto* c = std::get_if<toolkit::CircleShape>(&s.kind)) {
      ++dots;
      EXPECT_NEAR(c->center.x, 64.88f, 0.01f);
      EXPECT_NEAR(c->center.y, 38.52f, 0.01f);
      EXPECT_FLOAT_EQ(c->radius, 7);
    }
  }
  EXPECT_EQ(dots, 1);
  EXPECT_GE(lines, 2);
}

TEST(MetronomeMenu, ViewRowHidesTheMetronomeAndClosesItsBar) {
  BarRig rig;
  // Builds the menu anew inside a frame and runs the row's action there, since both need the
  // frame's context. `found` makes the test fail if the row disappears, when the loop alone would
  // check nothing.
  auto run_row = [&rig] {
    bool found = false;
    rig.runner.frame_of([&](toolkit::Context& c) {
      for (chrome::MenuEntry& e : chrome::view_menu_entries(rig.state, c))
        if (e.label == "Metronome") {
          found = true;
          EXPECT_FALSE(e.closes);
          // Must be checked before the action runs, because the action flips the very setting that
          // the tick shows.
          EXPECT_EQ(e.tick, rig.state.history.config.show_metronome);
          e.action(rig.state, c);
        }
    });
    EXPECT_TRUE(found);
  };
  run_row();
  EXPECT_FALSE(rig.state.history.config.show_metronome);
  EXPECT_FALSE(app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible);
  // Reads the file back, so the choice has to be stored at once and not only held in memory.
  EXPECT_FALSE(core::load_history_config(rig.dir / "h.json").config.show_metronome);
  run_row();
  EXPECT_TRUE(rig.state.history.config.show_metronome);
  EXPECT_FALSE(
      app::record_of<metronome::MetronomeRuntime>(rig.state).bar_visible);  // showing it again leaves the bar closed
}

TEST(MetronomeSpace, TogglesOnlyWhenTheBarTakesIt) {
  struct Case {
    const char* name;
    std::function<void(app::AppState&)> setup;
    bool toggles;
  };
  // The rig starts with the bar open and the metronome shown, the state in which Space toggles.
  // Each setup departs from that.
  const std::vector<Case> cases = {
      {"bar open", [](app::AppState&) {}, true},
      {"bar closed", [](app::AppState& s) { app::record_of<metronome::MetronomeRuntime>(s).bar_visible = false; },
       false},
      {"metronome hidden", [](app::AppState& s) { s.history.config.show_metronome = false; }, false},
      {"full screen", [](app::AppState& s) { s.shell.fullscreen = true; }, false},
      {"passage audition",
       [](app::AppState& s) { app::record_of<records::ToolState>(s).active_tool = records::kPassageAuditionTool; },
       false},
      {"metric ruler on a score",
       [](app::AppState& s) {
         // The tool alone does not take Space from the metronome; it needs a page as well. The
         // last case keeps the tool, leaves the pages empty and expects a toggle.
         app::record_of<records::ToolState>(s).active_tool = records::kMetricRulerTool;
         s.document.page_sizes.resize(1);
       },
       false},
      {"metric ruler without pages",
       [](app::AppState& s) { app::record_of<records::ToolState>(s).active_tool = records::kMetricRulerTool; }, true},
  };
  for (const Case& c : cases) {
    BarRig rig;
    c.setup(rig.state);
    // Calls the shortcut handler directly with a single Space press. A rig starts stopped, so
    // Local mode afterwards means that the press reached the metronome.
    rig.runner.frame_of([&](toolkit::Context& ctx) { frame::handle_shortcuts(rig.state, ctx, false); },
                        {toolkit::KeyEvent{toolkit::Key::Space, true, false, {}}});
    EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode == MetronomeMode::Local, c.toggles) << c.name;
  }
  // Not with a modifier held, nor under a modal.
  BarRig rig;
  // A fresh rig matches the "bar open" case above, where a plain Space does toggle, so only the
  // modal flag or Shift differs from it.
  toolkit::Modifiers shift;
  shift.shift = true;
  rig.runner.frame_of([&](toolkit::Context& ctx) { frame::handle_shortcuts(rig.state, ctx, true); },
                      {toolkit::KeyEvent{toolkit::Key::Space, true, false, {}}});
  // Shift is set on the frame's input as well as on the key event, so the two agree whichever one
  // the handler reads.
  rig.runner.next_input().modifiers = shift;
  rig.runner.frame_of([&](toolkit::Context& ctx) { frame::handle_shortcuts(rig.state, ctx, false); },
                      {toolkit::KeyEvent{toolkit::Key::Space, true, false, shift}});
  rig.runner.next_input().modifiers = {};
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state).mode, MetronomeMode::Stopped);
}

}  // namespace
}  // namespace tolvarine::client::metronome
