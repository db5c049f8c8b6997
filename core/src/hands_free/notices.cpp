#include "tolvarine/core/hands_free/notices.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tolvarine::core::hands_free {

HandsFreeToast pause_toggle_notice(bool hands_free_on, bool now_running, double now) {
  if (!hands_free_on) return {kHandsFreeOffNotice, now, false};
  return now_running ? HandsFreeToast{kAutoScrollActive, now, true} : HandsFreeToast{kAutoScrollPaused, now, false};
}

std::optional<float> toast_opacity(const HandsFreeToast& toast, double now) {
  const double elapsed = std::max(now - toast.shown_at, 0.0);
  if (elapsed > 0.5) return std::nullopt;
  if (elapsed <= 0.2) return 1.0f;
  return static_cast<float>(1.0 - (elapsed - 0.2) / 0.3);
}

std::string_view pause_pill_text(bool paused) { return paused ? "\U0001F441 PAUSED" : "\U0001F441 ON"; }

std::string_view eye_button_tooltip(bool paused) {
  return paused ? "Hands-free page turning is paused. Click to resume (Ctrl+Shift+A)"
                : "Hands-free page turning is on. Click to pause (Ctrl+Shift+A)";
}

std::string_view status_pill_marker(bool paused) { return paused ? "\u25CB " : "\u26AB "; }

std::string_view status_pill_text(bool paused) {
  return paused ? "\U0001F441 Auto-Scroll: PAUSED" : "\U0001F441 Auto-Scroll: ON";
}

std::string_view status_pill_hover(bool paused) {
  return paused ? "Resume hands-free page turning (Ctrl+Shift+A)" : "Pause hands-free page turning (Ctrl+Shift+A)";
}

std::optional<float> pedal_indicator_opacity(const PedalIndicator& indicator, std::uint64_t now_ms) {
  if (indicator.direction == TurnDirection::None) return std::nullopt;
  const std::uint64_t elapsed = now_ms >= indicator.at_ms ? now_ms - indicator.at_ms : 0;
  if (elapsed >= 600) return std::nullopt;
  if (elapsed <= kPedalIndicatorOpaqueMs) return 1.0f;
  return 1.0f - static_cast<float>(elapsed - kPedalIndicatorOpaqueMs) / 350.0f;
}

std::string pedal_indicator_text(const PedalIndicator& indicator) {
  return "Page " + std::to_string(indicator.page + 1);
}

std::uint32_t snap_stay_time_ms(std::uint32_t ms) {
  const std::uint32_t v = std::clamp<std::uint32_t>(ms, 1000, 10000);
  return std::min<std::uint32_t>((v + 250) / 500 * 500, 10000);
}

std::vector<BrokenHold> broken_holds_on_turn(std::optional<TurnTracker>& tracker, std::uint64_t page,
                                             std::uint64_t now_ms, bool suppressed, std::string_view user,
                                             const std::vector<HoldEntry>& entries) {
  if (!tracker) {
    tracker = TurnTracker{page, now_ms};
    return {};
  }
  if (tracker->page == page) return {};
  const std::uint64_t spent64 = now_ms >= tracker->at_ms ? now_ms - tracker->at_ms : 0;
  const auto spent = static_cast<std::uint32_t>(
      std::min<std::uint64_t>(spent64, std::numeric_limits<std::uint32_t>::max()));
  const std::uint64_t old_page = tracker->page;
  tracker = TurnTracker{page, now_ms};
  if (suppressed || page < old_page) return {};
  const bool user_blank = user.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
  std::vector<BrokenHold> out;
  for (const HoldEntry& e : entries) {
    if (!user_blank && e.author == user) continue;
    if (!e.enabled || (e.style_kind != 2 && e.style_kind != 3) || e.stay_ms <= spent) continue;
    out.push_back({e.label, e.stay_ms, spent, e.stay_ms - spent, e.style_kind});
  }
  return out;
}

std::optional<std::string> hold_longer_message(const std::vector<BrokenHold>& broken) {
  const BrokenHold* most = nullptr;
  for (const BrokenHold& b : broken)
    if (most == nullptr || b.remaining_ms >= most->remaining_ms) most = &b;
  if (most == nullptr) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "Don't rush! Hold here %.1fs longer", most->remaining_ms / 1000.0);
  return std::string(text);
}

}  // namespace tolvarine::core::hands_free
