/*
 * Draws the popup of an open comment and carries out what its buttons asked for. While the popup
 * is painted, clicks are left as requests in the pass's output; carry_out_comment_requests applies
 * them to the application state afterwards. Deleting takes two clicks, with the armed comment's id
 * kept in CommentPinState between frames. The same record holds the link question and the pending
 * unblock name, both tied to the document they were asked over. The helpers for text lines, time
 * and author checks also serve the comments panel.
 */
#include "tolvarine/client/comments/comment_popup.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_taps.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/comment_editor/comment_widgets.hpp"
#include "tolvarine/client/ui/markdown/comment_text.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markdown/parse.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::client::comments {

namespace {

using toolkit::Color;

// A one-line text at the cursor; its response (clicks count for buttons).
ui::Response label(toolkit::Context& context, std::string_view text, float size, Color color,
                   ui::Sense sense = ui::Sense::Hover) {
  return ui::text_label(context, text, size, color, 0, sense);
}
bool text_button(toolkit::Context& context, std::string_view text, Color color) {
  return label(context, text, 11.0f, color, ui::Sense::Click).clicked;
}

// Fills the window that comment_popup has begun: text, time and private badge, sign, then the
// buttons. The user's own comment gets Edit and Delete, another member's gets the author menu, and
// the two sets never appear together.
void comment_popup_body(paint::PaintPass& pass, const core::CommentData& comment, bool is_private, bool mine,
                        bool delete_armed) {
  auto& app = pass.app;
  auto& context = pass.context;
  paint::CanvasOutput& out = pass.output;
  // The text scrolls once it is taller than two thirds of the screen.
  const ui::CommentTextLayout text = ui::lay_out_comment_text(comment.text, 13.0f, 320);
  const float height = text.extent.y + ImGui::GetStyle().ItemSpacing.y;
  // On a screen 900 high the text may take 594 before it scrolls; the floor of 80 keeps a few
  // lines readable on a very low screen.
  const float max_height = std::max(0.66f * ImGui::GetIO().DisplaySize.y, 80.0f);
  // The comment's id is part of the child's id, so scroll positions of different comments stay
  // apart. EndChild has to follow whatever BeginChild returns.
  ImGui::BeginChild(("text##" + comment.id).c_str(), ImVec2(320, std::min(height, max_height)), false);
  if (auto link = ui::show_comment_text(context, "text", text, 13.0f,
                                        ui::markdown_colours(ui::effective_app_theme(context))))
    out.comment_link_request = std::move(link);
  ImGui::EndChild();
  if (comment.timestamp || is_private) ImGui::Dummy({0, 4});
  if (comment.timestamp) {
    label(context, comment_time_text(*comment.timestamp), 10.0f, {150, 142, 132, 255});
    if (is_private) ImGui::SameLine();
  }
  if (is_private) (void)ui::private_badge(context, "Private note");
  if (const auto sign = comments::comment_sign_of(app, comment.id)) {
    ImGui::Dummy({0, 4});
    label(context, comment_sign_text(*sign), 11.0f, comment_sign_border_color(sign->kind));
  }
  const auto& config = app.history.config;
  // The user's own name is matched exactly, the other test compares folded names. A name that
  // equals the user's only after folding is therefore neither, and gets no buttons.
  const bool other = !mine && author_is_other_member(comment.author, config.username);
  // Leaving here, before the style is pushed, keeps ImGui's style stack balanced.
  if (!mine && !other) return;
  ImGui::Dummy({0, 6});
  ImGui::Separator();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 2));
  if (mine) {
    if (text_button(context, "Edit", {200, 170, 120, 255})) out.comment_edit_request = comment;
    ImGui::SameLine();
    // The first click only arms this comment's id. Once the state has taken it, a later frame
    // passes delete_armed as true, the label asks for confirmation, and the next click requests
    // the deletion.
    if (text_button(context, delete_armed ? "Confirm?" : "Delete", {226, 110, 90, 255})) {
      if (delete_armed) out.comment_delete_request = comment.id;
      else out.comment_delete_armed = comment.id;
    }
  } else {
    // Blocked names are folded the same way as the author, so differences that moderation_name
    // removes do not hide a block.
    const std::string folded = core::moderation_name(comment.author);
    const bool blocked = std::any_of(config.blocked_users.begin(), config.blocked_users.end(),
                                     [&](const std::string& u) { return core::moderation_name(u) == folded; });
    if (const auto action = ui::comment_author_menu(context, blocked)) {
      // A document that is not a room gives a null pointer here, and the request then carries an
      // empty room code.
      const auto* room = std::get_if<app::RoomDocument>(&app.document.source);
      out.comment_moderation_request = paint::CommentModerationRequest{
          static_cast<std::uint8_t>(*action),     comment.author, comment.id,
          room ? room->room_code : std::string(), comment.text,   "comment"};
    }
  }
  ImGui::PopStyleVar();
}

}  // namespace

