#pragma once
// The comments panel's list: the three orders its rows are sorted in, the
// insertion step the short lists are sorted with, and the comments of a
// room kept in the settings file.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::core {

// One row of the list: the comment's values, copied.
using CommentListEntry = CommentData;

// "Newest", "Oldest", "Position".
enum class CommentSortOrder : std::uint8_t { Newest = 0, Oldest = 1, Position = 2 };
std::string_view comment_sort_order_label(CommentSortOrder order);

// Whether `a` must come before `b`: by time (a missing time counts as 0), or
// by page, then y, then x (x alone when either y is not a number).
bool comment_comes_before(const CommentListEntry& a, const CommentListEntry& b, CommentSortOrder order);

// Moves the entry at `index` left past every entry that must follow it.
void comment_insertion_step(std::span<CommentListEntry> entries, std::size_t index, CommentSortOrder order);

// A stable sort: insertion steps for 2 to 20 entries, the library's stable
// sort for longer lists.
void sort_comment_list(std::vector<CommentListEntry>& entries, CommentSortOrder order);

// Replaces the room's cached comments under the trimmed code and saves the
// settings file; a blank code stores nothing and writes nothing.
Result<void> store_room_comments(LoadedSettings& settings, std::string_view room_code,
                                 std::vector<CommentListEntry> entries);

}  // namespace tolvarine::core
