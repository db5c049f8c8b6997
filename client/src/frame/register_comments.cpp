/*
 * Registers the comments panel, and the comment link window with a predicate on the link question.
 */
#include "tolvarine/client/frame/comment_link.hpp"
#include "tolvarine/client/frame/comments_panel.hpp"
#include "tolvarine/client/paint/marks/comment_popup.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_comments(registry::Registry& r) {
  r.window({"comments panel", frame::comments_panel});
  r.window({"comment link", frame::comment_link_window, [](const app::AppState& s) {
              const auto* question = paint::find_comment_link_question(s);
              // The pointer is tested first: no question, or one without an address, gives false.
              return question && question->address.has_value();
            }});
}

}  // namespace tolvarine::client
