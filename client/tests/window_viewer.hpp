#pragma once
// The real program's window as the test sees it on the X server, without
// sending the program anything: its pixels (XGetImage), read again and
// again until they show something or hold still; and input the way a user
// gives it, through the server's test extension (xdotool).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "program_rig.hpp"

// Last: X11's macros (None, Bool, Status) would meet our own names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

namespace tolvarine::client::test {

using Clock = std::chrono::steady_clock;

// The test's own connection to the display: what it offers and what a
// window shows.
class Viewer {
 public:
  Viewer() {
    // A server busy with a loaded machine's connections may refuse one for
    // a moment: asked again, for a few seconds at most.
    for (int i = 0; i < 50 && display_ == nullptr; ++i) {
      display_ = XOpenDisplay(nullptr);
      if (display_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A window that is not mapped yet is an error to read, not the end.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  bool connected() const { return display_ != nullptr; }
  ~Viewer() {
    if (display_) XCloseDisplay(display_);
  }
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  bool has_touches() const {
    int opcode = 0, event = 0, error = 0;
    if (!display_ || !XQueryExtension(display_, "XInputExtension", &opcode, &event, &error)) return false;
    int major = 2, minor = 2;
    return XIQueryVersion(display_, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 2));
  }

  Screenshot grab(const std::string& window) const {
    Screenshot shot;
    if (display_ == nullptr) return shot;
    const Window id = std::stoul(window);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, id, &a) || a.map_state != IsViewable) return shot;
    XImage* image = XGetImage(display_, id, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = a.width;
    shot.height = a.height;
    shot.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        std::uint32_t px = 0;
        if (direct) std::memcpy(&px, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line + 4 * x, 4);
        else px = static_cast<std::uint32_t>(XGetPixel(image, x, y));
        shot.pixels[static_cast<std::size_t>(y) * a.width + x] = px & 0xFFFFFF;
      }
    XDestroyImage(image);
    return shot;
  }

  // How long after `since` the window first shows `seen`, looked at again
  // and again; none when it does not within `limit`.
  std::optional<std::chrono::milliseconds> shown(const std::string& window,
                                                 const std::function<bool(const Screenshot&)>& seen,
                                                 Clock::time_point since, std::chrono::milliseconds limit) const {
    for (;;) {
      const Screenshot shot = grab(window);
      const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since);
      if (!shot.pixels.empty() && seen(shot)) return after;
      if (after > limit) return std::nullopt;
      std::this_thread::sleep_for(2ms);
    }
  }

 private:
  Display* display_ = nullptr;
};

// An input the way a user gives it; the time it reached the server.
inline Clock::time_point xdo(const std::string& args) {
  EXPECT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
  return Clock::now();
}

struct Area {
  int left, top, right, bottom;
};
inline int count_in(const Screenshot& shot, Area a, const std::function<bool(std::uint32_t)>& which) {
  int n = 0;
  for (int y = std::max(a.top, 0); y < std::min(a.bottom, shot.height); ++y)
    for (int x = std::max(a.left, 0); x < std::min(a.right, shot.width); ++x) n += which(shot.at(x, y));
  return n;
}
// The pixels of an area that differ from another picture of the window.
inline int changed_in(const Screenshot& shot, const Screenshot& before, Area a) {
  int n = 0;
  for (int y = std::max(a.top, 0); y < std::min({a.bottom, shot.height, before.height}); ++y)
    for (int x = std::max(a.left, 0); x < std::min({a.right, shot.width, before.width}); ++x)
      n += shot.at(x, y) != before.at(x, y);
  return n;
}

// The accent glow of Sonata Gold, as the rail draws the selected tool's
// button (an icon's own accent strokes have a little of it).
inline bool accent_glow(std::uint32_t px) {
  const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
  return r > 140 && r < 200 && g > 80 && g < 130 && b < 50;
}

// The window once its picture holds still for a moment (the start's
// frames and the first page's picture are done). A pixel that is `ignored`
// in either of two pictures in a row (what goes on moving by itself, such as
// a pulse) does not count as a change.
inline Screenshot settled(const Viewer& viewer, const std::string& window, std::chrono::milliseconds still = 400ms,
                          const std::function<bool(std::uint32_t)>& ignored = {}) {
  const auto same = [&](const Screenshot& a, const Screenshot& b) {
    if (a.pixels.empty() || a.pixels.size() != b.pixels.size()) return false;
    if (!ignored) return a.pixels == b.pixels;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
      if (a.pixels[i] != b.pixels[i] && !ignored(a.pixels[i]) && !ignored(b.pixels[i])) return false;
    return true;
  };
  Screenshot last = viewer.grab(window);
  auto same_since = Clock::now();
  const auto give_up = Clock::now() + 60s;
  while (Clock::now() < give_up) {
    std::this_thread::sleep_for(20ms);
    Screenshot now = viewer.grab(window);
    if (!same(now, last)) same_since = Clock::now();
    else if (Clock::now() - same_since >= still) break;
    last = std::move(now);
  }
  return last;
}

// The pointer brought over a control, and the control's hover look waited
// for (a few seconds at most, for a control without one): the program is
// past its slow first frames (fonts, a loaded machine) and answers input,
// so that the click that follows is timed against the frames it asks for.
inline Screenshot hover(const Viewer& viewer, const std::string& window, int x, int y) {
  const Screenshot before = viewer.grab(window);
  const Area around{x - 12, y - 12, x + 12, y + 12};
  xdo("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
  (void)viewer.shown(
      window, [&](const Screenshot& s) { return changed_in(s, before, around) > 0; }, Clock::now(), 20000ms);
  return settled(viewer, window, 200ms);
}

}  // namespace tolvarine::client::test
