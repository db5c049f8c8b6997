#pragma once
// What the board tells the room of its view, and the viewfinder a presenter
// sees: the page layout published (again every 5 s at most), the viewport
// sent (throttled to 50 ms for movement, with a heartbeat after 2 s of
// stillness), the speed of the presenter's scrolling that shows and fades the
// viewfinder, and the region a following viewer sees, in the presenter's
// points. Spans and centres are page-normalised; sizes are points.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/room/room_view.hpp"

namespace tolvarine::core {

using SizePair = std::pair<float, float>;

// The presenter's scrolling, fed with the board position every frame.
struct ScrollSpeedTracker {
  bool has_sample = false;
  double last_time = 0;  // s
  Point last_position;
  bool active = false;
  double last_fast_time = 0;  // s
  float smoothed_speed = 0;   // points per second; 0: none
  float peak_strength = 0;
  float strength = 0;  // 0: none
  bool moving = false;
};
// Takes one sample; answers the current strength (0..1).
float track_scroll_speed(ScrollSpeedTracker& tracker, double now, Point position);
// The strength fading over the 5 s after the last fast movement.
float scroll_speed_fade(const ScrollSpeedTracker& tracker, double now);
// The viewfinder's opacity: the current strength while the board still
// moves (within 50 ms), the fade after; 0 while the tracker never moved.
float viewfinder_strength(const ScrollSpeedTracker& tracker, double now);

struct ViewfinderFrame {
  base::Rect rect;  // screen points
  float margin = 0;
  bool has_margin = false;
  bool operator==(const ViewfinderFrame&) const = default;
};
// The span of the page the viewport shows (a page of `page_size` at `zoom`);
// none for sizes or a zoom that are not positive.
std::optional<SizePair> local_viewport_span(SizePair page_size, float zoom, SizePair viewport);
// The region a viewer sees (their screen size and span) inside the viewport
// `view` whose own span is `own_span`: centred, limited to the viewport;
// none when it is the whole viewport within 1 % or the viewer's values are
// not finite positive numbers.
std::optional<ViewfinderFrame> viewfinder_frame(std::optional<SizePair> viewer_screen, std::optional<Point> viewer_span,
                                                std::optional<SizePair> own_span, base::Rect view);

// The viewer's values the frame shows: a pending value replaces the shown
// one when none is shown yet or when the presenter's board moved.
void take_viewer_values(std::optional<SizePair>& screen_pending, std::optional<SizePair>& screen,
                        std::optional<Point>& span_pending, std::optional<Point>& span, bool moved);

struct PageLayoutSent {
  bool sent = false;
  bool two_page = false;
  bool cover = false;
  std::uint64_t at_ms = 0;
};
// Due when nothing was sent, a flag changed, more than 4999 ms passed, or a
// resend was asked for.
bool page_layout_due(const PageLayoutSent& last, bool two_page, bool cover, std::uint64_t now_ms, bool resend);

// The presenter's side-by-side wish for this frame (`presenter_two_page`,
// `decided`), a blocked member switching it off with a status line.
struct PresenterLayoutStep {
  bool following = false;
  bool local_two_page = false;  // the user's own layout
  const SideBySideBlockers* blockers = nullptr;
};
std::optional<std::string> decide_presenter_layout(bool& presenter_two_page, bool& decided,
                                                   const PresenterLayoutStep& step);

struct ViewportSample {
  std::uint64_t page = 0;
  Point centre{0.5f, 0.5f};
  std::optional<Point> span;
  std::uint64_t pointer_page = 0;
  std::optional<Point> pointer;
  SizePair screen{0, 0};
};
struct ViewportSent {
  bool sent = false;
  double at = 0;  // s, monotonic
  ViewportSample sample;
};
// Whether this frame sends the viewport (at most one send a frame).
bool viewport_send_due(const ViewportSent& last, const ViewportSample& now_sample, double now);
// The "[vp] send ..." diagnostic line.
std::string viewport_debug_line(const ViewportSample& sample, bool real_framing);

// What the board keeps of its part in a room; forgotten with the room.
struct RoomFraming {
  PageLayoutSent layout_sent;
  ViewportSent viewport_sent;
  bool presenter_layout_decided = false;
  SideBySideBlockers two_page_support;
  std::optional<Point> last_board_offset;
  ScrollSpeedTracker scroll_speed;
};

}  // namespace tolvarine::core
