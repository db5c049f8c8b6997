/*
 * Keeps a copy of a room's comments in the settings history under the trimmed room code, and
 * stores it only when it differs from the copy already kept.
 */
#include "tolvarine/client/app/room_comments.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/markup/comment_list.hpp"

namespace tolvarine::client::app {

void cache_room_comments(AppState& state) {
  const auto* room = std::get_if<RoomDocument>(&state.document.source);
  if (!room) return;
  const std::string code(base::trim(room->room_code));
  if (code.empty()) return;
  std::vector<core::CommentData> comments;
  comments.reserve(state.document.markup.comments.size());
  for (const auto& [id, comment] : state.document.markup.comments) comments.push_back(comment);
  // Sorting by id gives one order for the same set, so the comparison below does not depend on the
  // order of iteration.
  std::sort(comments.begin(), comments.end(),
            [](const core::CommentData& a, const core::CommentData& b) { return a.id < b.id; });
  const auto& cache = state.history.config.room_comments_cache;
  // A room with no entry yet is stored even when its list is empty.
  if (const auto kept = cache.find(code); kept != cache.end() && kept->second == comments) return;
  if (auto saved = core::store_room_comments(state.history, code, std::move(comments)); !saved)
    set_status_text(state, "The room's comments could not be kept on this computer: " + saved.error());
}

}  // namespace tolvarine::client::app