// Gives one wrapped group of lines per markdown block. Only the spans' plain text is joined, so
// their styling is dropped; list marks are put back as text, for example "3. " before an item
// numbered 3.
std::vector<ui::TextLines> comment_text_lines(std::string_view text, float size, float width) {
  std::vector<ui::TextLines> out;
  for (const core::MarkdownBlock& block : core::parse_markdown(text)) {
    std::string line;
    if (block.kind == core::MarkdownBlock::Kind::Bullet) line = "\u2022 ";
    if (block.kind == core::MarkdownBlock::Kind::Numbered) line = std::to_string(block.number) + ". ";
    for (const auto& span : block.spans) line += span.text;
    // The text is put into display order before it is wrapped, with the list mark already part of
    // the line and counted in its width.
    out.push_back(ui::wrap_text(ui::bidi_display_text(line).view(), size, width));
  }
  return out;
}

std::string comment_time_text(std::int64_t timestamp_ms) {
  // Division in C++ rounds toward zero, so times before 1970 need one second less when a remainder
  // is left. For -1 ms the quotient is 0 and the remainder -1, which gives second -1; for -1000 ms
  // the remainder is 0 and the result stays -1.
  const std::time_t secs = static_cast<std::time_t>(timestamp_ms / 1000 - (timestamp_ms % 1000 < 0 ? 1 : 0));
  std::tm tm{};
  // The time is shown in UTC, whatever the computer's time zone: a timestamp of 0 reads "00:00 Jan
  // 01" in the C locale. A time that cannot be converted gives an empty string.
  if (!gmtime_r(&secs, &tm)) return {};
  char buffer[32];
  const std::size_t n = std::strftime(buffer, sizeof buffer, "%H:%M %b %d", &tm);
  return std::string(buffer, n);
}

std::string comment_sign_text(const core::CommentSign& sign) {
  std::string text(core::comment_sign_label(sign.kind));
  // The alarm is stored in milliseconds and shown in seconds with one decimal: 2500 adds "2.5 s".
  // A sign without an alarm shows its label alone.
  if (sign.alarm_ms) {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", static_cast<double>(*sign.alarm_ms) / 1000.0);
    text += std::string(" \u00B7 anti-rush alarm ") + secs + " s";
  }
  return text;
}

// Compares folded names. An author whose folded name is empty counts as nobody, so no report or
// block menu is offered for it.
bool author_is_other_member(std::string_view author, std::string_view username) {
  const std::string a = core::moderation_name(author);
  return !a.empty() && a != core::moderation_name(username);
}

// Draws the popup beside the point c and returns false in the frame its close cross is pressed.
// Acting on that result is left to the caller.
bool comment_popup(paint::PaintPass& pass, const core::CommentData& comment, base::Point c) {
  constexpr Color kTitle{237, 228, 214, 255};
  constexpr Color kTitleBar{52, 44, 36, 255};
  constexpr float kTitleSize = 13.5f;
  auto& app = pass.app;
  bool keep_open = true;
  const bool delete_armed = app::record_of<comments::CommentPinState>(app).delete_armed_id == comment.id;
  const bool mine = comment.author == app.history.config.username;
  const bool is_private = app.document.markup.private_comments.contains(comment.id);
  // ImGui takes the window's identity from the part starting at "###", so it depends on the
  // comment's id alone and two comments by one author do not share a window.
  const std::string title = "Comment by " + ui::bidi_display_text(comment.author).str() + "###comment_popup_" +
                            comment.id;
  // No condition is given, so the position is set anew on each call and the popup follows c.
  ImGui::SetNextWindowPos({c.x + 20, c.y - 20});
  // The title: 13.5 points in the strong text colour (the window keeps its
  // text scale from frame to frame, so its title bar takes it), on a dark
  // bar in every theme. The page's scroll area around the painter has no
  // padding of its own: the popup has its own margins.
  ImGui::PushStyleColor(ImGuiCol_Text, ui::style_color(kTitle));
  for (ImGuiCol bar : {ImGuiCol_TitleBg, ImGuiCol_TitleBgActive, ImGuiCol_TitleBgCollapsed})
    ImGui::PushStyleColor(bar, ui::style_color(kTitleBar));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 10));
  const bool shown = ImGui::Begin(title.c_str(), &keep_open,
                                  ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PopStyleVar();
  // Four colours were pushed, one for the text and three for the title bar. They are needed only
  // while Begin draws the title, and are popped before the body so that it keeps the theme's own.
  ImGui::PopStyleColor(4);
  // The scale is the wanted size over the font's own: a font of 18 gives 0.75. A missing font or a
  // size of 0 skips the step and avoids dividing by zero.
  if (const float font = ImGui::GetFont() ? ImGui::GetFont()->FontSize : 0; font > 0)
    ImGui::SetWindowFontScale(kTitleSize / font);
  if (shown) comment_popup_body(pass, comment, is_private, mine, delete_armed);
  // End must be called even when Begin returned false, so it stands outside the check.
  ImGui::End();
  return keep_open;
}

