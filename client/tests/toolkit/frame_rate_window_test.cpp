// A real window under Xvfb, whose server does not hold a swap to the
// display's refresh: a thread asks for thousands of repaints a second (a
// busy room's updates each ask for one) and the window draws no more frames
// than the display shows; it once drew one for each request.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "tolvarine/client/toolkit/app.hpp"

namespace {

using namespace tolvarine::client;
using namespace std::chrono_literals;

struct CountingApp : toolkit::App {
  std::atomic<int>* frames;
  std::chrono::steady_clock::time_point until;
  explicit CountingApp(std::atomic<int>* f, std::chrono::steady_clock::time_point end) : frames(f), until(end) {}
  void update(toolkit::Context& context) override {
    frames->fetch_add(1);
    if (std::chrono::steady_clock::now() >= until) context.close_window();
  }
  void save(toolkit::Storage&) override {}
};

TEST(FrameRateWindow, RepaintsAskedForFasterThanTheDisplayAreGathered) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  std::atomic<int> frames{0};
  std::atomic<bool> done{false};
  std::thread hammer;
  const auto started = std::chrono::steady_clock::now();
  const auto until = started + 1s;
  toolkit::NativeOptions options;
  options.inner_width = 200;
  options.inner_height = 150;
  const auto ran = toolkit::run_native("frame-rate-test", options, [&](toolkit::CreationContext& creation) {
    hammer = std::thread([&done, repaint = creation.context.repaint_handle()] {
      while (!done.load()) {
        repaint.request_repaint();
        std::this_thread::sleep_for(200us);
      }
    });
    return std::make_unique<CountingApp>(&frames, until);
  });
  done.store(true);
  if (hammer.joinable()) hammer.join();
  ASSERT_TRUE(ran) << ran.error();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  const int rate = mode && mode->refreshRate >= 30 && mode->refreshRate <= 360 ? mode->refreshRate : 60;
  // A few frames of slack for the start; the requests numbered about 5,000.
  EXPECT_LE(frames.load(), static_cast<int>(rate * seconds * 1.1) + 5) << "at " << rate << " Hz in " << seconds << " s";
  EXPECT_GE(frames.load(), 10) << "the frames went on";
}

}  // namespace
