/*
 * Connects the comments code to the application: nothing here runs a feature itself, it hands
 * functions to the registry. Drawing leaves requests that carry_out_comment_requests applies, taps
 * open or edit comments, and document steps refresh the room cache. The panel and the link window
 * are registered as windows, and share their state with the menu row and the popup through the
 * application's records.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/comments/comment_link.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/comments/comment_taps.hpp"
#include "tolvarine/client/comments/comments_panel.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::comments {

// Adds the comments feature to the given registry. The registered functions keep nothing of their
// own and work on the state they are passed.
void register_comments(registry::Registry& r) {
  // What the comment popup's buttons asked for while a page was drawn.
  r.page_requests(comments::carry_out_comment_requests);
  // A tap on a pin opens the comment; the mover's double click edits it.
  r.item_tap(static_cast<std::uint8_t>(core::MarkupVariant::Comment), comments::tap_on_comment);
  r.item_double_click(static_cast<std::uint8_t>(core::MarkupVariant::Comment), comments::open_comment_by_double_click);
  // A room's comments are kept for the activity feed before its score closes.
  r.document_step(registry::DocumentMoment::Closing, comments::cache_room_comments);
  // The cache is also refreshed when a comment is written, so it does not depend on the closing
  // step alone.
  r.document_step(registry::DocumentMoment::CommentWritten, comments::cache_room_comments);

  // Clearing the open id is enough to close the popup; the comment itself is not touched.
  r.stage("comment pin escape", [](app::AppState& s, toolkit::Context&, registry::FrameOutputs&) {
    app::record_of<comments::CommentPinState>(s).open_comment_id.reset();
  });
  // The layer's template ties Comment records, read as CommentData, to paint_comment_pin.
  registry::add_page_layer(
      {29, "comment pins",
       paint::kind_layer<core::RecordKind::Comment, core::CommentData, comments::paint_comment_pin>});
  // No condition is given here, as comments_panel itself returns at once when closed or in
  // fullscreen.
  r.window({"comments panel", comments::comments_panel});
  r.menu_slot_rows(
      chrome::kViewCommentsPanelSlot, [](app::AppState& state, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
        chrome::MenuEntry comments = chrome::menu_row("Comments Panel", [](app::AppState& s, toolkit::Context&) {
          // Flips the same flag that the panel's close cross clears, so the menu row and the cross
          // cannot disagree.
          auto& open = app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open;
          open = !open;
        });
        comments.shortcut = chrome::ctrl_shortcut("M");
        // The tick is read when the rows are built, and so also shows a change made with the
        // cross.
        comments.tick = app::record_of<frame::FrameWindowsRecord>(state).comments_panel_open;
        comments.closes = false;
        out.push_back(std::move(comments));
      });
  r.window({"comment link", comments::comment_link_window, [](const app::AppState& s) {
              // The lookup that creates nothing is used because the state is const here. A
              // question asked over another document counts as none, so its window does not
              // appear.
              const auto* question = comments::find_comment_link_question(s);
              return question && question->address.has_value();
            }});
}

}  // namespace tolvarine::client::comments
