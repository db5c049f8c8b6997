#pragma once
// A frame's layout can settle only in the frame after it: a window sized to
// its content takes the size measured in this frame from the next one on, a
// panel places itself by text measured this frame, a scroll bar follows the
// height of what it scrolls. So a frame whose picture differs from the one
// before asks for one more, and the window draws frames until two in a row
// are the same; a layout that never settles (two sizes in turn) stops asking
// after a bounded number of frames, so an idle window still goes to sleep.
// A focused field's blinking caret, drawn by the time, asks for its frames
// the same way.

#include <chrono>
#include <cstdint>
#include <optional>

struct ImDrawData;

namespace tolvarine::client::toolkit {

// What a frame drew: its draw lists' vertices, indices and commands
// (clip, texture, counts), as one 64-bit digest. Two frames that draw the
// same digest the same.
std::uint64_t draw_digest(const ImDrawData& draw);

// The time between the frames of a settling layout: one of a display's
// refreshes, so that settling costs no more than an animation.
inline constexpr auto kSettleFrameDelay = std::chrono::milliseconds(16);

// The focused text field's caret blinks by the time alone (Dear ImGui's
// rule: on for 0.8 s of every 1.2 s, and on for a moment after each key):
// the time from the frame just drawn until the caret next turns on or off,
// so that frame is asked for; none without a focused field or blinking.
std::optional<std::chrono::milliseconds> caret_blink_wait();

class FrameSettle {
 public:
  // The most frames in a row that ask for the next because the picture
  // changed: ten display refreshes, ample for a window whose content
  // changed its size (two frames) or the layouts that follow it.
  static constexpr int kMostUnsettledFrames = 10;

  // After each frame: whether the next frame is to be drawn because this
  // one differs from the one before. A frame with input starts a new count.
  bool next_frame_wanted(std::uint64_t digest, bool had_input);

 private:
  std::uint64_t last_ = 0;
  bool have_last_ = false;
  int unsettled_ = 0;
};

}  // namespace tolvarine::client::toolkit
