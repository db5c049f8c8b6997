#pragma once
// The comment popup: a small window beside an open comment's pin with who
// wrote it, its text, when, whether it is private, its sign, and what the
// reader may do with it. Its buttons leave requests in the page's canvas
// output; `carry_out_comment_requests` does what they ask.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::comments {

// A comment's markdown as display lines: its paragraphs, bullets and
// numbered items, each wrapped at `width`.
std::vector<ui::TextLines> comment_text_lines(std::string_view text, float size, float width);
// "14:05 Mar 07": the time in UTC.
std::string comment_time_text(std::int64_t timestamp_ms);
// The sign's name and, with an alarm, " · anti-rush alarm 3.5 s".
std::string comment_sign_text(const core::CommentSign& sign);
// The author, trimmed, without one leading "@", in lower case, is neither
// empty nor the user's.
bool author_is_other_member(std::string_view author, std::string_view username);

// The window for the comment whose pin is centred on `pin_centre`; false
// when the user closed it.
bool comment_popup(paint::PaintPass& pass, const core::CommentData& comment, base::Point pin_centre);

// Edit opens the comment field on the comment, the first Delete arms the
// second, which deletes the comment; Report opens the report form on the
// comment, Block asks before blocking its author, and Unblock is kept for
// the account (`take_comment_unblock`). True when the document changed.
// A member wrote the link: a click only asks (the comment link window shows
// the whole address first), and only for http, https and mailto addresses.
bool carry_out_comment_requests(app::AppState& state, const paint::CanvasOutput& output);

// What the opener of a comment's link reports from its own thread: the
// failure the frame shows on the status line.
struct CommentLinkOutcome {
  std::mutex mutex;
  std::optional<std::string> failure;
};
// The comment link waiting for the user's answer, kept with the open
// document (a new document drops it).
struct CommentLinkQuestion {
  std::optional<std::string> address;
  std::shared_ptr<CommentLinkOutcome> outcome = std::make_shared<CommentLinkOutcome>();
};
CommentLinkQuestion& comment_link_question(app::AppState& state);
const CommentLinkQuestion* find_comment_link_question(const app::AppState& state);

// A comment's Report, Block or Unblock of its author (a card of the comments
// panel asks the same as the popup).
void carry_out_moderation_request(app::AppState& state, const paint::CommentModerationRequest& request);
// The author whose unblocking a comment asked for, once.
std::optional<std::string> take_comment_unblock(app::AppState& state);

}  // namespace tolvarine::client::comments
