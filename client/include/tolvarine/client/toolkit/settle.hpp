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

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/base/geometry.hpp"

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

// One draw list of a frame: the list (a window's, the screen's foreground
// or background: the same from frame to frame), what it draws (its digest,
// as draw_digest's) and the box its vertices cover, in points; an empty box
// (right below left) for a list of no vertices.
struct ListLook {
  const void* list = nullptr;
  std::uint64_t digest = 0;
  base::Rect box{0, 0, -1, -1};
  friend bool operator==(const ListLook&, const ListLook&) = default;
};
// The frame's draw lists in the order they are drawn.
std::vector<ListLook> list_looks(const ImDrawData& draw);
// The frame's digest from its lists' looks, as draw_digest gives it.
std::uint64_t draw_digest(const ImDrawData& draw, const std::vector<ListLook>& lists);

// What the window last put on the screen. A frame asked for by a repaint
// often draws the very picture shown (an indicator held opaque, a layout
// that settled, a pointer moved over nothing): in a software renderer each
// frame drawn costs the whole window's pixels, so such a frame is neither
// drawn nor swapped, and one that changes a small part of the window (an
// indicator fading in a corner) may be drawn in that part alone. The
// picture is the frame's draw lists, the framebuffer's size and scale, the
// colour it is cleared with and the textures' pixels: a texture the frame
// draws that was made, changed or freed since the frame before changes the
// whole window (a texture's name can be given again to other pixels); one
// it does not draw changes nothing on the screen.
struct FrameLook {
  std::vector<ListLook> lists;
  int width = 0, height = 0;  // framebuffer pixels
  float pixels_per_point = 1;
  std::array<float, 4> clear{};
  // Whether a texture the frame draws has other pixels than in the frame
  // before.
  bool textures_changed = false;
  friend bool operator==(const FrameLook&, const FrameLook&) = default;
};

// How a frame is to be put on the screen.
struct FrameRedraw {
  bool draw = false;
  // The part of the window that changed, in whole points (at a whole
  // number of pixels a point), when the rest shows what it should already;
  // none for the whole window.
  std::optional<base::Rect> part;
};

class ShownFrame {
 public:
  // A part is drawn alone only when it is at most this share of the window:
  // past it, the whole frame costs little more.
  static constexpr float kLargestPart = 0.25f;

  // `parts`: whether the window can put a part of a frame on the screen,
  // the rest left as shown.
  explicit ShownFrame(bool parts = false) : parts_(parts) {}
  // How a frame that looks like `look` is to be drawn: not at all when the
  // window still shows the same picture; its part that differs when the
  // window shows the frame before in the rest and only some of the lists
  // changed, came or went, in a small part. A frame to be drawn counts as
  // shown.
  FrameRedraw redraw(const FrameLook& look);
  // The window's pixels were lost or may have been (exposed, remapped):
  // the next frame is drawn whole whatever it looks like.
  void lost() { shown_.reset(); }

 private:
  std::optional<base::Rect> changed_part(const FrameLook& look) const;
  bool parts_;
  std::optional<FrameLook> shown_;
};

}  // namespace tolvarine::client::toolkit
