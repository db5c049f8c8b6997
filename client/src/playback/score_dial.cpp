/*
 * Lets the user drag the score playhead to another place, across pages if wanted. score_dial_zone
 * gives the area to grab, score_dial_wants_pointer answers whether a canvas claims the pointer,
 * and score_dial_step runs the gesture: a press in the zone arms the canvas, movement turns that
 * into a drag it owns, and release seeks. The state is shared by the canvases through the playback
 * record, so score_dial_step is meant to run for each canvas in each frame.
 */
#include "tolvarine/client/playback/score_dial.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::client::playback {

std::optional<base::Rect> score_dial_zone(app::AppState& state, const tools::CanvasContext& canvas) {
  const auto entry = playback::entry_at_playhead(state);
  if (!entry || entry->page_index != canvas.page_index) return std::nullopt;
  float top = entry->y_top, bottom = entry->y_bottom;
  if (entry->band_top < entry->band_bottom) {
    top = std::min(top, entry->band_top);
    bottom = std::max(bottom, entry->band_bottom);
  }
  const base::Rect& full = canvas.full_page_rect;
  const float x = entry->x * full.width() + full.left;
  const float t = full.top + top * full.height(), b = full.top + bottom * full.height();
  // The zone is 20 pixels wide and starts 30 above the span, which takes in part of the label. The
  // max keeps it at least 18 tall: t of 200 and b of 150 give 170 to 188.
  return base::Rect{x - 10, t - 30, x + 10, std::max(b + 6, t - 12)};
}

// Finds the page closest to a point and the point's place on it as fractions from 0 to 1. The
// index in rects serves as the page number, so empty rectangles are skipped but must keep their
// slots.
std::optional<std::pair<std::uint64_t, base::Point>> nearest_page_rect(std::span<const base::Rect> rects,
                                                                       base::Point at) {
  std::optional<std::size_t> best;
  float best_d = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const base::Rect& r = rects[i];
    if (!(r.width() > 0 && r.height() > 0)) continue;
    // Zero while the point lies between the edges, otherwise the distance to the nearer one. For a
    // page from 100 to 300, x of 350 gives 50, and the returned fraction is clamped from 1.25 to
    // 1.
    const float dx = std::max({r.left - at.x, 0.0f, at.x - r.right});
    const float dy = std::max({r.top - at.y, 0.0f, at.y - r.bottom});
    const float d = std::hypot(dx, dy);
    // Strictly less, so the earlier page wins a tie.
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  if (!best) return std::nullopt;
  const base::Rect& r = rects[*best];
  return std::pair<std::uint64_t, base::Point>{
      *best,
      {std::clamp((at.x - r.left) / r.width(), 0.0f, 1.0f), std::clamp((at.y - r.top) / r.height(), 0.0f, 1.0f)}};
}

bool score_dial_wants_pointer(app::AppState& state, const tools::CanvasContext& canvas, std::uint32_t canvas_id) {
  const playback::ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  // During a drag only the canvas it began on claims the pointer, wherever the pointer is.
  if (playback.dial_drag.running) return playback.dial_drag.owner == canvas_id;
  // An id of 0 means that no canvas is armed.
  if (playback.dial_armed_id != 0 && playback.dial_armed_id == canvas_id) return true;
  const ImGuiIO& io = ImGui::GetIO();
  if (!ImGui::IsMousePosValid(&io.MousePos)) return false;
  const base::Point at{io.MousePos.x, io.MousePos.y};
  const std::optional<base::Rect> zone = score_dial_zone(state, canvas);
  return zone && zone->contains(at) && canvas.page_rect.contains(at);
}

