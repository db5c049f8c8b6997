#pragma once
// A comment opened from its pin: for editing by its author holding the
// comment tool, else in its popup.

#include <optional>
#include <string_view>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace tolvarine::core {
struct MarkupKind;
}
namespace tolvarine::client::app {
struct AppState;
}
namespace tolvarine::client::tools {
struct CanvasContext;
}

namespace tolvarine::client::comments {

// The sign kept for a comment in the markup state; none without one.
std::optional<core::CommentSign> comment_sign_of(const app::AppState& state, std::string_view comment_id);
// Opens the comment edit field on a stored comment with its text, privacy
// and sign.
void open_comment_for_editing(app::AppState& state, const core::CommentData& comment);
// A tap on a comment's pin with any tool.
void tap_on_comment(app::AppState& state, const tools::CanvasContext& canvas, base::Point at,
                    const core::MarkupKind& item);

// The mover's double click on a comment: its edit field, with the text
// typed so far kept when the comment is not stored.
void open_comment_by_double_click(app::AppState& state, const tools::CanvasContext& canvas, base::Point at,
                                  const core::MarkupKind& item);

}  // namespace tolvarine::client::comments
