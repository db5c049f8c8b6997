// The X server's touch and pinch events as the toolkit's raw events, from
// events as libXi hands them over.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "toolkit/xinput.hpp"

using namespace tolvarine::client::toolkit;

namespace tolvarine::client::toolkit {

namespace {

// Fields not set here stay zero. Window and screen coordinates differ by 1000, so a translator
// reading the wrong pair fails the position checks.
XIGesturePinchEvent pinch_event(int type, double scale, double x = 200, double y = 150, int flags = 0) {
  XIGesturePinchEvent e{};
  e.type = GenericEvent;
  e.evtype = type;
  e.scale = scale;
  e.event_x = x;
  e.event_y = y;
  e.root_x = x + 1000;  // the window's own place counts, not the screen's
  e.root_y = y + 1000;
  e.flags = flags;
  return e;
}

XIDeviceEvent touch_event(int type, int id, double x, double y) {
  XIDeviceEvent e{};
  e.type = GenericEvent;
  e.evtype = type;
  e.detail = id;
  e.event_x = x;
  e.event_y = y;
  e.root_x = x + 1000;
  e.root_y = y + 1000;
  return e;
}

// An ASSERT can't be used in a function that returns a value, so a wrong count is recorded with
// EXPECT and an empty list gives a default event instead of being indexed.
PinchEvent only_pinch(const std::vector<TouchInput>& events) {
  EXPECT_EQ(events.size(), 1u);
  return events.empty() ? PinchEvent{} : std::get<PinchEvent>(events[0]);
}

}  // namespace

TEST(XInputTranslation, APinchGivesTheChangeSinceItsLastEvent) {
  // One translator serves the whole test, because it remembers the last scale from one event to
  // the next.
  XInputTranslator t;
  const PinchEvent begin = only_pinch(t.pinch(pinch_event(XI_GesturePinchBegin, 1.0)));
  EXPECT_EQ(begin.phase, GesturePhase::Begin);
  EXPECT_FLOAT_EQ(begin.scale, 1.0f);
  EXPECT_FLOAT_EQ(begin.centre.x, 200.0f);
  EXPECT_FLOAT_EQ(begin.centre.y, 150.0f);
  struct Step {
    int type;
    double server_scale;
    float change;
    int flags = 0;
  };
  // The server's scale counts from the start of the pinch, the translated one from the event
  // before: 1.5 / 1 = 1.5, then 3 / 1.5 = 2, then 3 / 3 = 1. The zero is reported as 1 and not
  // remembered, so the next change is 1.5 / 3 = 0.5. The end event carries a change too, 0.75 /
  // 1.5 = 0.5.
  const Step steps[] = {
      {XI_GesturePinchUpdate, 1.5, 1.5f}, {XI_GesturePinchUpdate, 3.0, 2.0f},
      {XI_GesturePinchUpdate, 3.0, 1.0f}, {XI_GesturePinchUpdate, 0.0, 1.0f},  // a broken scale changes nothing
      {XI_GesturePinchUpdate, 1.5, 0.5f},                                      // and counts from the last good one
      {XI_GesturePinchEnd, 0.75, 0.5f},
  };
  for (const Step& s : steps) {
    const PinchEvent e = only_pinch(t.pinch(pinch_event(s.type, s.server_scale, 210, 160, s.flags)));
    EXPECT_FLOAT_EQ(e.scale, s.change) << s.server_scale;
    EXPECT_EQ(e.phase, s.type == XI_GesturePinchEnd ? GesturePhase::End : GesturePhase::Update);
    EXPECT_FLOAT_EQ(e.centre.x, 210.0f);
  }
  // The next pinch starts afresh, whatever the server's scale starts at.
  (void)t.pinch(pinch_event(XI_GesturePinchBegin, 1.0));
  // The pinch before ended at 0.75. Had that been kept past the new begin, the change would come
  // out as 1.2 / 0.75 = 1.6.
  EXPECT_FLOAT_EQ(only_pinch(t.pinch(pinch_event(XI_GesturePinchUpdate, 1.2))).scale, 1.2f);
}

TEST(XInputTranslation, ACancelledPinchChangesNothingAtItsEnd) {
  XInputTranslator t;
  (void)t.pinch(pinch_event(XI_GesturePinchBegin, 1.0));
  (void)t.pinch(pinch_event(XI_GesturePinchUpdate, 2.0));
  // Without the cancelled flag the step from 2 to 4 would give a change of 2. With it the end is
  // still reported, so whoever follows the phases sees the pinch finish, but its scale is 1.
  const PinchEvent end = only_pinch(t.pinch(pinch_event(XI_GesturePinchEnd, 4.0, 0, 0, XIGesturePinchEventCancelled)));
  EXPECT_EQ(end.phase, GesturePhase::End);
  EXPECT_FLOAT_EQ(end.scale, 1.0f);
}

TEST(XInputTranslation, TouchesKeepTheirIdAndWindowPlace) {
  XInputTranslator t;
  struct Case {
    int type;
    GesturePhase phase;
  };
  for (const Case c : {Case{XI_TouchBegin, GesturePhase::Begin}, Case{XI_TouchUpdate, GesturePhase::Update},
                       Case{XI_TouchEnd, GesturePhase::End}}) {
    // The screen position in the event is 1012.5, 1030.25, so the checks below hold only for the
    // window's own coordinates.
    const auto events = t.touch(touch_event(c.type, 41, 12.5, 30.25));
    ASSERT_EQ(events.size(), 1u);
    const auto& e = std::get<TouchEvent>(events[0]);
    EXPECT_EQ(e.id, 41u);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_FLOAT_EQ(e.pos.x, 12.5f);
    EXPECT_FLOAT_EQ(e.pos.y, 30.25f);
  }
  // Event types that are neither touch nor pinch give an empty list, not an event with a made-up
  // phase.
  EXPECT_TRUE(t.touch(touch_event(XI_Motion, 1, 0, 0)).empty()) << "pointer events stay GLFW's";
  EXPECT_TRUE(t.pinch(pinch_event(XI_GestureSwipeBegin, 1.0)).empty());
}

TEST(XInputTranslation, WhatAServerOffersFollowsItsVersion) {
  struct Case {
    int major, minor;
    bool touches, pinches;
  };
  // Touches start at 2.2 and pinches at 2.4. Version 3.0 has a lower minor number than either, so
  // it shows that the major number is compared first.
  for (const Case c : {Case{2, 0, false, false}, Case{2, 1, false, false}, Case{2, 2, true, false},
                       Case{2, 3, true, false}, Case{2, 4, true, true}, Case{3, 0, true, true}}) {
    const XInputSupport s = xinput_support(c.major, c.minor);
    EXPECT_EQ(s.touches, c.touches) << c.major << "." << c.minor;
    EXPECT_EQ(s.pinches, c.pinches) << c.major << "." << c.minor;
  }
}

// Under a real X server (the tests' Xvfb) the source opens on a window of
// its own and says what the server offers.
TEST(XInputTranslation, TheServerIsAskedWhatItOffers) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) GTEST_SKIP() << "no X server";
  Display* display = XOpenDisplay(name);
  if (!display) GTEST_SKIP() << "no X server at " << name;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
  // The source is given the display's name, not this connection. The sync makes sure the server
  // has already created the window before its id is used from elsewhere; otherwise the request
  // could still be waiting in this connection's buffer.
  XSync(display, False);
  auto source = XInputSource::open(name, window);
  // An empty result is a valid outcome: the test then only prints a note and passes.
  if (source) {
    // A reference into the source, valid only until the reset below.
    const XInputSupport& s = source->support();
    EXPECT_TRUE(s.touches);
    std::printf("X server offers XInput %d.%d: touches yes, pinches %s\n", s.major, s.minor,
                s.pinches ? "yes" : "no (the window goes on without them)");
    std::vector<TouchInput> events;
    source->drain(events);
    EXPECT_TRUE(events.empty()) << "nobody touched";
  } else {
    std::printf("X server offers no XInput 2.2: the window goes on with GLFW's events alone\n");
  }
  // The source goes first, since it was opened on this window, and the window goes before the
  // connection that created it.
  source.reset();
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

}  // namespace tolvarine::client::toolkit