bool score_dial_step(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas,
                     std::uint32_t canvas_id) {
  playback::ScorePlaybackRecord& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  playback::ScoreDialDrag& drag = playback.dial_drag;
  const tools::CanvasResponse& r = canvas.response;
  const ImGuiIO& io = ImGui::GetIO();
  const bool any_down = ImGui::IsAnyMouseDown();
  // The pages' places are complete only once the last page has had its
  // call: a drag reads those of the frame before, whichever page it began on
  // and from its first frame on.
  const int now = ImGui::GetFrameCount();
  // Only the first call in a frame moves the rectangles on; later calls just refresh page_rects.
  // The first call of frame 101 thus saves what the last call of frame 100 stored.
  if (drag.rects_frame != now) {
    drag.last_page_rects = std::move(drag.page_rects);
    drag.rects_frame = now;
  }
  drag.page_rects = app::record_of<records::BoardRecord>(state).page_rects;
  if (!drag.running) {
    const std::optional<base::Rect> zone = score_dial_zone(state, canvas);
    bool pressed = false;
    for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) pressed |= ImGui::IsMouseClicked(b);
    if (pressed) {
      const base::Point origin{io.MouseClickedPos[0].x, io.MouseClickedPos[0].y};
      // A press elsewhere disarms this canvas but leaves another one's arming alone.
      if (zone && zone->contains(origin) && canvas.page_rect.contains(origin)) playback.dial_armed_id = canvas_id;
      else if (playback.dial_armed_id == canvas_id) playback.dial_armed_id = 0;
    }
    const bool armed = playback.dial_armed_id != 0 && playback.dial_armed_id == canvas_id;
    if (!any_down) {
      if (r.hovered && zone && ImGui::IsMousePosValid(&io.MousePos) && zone->contains({io.MousePos.x, io.MousePos.y}))
        toolkit::set_pointer_shape(context, toolkit::PointerShape::Grab);
      // Releasing without a drag disarms and still returns true, so a plain click on the playhead
      // stays with the dial and seeks nothing.
      if (!armed) return false;
      playback.dial_armed_id = 0;
      return true;
    }
    if (!armed) return false;
    if (r.drag_started || r.dragged) {
      // Leftovers of an earlier drag must go, or a release before the first placement would seek
      // to the old position.
      drag.position.reset();
      drag.preview.reset();
      drag.passage.reset();
      drag.running = true;
      drag.owner = canvas_id;
      playback.dial_armed_id = 0;
      toolkit::set_pointer_shape(context, toolkit::PointerShape::Grabbing);
    }
    return true;
  }
  if (drag.owner != canvas_id) return true;
  const std::vector<base::Rect>& seen = drag.last_page_rects;
  if (r.dragged) {
    toolkit::set_pointer_shape(context, toolkit::PointerShape::Grabbing);
    if (ImGui::IsMousePosValid(&io.MousePos)) {
      const auto placed = nearest_page_rect(seen, {io.MousePos.x, io.MousePos.y});
      if (placed && playback.slot.player) {
        const auto [page, at] = *placed;
        const float t = core::playback_position_secs(*playback.slot.player);
        // Looks up the keyframe nearest to the pointer in one plan. The current playback time goes
        // into the choice along with the place on the page.
        auto preview = [&](const playback::PassagePlan& plan) -> std::optional<playback::PlaybackKeyframe> {
          const auto s = playback::dial_nearest_entry(plan.keyframes, page, at.x, at.y, t);
          if (!s) return std::nullopt;
          const auto i = playback::dial_keyframe_index_at(plan.keyframes, *s);
          if (!i) return std::nullopt;
          return plan.keyframes[*i];
        };
        std::optional<playback::PlaybackKeyframe> found = preview(playback.slot.plan);
        if (!found) {
          // When the current plan has nothing there, a passage from the start of the play order is
          // tried. It is prepared once and kept for the rest of the drag, as this runs on each
          // dragged frame.
          if (!drag.passage) {
            const auto order = playback::score_play_order_from_doc(state);
            if (order) drag.passage = playback::prepare_passage(state, order->front(), std::nullopt);
          }
          if (drag.passage) found = preview(*drag.passage);
        }
        drag.position = *placed;
        // Where no keyframe is found the last preview stays, while the position still follows the
        // pointer.
        if (found) drag.preview = found;
        playback.pressed_step = drag.preview;
      }
    }
    context.request_repaint();
    return true;
  }
  // The drag is cleared before seeking, but the page rectangles and their frame number are put
  // back. Without the number, the next canvas in this frame would move the rectangles on a second
  // time.
  playback::ScoreDialDrag ended = std::move(drag);
  drag = {};
  drag.page_rects = std::move(ended.page_rects);
  drag.last_page_rects = std::move(ended.last_page_rects);
  drag.rects_frame = ended.rects_frame;
  playback.pressed_step.reset();
  // A drag that never found a page has no position and leaves playback where it was.
  if (ended.position) playback::seek_score_dial(state, ended.position->first, ended.position->second, ended.passage);
  return true;
}

}  // namespace tolvarine::client::playback
