#include "tolvarine/client/overlays/comment_fields.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/ui/comment_editor/comment_editor.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::overlays {
namespace {

namespace maps = core::markup_maps;

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

crdt::Value sign_value(const core::CommentSign& sign) {
  const auto bytes = core::encode_comment_sign(sign);
  return crdt::Value::bytes(core::Bytes(bytes.begin(), bytes.end()));
}

void reset_draft(records::CommentEditorState& c) {
  c.private_note = false;
  c.sign = records::no_comment_sign();
}

struct FieldResult {
  bool commit = false;
  bool cancel = false;
};

// What a field does while its text field is without the keyboard.
enum class Keys {
  WhileEmpty,  // a new comment: takes them back while nothing is typed
  Always,      // a stored comment's field: takes them back until it ends
};

// The comment editor in a floating area at `at`: Save or Enter without Shift
// commits, Cancel or Escape cancels, and the text field's losing the focus
// to anything outside the editor commits. The private-note checkbox is
// offered only to a user with a name.
FieldResult comment_field(toolkit::Context& context, records::CommentEditorState& c, const char* name, base::Point at,
                          const char* hint, float width, Keys keys, bool offer_private) {
  // The whole field on the screen: one opened near the right edge moves
  // left, one opened near the foot rises (by its height in the last frame,
  // which its first frame does not know yet), and a narrow window narrows it.
  const toolkit::Rect screen = context.input().screen;
  width = std::max(120.0f, std::min(width, screen.width() - 16 - 2 * ui::kCommentEditorMargin));
  const float outer = width + 2 * ui::kCommentEditorMargin;
  at.x = std::max(screen.left + 8, std::min(at.x, screen.right - 8 - outer));
  if (const ImGuiWindow* last = ImGui::FindWindowByName(name); last && last->Size.y > 0)
    at.y = std::max(screen.top + 8, std::min(at.y, screen.bottom - 8 - last->Size.y));
  ui::CommentEditorInput in = ui::comment_editor_colors(context);
  in.width = width;
  in.text = &c.buffer;
  in.id = "comment_field";
  in.hint = hint;
  in.sign = &c.sign;
  in.private_note = offer_private ? &c.private_note : nullptr;
  if (c.focus_request) {
    // The focus arrives in the next frame: it is drawn at once, so that the
    // first key typed finds the field focused.
    in.take_focus = true;
    c.focus_request = false;
    context.request_repaint();
  }
  const ui::CommentEditorOutput out = ui::comment_editor_frame(context, name, at, in);
  FieldResult r;
  r.cancel = out.cancel || toolkit::key_pressed(context, toolkit::Key::Escape);
  r.commit = !r.cancel && (out.save || out.enter);
  if (r.cancel || r.commit || out.control_in_use) return r;
  // Leaving the editor ends it; a change made in it, or a press inside it,
  // is no leaving.
  const bool takes_keys = keys == Keys::Always || c.buffer.empty();
  if (out.response.lost_focus && !out.changed && !out.hovered && !(keys == Keys::WhileEmpty && c.buffer.empty())) {
    r.commit = true;
  } else if (takes_keys && !out.changed && !out.response.focused && !in.take_focus && ImGui::GetActiveID() == 0) {
    // The field takes the keys back, asked for now so that it has them by
    // the next frame; never from another field or control the user is
    // working in.
    c.focus_request = true;
    context.request_repaint();
  }
  return r;
}

}  // namespace

std::optional<core::CommentSign> comment_sign_from_choice(const ui::CommentSignChoice& choice) {
  if (choice.sign == 0) return std::nullopt;
  return core::make_comment_sign(choice.sign, choice.anti_rush, choice.dwell_ms);
}

void store_comment_sign(app::AppState& state, std::string_view comment_id,
                        const std::optional<core::CommentSign>& sign) {
  auto& signs = app::record_of<app::DocumentRecord>(state).markup.comment_signs;
  if (!sign) {
    signs.erase(std::string(comment_id));
    return;
  }
  const auto bytes = core::encode_comment_sign(*sign);
  signs.insert_or_assign(std::string(comment_id), core::Bytes(bytes.begin(), bytes.end()));
}

