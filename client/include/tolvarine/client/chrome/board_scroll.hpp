#pragma once
// The chrome's watch on the board's scroll: the floating pills fade to half
// their opacity while the board moves. The board tells its position every frame; a move the
// board makes itself (to keep the view in place) is not counted.

#include <optional>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::chrome {

inline constexpr double kScrollMotionSeconds = 0.18;

struct BoardScrollRecord {
  std::optional<base::Point> offset;
  std::optional<double> last_motion;  // the toolkit's input time, seconds
  int skip = 0;                       // calls still not counted as motion
};

// The record, kept in the context's widget memory.
BoardScrollRecord& board_scroll_record(toolkit::Context& context);

// A position that differs from the stored one by more than 0.05 in x or y,
// with no skip left, is motion: its time is kept and a repaint is asked
// for after 0.18 s. The first position never counts.
void note_board_scroll(toolkit::Context& context, base::Point position);

// The board moved its own offset: the next two calls are not motion.
void skip_board_scroll_motion(toolkit::Context& context);

// Once per frame, before the pills: the chrome's fade, from 1 at rest to 0.5
// while the board moves (motion less than 0.18 s old), animated over 0.15 s.
void update_fade(toolkit::Context& context);
// The opacity the floating pills multiply theirs by: the fade last written,
// 1 before the first.
float chrome_fade(toolkit::Context& context);

}  // namespace tolvarine::client::chrome
