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

namespace tolvarine::client::toolkit {
namespace {

using namespace tolvarine::client;
using namespace std::chrono_literals;

// Closes its window once it has drawn `enough` frames, or at `give_up`.
struct CountingApp : toolkit::App {
  std::atomic<int>* frames;
  int enough;
  std::chrono::steady_clock::time_point give_up;
  CountingApp(std::atomic<int>* f, int n, std::chrono::steady_clock::time_point end)
      : frames(f), enough(n), give_up(end) {}
  void update(toolkit::Context& context) override {
    if (frames->fetch_add(1) + 1 >= enough || std::chrono::steady_clock::now() >= give_up) context.close_window();
  }
  void save(toolkit::Storage&) override {}
};

TEST(FrameRateWindow, RepaintsAskedForFasterThanTheDisplayAreGathered) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  std::atomic<int> frames{0};
  std::atomic<bool> done{false};
  std::thread hammer;
  // The window draws until it has drawn a second's frames at the display's
  // rate: a loaded machine draws them later, never sooner, so the time they
  // took bounds how fast they came.
  constexpr int kFrames = 60;
  const auto started = std::chrono::steady_clock::now();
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
    return std::make_unique<CountingApp>(&frames, kFrames, started + 1min);
  });
  done.store(true);
  if (hammer.joinable()) hammer.join();
  ASSERT_TRUE(ran) << ran.error();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int rate = toolkit::display_refresh_rate(glfwGetPrimaryMonitor());
  EXPECT_EQ(frames.load(), kFrames) << "the frames stopped";
  // A few frames of slack for the start; the requests number about five a
  // millisecond.
  EXPECT_LE(frames.load(), static_cast<int>(rate * seconds * 1.1) + 5) << "at " << rate << " Hz in " << seconds << " s";
}

}  // namespace
}  // namespace tolvarine::client::toolkit
