// The open score's controls in the top row: the zoom steps and their bounds,
// the percent shown, the presenter chip's rule; the buttons of a frame
// (zoom, Preferences, Close); the playback controls only for a score that
// can play, their options' popup closing with them; and the options' panel
// proposing tempos within 30 to 240 and the jump back to the start.
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <limits>

#include "../../frame/frame_rig.hpp"
#include "../../ui/widget_rig.hpp"
#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/playback/playback_options.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/top_bar.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/rooms/presentation.hpp"
#include "tolvarine/client/score_reading/reading.hpp"

namespace tolvarine::client::chrome {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

TEST(TopBarRules, ZoomStepsPercentAndTheChip) {
  // A step multiplies the zoom by 1.2 or 0.8 and then holds it between 0.25 and 5. From 4.5, in
  // gives 5.4, held at 5; from 0.3, out gives 0.24, held at 0.25. A zoom already below the range,
  // 0.2, comes back to 0.25 in both directions, since 0.24 and 0.16 are both too small.
  const struct {
    float zoom, in, out;
  } steps[] = {
      {1.0f, 1.2f, 0.8f}, {4.5f, 5.0f, 3.6f}, {0.3f, 0.36f, 0.25f}, {0.25f, 0.3f, 0.25f}, {0.2f, 0.25f, 0.25f}};
  for (const auto& s : steps) {
    EXPECT_FLOAT_EQ(chrome::zoomed_in(s.zoom), s.in) << s.zoom;
    EXPECT_FLOAT_EQ(chrome::zoomed_out(s.zoom), s.out) << s.zoom;
  }
  EXPECT_EQ(chrome::zoom_percent(1.0f), 100);
  EXPECT_EQ(chrome::zoom_percent(0.2f), 20);
  // Converting a float that does not fit an int is undefined in C++, so the percent has to settle
  // these two values before the conversion: not-a-number becomes 0 and a huge zoom becomes the
  // largest int.
  EXPECT_EQ(chrome::zoom_percent(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(chrome::zoom_percent(1e30f), std::numeric_limits<int>::max());

  // True means that the two zooms differ by more than 1 %: 1.005 against 1 is half a percent off,
  // 1.02 is two. A presenter's value that is absent, zero or infinite gives no basis for a ratio
  // and yields false.
  EXPECT_FALSE(rooms::zoom_chip_matches(1.005f, 1.0f)) << "within 1 %";
  EXPECT_TRUE(rooms::zoom_chip_matches(1.02f, 1.0f));
  EXPECT_FALSE(rooms::zoom_chip_matches(1.02f, std::nullopt)) << "the presenter's span unknown";
  EXPECT_FALSE(rooms::zoom_chip_matches(1.02f, 0.0f));
  EXPECT_FALSE(rooms::zoom_chip_matches(1.02f, std::numeric_limits<float>::infinity()));
}

// The constructor already draws one frame, because control() can only find the rectangles of
// buttons that have been drawn.
struct TopRig : frame::FrameRig {
  TopRig() : frame::FrameRig({0, 0, 1200, 800}) { frame(); }
  std::optional<toolkit::Rect> control(const std::string& name) { return chrome::find_rect(runner.context(), name); }
  void press(const std::string& name) {
    const auto r = control(name);
    // ASSERT_TRUE returns from press() only. The calling test runs on after a missing button, with
    // the failure recorded under its name.
    ASSERT_TRUE(r) << name;
    click({(r->left + r->right) / 2, (r->top + r->bottom) / 2});
  }
};

TEST(TopBarControls, ZoomPreferencesAndCloseFromTheRightEnd) {
  TopRig rig;
  auto& s = rig.state();
  const auto close = rig.control("close_document"), gear = rig.control("preferences");
  const auto in = rig.control("zoom_in"), out = rig.control("zoom_out");
  ASSERT_TRUE(close && gear && in && out);
  EXPECT_GT(close->left, gear->left) << "Close at the right end";
  EXPECT_GT(gear->left, in->left);
  EXPECT_GT(in->left, out->left) << "seen from the left: Zoom out, the percent, Zoom in";
  const auto percent = rig.control("zoom_percent");
  ASSERT_TRUE(percent);
  // The field's line is 12.5 points high inside its 2-point margins.
  EXPECT_NEAR(percent->height(), 12.5f + 4, 0.01f);
  EXPECT_FALSE(rig.control("score_play")) << "nothing read, nothing to play";

  rig.press("zoom_in");
  EXPECT_FLOAT_EQ(s.document.zoom, 1.2f);
  EXPECT_TRUE(s.document.zoom_changed_at);
  // The steps are not each other's inverse: 1.2 times 0.8 is 0.96, so in and out again does not
  // end at 1.
  rig.press("zoom_out");
  EXPECT_FLOAT_EQ(s.document.zoom, 0.96f);

  rig.press("preferences");
  EXPECT_TRUE(app::record_of<preferences::PreferencesState>(s).open);
  // Closed through the state and followed by a frame, so that the press on Close meets the top row
  // without the Preferences open.
  app::record_of<preferences::PreferencesState>(s).open = false;
  rig.frame();

  rig.press("close_document");
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(s.document.source)) << "back to the dashboard";
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).screen_open);
  rig.frame();
  EXPECT_FALSE(rig.control("close_document")) << "the home screen has none of them";
}

