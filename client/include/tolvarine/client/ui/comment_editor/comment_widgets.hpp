#pragma once
// The small widgets around comments: the badge of a private comment, the
// "Report" and "Block"/"Unblock" buttons under another member's comment,
// and the comments panel's sort dropdown with its list of orders.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/comment_list.hpp"

namespace tolvarine::client::ui {

// "Private" on the panel's cards, "Private note" in the comment popup: the
// label at 10 points on an amber pill.
inline constexpr toolkit::Color kPrivateBadgeFill{110, 72, 8, 255};
inline constexpr toolkit::Color kPrivateBadgeText{255, 214, 120, 255};
Response private_badge(toolkit::Context& context, std::string_view label);

enum class AuthorMenuChoice : std::uint8_t { Report = 0, Block = 1, Unblock = 2 };
// "Report" in the muted colour, then "Block" (or "Unblock" for a blocked
// author) in the danger colour, at 11 points; the one clicked.
std::optional<AuthorMenuChoice> comment_author_menu(toolkit::Context& context, bool author_blocked);

inline constexpr const char* kCommentsSortPopupId = "comments_sort_dropdown_popup";
// A full-width 26-point button "Sort: <order>" with the sort glyph and a
// chevron; its list sets `order` (Escape or a press outside closes it
// unchanged). True when a row was chosen.
bool comments_sort_dropdown(toolkit::Context& context, core::CommentSortOrder& order);
// The list's rows, Newest, Oldest and Position, each with its icon, the
// current one ticked; the order clicked.
std::optional<core::CommentSortOrder> comments_sort_options(toolkit::Context& context, core::CommentSortOrder current,
                                                            float width);

}  // namespace tolvarine::client::ui
