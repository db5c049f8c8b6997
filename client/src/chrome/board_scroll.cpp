#include "tolvarine/client/chrome/board_scroll.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace tolvarine::client::chrome {

BoardScrollRecord& board_scroll_record(toolkit::Context& context) {
  return context.memory().data<BoardScrollRecord>(ImHashStr("chrome_board_scroll"));
}

void note_board_scroll(toolkit::Context& context, base::Point position) {
  auto& r = board_scroll_record(context);
  if (r.offset && r.skip == 0 &&
      (std::abs(position.x - r.offset->x) > 0.05f || std::abs(position.y - r.offset->y) > 0.05f)) {
    r.last_motion = context.input().time;
    context.request_repaint_after(std::chrono::milliseconds(180));
  }
  r.skip = std::max(r.skip - 1, 0);
  r.offset = position;
}

void skip_board_scroll_motion(toolkit::Context& context) { board_scroll_record(context).skip = 2; }

}  // namespace tolvarine::client::chrome