TEST(TopBarControls, AnOpenOptionsPopupClosesWhenThereIsNothingToPlay) {
  TopRig rig;
  auto& context = rig.runner.context();
  // With no score there is no options button to press, so the popup's open flag is set directly in
  // the interface's memory, under the hash of its id. The next frame has to clear it.
  context.memory().data<bool>(ImHashStr(playback::kPlaybackOptionsOpenId)) = true;
  rig.frame();
  EXPECT_FALSE(playback::playback_options_open(context));
  EXPECT_FALSE(rig.text_at("Jump to Beginning"));
}

// While the reader still reads the score, Play shows but takes no click;
// the options open below their button, their tempo reaches the settings
// within its bounds, and a press away from them closes them.
TEST(TopBarControls, WhileTheScoreIsReadPlayWaitsAndTheOptionsReachTheSettings) {
  TopRig rig;
  auto& s = rig.state();
  // The sender stays in scope to the end of the test and sends nothing, so the reading job remains
  // pending through all the frames below. This pending job alone is enough for the playback
  // controls to appear.
  auto [reading_tx, reading_rx] = base::make_channel<app::ScoreReadingResult>();
  s.document.reading_job.emplace(std::move(reading_rx));
  rig.frame();
  ASSERT_TRUE(rig.control("score_play"));
  rig.press("score_play");
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(s).slot.player) << "nothing plays before the reading";

  // Two beats under the upper bound, so that a single step of 5 has to overshoot it.
  s.history.config.audition_bpm = 238;
  rig.press("score_play_menu");
  EXPECT_TRUE(playback::playback_options_open(rig.runner.context()));
  rig.frame();
  const auto button = rig.control("score_play_menu");
  const auto popup = rig.control(playback::kPlaybackOptionsPopupId);
  ASSERT_TRUE(button && popup);
  EXPECT_NEAR(popup->left, button->right - 200, 1) << "its top left corner 200 left of the button's right";
  EXPECT_TRUE(rig.text_at("238 BPM"));
  rig.press(playback::kTempoUpId);
  EXPECT_EQ(s.history.config.audition_bpm, 240) << "243 proposed, 240 kept";
  rig.click({600, 500});
  EXPECT_FALSE(playback::playback_options_open(rig.runner.context())) << "a press away closes them";
}

// Draws the options' panel alone, without the program round it. The callback reads the members
// anew in each frame, so a test can change the tempo between two frames. It captures this, so the
// rig must stay where it was built, and it is declared last so that the values it uses are
// initialised before it.
struct PanelRig {
  std::uint16_t tempo = 120;
  bool doubtful = true;
  playback::PlaybackOptionsResult result;
  client::ui::WidgetRig rig{[this](toolkit::Context& c) {
    const playback::PlaybackOptionsColors colors{toolkit::rgb(10, 10, 10), toolkit::rgb(20, 20, 20),
                                                 toolkit::rgb(30, 30, 30)};
    const auto r = playback::options_panel(c, doubtful, tempo, colors);
    // A click spans several frames, and the panel reports it in just one of them. The results are
    // therefore gathered: an empty tempo does not overwrite an earlier proposal, and the jump
    // stays set once seen.
    if (r.tempo) result.tempo = r.tempo;
    result.jump_to_start |= r.jump_to_start;
  }};
  toolkit::Rect control(const char* name) {
    rig.frame();
    const auto r = chrome::find_rect(rig.context(), name);
    // EXPECT rather than ASSERT, which can only be used in functions returning void. A missing
    // control gives an empty rectangle and a recorded failure.
    EXPECT_TRUE(r) << name;
    return r.value_or(toolkit::Rect{});
  }
  void press(const char* name) { rig.click(client::ui::middle(control(name))); }
};

