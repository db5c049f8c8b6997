/*
 * Hands over the queued hands-free scroll actions under their lock, and works out the offset at
 * which a scroll of a given kind and amount lands.
 */
#include "tolvarine/client/records/board_turns.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvarine::client::records {

std::vector<HandsFreeScrollAction> take_hands_free_actions(HandsFreeShared& shared) {
  std::lock_guard lock(shared.mutex);
  return std::exchange(shared.scroll_actions, {});
}

float hands_free_scroll_target(const ScrollSnapInfo& info, HandsFreeScrollKind kind, float amount) {
  const float max_offset = std::max(info.content_height - info.viewport_height, 0.0f);
  // Rounds to steps of 0.05: 0.37 becomes round(7.4) / 20 = 0.35. NaN is caught first because
  // clamp would let it through.
  const float f = std::isnan(amount) ? 0.3f : std::round(std::clamp(amount, 0.05f, 1.0f) * 20) / 20;
  float target = info.offset;
  switch (kind) {
    case HandsFreeScrollKind::Down: target = info.offset + f * info.viewport_height; break;
    case HandsFreeScrollKind::Up: target = info.offset - f * info.viewport_height; break;
    case HandsFreeScrollKind::NextPageTop: {
      // Kept when no top lies further down, so the final clamp lands on the bottom.
      target = info.content_height;
      for (float top : info.page_tops)
        if (top > info.offset + 8) {
          target = top;
          break;
        }
      break;
    }
    case HandsFreeScrollKind::PreviousPageTop: {
      // Tops more than 8 points above; sitting on a top, that top itself is
      // within 8 points and so passed over.
      target = 0;
      // No break: with ascending tops the last match is the nearest one above.
      for (float top : info.page_tops)
        if (top < info.offset - 8) target = top;
      break;
    }
  }
  return std::clamp(target, 0.0f, max_offset);
}

}  // namespace tolvarine::client::records
