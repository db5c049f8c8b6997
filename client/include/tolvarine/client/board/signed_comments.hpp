#pragma once
// The comments with a sign on the spread the board shows, for the flashes
// the board starts when the shown page changes.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::board {

struct SignedComment {
  std::string id;
  std::string author;
  core::CommentSign sign;
  friend bool operator==(const SignedComment&, const SignedComment&) = default;
};

// The spread a page lies on: p div 2 side by side, the first page alone in
// the book layout, the page itself one page a row.
std::uint64_t spread_of_page(const EffectiveLayout& layout, std::uint64_t page);

// The comments on the spread that the user may change and whose sign
// decodes, in the order of the comment collection.
std::vector<SignedComment> signed_comments_on_spread(const app::AppState& state, std::uint64_t spread);

}  // namespace tolvarine::client::board
