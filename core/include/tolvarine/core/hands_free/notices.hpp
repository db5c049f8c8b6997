#pragma once
// The short notices of page turning: the pause notice of the face gestures
// and its fade, the pause pill's texts, the pedal's page indicator, and the
// reminder to stay on a page that asks for it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core::hands_free {

struct HandsFreeToast {
  std::string_view text;
  double shown_at = 0;  // seconds of UI time
  bool active = false;  // the notice that detection runs again
};
inline constexpr std::string_view kHandsFreeOffNotice =
    "Hands-free page turning is off \u2014 turn it on in Preferences";
inline constexpr std::string_view kAutoScrollActive = "\u25b6 Auto-Scroll Active";
inline constexpr std::string_view kAutoScrollPaused = "\u23f8 Auto-Scroll Paused";

// The notice after Ctrl+Shift+A: with hands-free off the hub is not asked.
HandsFreeToast pause_toggle_notice(bool hands_free_on, bool now_running, double now);
// Opaque for 0.2 s, then fading out until 0.5 s; none after that.
std::optional<float> toast_opacity(const HandsFreeToast& toast, double now);

std::string_view pause_pill_text(bool paused);
std::string_view eye_button_tooltip(bool paused);
// The board's status pill: its marker ("○ " or "⚫ "), its text and its
// hover text.
std::string_view status_pill_marker(bool paused);
std::string_view status_pill_text(bool paused);
std::string_view status_pill_hover(bool paused);

// The pedal's page indicator: opaque for 250 ms, gone at 600 ms.
enum class TurnDirection : std::uint8_t { None, Forward, Back };
struct PedalIndicator {
  std::uint64_t at_ms = 0;
  std::uint64_t page = 0;  // the page turned to, from 0
  TurnDirection direction = TurnDirection::None;
};
inline constexpr std::uint64_t kPedalIndicatorOpaqueMs = 250;
std::optional<float> pedal_indicator_opacity(const PedalIndicator& indicator, std::uint64_t now_ms);
std::string pedal_indicator_text(const PedalIndicator& indicator);

// A mark asking the reader to stay on its page for a while.
struct HoldEntry {
  std::string label;
  std::string author;
  bool enabled = true;
  std::uint32_t stay_ms = 0;
  std::uint8_t style_kind = 0;
};
struct BrokenHold {
  std::string label;
  std::uint32_t stay_ms = 0, spent_ms = 0, remaining_ms = 0;
  std::uint8_t style_kind = 0;
};
struct TurnTracker {
  std::uint64_t page = 0;
  std::uint64_t at_ms = 0;
};

// 1000 to 10000 ms in steps of 500, halves going up.
std::uint32_t snap_stay_time_ms(std::uint32_t ms);
// The holds a forward turn away from the page broke; the tracker restarts at
// every page change.
std::vector<BrokenHold> broken_holds_on_turn(std::optional<TurnTracker>& tracker, std::uint64_t page,
                                             std::uint64_t now_ms, bool suppressed, std::string_view user,
                                             const std::vector<HoldEntry>& entries);
// "Don't rush! Hold here 2.3s longer", of the hold with the most time left.
std::optional<std::string> hold_longer_message(const std::vector<BrokenHold>& broken);

}  // namespace tolvarine::core::hands_free
