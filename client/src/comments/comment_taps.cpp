/*
 * Decides what a tap or double click on a comment pin does, and loads a comment into the editor.
 * Both handlers and the popup's Edit button go through open_comment_for_editing, which fills the
 * comment part of OverlayState and closes the popup. Otherwise a tap just records the pin's id in
 * CommentPinState as the open comment.
 */
#include "tolvarine/client/comments/comment_taps.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::comments {

// A comment without a stored sign gives nullopt; the stored form is decoded on each call.
std::optional<core::CommentSign> comment_sign_of(const app::AppState& state, std::string_view comment_id) {
  const auto& signs = state.document.markup.comment_signs;
  const auto it = signs.find(std::string(comment_id));
  if (it == signs.end()) return std::nullopt;
  return core::decode_comment_sign(it->second);
}

void open_comment_for_editing(app::AppState& state, const core::CommentData& comment) {
  auto& c = app::record_of<records::OverlayState>(state).comment;
  c.target_id = comment.id;
  c.private_note = state.document.markup.private_comments.contains(comment.id);
  // The sign is reset first, so that a comment without one does not inherit the sign of the
  // comment edited before.
  c.sign = records::no_comment_sign();
  if (const auto sign = comment_sign_of(state, comment.id)) {
    c.sign.sign = sign->kind;
    c.sign.anti_rush = sign->alarm_ms.has_value();
    // An alarm of 4000 ms sets anti_rush and a dwell of 4000; without an alarm anti_rush is false
    // and the dwell falls back to 2500.
    c.sign.dwell_ms = sign->alarm_ms.value_or(2500);
  }
  c.buffer = comment.text;
  app::record_of<comments::CommentPinState>(state).open_comment_id.reset();
  c.focus_request = true;
}

void tap_on_comment(app::AppState& state, const tools::CanvasContext&, base::Point, const core::MarkupKind& item) {
  const auto comment = core::load_record_from_doc<core::CommentData>(*state.document.markup_doc,
                                                                     core::markup_maps::comments, item.id);
  // Only the user's own comment, tapped with the Comment tool, goes straight to the editor. Any
  // other case, including a record that cannot be loaded, marks the item as open instead.
  if (comment && tools::active_tool(state) == core::Tool::Comment &&
      core::user_is_author(comment->author, state.history.config.username)) {
    open_comment_for_editing(state, *comment);
    // open_comment_for_editing leaves the anchor alone, so one left from earlier is cleared here.
    app::record_of<records::OverlayState>(state).comment.anchor.reset();
    return;
  }
  app::record_of<comments::CommentPinState>(state).open_comment_id = item.id;
}

void open_comment_by_double_click(app::AppState& state, const tools::CanvasContext&, base::Point,
                                  const core::MarkupKind& item) {
  auto& markup = state.document.markup;
  const auto it = markup.comments.find(item.id);
  core::CommentData comment;
  comment.id = item.id;
  if (it != markup.comments.end()) comment = it->second;
  // The buffer is copied before the editor is filled, which overwrites it.
  const std::string kept = app::record_of<records::OverlayState>(state).comment.buffer;
  open_comment_for_editing(state, comment);
  // When the markup holds no such comment, the editor was given an empty one with just the id;
  // putting the buffer back saves the text that was there.
  if (it == markup.comments.end()) app::record_of<records::OverlayState>(state).comment.buffer = kept;
}

}  // namespace tolvarine::client::comments
