#pragma once
// Hands-free page turning as the board sees it: the queue of scroll actions
// the gestures leave for the board (shared with the thread that detects
// them), and where each action scrolls to.

#include <cstdint>
#include <mutex>
#include <vector>

namespace tolvarine::client::records {

enum class HandsFreeScrollKind : std::uint32_t { Down = 0, Up = 1, NextPageTop = 2, PreviousPageTop = 3 };

struct HandsFreeScrollAction {
  HandsFreeScrollKind kind = HandsFreeScrollKind::Down;
  float amount = 0;  // a fraction of the viewport height, for Down and Up
  friend bool operator==(const HandsFreeScrollAction&, const HandsFreeScrollAction&) = default;
};

struct HandsFreeShared {
  std::mutex mutex;
  std::vector<HandsFreeScrollAction> scroll_actions;
};

// Takes and empties the queue under its lock.
std::vector<HandsFreeScrollAction> take_hands_free_actions(HandsFreeShared& shared);

// What the board knows of its scroll for a hands-free step: page tops
// (content space, ascending), the offset, the viewport's and the content's
// heights.
struct ScrollSnapInfo {
  std::vector<float> page_tops;
  float offset = 0;
  float viewport_height = 0;
  float content_height = 0;
};

// The offset an action scrolls to: down or up by the amount (0.05 to 1,
// rounded to a twentieth; 0.3 when not a number) of the viewport height; the
// next page top more than 8 points below (else the end); the previous page
// top more than 8 points above (else the top); always within the content.
float hands_free_scroll_target(const ScrollSnapInfo& info, HandsFreeScrollKind kind, float amount);

}  // namespace tolvarine::client::records
