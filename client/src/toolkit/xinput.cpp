/*
 * Reads touches and pinches for one window over its own X connection and appends them to the
 * caller's list as toolkit inputs. Opening settles the protocol version first, because that
 * decides which events are selected. Draining then empties the queue, passing each event's data
 * through a translator that remembers the pinch scale between calls, so events must reach it in
 * arrival order. The source owns the connection and closes it when destroyed.
 */
#include "toolkit/xinput.hpp"

#include <cmath>

namespace tolvarine::client::toolkit {
namespace {

base::Point event_point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

std::vector<TouchInput> XInputTranslator::pinch(const XIGesturePinchEvent& e) {
  const base::Point centre = event_point(e.event_x, e.event_y);
  const bool usable = std::isfinite(e.scale) && e.scale > 0;
  switch (e.evtype) {
    case XI_GesturePinchBegin:
      // Begin only sets the baseline that the first update is divided by; the event itself reports
      // 1, meaning no change.
      scale_ = usable ? e.scale : 1.0;
      return {TouchInput{PinchEvent{GesturePhase::Begin, centre, 1.0f}}};
    case XI_GesturePinchUpdate:
    case XI_GesturePinchEnd: {
      // A cancelled pinch changes nothing more at its end.
      const bool cancelled = e.evtype == XI_GesturePinchEnd && (e.flags & XIGesturePinchEventCancelled) != 0;
      float change = 1.0f;
      // The server's scale is cumulative, so dividing by the previous one gives the step: scales
      // of 1.0, 1.2 and 1.5 come out as 1.2 and then 1.25.
      if (usable && !cancelled && scale_ > 0) change = static_cast<float>(e.scale / scale_);
      // An unusable scale leaves the baseline alone, so the next good one is measured from the
      // last good one.
      if (usable) scale_ = e.scale;
      const GesturePhase phase = e.evtype == XI_GesturePinchEnd ? GesturePhase::End : GesturePhase::Update;
      if (phase == GesturePhase::End) scale_ = 1.0;
      return {TouchInput{PinchEvent{phase, centre, std::isfinite(change) ? change : 1.0f}}};
    }
    default: return {};
  }
}

std::vector<TouchInput> XInputTranslator::touch(const XIDeviceEvent& e) {
  GesturePhase phase;
  switch (e.evtype) {
    case XI_TouchBegin: phase = GesturePhase::Begin; break;
    case XI_TouchUpdate: phase = GesturePhase::Update; break;
    case XI_TouchEnd: phase = GesturePhase::End; break;
    default: return {};
  }
  // For touch events detail holds the touch's id, which stays the same from begin to end and tells
  // fingers apart.
  return {TouchInput{TouchEvent{static_cast<std::uint32_t>(e.detail), phase, event_point(e.event_x, e.event_y)}}};
}

XInputSupport xinput_support(int major, int minor) {
  XInputSupport s{major, minor};
  // Minor counts only within major 2: 2.3 has touches but no pinches, while 3.0 has both.
  s.touches = major > 2 || (major == 2 && minor >= 2);
  s.pinches = major > 2 || (major == 2 && minor >= 4);
  return s;
}

std::unique_ptr<XInputSource> XInputSource::open(const char* display_name, Window window) {
  Display* display = XOpenDisplay(display_name);
  if (!display) return nullptr;
  int opcode = 0, first_event = 0, first_error = 0;
  // Passed in as the version this client speaks and overwritten with the one the server answers,
  // which the support check below relies on.
  int major = 2, minor = 4;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &first_event, &first_error) ||
      XIQueryVersion(display, &major, &minor) != Success) {
    XCloseDisplay(display);
    return nullptr;
  }
  const XInputSupport support = xinput_support(major, minor);
  if (!support.touches) {
    XCloseDisplay(display);
    return nullptr;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_TouchBegin);
  XISetMask(bits, XI_TouchUpdate);
  XISetMask(bits, XI_TouchEnd);
  if (support.pinches) {
    XISetMask(bits, XI_GesturePinchBegin);
    XISetMask(bits, XI_GesturePinchUpdate);
    XISetMask(bits, XI_GesturePinchEnd);
  }
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display, window, &mask, 1);
  // Wait until the server has taken the selection: a window destroyed on
  // another connection meanwhile must not find it still queued.
  XSync(display, False);
  // The constructor is private, so std::make_unique could not call it. From here the object owns
  // the display.
  return std::unique_ptr<XInputSource>(new XInputSource(display, opcode, support));
}

XInputSource::XInputSource(Display* display, int opcode, XInputSupport support)
    : display_(display), opcode_(opcode), support_(support) {}

XInputSource::~XInputSource() { XCloseDisplay(display_); }

int XInputSource::connection() const { return ConnectionNumber(display_); }

// XPending also counts events Xlib has already read into its queue, which waiting on the
// connection's descriptor alone would not reveal.
bool XInputSource::pending() const { return XPending(display_) > 0; }

void XInputSource::drain(std::vector<TouchInput>& out) {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    XGenericEventCookie* cookie = &event.xcookie;
    // The order matters: the cookie's fields mean something only for a GenericEvent, and data is
    // fetched only for this extension. Skipped events hold no fetched data, so they need no
    // XFreeEventData.
    if (event.type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display_, cookie)) continue;
    std::vector<TouchInput> events;
    switch (cookie->evtype) {
      case XI_TouchBegin:
      case XI_TouchUpdate:
      case XI_TouchEnd: events = translator_.touch(*static_cast<const XIDeviceEvent*>(cookie->data)); break;
      case XI_GesturePinchBegin:
      case XI_GesturePinchUpdate:
      case XI_GesturePinchEnd:
        events = translator_.pinch(*static_cast<const XIGesturePinchEvent*>(cookie->data));
        break;
      default: break;
    }
    // The translated events hold plain values, so the cookie's data can be released before they
    // are appended.
    XFreeEventData(display_, cookie);
    for (auto& e : events) out.push_back(std::move(e));
  }
}

}  // namespace tolvarine::client::toolkit