bool commit_new_comment(app::AppState& state) {
  auto& c = app::record_of<records::OverlayState>(state).comment;
  if (!c.anchor) return false;
  const std::string text(base::trim(c.buffer));
  if (text.empty()) {
    drop_new_comment(state);
    return false;
  }
  auto& d = app::record_of<app::DocumentRecord>(state);
  core::CommentData comment;
  comment.id = tools::new_record_id();
  comment.author = app::record_of<core::LoadedSettings>(state).config.username;
  comment.page_index = c.anchor->page;
  comment.pos = c.anchor->pos;
  comment.text = text;
  comment.color = app::record_of<records::ToolState>(state).remembered.comment_color;
  comment.timestamp = now_ms();
  d.markup.comments.insert_or_assign(comment.id, core::unrotated_record(comment));
  // A note without an author would be hidden from everyone, its writer too.
  const bool private_note = c.private_note && !base::is_blank(comment.author);
  if (private_note) d.markup.private_comments.insert(comment.id);
  const auto sign = comment_sign_from_choice(c.sign);
  store_comment_sign(state, comment.id, sign);
  registry::run_document_steps(registry::DocumentMoment::CommentWritten, state);
  reset_draft(c);
  d.markup_undo->stop_capturing();
  {
    auto comments = d.markup_doc->get_or_create_map(maps::comments);
    auto privates = d.markup_doc->get_or_create_map(maps::private_comments);
    auto signs = d.markup_doc->get_or_create_map(maps::comment_signs);
    auto txn = d.markup_doc->write();
    comments.insert(txn, comment.id, crdt::Value::bytes(core::to_stored_bytes(comment)));
    if (private_note) privates.insert(txn, comment.id, crdt::Value::boolean(true));
    if (sign) signs.insert(txn, comment.id, sign_value(*sign));
    txn.commit();
  }
  d.markup_undo->stop_capturing();
  c.anchor.reset();
  c.buffer.clear();
  records::finish_canvas_press(state, 6, core::MarkupKind{core::MarkupVariant::Comment, comment.id});
  return true;
}

void drop_new_comment(app::AppState& state) {
  auto& c = app::record_of<records::OverlayState>(state).comment;
  c.anchor.reset();
  reset_draft(c);
  records::finish_canvas_press(state, 6, std::nullopt);
}

CommentEdit commit_comment_edit(app::AppState& state) {
  auto& c = app::record_of<records::OverlayState>(state).comment;
  if (!c.target_id) return CommentEdit::Refused;
  const std::string text(base::trim(c.buffer));
  if (text.empty()) return CommentEdit::Refused;
  auto& d = app::record_of<app::DocumentRecord>(state);
  const std::string id = *c.target_id;
  const auto it = d.markup.comments.find(id);
  if (it == d.markup.comments.end()) {
    c.target_id.reset();
    return CommentEdit::Refused;
  }
  core::CommentData comment = core::rotated_record_copy(it->second);
  const auto sign = comment_sign_from_choice(c.sign);
  const bool private_note = c.private_note;
  const bool was_private = d.markup.private_comments.contains(id);
  const auto old_sign = [&]() -> std::optional<core::CommentSign> {
    const auto s = d.markup.comment_signs.find(id);
    return s == d.markup.comment_signs.end() ? std::nullopt : core::decode_comment_sign(s->second);
  }();
  c.target_id.reset();
  if (comment.text == text && was_private == private_note && old_sign == sign) return CommentEdit::Unchanged;
  comment.text = text;
  it->second = core::unrotated_record(comment);
  if (private_note) d.markup.private_comments.insert(id);
  else d.markup.private_comments.erase(id);
  store_comment_sign(state, id, sign);
  d.markup_undo->stop_capturing();
  {
    auto comments = d.markup_doc->get_or_create_map(maps::comments);
    auto privates = d.markup_doc->get_or_create_map(maps::private_comments);
    auto signs = d.markup_doc->get_or_create_map(maps::comment_signs);
    auto txn = d.markup_doc->write();
    comments.insert(txn, id, crdt::Value::bytes(core::to_stored_bytes(comment)));
    if (private_note) privates.insert(txn, id, crdt::Value::boolean(true));
    else if (was_private) privates.remove(txn, id);
    if (sign) signs.insert(txn, id, sign_value(*sign));
    else if (old_sign) signs.remove(txn, id);
    txn.commit();
  }
  d.markup_undo->stop_capturing();
  registry::run_document_steps(registry::DocumentMoment::CommentWritten, state);
  return CommentEdit::Changed;
}

bool comment_fields_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& c = app::record_of<records::OverlayState>(state).comment;
  const bool offer_private = !base::is_blank(app::record_of<core::LoadedSettings>(state).config.username);
  bool changed = false;
  if (c.anchor && c.anchor->page == input.page_index && !input.page_dragged) {
    const std::string name = "##comment_input_area_" + std::to_string(input.page_index);
    const FieldResult r = comment_field(context, c, name.c_str(), on_screen(input, c.anchor->pos), "Add a comment...",
                                        kCommentEditorWidth, Keys::WhileEmpty, offer_private);
    if (r.commit) changed |= commit_new_comment(state);
    else if (r.cancel) drop_new_comment(state);
  }
  if (c.target_id && !input.page_dragged) {
    const auto it = document.markup.comments.find(*c.target_id);
    if (it == document.markup.comments.end()) return changed;
    const core::CommentData comment = core::rotated_record_copy(it->second);
    if (comment.page_index != input.page_index) return changed;
    const std::string name = "##comment_edit_area_" + std::to_string(input.page_index);
    const FieldResult r = comment_field(context, c, name.c_str(), on_screen(input, comment.pos), "Edit your comment...",
                                        kCommentEditorWidth, Keys::Always, offer_private);
    if (r.commit) changed |= commit_comment_edit(state) == CommentEdit::Changed;
    else if (r.cancel) c.target_id.reset();
  }
  return changed;
}

}  // namespace tolvarine::client::overlays
