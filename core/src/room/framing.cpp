/*
 * Holds the arithmetic for showing one participant's view to another and for deciding when to send
 * view updates. A scroll tracker turns position samples into a strength that fades after fast
 * movement, and viewfinder_frame works out the rectangle to draw. The remaining functions compare
 * current values with those last sent or decided. Callers own all state and pass in the time.
 */
#include "tolvarine/core/room/framing.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolvarine::core {
namespace {

constexpr float kFastSpeed = 10;  // points per second
constexpr double kFadeSeconds = 5;

// False for NaN and infinity too, so it guards the divisions below.
bool positive(float v) { return std::isfinite(v) && v > 0; }

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool moved_by(Point a, Point b, float by) { return std::abs(a.x - b.x) >= by || std::abs(a.y - b.y) >= by; }

}  // namespace

float scroll_speed_fade(const ScrollSpeedTracker& t, double now) {
  if (!t.active) return 0;
  const double e = now - t.last_fast_time;
  if (e >= kFadeSeconds) return 0;
  // Squaring makes the fade quick at first: 2.5 seconds after a peak of 0.8, k is 0.5 and the
  // strength 0.2.
  const double k = 1 - e / kFadeSeconds;
  return std::clamp(static_cast<float>(k * k * t.peak_strength), 0.0f, 1.0f);
}

float track_scroll_speed(ScrollSpeedTracker& t, double now, Point position) {
  // Speed needs two samples, so the first is just stored.
  if (!t.has_sample) {
    t.has_sample = true;
    t.last_time = now;
    t.last_position = position;
    return t.strength;
  }
  const double dt = std::max(now - t.last_time, 0.0);
  // The stored sample is left as it is, so movement over very short steps still counts in the next
  // longer one.
  if (dt < 0.0001) return t.strength;
  float speed = static_cast<float>(distance(position, t.last_position) / dt);
  t.last_position = position;
  t.last_time = now;
  if (speed > kFastSpeed) {
    t.moving = true;
    t.active = true;
    t.last_fast_time = now;
    // The first fast sample after a rest is taken raw; later ones blend in over 0.08 seconds. From
    // 100 towards 300 with dt 0.04, the result is 200.
    if (t.smoothed_speed > 0)
      speed = t.smoothed_speed + (speed - t.smoothed_speed) * static_cast<float>(std::min(dt / 0.08, 1.0));
    t.smoothed_speed = speed;
    // Speed 10 maps to 0.25, 405 to 0.625, and 800 or more to 1.
    float r = std::clamp((speed - kFastSpeed) / 790.0f, 0.0f, 1.0f) * 0.75f + 0.25f;
    if (t.strength > 0) r = t.strength + (r - t.strength) * static_cast<float>(std::min(dt / 0.06, 1.0));
    // The peak follows the latest fast sample, so the fade starts from the strength last shown,
    // not from the highest one reached.
    t.peak_strength = t.strength = r;
  } else {
    t.moving = false;
    t.smoothed_speed = 0;
    t.strength = scroll_speed_fade(t, now);
  }
  return t.strength;
}

float viewfinder_strength(const ScrollSpeedTracker& t, double now) {
  if (!t.active) return 0;
  // Without a fast sample for 0.05 seconds the fade applies, even if no slow sample has arrived to
  // clear moving.
  if (now - t.last_fast_time < 0.05 && t.moving) return std::clamp(t.strength, 0.0f, 1.0f);
  return scroll_speed_fade(t, now);
}

std::optional<SizePair> local_viewport_span(SizePair page, float zoom, SizePair viewport) {
  if (!positive(page.first) || !positive(page.second) || !positive(zoom) || !positive(viewport.first) ||
      !positive(viewport.second))
    return std::nullopt;
  // The share of the page in view: a 600 wide viewport on a 600 wide page at zoom 2 gives 0.5.
  // Values above 1 are possible.
  return SizePair{viewport.first / (page.first * zoom), viewport.second / (page.second * zoom)};
}