// A new document finds no question asked over the one before.
struct KeptCommentLinkQuestion {
  // A weak pointer does not keep a closed document alive, and unlike a bare address it cannot
  // mistake a new document at the same place for the old one.
  std::weak_ptr<crdt::Doc> document;
  CommentLinkQuestion question;
  // The author a comment's "Unblock" asked for, until the account takes it.
  std::optional<std::string> unblock;
};

// Returns the question for the current document, first replacing a record that is absent or
// belongs to another document. Replacing it also drops a waiting unblock name.
CommentLinkQuestion& comment_link_question(app::AppState& state) {
  auto& kept = app::record_of<comments::CommentPinState>(state).link_question;
  if (!kept || kept->document.lock() != state.document.markup_doc)
    kept = std::make_shared<KeptCommentLinkQuestion>(
        KeptCommentLinkQuestion{state.document.markup_doc, {}, std::nullopt});
  return kept->question;
}

// The reading counterpart of comment_link_question: it creates nothing and gives null when no
// record belongs to the current document.
const CommentLinkQuestion* find_comment_link_question(const app::AppState& state) {
  const auto& kept = app::record_of<comments::CommentPinState>(state).link_question;
  if (!kept || kept->document.lock() != state.document.markup_doc) return nullptr;
  return &kept->question;
}

std::optional<std::string> take_comment_unblock(app::AppState& state) {
  const auto& kept = app::record_of<comments::CommentPinState>(state).link_question;
  if (!kept || kept->document.lock() != state.document.markup_doc) return std::nullopt;
  // Taking the name also clears it, so one click on "Unblock" is handed out once.
  return std::exchange(kept->unblock, std::nullopt);
}

// Both the popup and the comments panel send their author menu choices here. The action is the
// menu choice cast to a number; a number without a case changes nothing.
void carry_out_moderation_request(app::AppState& state, const paint::CommentModerationRequest& request) {
  auto& moderation = app::record_of<room_link::RoomsState>(state).moderation;
  switch (request.action) {
    case 0: {
      room_link::ReportForm form;
      form.target = {request.item_kind, request.user, request.item_id, request.text};
      form.room_code = request.room_code;
      moderation.report = std::move(form);
      // An answer left from an earlier report must not show beside the new form.
      moderation.report_answer.reset();
      break;
    }
    case 1: moderation.block_question = request.user; break;
    // The call before the assignment makes sure a record for the current document exists; without
    // it link_question could be null or belong to the previous document.
    case 2:
      (void)comment_link_question(state);
      app::record_of<comments::CommentPinState>(state).link_question->unblock = request.user;
      break;
    default: break;
  }
}

// Applies the requests left by one drawn page. The result is true only when a comment was really
// removed; edits, arming, links and moderation do not count.
bool carry_out_comment_requests(app::AppState& state, const paint::CanvasOutput& output) {
  auto& pins = app::record_of<comments::CommentPinState>(state);
  if (output.comment_edit_request) {
    comments::open_comment_for_editing(state, *output.comment_edit_request);
    pins.open_comment_id.reset();
  }
  // There is a single armed id, so arming one comment disarms any other.
  if (output.comment_delete_armed) pins.delete_armed_id = output.comment_delete_armed;
  if (output.comment_moderation_request) carry_out_moderation_request(state, *output.comment_moderation_request);
  // A member wrote the link: it is opened only after the user saw where it
  // leads and agreed (the comment link window), and only to an http, https
  // or mailto address.
  if (output.comment_link_request) {
    // Nothing is opened here. Storing the address satisfies the condition under which
    // register_comments shows the link window.
    if (core::is_safe_link_url(*output.comment_link_request))
      comment_link_question(state).address = std::string(base::trim(*output.comment_link_request));
    else app::set_status_text(state, "⚠️ Only http, https and mailto links are opened.");
  }
  // In a read-only room the request is dropped before anything is touched, so the popup stays open
  // and the id stays armed.
  if (!output.comment_delete_request || state.document.room_read_only) return false;
  const core::MarkupKind ref{core::MarkupVariant::Comment, *output.comment_delete_request};
  bool removed = false;
  {
    // The block ends the write transaction before the room's comments are cached from the changed
    // markup.
    auto txn = state.document.markup_doc->write();
    removed = core::delete_markup(txn, state.document.markup, ref);
  }
  if (removed) comments::cache_room_comments(state);
  pins.delete_armed_id.reset();
  pins.open_comment_id.reset();
  // A selection pointing at this comment is cleared, so no tool goes on working with an item that
  // is gone.
  if (app::record_of<records::ToolState>(state).selection == ref)
    app::record_of<records::ToolState>(state).selection.reset();
  return removed;
}

}  // namespace tolvarine::client::comments
