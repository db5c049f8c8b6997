// The records shared with the camera and microphone threads, used from two
// threads at once as the program does: the hands-free hub fed recorded face
// measures while the UI drains it, and the acoustic page turn fed playing
// while the UI reads and changes it.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "listening/sections.hpp"
#include "listening/tones.hpp"
#include "tolvarine/core/hands_free/acoustic_turn.hpp"
#include "tolvarine/core/hands_free/hub.hpp"

namespace tolvarine::core::hands_free {
namespace {

TEST(HandsFreeHub, TheCameraThreadQueuesWhatTheUiDrains) {
  std::atomic<std::uint64_t> clock{0};
  HandsFreeHub hub(GestureConfig{}, [&] { return clock.load(); });
  std::atomic<int> repaints{0};
  hub.set_repaint([&] { ++repaints; });
  hub.set_enabled_mirror(true);
  hub.set_head_tilt_detection(true);
  std::thread camera([&] {
    // Two long blinks 2 s apart, the head raised in between; 15 frames a second.
    for (std::uint64_t t = 0; t < 4000; t += 66) {
      clock = t;
      const bool closed = (t >= 200 && t < 1100) || (t >= 2200 && t < 3100);
      hub.on_face_result({closed ? 0.7f : 0.05f, closed ? 0.7f : 0.05f, 0, 0, 0}, t >= 1500 && t < 2000 ? 15.0f : 0.0f);
    }
    hub.set_status("The camera stopped: unplugged");
  });
  std::vector<GestureEvent> events;
  std::vector<HeadStep> steps;
  std::optional<std::string> error;
  while (!error) {
    for (const auto& e : hub.drain_gesture_events()) events.push_back(e);
    for (const auto s : hub.take_head_tilt_steps()) steps.push_back(s);
    hub.readings();
    error = hub.take_error();
  }
  camera.join();
  for (const auto& e : hub.drain_gesture_events()) events.push_back(e);
  for (const auto s : hub.take_head_tilt_steps()) steps.push_back(s);
  EXPECT_EQ(events, (std::vector<GestureEvent>{{NavAction::PageDown, 0.3f}, {NavAction::PageDown, 0.3f}}));
  EXPECT_EQ(steps, std::vector<HeadStep>{HeadStep::Raised});
  EXPECT_EQ(*error, "The camera stopped: unplugged");
  EXPECT_GE(repaints.load(), 4);

  // Paused, nothing fires; the mirror off, nothing either.
  EXPECT_FALSE(hub.toggle_paused());
  hub.reset_gesture_state();
  for (std::uint64_t t = 5000; t < 6500; t += 66) hub.on_face_result({0.7f, 0.7f, 0, 0, 0}, 0);
  EXPECT_TRUE(hub.drain_gesture_events().empty());
  EXPECT_TRUE(hub.paused());
}

TEST(AcousticTurnShared, TheListenerFeedsWhileTheUiReadsAndChanges) {
  const listening::Section s = listening::test::melody({60, 62, 64, 65, 67, 69, 71, 72}, listening::Section::PageTurn,
                                                       4, 4);
  std::vector<listening::test::Tone> tones;
  for (const auto& e : s.events) tones.push_back({{float(e.pitches[0])}, 0.5 + e.start_beat * 0.5, 0.45});
  const auto signal = listening::test::render(tones, 48000, 5.5);

  AcousticTurnShared shared;
  AcousticPageTurnConfig settings;
  shared.update_settings(settings);
  shared.set_anchors({s}, 3);  // kept for the tracker to come
  shared.start_tracker(48000);
  shared.start_sound_check();
  std::atomic<bool> done{false};
  std::thread listener([&] {
    for (std::size_t at = 0; at < signal.size(); at += 480)
      shared.process_block(std::span(signal).subspan(at, std::min<std::size_t>(480, signal.size() - at)));
    done = true;
  });
  std::vector<std::uint64_t> pages;
  while (!done) {
    shared.update_settings(settings);  // unchanged: the tracker goes on
    for (const auto p : shared.take_page_events()) pages.push_back(p);
    shared.position();
    shared.last_status();
    shared.sound_check_snapshot();
  }
  listener.join();
  for (const auto p : shared.take_page_events()) pages.push_back(p);
  EXPECT_EQ(pages, std::vector<std::uint64_t>{4});
  EXPECT_GE(shared.sound_check_snapshot()->understood, 7u);
  ASSERT_TRUE(shared.last_status());
  EXPECT_EQ(shared.last_status()->page, 3u);

  // Paused: blocks reach only the sound check.
  shared.start_tracker(48000);
  shared.toggle_paused();
  shared.process_block(signal);
  EXPECT_TRUE(shared.take_page_events().empty());
  EXPECT_FALSE(shared.last_status());
  shared.clear_pause();

  // A changed setting restarts the tracker with the kept anchors; following
  // ends with it.
  EXPECT_TRUE(shared.cue(listening::test::cued(s), 0.5, 0.5));
  EXPECT_TRUE(shared.following());
  EXPECT_FALSE(shared.following_started()) << "the count-in is still running";
  shared.process_block(std::span(signal).first(48000 * 2));
  EXPECT_FALSE(shared.cursor_spans(1, 1).empty());
  EXPECT_TRUE(shared.following_started());
  settings.min_confidence = 0.9f;
  shared.update_settings(settings);
  EXPECT_FALSE(shared.following());
  EXPECT_FALSE(shared.following_started());
  shared.process_block(signal);
  EXPECT_EQ(shared.take_page_events(), std::vector<std::uint64_t>{4});
  settings.min_confidence = NAN;
  shared.update_settings(settings);
  EXPECT_TRUE(std::isnan(shared.settings().min_confidence));

  shared.clear_tracker();
  EXPECT_FALSE(shared.cue(listening::test::cued(s), 0.5, 0.5)) << "no microphone open";
  shared.set_error("No microphone was found.");
  EXPECT_EQ(shared.take_error(), "No microphone was found.");
  EXPECT_FALSE(shared.take_error());
}

}  // namespace
}  // namespace tolvarine::core::hands_free
