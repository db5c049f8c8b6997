// Face gestures in the program's frames: when the camera runs, what a failed
// camera path does, gestures reaching the board, the pause and its notice,
// and the pause pill in full screen.
#include <filesystem>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/board_turns.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::hands_free::HandsFreeHub;

// A camera that counts its starts and stops; the test plays its thread.
struct CameraLog {
  // The rig's camera starter raises `starts` and `FakeCamera::stop` raises `stops`. The counts are
  // kept apart from the camera because the state owns that object, and it may be gone by the time
  // a test looks.
  int starts = 0, stops = 0;
};
struct FakeCamera final : hands_free::CameraRun {
  CameraLog* log;
  explicit FakeCamera(CameraLog* l) : log(l) {}
  void stop() override { ++log->stops; }
};

// Puts its own hub and camera starter into the hands-free state before the first frame runs, so
// switching the feature on asks this starter for a camera. The lambdas capture `this`, so the rig
// has to stay where it was built. Three page sizes are enough to count as an open score; no
// document is loaded.
struct GestureRig : frame::FrameRig {
  CameraLog log;
  // The hub's time. It moves only inside `long_blink`, by 66 per sample, so running frames does
  // not age a gesture.
  std::uint64_t clock = 0;
  GestureRig() {
    state().document.page_sizes.assign(3, {612, 792});
    auto& hf = app::record_of<hands_free::HandsFreeState>(state());
    hf.hub = std::make_shared<HandsFreeHub>(state().history.config.hands_free.config, [this] { return clock; });
    // The hub passed in is ignored: no thread feeds it here, and the tests push face results and
    // status into it themselves.
    hf.camera_starter = [this](std::shared_ptr<HandsFreeHub>) -> std::unique_ptr<hands_free::CameraRun> {
      ++log.starts;
      return std::make_unique<FakeCamera>(&log);
    };
  }
  bool& enabled() { return state().history.config.hands_free.enabled; }
  HandsFreeHub& hub() { return *app::record_of<hands_free::HandsFreeState>(state()).hub; }
  // What the camera thread hands over for a long blink.
  void long_blink() {
    // Three open samples, seventeen closed, then ten open. From a clock at 0 the eyes close at 198
    // and are first seen open again at 1320, so they stay shut for 1122. The open samples on both
    // sides give the blink a beginning and an end.
    for (int i = 0; i < 30; ++i, clock += 66) {
      const bool closed = i >= 3 && i < 20;
      hub().on_face_result({closed ? 0.7f : 0.05f, closed ? 0.7f : 0.05f, 0, 0, 0}, 0);
    }
  }
};

TEST(HandsFreeGestures, TheCameraRunsWhileSwitchedOnWithAScoreOpen) {
  GestureRig rig;
  struct Step {
    const char* what;
    bool enabled;
    std::size_t pages;
    bool running;
    int starts, stops;
  };
  // The rows run on one rig and the counts add up over them. Row four stops the camera by taking
  // the pages away while the setting stays on, and row five shows that this setting alone brings
  // it back, as the second start.
  const Step steps[] = {
      {"off at start", false, 3, false, 0, 0},
      {"switched on", true, 3, true, 1, 0},
      {"still on: not started again", true, 3, true, 1, 0},
      {"the score closed", true, 0, false, 1, 1},
      {"a score again", true, 3, true, 2, 1},
      {"switched off", false, 3, false, 2, 2},
  };
  for (const auto& s : steps) {
    rig.enabled() = s.enabled;
    rig.state().document.page_sizes.assign(s.pages, {612, 792});
    rig.frame();
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).camera != nullptr, s.running) << s.what;
    EXPECT_EQ(rig.log.starts, s.starts) << s.what;
    EXPECT_EQ(rig.log.stops, s.stops) << s.what;
  }
}

TEST(HandsFreeGestures, ALongBlinkScrollsTheBoardToTheNextPageTop) {
  GestureRig rig;
  rig.enabled() = true;
  rig.frame();
  rig.long_blink();
  // The frame's step takes the gesture and leaves it for the board.
  hands_free::hands_free_frame_step(rig.state(), rig.runner.context(), true);
  // The step is called directly, without a whole frame, so the action is still waiting here for
  // the test to read. Taking it also empties the list, which the check after the paused blink
  // relies on.
  const auto actions = records::take_hands_free_actions(
      *app::record_of<records::BoardRecord>(rig.state()).hands_free_shared);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, records::HandsFreeScrollKind::NextPageTop);
  // Paused, a blink does nothing.
  rig.hub().toggle_paused();
  // The same samples that scrolled a moment ago, so the pause is the one thing that differs.
  rig.long_blink();
  hands_free::hands_free_frame_step(rig.state(), rig.runner.context(), true);
  EXPECT_TRUE(
      records::take_hands_free_actions(*app::record_of<records::BoardRecord>(rig.state()).hands_free_shared).empty());
}

