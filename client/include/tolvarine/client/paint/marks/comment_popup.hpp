#pragma once
// The comment popup: a small window beside an open comment's pin with who
// wrote it, its text, when, whether it is private, its sign, and what the
// reader may do with it. Its buttons leave requests in the page's canvas
// output; `carry_out_comment_requests` does what they ask.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::paint {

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
bool comment_popup(PaintPass& pass, const core::CommentData& comment, base::Point pin_centre);

// Edit opens the comment field on the comment, the first Delete arms the
// second, which deletes the comment. Reports and blocks wait on the rooms
// and are left. True when the document changed.
bool carry_out_comment_requests(app::AppState& state, const CanvasOutput& output);

}  // namespace tolvarine::client::paint
