#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/comments/comment_link.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/comments/comments_panel.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_comments(registry::Registry& r) {
  // A room's comments are kept for the activity feed before its score closes.
  r.document_step(registry::DocumentMoment::Closing, app::cache_room_comments);

  r.stage("comment pin escape", [](app::AppState& s, toolkit::Context&, registry::FrameOutputs&) {
    app::record_of<paint::CommentPinState>(s).open_comment_id.reset();
  });
  registry::add_page_layer(
      {29, "comment pins", paint::kind_layer<core::RecordKind::Comment, core::CommentData, paint::paint_comment_pin>});
  r.window({"comments panel", frame::comments_panel});
  r.window({"comment link", frame::comment_link_window, [](const app::AppState& s) {
              const auto* question = paint::find_comment_link_question(s);
              return question && question->address.has_value();
            }});
}

}  // namespace tolvarine::client
