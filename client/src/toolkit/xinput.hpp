#pragma once
// The X server's touch and pinch events (XInput 2.2 touches, 2.4 gestures),
// which GLFW does not read, as the toolkit's own raw events. The window
// reads them on a connection of its own beside GLFW's.

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <memory>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/touch.hpp"

namespace tolvarine::client::toolkit {

// One event of the server in the toolkit's terms; keeps the scale of the
// pinch under way, since the server's scale counts from the pinch's start.
class XInputTranslator {
 public:
  std::vector<TouchInput> pinch(const XIGesturePinchEvent& e);
  std::vector<TouchInput> touch(const XIDeviceEvent& e);

 private:
  double scale_ = 1.0;  // the server's scale at the previous event
};

// What the server offers, from the version it answers.
struct XInputSupport {
  int major = 0, minor = 0;
  bool touches = false;  // 2.2 and later
  bool pinches = false;  // 2.4 and later
};
XInputSupport xinput_support(int major, int minor);

// The touches and pinches over one window, read on a connection of our own:
// the server sends them to the one client that asks, and a client that
// announced an older version (as GLFW does) cannot ask for them.
class XInputSource {
 public:
  // None when the server has no XInput 2.2 (the window goes on with GLFW's
  // events alone).
  static std::unique_ptr<XInputSource> open(const char* display_name, Window window);
  ~XInputSource();
  XInputSource(const XInputSource&) = delete;
  XInputSource& operator=(const XInputSource&) = delete;

  const XInputSupport& support() const { return support_; }
  int connection() const;  // to wait on beside GLFW's
  bool pending() const;    // events have arrived
  // Every event that arrived, translated.
  void drain(std::vector<TouchInput>& out);

 private:
  XInputSource(Display* display, int opcode, XInputSupport support);
  Display* display_;
  int opcode_;
  XInputSupport support_;
  XInputTranslator translator_;
};

}  // namespace tolvarine::client::toolkit
