/*
 * Scrolls the page so that the place being played stays in view. It first serves the view's follow
 * target and then the playhead of a running passage. Each has its own marker in
 * ScorePlaybackRecord, so a target or step moves the view at most once and the user can scroll
 * away afterwards.
 */
#include "tolvarine/client/playback/page_follow.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/tools/view_requests.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::client::playback {

void follow_playback(app::AppState& state, std::uint64_t page, base::Rect full, base::Rect visible) {
  auto& playback = app::record_of<playback::ScorePlaybackRecord>(state);
  const bool dragging = ImGui::IsMouseDragging(ImGuiMouseButton_Left);
  if (const auto target = playback::view_follow_target(state); target && target->page_index == page) {
    const std::pair<std::uint8_t, std::uint64_t> id{target->kind, target->key};
    // A drag holds the scroll back without marking the target, so it is still served once the drag
    // ends.
    if (playback.followed_target != id && !dragging) {
      const base::Rect r = tools::on_screen({target->left, target->top, target->right, target->bottom},
                                            tools::view_turns(state), full);
      if (const auto shown = tools::rect_needing_scroll(r, visible)) tools::show_centred(*shown, visible);
      playback.followed_target = id;
    }
  }
  auto& player = playback.slot.player;
  if (!player || core::score_player_is_stopped(*player) || playback.dial_drag.running) return;
  const auto entry = playback::entry_at_playhead(state);
  if (!entry || entry->page_index != page || dragging) return;
  // Clamped before the cast because converting a float outside the range of uint32 is undefined. A
  // step at 1.5 s becomes 1500.
  const double ms = std::clamp(static_cast<double>(entry->t_secs) * 1000.0, 0.0, 4294967295.0);
  const auto start = static_cast<std::uint32_t>(ms);
  if (playback.followed_step_ms == start) return;
  // The band is used when it has height, otherwise the notes' own extent. Both are widened by 0.02
  // of the page height: on a page 1000 px high, a top of 0.30 gives 280 px.
  const bool band = entry->band_bottom > entry->band_top;
  const float top = (band ? entry->band_top : entry->y_top) - 0.02f;
  const float bottom = (band ? entry->band_bottom : entry->y_bottom) + 0.02f;
  const base::Rect r{full.left + entry->x * full.width(), full.top + top * full.height(),
                     full.left + (entry->x + 0.03f) * full.width(), full.top + bottom * full.height()};
  if (const auto shown = tools::rect_needing_scroll(r, visible)) tools::show_centred(*shown, visible);
  // Marked even when the step was already in view and nothing scrolled.
  playback.followed_step_ms = start;
}

}  // namespace tolvarine::client::playback
