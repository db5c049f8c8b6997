#include "tolvarine/core/markup/comment_list.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::string_view comment_sort_order_label(CommentSortOrder order) {
  switch (order) {
    case CommentSortOrder::Newest: return "Newest";
    case CommentSortOrder::Oldest: return "Oldest";
    case CommentSortOrder::Position: return "Position";
  }
  return "";
}

bool comment_comes_before(const CommentListEntry& a, const CommentListEntry& b, CommentSortOrder order) {
  switch (order) {
    case CommentSortOrder::Newest: return a.timestamp.value_or(0) > b.timestamp.value_or(0);
    case CommentSortOrder::Oldest: return a.timestamp.value_or(0) < b.timestamp.value_or(0);
    case CommentSortOrder::Position:
      if (a.page_index != b.page_index) return a.page_index < b.page_index;
      if (!std::isnan(a.pos.y) && !std::isnan(b.pos.y) && a.pos.y != b.pos.y) return a.pos.y < b.pos.y;
      return a.pos.x < b.pos.x;
  }
  return false;
}

void comment_insertion_step(std::span<CommentListEntry> entries, std::size_t index, CommentSortOrder order) {
  for (std::size_t i = index; i > 0 && comment_comes_before(entries[i], entries[i - 1], order); --i)
    std::swap(entries[i], entries[i - 1]);
}

void sort_comment_list(std::vector<CommentListEntry>& entries, CommentSortOrder order) {
  if (entries.size() <= 20) {
    for (std::size_t i = 1; i < entries.size(); ++i) comment_insertion_step(entries, i, order);
    return;
  }
  std::stable_sort(entries.begin(), entries.end(), [&](const CommentListEntry& a, const CommentListEntry& b) {
    return comment_comes_before(a, b, order);
  });
}

Result<void> store_room_comments(LoadedSettings& settings, std::string_view room_code,
                                 std::vector<CommentListEntry> entries) {
  const std::string code(base::trim(room_code));
  if (code.empty()) return {};
  settings.config.room_comments_cache.insert_or_assign(code, std::move(entries));
  return save_history_config(settings);
}

}  // namespace tolvarine::core
