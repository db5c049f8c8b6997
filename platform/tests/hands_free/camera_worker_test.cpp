// The hands-free camera's thread on a video file: a clip whose bright
// frames stand for closed eyes, read by networks that answer from the
// picture's brightness, turns the page once for a long blink; the clip's
// end, a missing camera and missing models reach the hub as the UI's texts.
#include "tolvarine/platform/hands_free/camera_worker.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "camera/clips.hpp"

namespace tolvarine::platform::hands_free {
namespace {

using core::hands_free::FaceModels;
using core::hands_free::FaceNetwork;
using core::hands_free::NamedOutputs;

// The detector finds a face in every picture and notes how bright it is;
// the blendshapes close the eyes of a bright picture.
struct Brightness {
  std::atomic<float> level{0};
};

class Detector : public FaceNetwork {
 public:
  explicit Detector(std::shared_ptr<Brightness> b) : b_(std::move(b)) {}
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t>, std::span<const float> data) override {
    float sum = 0;
    for (const float v : data) sum += v;
    b_->level = sum / static_cast<float>(data.size());  // -1 black .. 1 white
    std::vector<float> r(896 * 16, 0.0f), s(896, -20.0f);
    r[300 * 16 + 2] = r[300 * 16 + 3] = 60;
    s[300] = 5;
    return NamedOutputs{{"regressors", r}, {"classificators", s}};
  }
  std::shared_ptr<Brightness> b_;
};

class Marks : public FaceNetwork {
 public:
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t>, std::span<const float>) override {
    return NamedOutputs{{"Identity", std::vector<float>(1434, 128.0f)}, {"Identity_1", {4.0f}}};
  }
};

class Blend : public FaceNetwork {
 public:
  explicit Blend(std::shared_ptr<Brightness> b) : b_(std::move(b)) {}
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t>, std::span<const float>) override {
    std::vector<float> s(52, 0.0f);
    s[9] = s[10] = b_->level > 0 ? 0.8f : 0.05f;
    return NamedOutputs{{"StatefulPartitionedCall:0", s}};
  }
  std::shared_ptr<Brightness> b_;
};

ModelLoader scripted_models() {
  return [] {
    auto b = std::make_shared<Brightness>();
    FaceModels m;
    m.detector = std::make_unique<Detector>(b);
    m.landmarks = std::make_unique<Marks>();
    m.blendshapes = std::make_unique<Blend>(b);
    return Result<FaceModels, std::string>(std::move(m));
  };
}

std::string wait_for_error(core::hands_free::HandsFreeHub& hub, std::vector<core::hands_free::GestureEvent>& events) {
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    for (const auto& e : hub.drain_gesture_events()) events.push_back(e);
    if (auto error = hub.take_error()) return *error;
  }
  return "no error came";
}

TEST(HandsFreeCamera, ALongBlinkInTheClipTurnsThePageOnce) {
  const auto dir = std::filesystem::temp_directory_path() / ("tolvarine-cam-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // 25 frames a second: 0.6 s open, 1.2 s closed, 0.8 s open.
  std::vector<std::uint8_t> levels(15, 30);
  levels.insert(levels.end(), 30, 220);
  levels.insert(levels.end(), 20, 30);
  const auto clip = platform::camera::test::mjpeg_clip(dir / "blink.mjpeg", levels);

  auto hub = std::make_shared<core::hands_free::HandsFreeHub>(core::GestureConfig{});
  hub->set_enabled_mirror(true);
  std::vector<core::hands_free::GestureEvent> events;
  {
    // The clip's frames come as fast as they are read, each at its time in
    // the clip, so a loaded machine sees the same blink as a quiet one.
    HandsFreeCamera camera(
        hub, [&] { return camera::open_video_file_camera(clip, false); }, scripted_models());
    // The UI's frames on a thread of their own, as in the program.
    std::string error;
    std::thread ui([&] { error = wait_for_error(*hub, events); });
    ui.join();
    EXPECT_EQ(error, "The camera stopped: the video has ended");
    EXPECT_TRUE(camera.finished());
    // At most one picture every 66 ms of the clip: every other frame of 65
    // frames 40 ms apart.
    EXPECT_EQ(camera.frames_read(), 33u);
  }
  for (const auto& e : hub->drain_gesture_events()) events.push_back(e);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, core::NavAction::PageDown);
  std::filesystem::remove_all(dir);
}

TEST(HandsFreeCamera, FailuresReachTheHubAsTheUiShowsThem) {
  auto hub = std::make_shared<core::hands_free::HandsFreeHub>(core::GestureConfig{});
  std::vector<core::hands_free::GestureEvent> events;
  {
    HandsFreeCamera no_models(
        hub, [] { return camera::open_v4l2_camera(0); },
        [] { return Result<FaceModels, std::string>(tl::unexpected(std::string("no runtime"))); });
    EXPECT_EQ(wait_for_error(*hub, events), "Could not load the face models: no runtime");
  }
  {
    HandsFreeCamera no_camera(
        hub,
        [] {
          return Result<std::unique_ptr<camera::CameraSource>, std::string>(
              tl::unexpected(std::string("/dev/video0: No such file or directory")));
        },
        scripted_models());
    EXPECT_EQ(wait_for_error(*hub, events), "No camera could be opened: /dev/video0: No such file or directory");
  }
  // Stopped before its next frame, it ends without an error.
  const auto dir = std::filesystem::temp_directory_path() / ("tolvarine-cam-stop-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto clip = platform::camera::test::mjpeg_clip(dir / "long.mjpeg", std::vector<std::uint8_t>(250, 30));
  {
    HandsFreeCamera camera(
        hub, [&] { return camera::open_video_file_camera(clip, true); }, scripted_models());
    while (camera.frames_read() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    camera.stop();
    while (!camera.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(hub->take_error());
  EXPECT_TRUE(events.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::platform::hands_free
