/*
 * Keeps a copy of the open room's comments in the user's history, under the room's code. It takes
 * the comments the user may see, puts them in a fixed order, and stores them only when they differ
 * from the copy already kept.
 */
#include "tolvarine/client/comments/room_comments.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/markup/comment_list.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::client::comments {

void cache_room_comments(app::AppState& state) {
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  if (!room) return;
  // The trimmed code is the cache key, so " AB12 " and "AB12" share one entry. A code of nothing
  // but spaces is not cached.
  const std::string code(base::trim(room->room_code));
  if (code.empty()) return;
  // What the room showed the user: another member's private note stays out
  // of the cache, and so out of the activity feed and its cards.
  const auto& markup = state.document.markup;
  const std::string& user = state.history.config.username;
  std::vector<core::CommentData> comments;
  comments.reserve(markup.comments.size());
  for (const auto& [id, comment] : markup.comments)
    if (!core::hides_private_comment(markup.private_comments, id, comment.author, user)) comments.push_back(comment);
  // The equality test below depends on order; sorting by id makes the same set of comments compare
  // equal however the markup lists them.
  std::sort(comments.begin(), comments.end(),
            [](const core::CommentData& a, const core::CommentData& b) { return a.id < b.id; });
  const auto& cache = state.history.config.room_comments_cache;
  // Nothing is stored when nothing changed. A room without an entry is stored even if its list is
  // empty.
  if (const auto kept = cache.find(code); kept != cache.end() && kept->second == comments) return;
  // A failed save is reported in the status text and does not stop the caller.
  if (auto saved = core::store_room_comments(state.history, code, std::move(comments)); !saved)
    app::set_status_text(state, "The room's comments could not be kept on this computer: " + saved.error());
}

}  // namespace tolvarine::client::comments
