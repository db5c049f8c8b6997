#pragma once
// Which marks a pointer may pick and act on: the view, blocked authors,
// other users' private comments and, inside a room, ownership; the eraser's
// variant of the same rules; and the masking tape that covers a point.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/view_filter.hpp"

namespace tolvarine::core {

struct AuthorRules {
  std::string user;
  std::vector<std::string> blocked_users;
  TextSet private_comment_ids;
};

// Everything a pick reads, copied when it is built.
struct MarkupPickContext {
  MarkupViewFilter view;
  AuthorRules rules;
  std::string user;
  std::uint64_t now_secs = 0;
  RoomRole edit_mode = RoomRole::NotInRoom;
};

// A user name as moderation compares it: trimmed, one leading "@" dropped,
// trimmed again and in lower case (all of Unicode).
std::string moderation_name(std::string_view name);
// The author's moderation name is not empty and an entry of the list.
bool is_blocked_author(std::span<const std::string> blocked, std::string_view author);
// Another user's private comment: one of the private ids whose author is not
// the user (every private comment while the user has no name). Nobody but
// its author is shown it anywhere: not on the page, in a list or a feed.
bool hides_private_comment(const TextSet& private_ids, std::string_view id, std::string_view author,
                           std::string_view user);
// Another user's private comment, or a mark of a blocked author: the local
// user never sees it.
bool comment_hidden(std::string_view user, std::span<const std::string> blocked, const TextSet& private_ids,
                    std::string_view id, std::string_view author);
bool comment_hidden(const AuthorRules& rules, std::string_view id, std::string_view author);
// Not another user's private comment, not a blocked author, shown by the view.
bool item_passes_pick_view(const MarkupPickContext& context, std::string_view id, std::string_view author);
// The above and, inside a room, the user's own mark.
bool editable_item_filter(const MarkupPickContext& context, std::string_view id, std::string_view author);
// A target whose record is missing may not be edited.
bool may_edit_markup(const crdt::Transaction& txn, const MarkupPickContext& context, const MarkupKind& target);
// A lying-down masking tape the view shows covers the normalised point; the
// page size is in screen units at `scale` units per page point.
bool covering_tape_at(const crdt::Transaction& txn, const MarkupPickContext& context, std::uint16_t page_index, float x,
                      float y, float page_width, float page_height, float scale);

// The eraser's rules: the pick view, the erase decision (a refused mark is
// passed over) and the marks already waiting for the owner's prompt.
struct EraseContext {
  MarkupPickContext pick;
  bool muted = false;
  std::vector<std::string> queued_ids;
};
bool erasable_item_filter(const EraseContext& context, std::string_view id, std::string_view author);

}  // namespace tolvarine::core

namespace tolvarine::core {

// What one press or scrub of the eraser did at a point.
struct EraseOutcome {
  enum Kind : std::uint8_t { Nothing, Erased, Queued } kind = Nothing;
  MarkupKind target;
  std::string author;  // empty for a record without one
  bool was_comment = false;
};
// Erases, queues for the owner's prompt, or passes over the first mark the
// eraser may act on under the normalised point; nothing under a lying-down
// masking tape. The caller commits.
EraseOutcome erase_markup_at(crdt::WriteTransaction& txn, SidecarState& state, const EraseContext& context,
                             std::uint16_t page_index, Point pos, float page_width, float page_height, float scale);

}  // namespace tolvarine::core
