#pragma once
// The link of a comment, asked about before it is opened: a comment is
// written by any member of a room, so the window shows the whole address
// first and opens it (in the desktop's default program, on a thread of its
// own) only when the user says so.

#include <functional>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::comments {

inline constexpr const char* kCommentLinkWindowId = "comment_link";
inline constexpr const char* kCommentLinkQuestion = "Open this link from a comment?";
inline constexpr const char* kOpenCommentLink = "Open Link";
inline constexpr const char* kCancelCommentLink = "Cancel";

// Opens an address; platform::open_in_browser unless a test put another.
using CommentLinkOpener = std::function<Result<void, std::string>(const std::string&)>;
CommentLinkOpener& comment_link_opener();

// The address as the window shows it: characters that change the direction
// of the text or are invisible are shown as "\u{...}", so the address read
// is the address opened.
std::string comment_link_display_text(std::string_view address);

// The window, while a link waits for the user's answer; it also shows on
// the status line an opener's failure reported since the last frame.
void comment_link_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::comments
