/*
 * While the button is held on the page, keeps the playhead step of the pressed bar in
 * pressed_step, and on a click moves the passage to the clicked point; it returns false on every
 * path.
 */
#include "tolvarine/client/playback/page_press.hpp"

#include <algorithm>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::playback {

bool playback_press(app::AppState& state, toolkit::Context&, const tools::CanvasContext& canvas) {
  auto& playback = app::record_of<ScorePlaybackRecord>(state);
  if (!playback.slot.player) {
    playback.pressed_step.reset();
    return false;
  }
  const tools::CanvasResponse& r = canvas.response;
  if (r.primary_down && r.press_origin && canvas.page_rect.contains(*r.press_origin)) {
    const base::Point p = canvas.normalised(*r.press_origin);
    const auto& plan = playback.slot.plan;
    const float t = core::playback_position_secs(*playback.slot.player);
    // Cleared before the lookup, so a press outside the plan's bars leaves no step behind.
    playback.pressed_step.reset();
    if (const auto start = plan_seek_time(plan, canvas.page_index, p.x, p.y, t)) {
      // The binary search needs the keyframes sorted by time, which prepare_passage sees to. It
      // finds the first step at or after the bar's start: for a start of 4.0 s and steps at 3.5
      // and 4.5, the one at 4.5.
      const auto it = std::lower_bound(plan.keyframes.begin(), plan.keyframes.end(), *start,
                                       [](const PlaybackKeyframe& k, float v) { return k.t_secs < v; });
      if (it != plan.keyframes.end()) playback.pressed_step = *it;
    }
    return false;
  }
  if (r.clicked && r.interact_pos) {
    playback.pressed_step.reset();
    const base::Point p = canvas.normalised(*r.interact_pos);
    seek_passage_to_point(state, canvas.page_index, p.x, p.y);
  } else if (!r.primary_down) {
    playback.pressed_step.reset();
  }
  return false;
}

}  // namespace tolvarine::client::playback
