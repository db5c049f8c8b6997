#pragma once
// The Comments Panel: a floating panel at the top-right corner with the
// open document's comments, sorted by the chosen order; a click on a
// comment goes to its page and opens it there.

#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/comment_list.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::comments {

inline constexpr const char* kCommentsPanelId = "Comments Panel";
// The toolkit memory's key of the panel's "Hide Read" switch.
inline constexpr std::string_view kHideReadKey = "comments_panel.hide_read";

// The width of the panel's content: a quarter of the screen less the modal
// frame's margins (48), never below 0.
float comments_panel_width(float screen_width);

// The document's comments the local user may see, in the order chosen.
std::vector<core::CommentListEntry> panel_entries(const app::AppState& state);

// Brings the comment's page into view, flashes its place and opens it; a
// comment on a page the document does not have changes nothing.
void jump_to_comment(app::AppState& state, const core::CommentListEntry& comment);

// The panel's content, `width` wide; clears `open` when its cross is clicked.
void panel_body(float width, toolkit::Context& context, bool& open, app::AppState& state);

// The driver's step: while `comments_panel_open` and not in full screen.
void comments_panel(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::comments
