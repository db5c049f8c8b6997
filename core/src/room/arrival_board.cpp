/*
 * Turns received flashes into three things a view can draw: a pulse level, markers on the page and
 * a short notice. push_arrival_flash is where flashes enter the board; the readers work out looks
 * from the stored start times and the time passed in, so no clock is read here. Times are in
 * milliseconds and must come from one clock. prune_arrival_flashes has to run regularly, because
 * arrival_flashes_idle stays false while the marker list holds anything, even expired markers.
 */
#include "tolvarine/core/room/arrival_board.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/room/arrival_markers.hpp"

namespace tolvarine::core {

namespace {

// A start time later than t gives age 0 instead of wrapping round to a huge unsigned value.
std::uint64_t age(std::uint64_t t, std::uint64_t since) { return t > since ? t - since : 0; }

float wobble(double ms) { return static_cast<float>(1.0 + 0.05 * std::sin(2.0 * std::numbers::pi * ms / 200.0)); }

}  // namespace

std::string arrival_flash_label(std::string_view kind) {
  std::string out;
  std::size_t taken = 0;
  for (std::size_t pos = 0; pos < kind.size() && taken < 40;) {
    const char32_t c = base::next_scalar(kind, pos);
    // Control characters are dropped and do not count towards the 40 characters kept.
    if (c < 32 || (c >= 127 && c <= 159)) continue;
    base::append_utf8(out, c);
    ++taken;
  }
  return base::is_blank(out) ? "Mark" : out;
}

std::optional<ReceivedArrivalFlash> build_arrival_flash(std::string sender, std::uint16_t page_index, float x, float y,
                                                        std::string_view kind) {
  // This must come before the clamp, which would let NaN through.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return ReceivedArrivalFlash{std::move(sender), arrival_flash_label(kind), std::clamp(x, 0.0f, 1.0f),
                              std::clamp(y, 0.0f, 1.0f), page_index};
}

// Rises from base_level to 1 in 120 ms, wobbles around 1 until end, then fades over 480 ms. From
// base 0, 60 ms in, u is 0.5 and the level is 1 - 0.125 = 0.875.
float arrival_pulse_level(const ArrivalPulseState& pulse, std::uint64_t t) {
  const std::uint64_t s = pulse.start, e = pulse.end;
  const float b = pulse.base_level;
  if (!pulse.active) return 0.0f;
  if (t <= s) return b;
  if (t < s + 120) {
    const float u = 1.0f - static_cast<float>(t - s) / 120.0f;
    return b + (1.0f - b) * (1.0f - u * u * u);
  }
  if (t < e) return wobble(static_cast<double>(t - s - 120));
  if (t < e + 480) {
    const float fade = 1.0f - static_cast<float>(t - e) / 480.0f;
    // Freezes the wobble at the phase it had at end, so the fade starts without a jump.
    const double h = e >= s + 120 ? static_cast<double>(e - s - 120) : 0.0;
    return fade * fade * wobble(h);
  }
  return 0.0f;
}

void push_arrival_flash(ArrivalFlashBoard& board, const ReceivedArrivalFlash& flash, bool page_visible,
                        MarkupArrivalFlashStyle style, std::uint64_t t) {
  if (style == MarkupArrivalFlashStyle::off) return;
  if (style == MarkupArrivalFlashStyle::vibrant) {
    auto& p = board.pulse;
    if (p.active && t < p.end) {
      // Moving only the end keeps the rise from playing again. With end at 1320, a flash at 1200
      // moves it to 1400, while one at 1050 changes nothing.
      p.end = std::max(p.end, t + 200);
    } else if (p.active && t < p.end + 480) {
      // Read the level before start and end are overwritten: the new rise begins from it, so a
      // half-faded pulse does not drop to zero first.
      const float level = arrival_pulse_level(p, t);
      p.start = t;
      p.end = t + 320;
      // The wobble reaches 1.05, hence the clamp.
      p.base_level = std::clamp(level, 0.0f, 1.0f);
    } else {
      p = {true, t, t + 320, 0.0f};
    }
  }
  if (page_visible) {
    board.markers.push_back({flash.x, flash.y, t, flash.page_index});
    // The oldest markers sit at the front and go first.
    if (board.markers.size() > kMaxArrivalMarkers)
      board.markers.erase(
          board.markers.begin(),
          board.markers.begin() + static_cast<std::ptrdiff_t>(board.markers.size() - kMaxArrivalMarkers));
  } else {
    // A notice under 300 ms old takes the new content but keeps its time, so a quick burst does
    // not prolong it.
    const std::uint64_t time = board.notice && age(t, board.notice->time) < 300 ? board.notice->time : t;
    board.notice = ArrivalNotice{flash.sender, flash.label, flash.x, flash.y, flash.page_index, time};
  }
}

void prune_arrival_flashes(ArrivalFlashBoard& board, std::uint64_t t) {
  if (board.pulse.active && t >= board.pulse.end + 480) board.pulse.active = false;
  std::erase_if(board.markers, [&](const ArrivalMarker& m) { return age(t, m.time) >= kArrivalMarkerMs; });
  if (board.notice && age(t, board.notice->time) >= 3500) board.notice.reset();
}

std::optional<ArrivalNotice> current_arrival_notice(const ArrivalFlashBoard& board, std::uint64_t t) {
  if (board.notice && age(t, board.notice->time) < 3500) return board.notice;
  return std::nullopt;
}

bool arrival_flashes_idle(const ArrivalFlashBoard& board, std::uint64_t t) {
  if (board.pulse.active && t < board.pulse.end + 480) return false;
  if (!board.markers.empty()) return false;
  return !board.notice || age(t, board.notice->time) > 3499;
}

std::vector<ArrivalMarkerLook> arrival_markers_at(const ArrivalFlashBoard& board, std::uint64_t t) {
  std::vector<ArrivalMarkerLook> out;
  for (const ArrivalMarker& m : board.markers) {
    const std::uint64_t a = age(t, m.time);
    // Expired markers may still be listed until the next prune.
    if (a >= kArrivalMarkerMs) continue;
    const float p = static_cast<float>(a) / kArrivalMarkerMs;
    const float rise = std::min(static_cast<float>(a) / 120.0f, 1.0f);
    const float fade = (1.0f - p) * (1.0f - p);
    out.push_back(
        {12.0f + 8.0f * rise, 0.6f * rise * fade, 10.0f + 26.0f * p, 0.9f * (1.0f - p), m.x, m.y, m.page_index});
  }
  return out;
}

}  // namespace tolvarine::core