std::optional<ViewfinderFrame> viewfinder_frame(std::optional<SizePair> viewer_screen, std::optional<Point> viewer_span,
                                                std::optional<SizePair> own_span, base::Rect view) {
  const float vw = view.width(), vh = view.height();
  if (!viewer_screen || !positive(viewer_screen->first) || !positive(viewer_screen->second) || !positive(vw) ||
      !positive(vh))
    return std::nullopt;
  float mx = 0, my = 0;
  if (viewer_span && positive(viewer_span->x) && positive(viewer_span->y) && own_span && positive(own_span->first) &&
      positive(own_span->second)) {
    // Scales by the two spans: a viewer span of 0.25 against an own span of 0.5 in an 800 wide
    // view gives 400. The cap keeps the frame inside the view.
    mx = std::min(viewer_span->x * vw / own_span->first, vw);
    my = std::min(viewer_span->y * vh / own_span->second, vh);
  } else {
    // Without usable spans, the viewer's screen shape is fitted into the view: a 2:1 screen in an
    // 800 by 800 view gives 800 by 400.
    const float q = viewer_screen->first / viewer_screen->second;
    if (q > vw / vh) mx = vw, my = vw / q;
    else mx = q * vh, my = vh;
  }
  // A frame within 1% of the view on both axes would merely outline it, so none is returned.
  if (std::abs(mx / vw - 1) < 0.01f && std::abs(my / vh - 1) < 0.01f) return std::nullopt;
  ViewfinderFrame frame;
  const float cx = view.left + vw / 2, cy = view.top + vh / 2;
  frame.rect = {cx - mx / 2, cy - my / 2, cx + mx / 2, cy + my / 2};
  frame.margin = std::max((vh - my) * 0.5f, 0.0f);
  frame.has_margin = frame.margin > 0;
  return frame;
}

void take_viewer_values(std::optional<SizePair>& screen_pending, std::optional<SizePair>& screen,
                        std::optional<Point>& span_pending, std::optional<Point>& span, bool moved) {
  // Later values wait in pending until the viewer moves; only the first is taken at once.
  if (screen_pending && (!screen || moved)) {
    screen = screen_pending;
    screen_pending.reset();
  }
  if (span_pending && (!span || moved)) {
    span = span_pending;
    span_pending.reset();
  }
}

bool page_layout_due(const PageLayoutSent& last, bool two_page, bool cover, std::uint64_t now_ms, bool resend) {
  if (resend || !last.sent || last.two_page != two_page || last.cover != cover) return true;
  // The first test keeps the unsigned subtraction from wrapping when now_ms is not later than
  // at_ms.
  return now_ms > last.at_ms && now_ms - last.at_ms > 4999;
}

std::optional<std::string> decide_presenter_layout(bool& presenter_two_page, bool& decided,
                                                   const PresenterLayoutStep& step) {
  const bool blocked = step.blockers && !step.blockers->names.empty();
  // Seeds the choice once on leaving the following state. Following clears decided, so the local
  // setting is read again afterwards.
  if (!step.following && !decided) presenter_two_page = step.local_two_page && !blocked;
  decided = !step.following;
  // The seed already respects blockers, so this text appears when a blocker turns up while
  // two-page mode is on. The flag is cleared, so the text is not repeated on the next step.
  if (presenter_two_page && !step.following && blocked) {
    presenter_two_page = false;
    return single_page_switch_text(step.blockers->names.front());
  }
  return std::nullopt;
}

bool viewport_send_due(const ViewportSent& last, const ViewportSample& s, double now) {
  if (!last.sent) return true;
  const ViewportSample& p = last.sample;
  if (s.span.has_value() != p.span.has_value()) return true;
  // A span change goes out at once, ahead of the 0.05 second limit below. The has_value test above
  // makes it valid to read p.span here.
  if (s.span && (std::abs(s.span->x - p.span->x) > 0.002f || std::abs(s.span->y - p.span->y) > 0.002f)) return true;
  const double since = now - last.at;
  const bool page_changed = s.page != p.page;
  const bool resized = std::abs(s.screen.first - p.screen.first) > 1 || std::abs(s.screen.second - p.screen.second) > 1;
  if (!(since > 0.05) && !page_changed && !resized) return false;
  if (page_changed || moved_by(s.centre, p.centre, 0.005f)) return true;
  if (s.pointer_page != p.pointer_page || s.pointer.has_value() != p.pointer.has_value()) return true;
  if (s.pointer && moved_by(*s.pointer, *p.pointer, 0.005f)) return true;
  // An unchanged sample is still repeated after two seconds.
  return since > 2;
}

std::string viewport_debug_line(const ViewportSample& s, bool real_framing) {
  char span[64] = "none";
  if (s.span)
    std::snprintf(span, sizeof span, "(%.4f,%.4f)", static_cast<double>(s.span->x), static_cast<double>(s.span->y));
  char line[256];
  std::snprintf(line, sizeof line, "[vp] send page=%llu centre=(%.4f,%.4f) span=%s my_screen=%.1fx%.1f framing=%s",
                static_cast<unsigned long long>(s.page), static_cast<double>(s.centre.x),
                static_cast<double>(s.centre.y), span, static_cast<double>(s.screen.first),
                static_cast<double>(s.screen.second), real_framing ? "real" : "presence-only");
  return line;
}

}  // namespace tolvarine::core