TEST(PlaybackOptions, TheTempoStepsWithinItsBoundsTheSwitchAndTheJump) {
  PanelRig p;
  p.rig.frame();
  for (const char* text : {"Playback", "Play doubtful bars", "Tempo", "120 BPM", "Jump to Beginning"}) {
    bool found = false;
    for (const auto& t : p.rig.shapes<toolkit::TextShape>()) found |= t.text == text;
    EXPECT_TRUE(found) << text;
  }
  // The heading, the switch's label and the tempo are painted in the serif
  // face, at their sizes and in the colours given.
  const bool serif = client::ui::serif_font(p.rig.context(), 15).serif;
  ASSERT_TRUE(serif) << "the installed fonts have the serif family";
  const struct {
    const char* text;
    float size;
    toolkit::Color color;
  } serif_texts[] = {
      {"Playback", 15, toolkit::rgb(10, 10, 10)},
      {"Play doubtful bars", 13.5f, toolkit::rgb(20, 20, 20)},
      {"Tempo", 13.5f, toolkit::rgb(20, 20, 20)},
      {"120 BPM", 13.5f, toolkit::rgb(30, 30, 30)},
  };
  for (const auto& want : serif_texts) {
    const toolkit::TextShape* shown = nullptr;
    // The shapes are kept in a local because shown points into them after the loop has ended.
    const auto texts = p.rig.shapes<toolkit::TextShape>();
    for (const auto& t : texts)
      if (t.text == want.text) shown = &t;
    ASSERT_TRUE(shown) << want.text;
    EXPECT_EQ(shown->family, client::ui::kSerif) << want.text;
    EXPECT_FLOAT_EQ(shown->size, want.size) << want.text;
    EXPECT_EQ(shown->color, want.color) << want.text;
  }
  // Seen from the left: "−", the value, "+".
  EXPECT_LT(p.control(playback::kTempoDownId).right, p.control(playback::kTempoUpId).left);

  // The panel proposes tempo plus or minus 5 without holding it within the bounds: 238 gives 243
  // and 32 gives 27. Whoever takes the proposal has to clamp it. Only at a bound itself, 240 or
  // 30, does the button propose nothing.
  const struct {
    std::uint16_t tempo;
    const char* button;
    std::optional<std::uint16_t> proposed;
  } steps[] = {
      {238, playback::kTempoUpId, 243},
      {240, playback::kTempoUpId, std::nullopt},
      {32, playback::kTempoDownId, 27},
      {30, playback::kTempoDownId, std::nullopt},
  };
  for (const auto& step : steps) {
    p.tempo = step.tempo;
    // Emptied before each press, since the rig gathers results: the 243 of the first step would
    // otherwise still be there when 240 has to propose nothing.
    p.result = {};
    p.press(step.button);
    EXPECT_EQ(p.result.tempo, step.proposed) << step.tempo << " " << step.button;
  }

  p.rig.frame();
  toolkit::Point label{};
  for (const auto& t : p.rig.shapes<toolkit::TextShape>())
    if (t.text == "Play doubtful bars") label = t.pos;
  // The press lands on the label's text, four points in from its position, so the label has to
  // work the switch too.
  p.rig.click({label.x + 4, label.y + 4});
  EXPECT_FALSE(p.doubtful) << "the switch edits the setting's copy in place";

  EXPECT_FALSE(p.result.jump_to_start);
  toolkit::Point jump{};
  for (const auto& t : p.rig.shapes<toolkit::TextShape>())
    if (t.text == "Jump to Beginning") jump = t.pos;
  p.rig.click({jump.x + 4, jump.y + 4});
  EXPECT_TRUE(p.result.jump_to_start);
}

}  // namespace
}  // namespace tolvarine::client::chrome
