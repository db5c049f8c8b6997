/*
 * Fades the chrome while the board scrolls: noted positions yield a time of last motion,
 * update_fade turns its age into an opacity, and chrome_fade reads that.
 */
#include "tolvarine/client/chrome/board_scroll.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
namespace {

unsigned fade_id() {
  static const unsigned id = ImHashStr("chrome_fade");
  return id;
}

}  // namespace

BoardScrollRecord& board_scroll_record(toolkit::Context& context) {
  static const unsigned id = ImHashStr("chrome_board_scroll");
  return context.memory().data<BoardScrollRecord>(id);
}

void note_board_scroll(toolkit::Context& context, base::Point position) {
  auto& r = board_scroll_record(context);
  if (r.offset && r.skip == 0 &&
      (std::abs(position.x - r.offset->x) > 0.05f || std::abs(position.y - r.offset->y) > 0.05f)) {
    r.last_motion = context.input().time;
    // The end of a motion is only noticed when update_fade runs again, so a later frame is asked
    // for.
    context.request_repaint_after(std::chrono::milliseconds(180));
  }
  r.skip = std::max(r.skip - 1, 0);
  r.offset = position;
}

// The next two noted positions may jump without counting as motion; the stored offset still
// follows them.
void skip_board_scroll_motion(toolkit::Context& context) { board_scroll_record(context).skip = 2; }

void update_fade(toolkit::Context& context) {
  const BoardScrollRecord& r = board_scroll_record(context);
  const bool moving = r.last_motion && context.input().time - *r.last_motion < kScrollMotionSeconds;
  const float f = ui::animate_bool(context, fade_id(), moving, 0.15f);
  // At rest f is 0 and the opacity 1; in full motion it falls to 0.5.
  context.memory().data<float>(fade_id(), 1.0f) = 1 - 0.5f * f;
}

float chrome_fade(toolkit::Context& context) {
  const float* fade = context.memory().find<float>(fade_id());
  return fade ? *fade : 1.0f;
}

}  // namespace tolvarine::client::chrome