TEST(HandsFreeGestures, AFailedCameraPathTurnsTheFeatureOffAndSaysWhy) {
  GestureRig rig;
  const auto dir = std::filesystem::temp_directory_path() / "tolvarine-hands-free-failure";
  std::filesystem::create_directories(dir);
  // Switching the feature off saves the settings, so the path has to point into the temporary
  // directory before the failing frame runs. The file's existence is checked further down as proof
  // of that save.
  rig.state().history.path = dir / "settings.json";
  rig.enabled() = true;
  rig.frame();
  ASSERT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state()).camera);
  // The camera thread's way of reporting a failure: it leaves a text at the hub. The next frame
  // finds it, stops the camera, clears the setting and puts the text after its own sentence in the
  // status line.
  rig.hub().set_status("No camera was found");
  rig.frame();
  EXPECT_FALSE(rig.enabled());
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state()).camera);
  EXPECT_EQ(rig.log.stops, 1);
  EXPECT_EQ(rig.state().document.status_text, "Hands-free page turning is off. No camera was found");
  EXPECT_TRUE(std::filesystem::exists(rig.state().history.path));
  // It stays off: the user turns it on again.
  rig.frame();
  EXPECT_EQ(rig.log.starts, 1);
  std::filesystem::remove_all(dir);
}

TEST(HandsFreeGestures, CtrlShiftAPausesAndTheNoticeGoesAfterHalfASecond) {
  GestureRig rig;
  struct Step {
    const char* what;
    bool enabled;
    std::string notice;
    bool paused;
  };
  // The hub's pause carries over from row to row: the second press sets it and the third clears
  // it. The first press comes while the feature is off and must leave it clear, or the second
  // would unpause.
  const Step steps[] = {
      {"off: only a notice", false, std::string(core::hands_free::kHandsFreeOffNotice), false},
      {"on: pauses", true, std::string(core::hands_free::kAutoScrollPaused), true},
      {"again: runs", true, std::string(core::hands_free::kAutoScrollActive), false},
  };
  for (const auto& s : steps) {
    rig.enabled() = s.enabled;
    rig.runner.frame({frame::press(toolkit::Key::A, frame::kCtrlShift)}, {}, 1.0);
    ASSERT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state()).toast) << s.what;
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).toast->text, s.notice) << s.what;
    EXPECT_EQ(rig.hub().paused(), s.paused) << s.what;
    rig.frame();
    const auto texts = rig.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), s.notice), texts.end()) << s.what;
    // Together with the frame before it, this passes the half second the notice stays, with no
    // input to prompt its removal.
    rig.runner.frame({}, {}, 0.6);
    EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state()).toast) << s.what;
  }
}

TEST(HandsFreeGestures, ThePausePillInFullScreenTogglesThePause) {
  GestureRig rig;
  rig.enabled() = true;
  rig.frame();
  auto has = [&](const char* text) {
    const auto texts = rig.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_FALSE(has("👁 ON"));  // outside full screen the window's eye button serves
  rig.state().shell.fullscreen = true;
  rig.frame();
  ASSERT_TRUE(has("👁 ON"));
  // The label's place is looked up anew from the last frame's texts and the click lands slightly
  // inside it. Reading the optional is fine because the assertion above has just found the text.
  const auto at = rig.text_at("👁 ON");
  rig.click(frame::nudge(*at));
  EXPECT_TRUE(rig.hub().paused());
  rig.frame();
  EXPECT_TRUE(has("👁 PAUSED"));
}

TEST(HandsFreeGestures, TheBoardsStatusPillShowsTheStateAndAClickPauses) {
  GestureRig rig;
  rig.frame();
  EXPECT_FALSE(rig.text_at("\U0001F441 Auto-Scroll: ON")) << "hands-free is off";
  rig.enabled() = true;
  rig.frame();
  rig.frame();  // the pill has its size and place
  const auto on = rig.text_at("\U0001F441 Auto-Scroll: ON");
  ASSERT_TRUE(on);
  // The dot is a text of its own beside the label: filled while running, hollow while paused. Both
  // must change with the click.
  EXPECT_TRUE(rig.text_at("\u26AB "));
  rig.click(frame::nudge(*on));
  EXPECT_TRUE(rig.hub().paused());
  rig.frame();
  EXPECT_TRUE(rig.text_at("\U0001F441 Auto-Scroll: PAUSED"));
  EXPECT_TRUE(rig.text_at("\u25CB "));
  rig.state().shell.fullscreen = true;
  rig.frame();
  EXPECT_FALSE(rig.text_at("\U0001F441 Auto-Scroll: PAUSED")) << "full screen has its own pill";
}

}  // namespace
}  // namespace tolvarine::client::hands_free
