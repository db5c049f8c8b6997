/*
 * Collects the comments on one spread that pass the pick filter and have a sign that decodes.
 */
#include "tolvarine/client/board/signed_comments.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"

namespace tolvarine::client::board {

std::uint64_t spread_of_page(const EffectiveLayout& layout, std::uint64_t page) {
  if (!layout.two_page()) return page;
  if (!layout.cover) return page / 2;
  // With a cover, page 0 stands alone: pages 1 and 2 give spread 1, pages 3 and 4 spread 2.
  // Without one, pages 0 and 1 share spread 0.
  return page == 0 ? 0 : (page - 1) / 2 + 1;
}

std::vector<SignedComment> signed_comments_on_spread(const app::AppState& state, std::uint64_t spread) {
  const EffectiveLayout layout = effective_layout(state);
  const core::MarkupPickContext pick = tools::build_pick_context(state);
  const auto& markup = state.document.markup;
  std::vector<SignedComment> out;
  for (const auto& [id, comment] : markup.comments) {
    if (spread_of_page(layout, comment.page_index) != spread) continue;
    if (!core::editable_item_filter(pick, id, comment.author)) continue;
    const auto bytes = markup.comment_signs.find(id);
    if (bytes == markup.comment_signs.end()) continue;
    // Bytes that do not decode drop the comment silently, just as missing bytes do.
    if (auto sign = core::decode_comment_sign(bytes->second)) out.push_back({id, comment.author, *sign});
  }
  return out;
}

}  // namespace tolvarine::client::board
